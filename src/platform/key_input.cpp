// The BIOS keyboard: keys from the terminal or from the headless queue.
#include "platform/key_input.h"

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/terminal.h"

namespace {
// How long one poll of the real keyboard waits for input, so that a loop
// that only polls the keyboard does not burn a core.
constexpr int PollWaitMs = 5;
// Set when the caller paused on other work since the last poll (the printer
// port's status polls): then the keyboard poll need not wait as well.
bool PausedSinceLastPoll = false;
}  // namespace

void NotePausedElsewhere() { PausedSinceLastPoll = true; }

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
        int wait = PausedSinceLastPoll ? 0 : PollWaitMs;
        PausedSinceLastPoll = false;
        return TerminalKeyWaiting(wait);
    }
    return HeadlessPollKey();
}

uint8_t BiosShiftFlags() { return 0; }
