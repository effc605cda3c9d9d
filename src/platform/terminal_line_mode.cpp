// Line mode (INSTALL, INITIAL): no full screen and no curses; text goes to
// the terminal as it is written and keys are read raw without echo.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <termcap.h>
#include <termios.h>

#include <cstdlib>
#include <cstring>

#include "platform/cp437_text.h"
#include "platform/terminal_internal.h"

namespace {
bool LineModeColours = false;
// The modes found at start, kept unchanged so that StopLineMode can put them back.
termios LineShellModes{};
}  // namespace

bool StartLineMode() {
    if (tcgetattr(TerminalFd, &LineShellModes) != 0) return false;
    termios modes = LineShellModes;
    // With ISIG off, Ctrl-C is read as byte 3 instead of raising a signal; with ICRNL off, Enter
    // stays 13 and is not turned into 10. Output flags are left as the shell had them.
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
    // A read blocks until one byte is there, with no timeout.
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(TerminalFd, TCSADRAIN, &modes);
    const char* term = std::getenv("TERM");
    TerminalTypeLinux = term && std::strcmp(term, "linux") == 0;
    LineModeColours = false;
    // tgetent also loads the entry that tigetnum reads, so without a known TERM colours stay off.
    if (term && *term && tgetent(nullptr, term) == 1)
        LineModeColours = tigetnum("colors") >= 8 && !NoColourWanted();
    ArmTerminalRestore(TerminalFd, "", "", LineShellModes, modes);
    TerminalLineMode = true;
    return true;
}

void StopLineMode() {
    DisarmTerminalRestore();
    // TCSADRAIN lets text already written go out before the modes change.
    tcsetattr(TerminalFd, TCSADRAIN, &LineShellModes);
    TerminalLineMode = false;
}

void LineModeWrite(const char* bytes, int count) {
    if (!TerminalLineMode || count <= 0) return;
    WriteTty(Cp437LineToUtf8(bytes, count));
}

void LineModeClear() {
    if (!TerminalLineMode) return;
    std::string clear = Capability("clear");
    // Without a "clear" capability, ANSI sequences home the cursor and erase the display.
    WriteTty(clear.empty() ? "\033[H\033[2J" : clear);
}

bool LineModeHasColour() { return LineModeColours; }
