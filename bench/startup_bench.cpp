// Wall time from the start of DAROVOV (build/dist) on a pseudo-terminal to the
// first complete frame of its main menu, the banner's wait skipped by a key
// typed at once. The screen utilities show "Loading..." for 250 ms at every
// start; the rest is the program's own start-up.
#include <benchmark/benchmark.h>

#include <chrono>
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
    }
}
BENCHMARK(BM_StartupToTheMainMenu)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
