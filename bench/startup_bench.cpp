// Wall time from the start of DAROVOV (build/dist) on a pseudo-terminal to the
// first complete frame of its main menu, the banner's wait skipped by a key
// typed at once. The screen utilities show "Loading..." for 250 ms at every
// start; the rest is the program's own start-up. At the main menu, the
// process's CPU time so far ("cpu_ms"), its peak resident size (VmHWM,
// "peak_rss_kb") and the shared libraries it has mapped ("libraries"; none
// of cairo's "cairo_libs" until a report is printed to pdf:).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <set>
#include <string>

#include "e2e_team.h"
#include "pty_harness.h"

namespace {

bool RowIsDesktop(const PtySession& s, int y) {
    for (int x = 1; x <= 80; ++x)
        if (PtyCellChar(s, x, y) != U'\u2591') return false;
    return true;
}

// The main menu's first frame is complete: its footer, the highlight bar on
// its first item, and the banner gone from rows 14 to 17 below it.
bool MainMenuComplete(PtySession& s) {
    return PtyWaitFor(s, [&] {
        if (PtyRowText(s, 12).find("Enter  Esc=Exit  F1=Help") == std::string::npos) return false;
        if (PtyCellDosAttr(s, 8, 6) != 0x0E) return false;
        for (int y = 14; y <= 17; ++y)
            if (!RowIsDesktop(s, y)) return false;
        return true;
    }, 10000);
}

// The process's CPU time in milliseconds (the scheduler's count).
double CpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = 0;
    in >> ns;
    return ns / 1e6;
}

// A field of /proc/PID/status in kB ("VmHWM").
double StatusKb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1));
    return 0;
}

// The shared libraries mapped, by file; those of cairo and what it brings
// (pixman, X11, xcb, fontconfig, freetype) counted apart.
void CountLibraries(pid_t pid, double& all, double& cairo) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(in, line);) {
        size_t slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos) files.insert(line.substr(slash));
    }
    all = static_cast<double>(files.size());
    cairo = 0;
    for (const std::string& f : files)
        for (const char* name : {"libcairo", "libpixman", "libX11", "libxcb", "libfontconfig", "libfreetype"})
            if (f.find(name) != std::string::npos) ++cairo;
}

void BM_StartupToTheMainMenu(benchmark::State& state) {
    ScratchDir team("grapplex-startup");
    CopyFreshTeam(team.Path);
    for (auto _ : state) {
        PtySession s;
        auto start = std::chrono::steady_clock::now();
        if (!StartIn(s, team.Path, Dist + "/DAROVOV.EXE")) {
            state.SkipWithError("DAROVOV did not start");
            return;
        }
        PtySend(s, " ");
        if (!MainMenuComplete(s)) {
            state.SkipWithError("the main menu did not appear");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        state.counters["cpu_ms"] += CpuMs(s.Pid) / static_cast<double>(state.max_iterations);
        state.counters["peak_rss_kb"] = StatusKb(s.Pid, "VmHWM");
        double all = 0, cairo = 0;
        CountLibraries(s.Pid, all, cairo);
        state.counters["libraries"] = all;
        state.counters["cairo_libs"] = cairo;
    }
}
BENCHMARK(BM_StartupToTheMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
