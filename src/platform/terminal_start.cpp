// The terminal backend's start-up and end: the locale, /dev/tty, ncursesw
// for terminfo, key decoding and the terminal's modes, the restore on every
// way out. At the end the program's last screen stays in the terminal
// (terminal_final_screen.cpp); a terminal without an alternate screen (the
// Linux console) gets it over its last frame.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/terminal_internal.h"

int TerminalFd = -1;
bool TerminalFullScreen = false;
bool TerminalLineMode = false;
bool TerminalTypeLinux = false;
bool TerminalUtf8 = true;

namespace {

SCREEN* Screen = nullptr;
FILE* ScreenOut = nullptr;
FILE* ScreenIn = nullptr;
termios ShellModes{};
bool HasColours = false;
bool AltScreen = false;
bool AltKeysAsked = false;
bool AtExitInstalled = false;

// xterm's Esc-prefixed Alt keys (metaSendsEscape), asked for and given back.
const char* const AltKeysOn = "\033[?1036h";
const char* const AltKeysOff = "\033[?1036l";

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The user's locale when it is UTF-8, else C.UTF-8 for the character type.
void ChooseLocale() {
    std::setlocale(LC_ALL, "");
    if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
    TerminalUtf8 = LocaleIsUtf8();
}

bool OpenTty() {
    TerminalFd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (TerminalFd < 0) return false;
    if (tcgetattr(TerminalFd, &ShellModes) != 0) {
        close(TerminalFd);
        TerminalFd = -1;
        return false;
    }
    return true;
}

void CloseTty() {
    if (TerminalFd >= 0) close(TerminalFd);
    TerminalFd = -1;
}

void StopAtExit() {
    if (TerminalFullScreen || TerminalLineMode) TerminalStop();
}

void InstallAtExit() {
    if (!AtExitInstalled) std::atexit(&StopAtExit);
    AtExitInstalled = true;
}

// The keys' sequences as the terminal's terminfo entry names them, besides
// the common ones the key reader knows (Home and End in their CSI and SS3
// forms, which vt100's entry names none of, F1-F5 as PuTTY sends them).
void LearnTerminfoKeys() {
    struct Named {
        const char* Cap;
        KeyPair Key;
    };
    static const Named Keys[] = {
        {"kf1", {0, ScanF1}},  {"kf2", {0, ScanF2}},     {"kf3", {0, ScanF3}},    {"kf4", {0, ScanF4}},
        {"kf5", {0, ScanF5}},  {"kf6", {0, ScanF6}},     {"kf7", {0, ScanF7}},    {"kf8", {0, ScanF8}},
        {"kf9", {0, ScanF9}},  {"kf10", {0, ScanF10}},   {"khome", {0, ScanHome}}, {"ka1", {0, ScanHome}},
        {"kend", {0, ScanEnd}}, {"kc1", {0, ScanEnd}},   {"kcuu1", {0, ScanUp}},   {"kcud1", {0, ScanDown}},
        {"kcub1", {0, ScanLeft}}, {"kcuf1", {0, ScanRight}}, {"kpp", {0, ScanPgUp}}, {"ka3", {0, ScanPgUp}},
        {"knp", {0, ScanPgDn}}, {"kc3", {0, ScanPgDn}},  {"kich1", {0, ScanIns}},  {"kdch1", {0, ScanDel}},
        {"kcbt", {0, ScanShiftTab}}, {"kent", {KeyEnter, 0}},
    };
    for (const Named& k : Keys) {
        std::string seq = Capability(k.Cap);
        if (seq.size() > 1 && seq[0] == '\033') LearnKeySequence(seq.substr(1), k.Key);
    }
}

SCREEN* OpenScreen() {
    int in = dup(TerminalFd), out = dup(TerminalFd);
    ScreenIn = in >= 0 ? fdopen(in, "r") : nullptr;
    ScreenOut = out >= 0 ? fdopen(out, "w") : nullptr;
    if (!ScreenIn || !ScreenOut) return nullptr;
    // The size comes from the terminal itself, never from stale LINES and
    // COLUMNS. (use_env(FALSE) would do it too, but then ncurses no longer
    // takes the new size after a resize.)
    unsetenv("LINES");
    unsetenv("COLUMNS");
    const char* term = std::getenv("TERM");
    SCREEN* s = term && *term ? newterm(term, ScreenOut, ScreenIn) : nullptr;
    std::string name = term && *term ? term : "";
    if (!s) {
        if (name.empty()) {
            std::fputs("TERM is not set; using xterm-256color.\n", stderr);
        } else {
            std::fprintf(stderr, "The terminal type \"%s\" is unknown; using xterm-256color.\n",
                         name.c_str());
        }
        name = "xterm-256color";
        s = newterm(name.c_str(), ScreenOut, ScreenIn);
    }
    TerminalTypeLinux = name == "linux";
    AltKeysAsked = name.rfind("xterm", 0) == 0;
    return s;
}

void CloseScreenFiles() {
    if (ScreenIn) std::fclose(ScreenIn);
    if (ScreenOut) std::fclose(ScreenOut);
    ScreenIn = ScreenOut = nullptr;
}

termios CurrentModes() {
    termios t{};
    tcgetattr(TerminalFd, &t);
    return t;
}

bool StartFullScreen() {
    SaveSignalDispositions();
    Screen = OpenScreen();
    if (!Screen) {
        CloseScreenFiles();
        return false;
    }
    set_term(Screen);
    if (!std::getenv("ESCDELAY")) set_escdelay(25);
    raw();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    LearnTerminfoKeys();
    HasColours = SetUpColours();
    AltScreen = !Capability("smcup").empty();
    std::string reset = Capability("sgr0") + Capability("cnorm") + Capability("rmkx") +
                        Capability("rmcup");
    std::string enter = Capability("smcup") + Capability("smkx");
    if (AltKeysAsked) {
        reset += AltKeysOff;
        enter += AltKeysOn;
        WriteTty(AltKeysOn);
    }
    ArmTerminalRestore(TerminalFd, reset, enter, ShellModes, CurrentModes());
    TerminalFullScreen = true;
    ForgetPresentedFrame();
    ForgetRoomRequest();
    TerminalRepaintPending = 1;
    return true;
}

void StopFullScreen() {
    endwin();
    // the cursor is shown again whatever shape the program left it in
    std::string tail = Capability("cnorm") + (AltKeysAsked ? AltKeysOff : "");
    // Without an alternate screen the last frame is still there, but ending
    // full-screen mode may have cleared its last line: it is written again
    // from the top.
    if (!AltScreen) tail += "\033[H";
    tail += FinalScreenText();
    DisarmTerminalRestore();
    WriteTty(tail);
    delscreen(Screen);
    Screen = nullptr;
    CloseScreenFiles();
    tcsetattr(TerminalFd, TCSADRAIN, &ShellModes);
    TerminalFullScreen = false;
}

}  // namespace

