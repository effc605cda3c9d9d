// Bytes the terminal backend sends: for the first full frame of a menu screen
// and for one move of a menu's highlight bar (two rows of 28 cells change).
// The backend runs in a child process on a pseudo-terminal; the parent counts
// the bytes it reads from the terminal's other end.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/screen_memory.h"

namespace {

constexpr int MenuLeft = 27, MenuWidth = 28, MenuTop = 8, MenuItems = 6;
constexpr uint8_t DesktopAttr = 0x1F, MenuAttr = 0x4F, BarAttr = 0x0E;

void Put(int x, int y, const std::string& text, uint8_t attr) {
    for (unsigned char ch : text) ScreenCell(x++, y) = Cell{ch, attr};
}

void SetRowAttr(int y, uint8_t attr) {
    for (int x = MenuLeft; x < MenuLeft + MenuWidth; ++x) ScreenCell(x, y).Attr = attr;
}

// A desktop of light shade, a title line and a framed menu with its bar.
void DrawMenuScreen() {
    FillScreenMemory(0xB0, DesktopAttr);
    Put(1, 1, std::string(80, ' '), 0x70);
    Put(30, 1, "Grapplex Statistics Manager", 0x70);
    int right = MenuLeft + MenuWidth - 1;
    Put(MenuLeft - 1, MenuTop - 1, "\xC9" + std::string(MenuWidth, '\xCD') + "\xBB", MenuAttr);
    for (int i = 0; i < MenuItems; ++i) {
        int y = MenuTop + i;
        Put(MenuLeft - 1, y, "\xBA", MenuAttr);
        Put(MenuLeft, y, std::string(MenuWidth, ' '), MenuAttr);
        Put(MenuLeft + 2, y, "Menu item number " + std::to_string(i + 1), MenuAttr);
        Put(right + 1, y, "\xBA", MenuAttr);
    }
    Put(MenuLeft - 1, MenuTop + MenuItems, "\xC8" + std::string(MenuWidth, '\xCD') + "\xBC",
        MenuAttr);
    SetRowAttr(MenuTop, BarAttr);
    SetCursorShape(CursorShape::Hidden);
}

void Notify(int fd) {
    char byte = 1;
    if (write(fd, &byte, 1) != 1) _exit(3);
}

// The child: the real backend on the pty. Commands come on a pipe: 'm' moves
// the bar one row down (wrapping), 'q' ends; after each present one byte
// goes back.
[[noreturn]] void RunBackend(int commands, int done) {
    StartPlatform(BackendKind::Terminal);
    DrawMenuScreen();
    PresentScreen();
    Notify(done);
    int bar = 0;
    for (;;) {
        char c = 0;
        if (read(commands, &c, 1) != 1 || c == 'q') break;
        SetRowAttr(MenuTop + bar, MenuAttr);
        bar = (bar + 1) % MenuItems;
        SetRowAttr(MenuTop + bar, BarAttr);
        PresentScreen();
        Notify(done);
    }
    StopPlatform();
    _exit(0);
}

struct Backend {
    pid_t Pid = -1;
    int Master = -1, Commands = -1, Done = -1;
};

bool StartBackend(Backend& b) {
    int commands[2], done[2];
    if (pipe(commands) != 0 || pipe(done) != 0) return false;
    winsize ws{};
    ws.ws_col = 80;
    ws.ws_row = 25;
    setenv("TERM", "xterm-256color", 1);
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
// was already on its way.
long CountUntilDone(Backend& b) {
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
            char c;
            if (read(b.Done, &c, 1) == 1) done = true;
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

void BM_TerminalFirstFrameBytes(benchmark::State& state) {
    long total = 0, frames = 0;
    for (auto _ : state) {
        Backend b;
        if (!StartBackend(b)) {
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
    state.counters["target"] = 12 * 1024;
    state.SetLabel(bytes < 12 * 1024 ? "under 12 KB" : "OVER 12 KB");
}
BENCHMARK(BM_TerminalFirstFrameBytes)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_TerminalHighlightMoveBytes(benchmark::State& state) {
    Backend b;
    if (!StartBackend(b)) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    CountUntilDone(b);
    long total = 0, moves = 0;
    for (auto _ : state) {
        if (write(b.Commands, "m", 1) != 1) break;
        total += CountUntilDone(b);
        ++moves;
    }
    StopBackend(b);
    double bytes = moves ? static_cast<double>(total) / moves : 0;
    state.counters["bytes"] = bytes;
    state.counters["target"] = 112;
    state.SetLabel(bytes < 112 ? "under 112 bytes" : "OVER 112 bytes");
}
BENCHMARK(BM_TerminalHighlightMoveBytes)->Unit(benchmark::kMicrosecond);

}  // namespace
