// The end-to-end harness: forkpty, libvterm and terminfo.
#include "pty_harness.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termcap.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>

// From ncurses (declared in curses.h, whose macros this file does without).
extern "C" char* tigetstr(const char*);

namespace {

// Runs a program on a pseudo-terminal and keeps an emulated screen of what it draws, so that tests
// can send keys and read back text, colours and exit status. PtyStart forks the child and sets up
// the emulator; after that PtyPump is the one place that reads the terminal, adding the bytes to
// the raw log and feeding them to libvterm, whose callbacks update the session's cursor, modes and
// bell count. The waiting functions pump until their condition holds, so the screen stands still
// between calls. Coordinates are 1-based throughout, and converted where libvterm is called.
int64_t NowMs() {
    timespec ts{};
    // The monotonic clock keeps deadlines right when the system time is changed during a wait.
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// The lead byte tells the length and each further byte carries six bits: U+2550 becomes E2 95 90.
void AppendUtf8(std::string& out, uint32_t ch) {
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
}

int OnMoveCursor(VTermPos pos, VTermPos, int, void* user) {
    auto* s = static_cast<PtySession*>(user);
    s->CursorX = pos.col + 1;
    s->CursorY = pos.row + 1;
    return 1;
}

int OnTermProp(VTermProp prop, VTermValue* val, void* user) {
    auto* s = static_cast<PtySession*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) s->CursorVisible = val->boolean;
    if (prop == VTERM_PROP_ALTSCREEN) s->AltScreen = val->boolean;
    return 1;
}

int OnBell(void* user) {
    ++static_cast<PtySession*>(user)->Bells;
    return 1;
}

// The entries are matched to libvterm's fields by position, so their order must stay as it is. A
// null entry means the event is not reported.
const VTermScreenCallbacks ScreenCallbacks = {
    nullptr,      // damage
    nullptr,      // moverect
    OnMoveCursor, //
    OnTermProp,   //
    OnBell,       //
    nullptr,      // resize
    nullptr,      // sb_pushline
    nullptr,      // sb_popline
};

// The emulator's answers (cursor position reports and the like) go back to
// the program.
void OnEmulatorOutput(const char* bytes, size_t len, void* user) {
    auto* s = static_cast<PtySession*>(user);
    if (s->Master >= 0 && len > 0) {
        ssize_t n = write(s->Master, bytes, len);
        (void)n;
    }
}

// The callbacks keep the address of s, so the session must stay at the same place in memory for as
// long as the emulator lives. The reset comes last, so that the state it reports already reaches
// the session.
void SetUpEmulator(PtySession& s) {
    s.Term = vterm_new(s.Rows, s.Cols);
    vterm_set_utf8(s.Term, 1);
    vterm_output_set_callback(s.Term, &OnEmulatorOutput, &s);
    s.Screen = vterm_obtain_screen(s.Term);
    vterm_screen_enable_altscreen(s.Screen, 1);
    vterm_screen_set_callbacks(s.Screen, &ScreenCallbacks, &s);
    vterm_screen_reset(s.Screen, 1);
}

bool GetCell(const PtySession& s, int x, int y, VTermScreenCell& cell) {
    // Turns down positions off the screen and a session whose emulator is not set up; callers then
    // fall back to a blank or default cell.
    if (!s.Screen || x < 1 || y < 1 || x > s.Cols || y > s.Rows) return false;
    VTermPos pos{y - 1, x - 1};
    return vterm_screen_get_cell(s.Screen, pos, &cell) != 0;
}

int ColourNumber(const VTermColor& c, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
    if (VTERM_COLOR_IS_INDEXED(&c)) return c.indexed.idx;
    return -2;  // a true colour: never sent by the system
}

// ANSI has red in bit 0 and blue in bit 2, DOS the other way round, so these two bits swap while
// green and intensity stay: 1 becomes 4, and 3 becomes 6.
int AnsiToDos(int ansi) { return (ansi & 0x0A) | ((ansi & 1) << 2) | ((ansi & 4) >> 2); }

// The length of the bytes up to the last whole UTF-8 character: a
// character whose bytes come in two reads waits for the rest, since libvterm
// drops one cut between two writes (a loaded machine splits the program's
// one write() of a screen anywhere).
size_t WholeCharacters(const std::string& bytes) {
    size_t n = bytes.size();
    // Looks back from the end for the last lead byte. With "A" E2 95 it finds E2 two bytes back,
    // needing three, and returns 1, so the two bytes wait. Four continuation bytes in a row cannot
    // be a cut character, so everything is passed on and malformed input never piles up.
    for (size_t back = 1; back <= 4 && back <= n; ++back) {
        auto c = static_cast<unsigned char>(bytes[n - back]);
        if ((c & 0xC0) == 0x80) continue;  // a continuation byte
        size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > back ? n - back : n;
    }
    return n;
}

// Runs in the forked child and leaves by _exit, so that the test's exit handlers and copied stdio
// buffers are not run a second time. Error messages go to the child's stderr, which is the
// terminal, and so appear on the emulated screen.
[[noreturn]] void ExecChild(const PtyOptions& o) {
    if (!o.Directory.empty() && chdir(o.Directory.c_str()) != 0) {
        std::perror("chdir");
        _exit(126);
    }
    setenv("TERM", o.Term.c_str(), 1);
    // ncurses prefers these two variables to the real window size, so values inherited from the
    // test's shell would override Cols and Rows.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    for (const auto& name : o.Unset) unsetenv(name.c_str());
    // Env is applied after Unset and TERM, so it wins when a name is in more than one of them.
    for (const auto& [name, value] : o.Env) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(o.Program.c_str()));
    for (const auto& a : o.Args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(o.Program.c_str(), argv.data());
    std::perror(o.Program.c_str());
    _exit(127);
}

}  // namespace

