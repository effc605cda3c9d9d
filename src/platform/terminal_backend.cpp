// The terminal backend's table: the keyboard, the screen, the speaker, the
// real printer port and the real clock, full screen or in line mode.
#include "platform/backend_table.h"
#include "platform/printer_port.h"
#include "platform/printer_port_internal.h"
#include "platform/terminal_internal.h"
#include "platform/time_source.h"

namespace {

void NoText(const char*, int) {}
void NoPresent() {}

// While printing, the keyboard is looked at every 20 ms, not for every
// character: often enough for Esc, and printing is not slowed by it. The
// clock itself is read only every KeyLookCalls characters.
constexpr int64_t KeyLookMs = 20;
constexpr int KeyLookCalls = 256;
int64_t NextKeyLookMs = 0;
int CallsSinceClock = 0;

bool KeyLookDue() {
    if (++CallsSinceClock < KeyLookCalls) return false;
    CallsSinceClock = 0;
    int64_t now = MonotonicMs();
    if (now < NextKeyLookMs) return false;
    NextKeyLookMs = now + KeyLookMs;
    return true;
}

// A spooler job not yet ended still gets its bytes; the last frame is shown.
void Stop() {
    PrinterEndJob();
    TerminalPresent();
    TerminalStop();
}

constexpr PlatformBackend FullScreen = {
    .ReadKey = TerminalReadKey,
    .KeyWaiting = TerminalKeyWaiting,
    .DevicePollDue = KeyLookDue,
    .Present = TerminalPresent,
    .ShowText = NoText,
    .ClearText = NoPresent,
    .Tone = TerminalTone,
    .Bell = TerminalBell,
    .PrinterStatus = PortStatus,
    .PrinterWrite = PortWrite,
    .PrinterEndJob = PortEndJob,
    .PrinterFlush = PortFlush,
    .DateTime = LocalDateTime,
    .MsToNextTick = LocalMsToNextTick,
    .Milliseconds = RealMilliseconds,
    .Sleep = SleepMs,
    .HasColour = TerminalHasColour,
    .Rows = TerminalRows,
    .SetBreak = TerminalSetBreak,
    .Stop = Stop,
};

// Line mode: the same keys, sound, printer and clock; text as it is written
// instead of a screen.
constexpr PlatformBackend LineModeOf(PlatformBackend backend) {
    backend.Present = NoPresent;
    backend.ShowText = LineModeWrite;
    backend.ClearText = LineModeClear;
    return backend;
}

constexpr PlatformBackend LineMode = LineModeOf(FullScreen);

}  // namespace

const PlatformBackend* StartTerminalBackend(bool lineMode) {
    if (!TerminalStart(lineMode)) return nullptr;
    return lineMode ? &LineMode : &FullScreen;
}
