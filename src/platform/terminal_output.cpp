// The terminal backend's screen: start-up and end of ncursesw on /dev/tty,
// screen memory shown by sending only what changed, the request for a bigger
// terminal, line mode for INSTALL.
//
// At the end the program's last screen stays in the terminal: ncursesw draws
// on the terminal's alternate screen, and after leaving it the backend writes
// the final screen memory to the normal screen as plain text with SGR
// colours, so that it stays in the scroll-back like any command's output.
// A terminal without an alternate screen (the Linux console) gets the same
// text over its last frame.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termcap.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/screen_memory.h"
#include "platform/terminal.h"
#include "platform/terminal_cp437.h"

int TerminalFd = -1;
bool TerminalFullScreen = false;
bool TerminalLineMode = false;
bool TerminalTypeLinux = false;

namespace {

SCREEN* Screen = nullptr;
FILE* ScreenOut = nullptr;
FILE* ScreenIn = nullptr;
termios ShellModes{};
ColourDepth Depth = ColourDepth::Mono;
bool HasColours = false;
bool Utf8 = true;
bool AltScreen = false;
bool AltKeysAsked = false;
bool LineModeColours = false;
bool AtExitInstalled = false;

// The frame last presented.
Cell Shown[MaxScreenRows][ScreenCols];
int ShownRows = 0;
bool ShownAll = false;
int ShownCursorX = 0, ShownCursorY = 0;
CursorShape ShownShape = CursorShape::Normal;
// The rows the terminal was last asked to grow to.
int AskedRows = 0;

// xterm's Esc-prefixed Alt keys (metaSendsEscape), asked for and given back.
const char* const AltKeysOn = "\033[?1036h";
const char* const AltKeysOff = "\033[?1036l";

int64_t NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void WriteTty(const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0 && TerminalFd >= 0) {
        ssize_t n = write(TerminalFd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<size_t>(n);
    }
}

std::string Capability(const char* name) {
    char* s = tigetstr(name);
    if (s == nullptr || s == reinterpret_cast<char*>(-1)) return std::string();
    return std::string(s);
}

bool LocaleIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// The user's locale when it is UTF-8, else C.UTF-8 for the character type.
void ChooseLocale() {
    std::setlocale(LC_ALL, "");
    if (!LocaleIsUtf8()) std::setlocale(LC_CTYPE, "C.UTF-8");
    Utf8 = LocaleIsUtf8();
}

bool NoColourWanted() {
    const char* v = std::getenv("NO_COLOR");
    return v != nullptr && *v != '\0';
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

// ---- colours

// With 16 colours every attribute has a pair of its own and pair 0 stays the
// terminal's default colours, so that returning to "normal" after an update
// costs only the SGR reset. With 8 colours pair 0 is light grey on black.
void SetUpColours() {
    Depth = ColourDepth::Mono;
    HasColours = has_colors();
    if (!HasColours || NoColourWanted()) return;
    start_color();
    if (COLORS >= 16 && COLOR_PAIRS > 128 && use_default_colors() == OK) {
        Depth = ColourDepth::Sixteen;
    } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
        assume_default_colors(COLOR_WHITE, COLOR_BLACK);
        Depth = ColourDepth::Eight;
    } else {
        return;
    }
    int foregrounds = Depth == ColourDepth::Sixteen ? 16 : 8;
    for (int bg = 0; bg < 8; ++bg)
        for (int fg = 0; fg < foregrounds; ++fg) {
            auto attr = static_cast<uint8_t>(fg | bg << 4);
            int pair = PairForAttr(attr, Depth);
            TerminalStyle style = StyleForAttr(attr, Depth);
            if (pair != 0) init_pair(static_cast<short>(pair), static_cast<short>(style.Fg),
                                     static_cast<short>(style.Bg));
        }
}

attr_t CursesAttrs(const TerminalStyle& style) {
    attr_t a = A_NORMAL;
    if (style.Bold) a |= A_BOLD;
    if (style.Blink) a |= A_BLINK;
    if (style.Reverse) a |= A_REVERSE;
    if (style.Underline) a |= A_UNDERLINE;
    return a;
}

// The glyph of a cell as this terminal can draw it.
wchar_t CellGlyph(uint8_t ch, const TerminalStyle& style) {
    if (style.Invisible) return L' ';
    char32_t u = Cp437ToUnicode[ch];
    if (!Utf8 && u > 0x7E) return L'?';
    return static_cast<wchar_t>(u);
}

void MakeCell(const Cell& c, cchar_t* out) {
    TerminalStyle style = StyleForAttr(c.Attr, Depth);
    wchar_t text[2] = {CellGlyph(c.Char, style), L'\0'};
    setcchar(out, text, CursesAttrs(style), static_cast<short>(PairForAttr(c.Attr, Depth)),
             nullptr);
}

// ---- the cursor

int CursesVisibility(CursorShape shape) {
    switch (shape) {
        case CursorShape::Hidden: return 0;
        case CursorShape::Insert: return 2;
        case CursorShape::Normal: break;
    }
    return 1;
}

// After the terminal was reset behind ncurses' back (a stop, a repaint) the
// cursor is visible whatever ncurses believes; tell ncurses so.
void ResyncCursor() {
    curs_set(1);
    curs_set(CursesVisibility(CurrentCursorShape()));
    ShownShape = CurrentCursorShape();
}

// ---- the request for a bigger terminal

bool RoomFor(int rows) { return COLS >= ScreenCols && LINES >= rows; }

std::vector<std::wstring> WrapWords(const std::wstring& text, int width) {
    std::vector<std::wstring> lines;
    std::wstring line, word;
    auto flushWord = [&] {
        if (word.empty()) return;
        if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += L' ';
        line += word;
        word.clear();
    };
    for (wchar_t c : text) {
        if (c == L' ') {
            flushWord();
        } else {
            word += c;
        }
    }
    flushWord();
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// One line when it fits, else the need and the size on lines of their own.
void ShowRoomRequest(int rows) {
    std::wstring need = L"Grapplex needs a terminal of at least " + std::to_wstring(ScreenCols) +
                        L" \u00D7 " + std::to_wstring(rows);
    std::wstring have = L"this one is " + std::to_wstring(COLS) + L" \u00D7 " + std::to_wstring(LINES);
    std::wstring dash = L" \u2014 ";
    if (!Utf8) {
        for (std::wstring* part : {&need, &have})
            for (wchar_t& c : *part) c = c == L'\u00D7' ? L'x' : c;
        dash = L" - ";
    }
    int width = COLS > 0 ? COLS : 1;
    std::vector<std::wstring> lines;
    std::wstring whole = need + dash + have;
    if (static_cast<int>(whole.size()) <= width) {
        lines.push_back(whole);
    } else {
        for (const std::wstring& part : {need + dash.substr(0, dash.size() - 1), have})
            for (const std::wstring& line : WrapWords(part, width)) lines.push_back(line);
    }
    werase(stdscr);
    int top = (LINES - static_cast<int>(lines.size())) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        int length = static_cast<int>(lines[i].size());
        int left = (COLS - length) / 2;
        mvwaddnwstr(stdscr, top + static_cast<int>(i), left < 0 ? 0 : left, lines[i].c_str(),
                    length < COLS ? length : COLS);
    }
    curs_set(0);
    wnoutrefresh(stdscr);
    doupdate();
}

// Wait at most ms for a resize; keys typed meanwhile are dropped.
void WaitForResize(int ms) {
    int64_t deadline = NowMs() + ms;
    for (;;) {
        int64_t left = deadline - NowMs();
        if (left <= 0) return;
        unsigned code = 0;
        int rc = TerminalGetKey(static_cast<int>(left), &code);
        if (rc == KEY_CODE_YES && code == static_cast<unsigned>(KEY_RESIZE)) return;
        if (rc == ERR && TerminalRepaintPending) return;
    }
}

// Ask the terminal to grow (once for each size); while it stays too small,
// say what is needed and wait for it to be resized.
void WaitForRoom(int rows) {
    if (AskedRows != rows) {
        AskedRows = rows;
        int cols = COLS > ScreenCols ? COLS : ScreenCols;
        int want = LINES > rows ? LINES : rows;
        WriteTty("\033[8;" + std::to_string(want) + ";" + std::to_string(cols) + "t");
        WaitForResize(300);
    }
    while (!RoomFor(rows)) {
        TerminalRepaintPending = 0;
        ShowRoomRequest(rows);
        for (;;) {
            unsigned code = 0;
            int rc = TerminalGetKey(-1, &code);
            if (rc == KEY_CODE_YES && code == static_cast<unsigned>(KEY_RESIZE)) break;
            if (rc == ERR && TerminalRepaintPending) break;
        }
    }
}

// ---- presenting

// Rewrite the span of row y from its first to its last changed cell.
bool PresentRow(int y, bool all) {
    const Cell* now = ScreenRowCells(y);
    Cell* was = Shown[y - 1];
    int first = -1, last = -1;
    for (int x = 0; x < ScreenCols; ++x) {
        if (all || now[x].Char != was[x].Char || now[x].Attr != was[x].Attr) {
            if (first < 0) first = x;
            last = x;
        }
    }
    if (first < 0) return false;
    cchar_t cells[ScreenCols + 1];
    int count = last - first + 1;
    for (int i = 0; i < count; ++i) MakeCell(now[first + i], &cells[i]);
    std::memset(&cells[count], 0, sizeof(cchar_t));
    mvwadd_wchnstr(stdscr, y - 1, first, cells, count);
    std::memcpy(&was[first], &now[first], sizeof(Cell) * static_cast<size_t>(count));
    return true;
}

bool PlaceCursor(int rows) {
    CursorShape shape = CurrentCursorShape();
    int x = CursorScreenX(), y = CursorScreenY();
    if (x < 1) x = 1;
    if (x > ScreenCols) x = ScreenCols;
    if (y < 1) y = 1;
    if (y > rows) y = rows;
    // A hidden cursor is left wherever the last change put it.
    leaveok(stdscr, shape == CursorShape::Hidden ? TRUE : FALSE);
    bool moved = shape != CursorShape::Hidden && (x != ShownCursorX || y != ShownCursorY);
    bool reshaped = shape != ShownShape;
    if (!moved && !reshaped) return false;
    wmove(stdscr, y - 1, x - 1);
    ShownCursorX = x;
    ShownCursorY = y;
    if (reshaped) curs_set(CursesVisibility(shape));
    ShownShape = shape;
    return true;
}

// ---- the screen left behind

// A cell that shows nothing: a blank in the terminal's own colours, or black
// on black.
bool BlankCell(const Cell& c) {
    return (c.Char == ' ' || c.Char == 0) && (c.Attr == 0x07 || c.Attr == 0x00);
}

int LastUsedRow(int rows) {
    int last = 0;
    for (int y = 1; y <= rows; ++y) {
        const Cell* row = ScreenRowCells(y);
        for (int x = 0; x < ScreenCols; ++x)
            if (!BlankCell(row[x])) {
                last = y;
                break;
            }
    }
    return last;
}

// Rows 1.. the last row in use (or the row above the cursor), as text with
// colours; an empty screen clears the terminal, as the empty screen did.
std::string FinalScreenText() {
    int rows = DisplayRows();
    int used = LastUsedRow(rows);
    int upTo = used;
    if (CursorScreenY() - 1 > upTo) upTo = CursorScreenY() - 1;
    if (upTo > rows) upTo = rows;
    if (used == 0) return "\033[H\033[2J";
    int width = COLS < ScreenCols ? COLS : ScreenCols;
    std::string out;
    for (int y = 1; y <= upTo; ++y) {
        const Cell* row = ScreenRowCells(y);
        int end = width;
        while (end > 0 && BlankCell(row[end - 1])) --end;
        int lastAttr = -1;
        for (int x = 0; x < end; ++x) {
            if (row[x].Attr != lastAttr) {
                lastAttr = row[x].Attr;
                out += SgrForStyle(StyleForAttr(row[x].Attr, Depth), Depth);
            }
            TerminalStyle style = StyleForAttr(row[x].Attr, Depth);
            AppendUtf8(out, static_cast<char32_t>(CellGlyph(row[x].Char, style)));
        }
        out += "\033[m\r\n";
    }
    return out;
}

// ---- start and stop

void DefineKeys() {
    define_key("\033[1~", KEY_HOME);
    define_key("\033[7~", KEY_HOME);
    define_key("\033[H", KEY_HOME);
    define_key("\033[4~", KEY_END);
    define_key("\033[8~", KEY_END);
    define_key("\033[F", KEY_END);
    for (int n = 1; n <= 5; ++n) define_key(("\033[1" + std::to_string(n) + "~").c_str(), KEY_F(n));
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
    ChooseLocale();
    if (!OpenTty()) return false;
    SaveSignalDispositions();
    Screen = OpenScreen();
    if (!Screen) {
        CloseScreenFiles();
        CloseTty();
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
    DefineKeys();
    SetUpColours();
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
    ShownAll = false;
    ShownRows = 0;
    AskedRows = 0;
    TerminalRepaintPending = 1;
    InstallAtExit();
    return true;
}

bool StartLineMode() {
    ChooseLocale();
    if (!OpenTty()) return false;
    termios modes = ShellModes;
    modes.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
    modes.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP));
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    tcsetattr(TerminalFd, TCSADRAIN, &modes);
    const char* term = std::getenv("TERM");
    TerminalTypeLinux = term && std::strcmp(term, "linux") == 0;
    LineModeColours = false;
    if (term && *term && tgetent(nullptr, term) == 1)
        LineModeColours = tigetnum("colors") >= 8 && !NoColourWanted();
    ArmTerminalRestore(TerminalFd, "", "", ShellModes, modes);
    TerminalLineMode = true;
    InstallAtExit();
    return true;
}

