// The quiet backend: a program run from a script or another program, with
// no screen and no keyboard. Nothing is shown or sounded; the printer port
// and the clock are the real ones. A question that waits for a key cannot be
// answered here: the program says so on its standard error and ends with
// code 1, never waiting for good.
#include <cstdio>

#include "platform/backend_table.h"
#include "platform/exit_steps.h"
#include "platform/printer_port_internal.h"
#include "platform/time_source.h"

namespace {

[[noreturn]] KeyPair NoKey() {
    std::fputs("stopped: a key was asked for, and there is no keyboard here\n", stderr);
    Halt(1);
}

bool NoKeyWaiting(int waitMs) {
    if (waitMs > 0) SleepMs(waitMs);
    return false;
}

bool Never() { return false; }
void Nothing() {}
void NoText(const char*, int) {}
void NoTone(int, int) {}
bool NoColour() { return false; }
int StandardRows() { return 25; }
void NoBreak(bool) {}

// A spooler job not yet ended still gets its bytes.
void Stop() { PortEndJob(); }

}  // namespace

constexpr PlatformBackend QuietBackend = {
    .ReadKey = NoKey,
    .KeyWaiting = NoKeyWaiting,
    .DevicePollDue = Never,
    .Present = Nothing,
    .ShowText = NoText,
    .ClearText = Nothing,
    .Tone = NoTone,
    .Bell = Nothing,
    .PrinterStatus = PortStatus,
    .PrinterWrite = PortWrite,
    .PrinterEndJob = PortEndJob,
    .PrinterFlush = PortFlush,
    .DateTime = LocalDateTime,
    .MsToNextTick = LocalMsToNextTick,
    .Milliseconds = RealMilliseconds,
    .Sleep = SleepMs,
    .HasColour = NoColour,
    .Rows = StandardRows,
    .SetBreak = NoBreak,
    .Stop = Stop,
};
