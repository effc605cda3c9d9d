// The BIOS keyboard: keys from the terminal or from the headless queue.
#include "platform/key_input.h"

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/terminal.h"

namespace {
// How long one poll of the real keyboard waits for input, so that a loop
// that only polls the keyboard does not burn a core.
constexpr int PollWaitMs = 5;
// Set when the caller worked a device since the last poll (the printer):
// a loop that prints is no idle loop, and its keyboard polls answer at once.
bool DeviceWorkSinceLastPoll = false;
}  // namespace

void NoteDeviceWork() { DeviceWorkSinceLastPoll = true; }

KeyPair BiosReadKey() {
    PresentScreen();
    if (TerminalActive()) return TerminalReadKey();
    KeyPair key{};
    if (!HeadlessTakeKey(key)) throw HeadlessOutOfKeys{};
    HeadlessAdvanceMs(10);
    return key;
}

bool BiosKeyWaiting() {
    PresentScreen();
    if (TerminalActive()) {
        int wait = DeviceWorkSinceLastPoll ? 0 : PollWaitMs;
        DeviceWorkSinceLastPoll = false;
        return TerminalKeyWaiting(wait);
    }
    return HeadlessPollKey();
}

uint8_t BiosShiftFlags() { return 0; }