PtySession::~PtySession() {
    // Once Exited is set the process has been reaped and its number may belong to another one, so
    // it must not be signalled. Otherwise the waitpid after the kill keeps a zombie from staying
    // behind.
    if (Pid > 0 && !Exited) {
        kill(Pid, SIGKILL);
        waitpid(Pid, &Status, 0);
    }
    if (Master >= 0) close(Master);
    if (PidFd >= 0) close(PidFd);
    if (Term) vterm_free(Term);
}

bool PtyStart(PtySession& s, const PtyOptions& options) {
    s.TermName = options.Term;
    s.Cols = options.Cols;
    s.Rows = options.Rows;
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(options.Cols);
    ws.ws_row = static_cast<unsigned short>(options.Rows);
    int master = -1;
    // The size is given with the fork, so the program finds the right one at its first query.
    pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
    if (pid < 0) {
        std::perror("forkpty");
        return false;
    }
    if (pid == 0) ExecChild(options);
    s.Pid = pid;
    // This descriptor becomes readable when the process ends, which lets PtyWaitForExit sleep on
    // the exit and the output together.
    s.PidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    s.Master = master;
    // Keeps programs started later from inheriting the master side and holding this terminal open.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    SetUpEmulator(s);
    return true;
}

// Does at most one read and returns true only when bytes came in. A false can mean timeout,
// interruption or the end of the terminal; Closed tells the last apart.
bool PtyPump(PtySession& s, int ms) {
    if (s.Master < 0 || s.Closed) return false;
    pollfd p{s.Master, POLLIN, 0};
    // A negative timeout would make poll wait for ever, hence the clamp to 0.
    int ready = poll(&p, 1, ms < 0 ? 0 : ms);
    if (ready <= 0) return false;
    char buffer[8192];
    ssize_t n = read(s.Master, buffer, sizeof buffer);
    if (n <= 0) {
        // On Linux, reading the master fails with EIO once the program's side is closed, so an
        // error other than an interruption counts as the end.
        if (n == 0 || errno != EINTR) s.Closed = true;
        return false;
    }
    s.Output.append(buffer, static_cast<size_t>(n));
    s.Unfed.append(buffer, static_cast<size_t>(n));
    size_t whole = WholeCharacters(s.Unfed);
    vterm_input_write(s.Term, s.Unfed.data(), whole);
    s.Unfed.erase(0, whole);
    vterm_screen_flush_damage(s.Screen);
    return true;
}

