// Bytes the terminal backend sends, read through a pseudo-terminal: the first
// full frame of a menu screen, a move of the main menu's highlight bar (two
// rows of 28 cells change), a sub-menu of 440 cells opened and closed, and a
// roster list of 36 columns scrolled by one line; under xterm-256color, xterm
// (8 colours) and linux (the console). Beside the bytes each change reports
// "minimum": the bytes of the changed cells' glyphs, one cursor address per
// stretch of changed cells (a short gap is written through) and, wherever
// the attribute changes, one SGR that sets only the parts that changed; or,
// where that is less, the same after scrolling a band of whole rows by one;
// a run of blanks is erased (ECH) where that is shorter than writing it.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/screen_memory.h"
#include "platform/cp437_text.h"

namespace {

constexpr int MenuLeft = 27, MenuWidth = 28, MenuTop = 8, MenuItems = 6;
constexpr uint8_t DesktopAttr = 0x1F, MenuAttr = 0x4F, BarAttr = 0x0E;
constexpr int SubLeft = 20, SubTop = 10, SubWidth = 40, SubHeight = 11;  // 440 cells
constexpr uint8_t SubAttr = 0x3F, SubBarAttr = 0x70;
constexpr int ListLeft = 4, ListWidth = 36, ListTop = 4, ListRows = 18;
constexpr uint8_t ListAttr = 0x1E, FrameAttr = 0x1F;

void Put(int x, int y, const std::string& text, uint8_t attr) {
    for (unsigned char ch : text) ScreenCell(x++, y) = Cell{ch, attr};
}

void SetRowAttr(int y, uint8_t attr) {
    for (int x = MenuLeft; x < MenuLeft + MenuWidth; ++x) ScreenCell(x, y).Attr = attr;
}

void Frame(int left, int top, int width, int height, uint8_t attr) {
    int right = left + width - 1, bottom = top + height - 1;
    Put(left, top, "\xC9" + std::string(width - 2, '\xCD') + "\xBB", attr);
    for (int y = top + 1; y < bottom; ++y) {
        Put(left, y, "\xBA" + std::string(width - 2, ' ') + "\xBA", attr);
    }
    Put(left, bottom, "\xC8" + std::string(width - 2, '\xCD') + "\xBC", attr);
    (void)right;
}

// A desktop of light shade, a title line and a framed menu with its bar.
void DrawMenuScreen() {
    FillScreenMemory(0xB0, DesktopAttr);
    Put(1, 1, std::string(80, ' '), 0x70);
    Put(30, 1, "Grapplex Statistics Manager", 0x70);
    Frame(MenuLeft - 1, MenuTop - 1, MenuWidth + 2, MenuItems + 2, MenuAttr);
    for (int i = 0; i < MenuItems; ++i)
        Put(MenuLeft + 2, MenuTop + i, "Menu item number " + std::to_string(i + 1), MenuAttr);
    SetRowAttr(MenuTop, BarAttr);
    SetCursorShape(CursorShape::Hidden);
}

// The sub-menu over the main menu, and the cells it covered.
Cell Covered[SubHeight][SubWidth];
void OpenSubMenu() {
    for (int y = 0; y < SubHeight; ++y)
        for (int x = 0; x < SubWidth; ++x) Covered[y][x] = ScreenCell(SubLeft + x, SubTop + y);
    Frame(SubLeft, SubTop, SubWidth, SubHeight, SubAttr);
    const char* items[] = {"Enter New Match", "Edit Match", "Delete Match", "View Matches",
                           "Print Matches", "Team Totals", "Return"};
    for (int i = 0; i < 7; ++i) Put(SubLeft + 3, SubTop + 2 + i, items[i], SubAttr);
    for (int x = SubLeft + 1; x < SubLeft + SubWidth - 1; ++x) ScreenCell(x, SubTop + 2).Attr = SubBarAttr;
}
void CloseSubMenu() {
    for (int y = 0; y < SubHeight; ++y)
        for (int x = 0; x < SubWidth; ++x) ScreenCell(SubLeft + x, SubTop + y) = Covered[y][x];
}

// The roster: a framed list of wrestlers, "name  weight  record" per line.
int ListFirst = 0;
void DrawRosterLines() {
    const char* first[] = {"Adams", "Baker", "Chavez", "Dunn", "Ellis", "Fox", "Garcia", "Hill",
                           "Ito", "Jones", "Kim", "Lopez", "Moore"};
    for (int i = 0; i < ListRows; ++i) {
        int n = ListFirst + i;
        char line[64];
        std::snprintf(line, sizeof line, " %-3d %-14s %3d  %2d-%d-%d", n + 1,
                      (std::string(first[n % 13]) + " " + std::to_string(n)).c_str(),
                      103 + (n * 7) % 150, n % 17, n % 5, n % 3);
        std::string text(line);
        text.resize(ListWidth, ' ');
        Put(ListLeft, ListTop + i, text, ListAttr);
    }
}
void DrawRosterScreen() {
    FillScreenMemory(0xB0, DesktopAttr);
    Put(1, 1, std::string(80, ' '), 0x70);
    Put(30, 1, "Grapplex Statistics Manager", 0x70);
    Frame(ListLeft - 1, ListTop - 1, ListWidth + 2, ListRows + 2, FrameAttr);
    Put(45, 6, "F1 Help   F10 Done", 0x1B);
    ListFirst = 0;
    DrawRosterLines();
    for (int x = ListLeft; x < ListLeft + ListWidth; ++x) ScreenCell(x, ListTop).Attr = 0x4F;
    SetCursorShape(CursorShape::Hidden);
}
void ScrollRoster() {
    ++ListFirst;
    DrawRosterLines();
    for (int x = ListLeft; x < ListLeft + ListWidth; ++x) ScreenCell(x, ListTop + ListRows - 1).Attr = 0x4F;
}

// ---- the minimum for a change

struct Sgr {
    int Fg = -1, Bg = -1;
    bool Bold = false, Blink = false;
};
bool SixteenColours = true;
Sgr Written;  // what the minimum writer set last
bool WrittenKnown = false;

Sgr SgrOf(uint8_t attr) {
    int fg = attr & 0x0F;
    Sgr s;
    s.Fg = SixteenColours ? fg : fg & 7;
    s.Bold = !SixteenColours && (fg & 8);
    s.Bg = (attr >> 4) & 7;
    s.Blink = attr & 0x80;
    return s;
}

// "\e[" the parameters (2 characters a colour, 1 or 2 a flag) joined by ";" "m".
int SgrCost(const Sgr& from, const Sgr& to, bool known) {
    std::vector<int> params;
    if (!known || from.Fg != to.Fg) params.push_back(2);
    if (!known || from.Bg != to.Bg) params.push_back(2);
    if (!known || from.Bold != to.Bold) params.push_back(to.Bold ? 1 : 2);
    if (!known || from.Blink != to.Blink) params.push_back(to.Blink ? 1 : 2);
    if (params.empty()) return 0;
    int cost = 3 + static_cast<int>(params.size()) - 1;
    for (int p : params) cost += p;
    return cost;
}

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

int GlyphBytes(uint8_t ch) {
    std::string s;
    AppendUtf8(s, Cp437ToUnicode[ch]);
    return static_cast<int>(s.size());
}

Cell Before[MaxScreenRows][ScreenCols];
void TakeBefore() {
    for (int y = 0; y < 25; ++y) std::memcpy(Before[y], ScreenRowCells(y + 1), sizeof Before[y]);
}

// Rows from..to of the frame before (rows 0-based); shifted by k rows (the
// rows scrolled in are unknown: every cell of them is written).
int RowsCost(int from, int to, int shift, Sgr& written, bool& known) {
    int total = 0;
    const Cell unknown{0xFF, 0xFF};
    for (int y = from; y <= to; ++y) {
        const Cell* now = ScreenRowCells(y + 1);
        int source = y + shift;
        bool inside = source >= from && source <= to;
        int x = 0, lastEnd = -1;
        while (x < ScreenCols) {
            const Cell& was = shift == 0 ? Before[y][x] : inside ? Before[source][x] : unknown;
            bool changed = now[x].Char != was.Char || now[x].Attr != was.Attr;
            if (!changed) {
                ++x;
                continue;
            }
            // a gap of at most 3 unchanged cells is written through
            if (lastEnd == -2) {
                total += 4;  // a relative move over the erased blanks
            } else if (lastEnd >= 0 && x - lastEnd <= 3) {
                for (int g = lastEnd; g < x; ++g) total += GlyphBytes(now[g].Char);
            } else {
                total += lastEnd >= 0 ? 3 + Digits(x - lastEnd) : 4 + Digits(y + 1) + Digits(x + 1);
            }
            Sgr want = SgrOf(now[x].Attr);
            total += SgrCost(written, want, known);
            written = want;
            known = true;
            // a run of blanks in one attribute may be erased instead (the
            // cursor then moves over it)
            int blanks = 0;
            while (x + blanks < ScreenCols && now[x + blanks].Attr == now[x].Attr &&
                   (now[x + blanks].Char == ' ' || now[x + blanks].Char == 0))
                ++blanks;
            if (blanks > 4 + Digits(blanks)) {
                total += 3 + Digits(blanks);
                x += blanks;
                lastEnd = -2;  // the next stretch on this row needs a move
                continue;
            }
            total += GlyphBytes(now[x].Char);
            lastEnd = ++x;
        }
    }
    return total;
}

// The cheaper of repainting what changed and scrolling rows a..b (full
// width) by one line first: the scroll region, the cursor to its edge, one
// index or reverse index, the region back to the whole screen.
int MinimumForChange() {
    Sgr plainSgr = Written;
    bool plainKnown = WrittenKnown;
    int best = RowsCost(0, 24, 0, plainSgr, plainKnown);
    Sgr bestSgr = plainSgr;
    bool bestKnown = plainKnown;
    for (int shift : {1, -1})
        for (int a = 0; a < 25; ++a)
            for (int b = a + 1; b < 25; ++b) {
                Sgr sgr = Written;
                bool known = WrittenKnown;
                int overhead = 4 + Digits(a + 1) + Digits(b + 1) + 4 + Digits(b + 1) + 1 + 1 + 7;
                int cost = overhead + RowsCost(0, a - 1, 0, sgr, known) +
                           RowsCost(a, b, shift, sgr, known) + RowsCost(b + 1, 24, 0, sgr, known);
                if (cost < best) {
                    best = cost;
                    bestSgr = sgr;
                    bestKnown = known;
                }
            }
    Written = bestSgr;
    WrittenKnown = bestKnown;
    return best;
}

// ---- the backend in a child process on the pty

void Notify(int fd, int minimum) {
    if (write(fd, &minimum, sizeof minimum) != sizeof minimum) _exit(3);
}

// Commands come on a pipe: 'm' moves the bar one row down (wrapping), 'o'
// opens the sub-menu, 'c' closes it, 'r' shows the roster screen, 's'
// scrolls the roster, 'q' ends; after each present the minimum goes back.
[[noreturn]] void RunBackend(int commands, int done) {
    StartPlatform(BackendKind::Terminal);
    DrawMenuScreen();
    PresentScreen();
    Notify(done, 0);
    int bar = 0;
    for (;;) {
        char c = 0;
        if (read(commands, &c, 1) != 1 || c == 'q') break;
        TakeBefore();
        if (c == 'm') {
            SetRowAttr(MenuTop + bar, MenuAttr);
            bar = (bar + 1) % MenuItems;
            SetRowAttr(MenuTop + bar, BarAttr);
        } else if (c == 'o') {
            OpenSubMenu();
        } else if (c == 'c') {
            CloseSubMenu();
        } else if (c == 'r') {
            DrawRosterScreen();
        } else if (c == 's') {
            ScrollRoster();
        }
        int minimum = MinimumForChange();
        PresentScreen();
        Notify(done, minimum);
    }
    StopPlatform();
    _exit(0);
}

struct Backend {
    pid_t Pid = -1;
    int Master = -1, Commands = -1, Done = -1;
};

bool StartBackend(Backend& b, const char* term) {
    int commands[2], done[2];
    if (pipe(commands) != 0 || pipe(done) != 0) return false;
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    setenv("TERM", term, 1);
    unsetenv("NO_COLOR");
    SixteenColours = std::strcmp(term, "xterm-256color") == 0;
    WrittenKnown = false;
    b.Pid = forkpty(&b.Master, nullptr, nullptr, &ws);
    if (b.Pid < 0) return false;
    if (b.Pid == 0) {
        close(commands[1]);
        close(done[0]);
        RunBackend(commands[0], done[1]);
    }
    close(commands[0]);
    close(done[1]);
    b.Commands = commands[1];
    b.Done = done[0];
    return true;
}

// Bytes the terminal received until the child's next "done", and all that
// was already on its way; the child's minimum for the change.
long CountUntilDone(Backend& b, int* minimum = nullptr) {
    long bytes = 0;
    char buffer[16384];
    bool done = false;
    for (;;) {
        pollfd p[2] = {{b.Master, POLLIN, 0}, {b.Done, POLLIN, 0}};
        if (poll(p, 2, done ? 0 : 5000) <= 0) break;
        if (p[0].revents & POLLIN) {
            ssize_t n = read(b.Master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes += n;
        } else if (p[0].revents) {
            break;
        }
        if (!done && (p[1].revents & POLLIN)) {
            int m = 0;
            if (read(b.Done, &m, sizeof m) == sizeof m) done = true;
            if (minimum) *minimum = m;
        }
    }
    return bytes;
}

void StopBackend(Backend& b) {
    if (write(b.Commands, "q", 1) != 1) kill(b.Pid, SIGTERM);
    CountUntilDone(b);
    int status = 0;
    waitpid(b.Pid, &status, 0);
    close(b.Master);
    close(b.Commands);
    close(b.Done);
}

const char* const Terms[] = {"xterm-256color", "xterm", "linux"};

void BM_TerminalFirstFrameBytes(benchmark::State& state) {
    const char* term = Terms[state.range(0)];
    long total = 0, frames = 0;
    for (auto _ : state) {
        Backend b;
        if (!StartBackend(b, term)) {
            state.SkipWithError("no pseudo-terminal");
            return;
        }
        total += CountUntilDone(b);
        ++frames;
        state.PauseTiming();
        StopBackend(b);
        state.ResumeTiming();
    }
    double bytes = frames ? static_cast<double>(total) / frames : 0;
    state.counters["bytes"] = bytes;
    state.SetLabel(term);
}
BENCHMARK(BM_TerminalFirstFrameBytes)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond);

// Bytes of one change (commands, one after another per iteration; setup
// commands first), with its minimum and the ratio to it.
void MeasureChanges(benchmark::State& state, const std::string& setup, const std::string& steps,
                    double limit, bool ratio) {
    const char* term = Terms[state.range(0)];
    Backend b;
    if (!StartBackend(b, term)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    CountUntilDone(b);
    for (char c : setup) {
        if (write(b.Commands, &c, 1) != 1) break;
        CountUntilDone(b);
    }
    long total = 0, least = 0, changes = 0;
    for (auto _ : state) {
        for (char c : steps) {
            int minimum = 0;
            if (write(b.Commands, &c, 1) != 1) break;
            total += CountUntilDone(b, &minimum);
            least += minimum;
            ++changes;
        }
    }
    StopBackend(b);
    double bytes = changes ? static_cast<double>(total) / changes : 0;
    double minimum = changes ? static_cast<double>(least) / changes : 0;
    double against = minimum > 0 ? bytes / minimum : 0;
    state.counters["bytes"] = bytes;
    state.counters["minimum"] = minimum;
    state.counters["ratio"] = against;
    bool within = ratio ? against <= limit : bytes <= limit;
    state.SetLabel(std::string(term) + (within ? " within goal" : " OVER GOAL"));
}

void BM_TerminalHighlightMoveBytes(benchmark::State& state) {
    MeasureChanges(state, "", "m", 88, false);
}
BENCHMARK(BM_TerminalHighlightMoveBytes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_TerminalSubMenuOpenCloseBytes(benchmark::State& state) {
    MeasureChanges(state, "", "oc", 1.15, true);
}
BENCHMARK(BM_TerminalSubMenuOpenCloseBytes)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_TerminalRosterScrollBytes(benchmark::State& state) {
    MeasureChanges(state, "r", "s", 1.15, true);
}
BENCHMARK(BM_TerminalRosterScrollBytes)->DenseRange(0, 2)->Iterations(60)->Unit(benchmark::kMicrosecond);

}  // namespace
