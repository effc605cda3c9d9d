// The season summary over teams of 10 to 150 wrestlers with 174 matches each:
// printed (to the headless printer) and viewed (the work file written, shown
// and closed with Esc). The time per wrestler must stay flat as the roster
// grows: the reported complexity is O(N).
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "reports/season_summary.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

constexpr int MaxWrestlers = 150;
constexpr int Matches = 174;

std::vector<RosterEntry> Team;

// A scratch directory with 150 wrestler files; the roster is written for
// each team size.
void MakeFullTeam() {
    if (!ScratchTeamDir().empty()) return;
    EnterScratchTeamDir("grapplex-summary");
    SetDataNames();
    InitWindows();
    ApplyPalette(1);
    SetupLoaded = true;
    IoPromptEnabled = false;
    BeepEnabled = false;
    ActiveSeason = 24;

    Team.resize(MaxWrestlers);
    std::vector<MatchRecord> file(Matches + 1);
    for (int w = 0; w < MaxWrestlers; ++w) {
        std::memset(static_cast<void*>(&Team[w]), 0, sizeof(RosterEntry));
        Team[w].IdNumber.Set(std::to_string(w + 1));
        Team[w].Name.Set("Wrestler " + std::to_string(w + 1));
        Team[w].Active = 1;
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        file[0].Weight.Set("119");
        for (int m = 1; m <= Matches; ++m) {
            MatchRecord& r = file[m];
            r.School.Set("Central");
            r.MatchDate.Set("12/01/24");
            r.TakedownsScored = static_cast<uint8_t>(m % 7);
            r.PointsScored = static_cast<uint8_t>(5 + m % 9);
            r.Result = static_cast<uint8_t>(1 + m % 3);
            r.Decision = static_cast<uint8_t>(1 + m % 9);
            r.Season = static_cast<uint8_t>(m % 2 == 0 ? 24 : 23);
        }
        WriteBytes(std::to_string(w + 1) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
}

void UseTeamOf(int wrestlers) {
    MakeFullTeam();
    WriteBytes("ID.GX1", Team.data(), static_cast<size_t>(wrestlers) * sizeof(RosterEntry));
}

void BM_PrintSeasonSummary(benchmark::State& state) {
    UseTeamOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HeadlessPrinterBytes().clear();
        // The printer channel reads a waiting key between characters: one
        // that is not Esc tells the headless keyboard that the run goes on.
        HeadlessQueueKey('x', 0);
        PrintSeasonSummary();
        benchmark::DoNotOptimize(HeadlessPrinterBytes().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrintSeasonSummary)->RangeMultiplier(2)->Range(10, 150)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ViewSeasonSummary(benchmark::State& state) {
    UseTeamOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HeadlessQueueKey(KeyEsc, 0);
        ViewSeasonSummary();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ViewSeasonSummary)->RangeMultiplier(2)->Range(10, 150)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