bool PtyWaitFor(PtySession& s, const std::function<bool()>& done, int timeoutMs) {
    int64_t deadline = NowMs() + timeoutMs;
    for (;;) {
        if (done()) return true;
        int64_t left = deadline - NowMs();
        // A last test of the condition covers what came with the final read. Between tests the
        // loop sleeps in PtyPump, so a condition on something other than the screen, such as a
        // file's contents, is looked at again only when output arrives or the time runs out.
        if (left <= 0 || s.Closed) return done();
        PtyPump(s, static_cast<int>(left));
    }
}

bool PtyWaitForText(PtySession& s, const std::string& utf8, int timeoutMs) {
    return PtyWaitFor(s, [&] { return PtyScreenHas(s, utf8); }, timeoutMs);
}

bool PtyWaitForTextAt(PtySession& s, int x, int y, const std::string& utf8, int timeoutMs) {
    return PtyWaitFor(
        s,
        [&] {
            std::string row = PtyRowText(s, y);
            // x counts cells; the row's text is UTF-8, so find the byte offset.
            size_t offset = 0;
            for (int col = 1; col < x && offset < row.size(); ++col) {
                ++offset;
                while (offset < row.size() && (static_cast<unsigned char>(row[offset]) & 0xC0) == 0x80)
                    ++offset;
            }
            // The offset never passes the end of the row, so compare cannot throw. For x = 3 in a
            // row that starts with a three-byte character and "A", the loop steps to byte 3 and
            // then to byte 4.
            return row.compare(offset, utf8.size(), utf8) == 0;
        },
        timeoutMs);
}

bool PtyWaitForOutput(PtySession& s, const std::string& bytes, size_t from, int timeoutMs) {
    // A match must begin at or after from, so a caller can pass the earlier size of Output to
    // ignore what was sent before.
    return PtyWaitFor(
        s, [&] { return s.Output.size() > from && s.Output.find(bytes, from) != std::string::npos; },
        timeoutMs);
}