// Padding ("$<5>", a delay for slow terminals of old) is for tputs to
// wait out; written as it stands it would show. A terminal today needs none.
std::string TerminfoText(const char* s) {
    std::string out;
    if (s == nullptr) return out;
    for (const char* p = s; *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                p = end;
                continue;
            }
        }
        out.push_back(*p);
    }
    return out;
}

std::string Capability(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return std::string();
    return TerminfoText(s);
}

bool TerminalStart(bool lineMode) {
    if (TerminalFullScreen || TerminalLineMode) return true;
    ChooseLocale();
    if (!OpenTty()) return false;
    bool started = lineMode ? StartLineMode() : StartFullScreen();
    if (!started) {
        CloseTty();
        return false;
    }
    InstallAtExit();
    return true;
}

void TerminalStop() {
    if (TerminalFullScreen) {
        StopFullScreen();
    } else if (TerminalLineMode) {
        StopLineMode();
    } else {
        return;
    }
    CloseTty();
}

bool TerminalHasColour() {
    if (TerminalLineMode) return LineModeHasColour();
    return HasColours && !NoColourWanted();
}

int TerminalRows() {
    if (TerminalFullScreen) return LINES;
    winsize ws{};
    if (TerminalFd >= 0 && ioctl(TerminalFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0)
        return ws.ws_row;
    return 25;
}
