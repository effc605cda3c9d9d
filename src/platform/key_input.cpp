// The BIOS keyboard: keys from the terminal or from the headless queue.
#include "platform/key_input.h"

#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/terminal.h"

namespace {
// How long one poll of the real keyboard waits for input.
constexpr int PollWaitMs = 5;
}  // namespace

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
    if (TerminalActive()) return TerminalKeyWaiting(PollWaitMs);
    return HeadlessPollKey();
}

uint8_t BiosShiftFlags() { return 0; }