char32_t PtyCellChar(const PtySession& s, int x, int y) {
    VTermScreenCell cell{};
    if (!GetCell(s, x, y, cell)) return 0;
    // An untouched cell holds no character and reads as a blank, while 0 is kept for positions off
    // the screen.
    return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

PtyCellStyle PtyCellStyleAt(const PtySession& s, int x, int y) {
    PtyCellStyle style;
    VTermScreenCell cell{};
    if (!GetCell(s, x, y, cell)) return style;
    style.Fg = ColourNumber(cell.fg, true);
    style.Bg = ColourNumber(cell.bg, false);
    style.Bold = cell.attrs.bold;
    style.Blink = cell.attrs.blink;
    style.Reverse = cell.attrs.reverse;
    style.Underline = cell.attrs.underline != 0;
    return style;
}

uint8_t PtyCellDosAttr(const PtySession& s, int x, int y) {
    PtyCellStyle style = PtyCellStyleAt(s, x, y);
    // Any negative number, default or true colour, falls back to light grey on black. Bold yellow
    // on blue, ANSI 3 on 4, becomes 11 on 4, in DOS terms 14 on 1, so 0x1E.
    int fg = style.Fg < 0 ? 7 : style.Fg;
    int bg = style.Bg < 0 ? 0 : style.Bg;
    if (style.Bold && fg < 8) fg += 8;
    int attr = AnsiToDos(fg & 15) | AnsiToDos(bg & 7) << 4;
    // a bright background is the blink bit, as a PC with blinking off shows it
    if (style.Blink || bg >= 8) attr |= 0x80;
    return static_cast<uint8_t>(attr);
}

std::string PtyCellsText(const PtySession& s, int x, int y, int len) {
    std::string text;
    for (int i = 0; i < len; ++i) {
        char32_t c = PtyCellChar(s, x + i, y);
        // Positions off the screen become blanks, so the text has len characters whatever the
        // range, though maybe more bytes.
        AppendUtf8(text, c == 0 ? U' ' : c);
    }
    return text;
}

std::string PtyRowText(const PtySession& s, int y) { return PtyCellsText(s, 1, y, s.Cols); }

std::string PtyScreenText(const PtySession& s) {
    std::string text;
    for (int y = 1; y <= s.Rows; ++y) {
        char number[16];
        std::snprintf(number, sizeof number, "%2d|", y);
        text += number + PtyRowText(s, y) + "|\n";
    }
    return text;
}

// Each row is searched by itself, so text that runs on into the next row is not found.
bool PtyScreenHas(const PtySession& s, const std::string& utf8) {
    for (int y = 1; y <= s.Rows; ++y)
        if (PtyRowText(s, y).find(utf8) != std::string::npos) return true;
    return false;
}

void PtySend(PtySession& s, const std::string& bytes) {
    size_t done = 0;
    // The terminal may take only part of the bytes at a time, so the rest is sent again from where
    // it stopped. An error ends the sending without a report.
    while (done < bytes.size() && s.Master >= 0) {
        ssize_t n = write(s.Master, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

std::string TerminfoString(const std::string& term, const std::string& capability) {
    static std::map<std::pair<std::string, std::string>, std::string> known;
    auto key = std::make_pair(term, capability);
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    std::string value;
    // tgetent makes the terminal's entry the current one, from which tigetstr then reads, so the
    // order matters.
    if (tgetent(nullptr, term.c_str()) == 1) {
        char* s = tigetstr(capability.c_str());
        // tigetstr gives null for a capability the terminal lacks and -1 for a name that is no
        // string capability. Both leave value empty, and that answer is remembered too.
        if (s != nullptr && s != reinterpret_cast<char*>(-1)) value = s;
    }
    known[key] = value;
    return value;
}

bool PtySendKey(PtySession& s, const std::string& capability) {
    std::string bytes = TerminfoString(s.TermName, capability);
    if (bytes.empty()) return false;
    PtySend(s, bytes);
    return true;
}

void PtyResize(PtySession& s, int cols, int rows) {
    winsize ws{};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(s.Master, TIOCSWINSZ, &ws);
    // GetCell checks its bounds against Cols and Rows, so they have to change together with the
    // emulator's size.
    s.Cols = cols;
    s.Rows = rows;
    vterm_set_size(s.Term, rows, cols);
    // The kernel signals a resize only when the size really changes; this makes sure the program
    // is told either way.
    if (s.Pid > 0 && !s.Exited) kill(s.Pid, SIGWINCH);
}

void PtyWipeScreen(PtySession& s) {
    const char wipe[] = "\033[H\033[2J";
    vterm_input_write(s.Term, wipe, sizeof wipe - 1);
    vterm_screen_flush_damage(s.Screen);
    // The program believes its cursor is where it left it.
    std::string back = "\033[" + std::to_string(s.CursorY) + ";" + std::to_string(s.CursorX) + "H";
    vterm_input_write(s.Term, back.data(), back.size());
}

void PtySignal(PtySession& s, int sig) {
    if (s.Pid > 0 && !s.Exited) kill(s.Pid, sig);
}

// Sets Exited and Status, on which the exit code and signal functions depend. Output is read
// during the wait because a program blocked on a full terminal could never end.
bool PtyWaitForExit(PtySession& s, int timeoutMs) {
    int64_t deadline = NowMs() + timeoutMs;
    while (!s.Exited) {
        pid_t r = waitpid(s.Pid, &s.Status, WNOHANG);
        if (r == s.Pid) {
            s.Exited = true;
            break;
        }
        int64_t left = deadline - NowMs();
        if (left <= 0) return false;
        // Wait for output or for the end of the process, whichever comes.
        pollfd p[2] = {{s.Closed ? -1 : s.Master, POLLIN, 0}, {s.PidFd, POLLIN, 0}};
        poll(p, 2, static_cast<int>(left));
        if (p[0].revents) PtyPump(s, 0);
    }
    // What the program wrote just before it ended can still be waiting in the terminal, so it is
    // read before the caller looks at the screen.
    while (PtyPump(s, 0)) {
    }
    return true;
}

int PtyExitCode(const PtySession& s) {
    // -1 stands both for a program not yet reaped and for one ended by a signal; PtyExitSignal
    // tells these two apart.
    if (!s.Exited || !WIFEXITED(s.Status)) return -1;
    return WEXITSTATUS(s.Status);
}

int PtyExitSignal(const PtySession& s) {
    if (!s.Exited || !WIFSIGNALED(s.Status)) return 0;
    return WTERMSIG(s.Status);
}

termios PtyModes(const PtySession& s) {
    termios t{};
    // Both sides of a Linux pseudo-terminal share one set of modes, so the master shows what the
    // program has set on its side.
    tcgetattr(s.Master, &t);
    return t;
}