void StopFullScreen() {
    endwin();
    std::string tail = AltKeysAsked ? AltKeysOff : "";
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

// ---- the backend's interface

bool TerminalStart(bool lineMode) {
    if (TerminalFullScreen || TerminalLineMode) return true;
    return lineMode ? StartLineMode() : StartFullScreen();
}

void TerminalStop() {
    if (TerminalFullScreen) {
        StopFullScreen();
    } else if (TerminalLineMode) {
        DisarmTerminalRestore();
        tcsetattr(TerminalFd, TCSADRAIN, &ShellModes);
        TerminalLineMode = false;
    } else {
        return;
    }
    CloseTty();
}

void TerminalPresent() {
    if (!TerminalFullScreen) return;
    int rows = DisplayRows();
    bool all = !ShownAll || rows != ShownRows;
    if (TerminalRepaintPending) {
        TerminalRepaintPending = 0;
        all = true;
    }
    if (!RoomFor(rows)) {
        WaitForRoom(rows);
        all = true;
    }
    bool changed = false;
    if (all) {
        werase(stdscr);
        clearok(curscr, TRUE);
        ResyncCursor();
        ShownRows = rows;
        ShownAll = true;
        ShownCursorX = ShownCursorY = 0;
        changed = true;
    }
    for (int y = 1; y <= rows; ++y) changed |= PresentRow(y, all);
    changed |= PlaceCursor(rows);
    if (!changed) return;
    wnoutrefresh(stdscr);
    doupdate();
}

void TerminalWriteLine(const char* bytes, int count) {
    if (!TerminalLineMode || count <= 0) return;
    WriteTty(Cp437LineToUtf8(bytes, count));
}

bool TerminalHasColour() {
    if (TerminalLineMode) return LineModeColours;
    return HasColours && !NoColourWanted();
}

int TerminalRows() {
    if (TerminalFullScreen) return LINES;
    winsize ws{};
    if (TerminalFd >= 0 && ioctl(TerminalFd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0)
        return ws.ws_row;
    return 25;
}

// ---- attributes

int DosToAnsiColour(int dos) {
    return (dos & 0x0A) | ((dos & 1) << 2) | ((dos & 4) >> 2);
}

TerminalStyle StyleForAttr(uint8_t attr, ColourDepth depth) {
    TerminalStyle s;
    int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
    s.Blink = (attr & 0x80) != 0;
    switch (depth) {
        case ColourDepth::Sixteen:
            s.Fg = DosToAnsiColour(fg);
            s.Bg = DosToAnsiColour(bg);
            break;
        case ColourDepth::Eight:
            s.Fg = DosToAnsiColour(fg & 7);
            s.Bg = DosToAnsiColour(bg);
            s.Bold = (fg & 8) != 0;
            break;
        case ColourDepth::Mono:
            // A monochrome display: a background lighter than the text is
            // reverse video, bright text is bold, 1 is the underline of the
            // monochrome adapter, text in its background colour is not seen.
            s.Invisible = fg == bg;
            s.Reverse = bg != 0 && bg >= (fg & 7);
            s.Bold = (fg & 8) != 0 && !s.Reverse;
            s.Underline = fg == 1 && bg == 0;
            break;
    }
    return s;
}

int PairForAttr(uint8_t attr, ColourDepth depth) {
    switch (depth) {
        case ColourDepth::Sixteen: return (attr & 0x7F) + 1;
        case ColourDepth::Eight: return ((attr & 0x07) | ((attr >> 4) & 0x07) << 3) ^ 0x07;
        case ColourDepth::Mono: break;
    }
    return 0;
}

std::string SgrForStyle(const TerminalStyle& style, ColourDepth depth) {
    std::string sgr = "\033[0";
    if (style.Fg >= 0) {
        bool bright = style.Fg >= 8 && depth == ColourDepth::Sixteen;
        sgr += ";" + std::to_string((bright ? 90 : 30) + (style.Fg & 7));
    }
    if (style.Bg >= 0) sgr += ";" + std::to_string(40 + (style.Bg & 7));
    if (style.Bold) sgr += ";1";
    if (style.Underline) sgr += ";4";
    if (style.Blink) sgr += ";5";
    if (style.Reverse) sgr += ";7";
    return sgr + "m";
}
