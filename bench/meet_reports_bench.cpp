// Dual Meets and Opponents on a full team (150 wrestlers with 175 matches
// each, two seasons of dual meets and tournament days), viewed and printed,
// beside the season summary of the same team: each report's work should stay
// within 2 x the season summary's.
//
//   BM_SeasonSummary/print, /view   the yardstick
//   BM_DualMeets/print, /view       the season's meets of every wrestler
//   BM_DualMeetsStored/print, /view the same with every dual meet stored in the
//                                   meet store (last: the team directory stays
//                                   the stored one for what runs after it)
//   BM_Opponents/print-all          every wrestler's opponents of every season
//   BM_Opponents/print-one          one wrestler's, printed
//   BM_Opponents/view               one wrestler's (the view shows one)
//   BM_MatchHistories/print-all     the yardstick of a report of every match
//                                   of every wrestler: the career histories
//   BM_OpponentsWork                the opponents of all 150 worked out and laid
//                                   out, without the printer
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "platform/headless.h"
#include "reports/individual_stats.h"
#include "reports/meet_reports.h"
#include "reports/season_summary.h"
#include "teamfiles/team_batch.h"
#include "teamfiles/team_snapshot.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {


void MakeFullTeam() {
    EnterScratchTeamDir("grapplex-meets");
    SetDataNames();
    StartReportState();
    WriteFullMeetsTeam();
}

void Team() {
    static bool made = false;
    if (!made) MakeFullTeam();
    made = true;
}

// The device menu answered "Printer", and a key that is not Esc for the
// printer channel to find between characters.
void ToThePrinter() {
    HeadlessQueueKey(0, ScanDown);
    HeadlessQueueKey(KeyEnter, 0);
    HeadlessQueueKey('x', 0);
}

void CountBytes(benchmark::State& state) {
    state.counters["bytes"] = static_cast<double>(HeadlessPrinterBytes().size());
}

void BM_SeasonSummary(benchmark::State& state) {
    Team();
    bool print = state.range(0) == 1;
    for (auto _ : state) {
        HeadlessPrinterBytes().clear();
        if (print) {
            HeadlessQueueKey('x', 0);
            PrintSeasonSummary();
        } else {
            HeadlessQueueKey(KeyEsc, 0);
            ViewSeasonSummary();
        }
        benchmark::DoNotOptimize(HeadlessPrinterBytes().data());
    }
    state.SetLabel(print ? "print" : "view");
    CountBytes(state);
}
BENCHMARK(BM_SeasonSummary)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The Dual Meets report printed (range 1) or viewed, again and again.
void RunDualMeets(benchmark::State& state) {
    bool print = state.range(0) == 1;
    for (auto _ : state) {
        HeadlessPrinterBytes().clear();
        if (print) {
            ToThePrinter();
            PrintDualMeets();
        } else {
            HeadlessQueueKey(KeyEsc, 0);
            ViewDualMeets();
        }
        benchmark::DoNotOptimize(HeadlessPrinterBytes().data());
    }
    state.SetLabel(print ? "print" : "view");
    CountBytes(state);
}

void BM_DualMeets(benchmark::State& state) {
    Team();
    RunDualMeets(state);
}
BENCHMARK(BM_DualMeets)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// A key now and then (not Esc) while a long report prints: the printer
// channel looks for one after each character, and the headless keyboard
// takes a million looks at an empty queue for a program that waits forever.
void KeepPrinting() {
    static long polls = 0;
    HeadlessSetPrinterHook([] {
        if (++polls % 100000 == 0) HeadlessQueueKey('x', 0);
    });
}

enum OpponentsRun { ViewOne, PrintAll, PrintOne };

void BM_Opponents(benchmark::State& state) {
    Team();
    auto run = static_cast<OpponentsRun>(state.range(0));
    KeepPrinting();
    for (auto _ : state) {
        HeadlessPrinterBytes().clear();
        if (run == ViewOne) {
            HeadlessQueueKey(KeyEnter, 0);  // the first wrestler of the roster
            HeadlessQueueKey(KeyEsc, 0);
            ViewOpponents();
        } else {
            if (run == PrintOne) HeadlessQueueKey(0, ScanDown);
            HeadlessQueueKey(KeyEnter, 0);  // All Wrestlers, or One Wrestler and the first on the roster
            if (run == PrintOne) HeadlessQueueKey(KeyEnter, 0);
            ToThePrinter();
            PrintOpponents();
        }
        benchmark::DoNotOptimize(HeadlessPrinterBytes().data());
    }
    HeadlessSetPrinterHook(nullptr);
    state.SetLabel(run == ViewOne ? "view" : run == PrintAll ? "print-all" : "print-one");
    CountBytes(state);
}
BENCHMARK(BM_Opponents)->Arg(PrintAll)->Arg(PrintOne)->Arg(ViewOne)->Unit(benchmark::kMillisecond);

void BM_MatchHistories(benchmark::State& state) {
    Team();
    KeepPrinting();
    for (auto _ : state) {
        HeadlessPrinterBytes().clear();
        HeadlessQueueKey(KeyEnter, 0);  // Entire Career History
        HeadlessQueueKey(KeyEnter, 0);  // All Wrestlers
        ToThePrinter();
        PrintMatchHistories();
        benchmark::DoNotOptimize(HeadlessPrinterBytes().data());
    }
    HeadlessSetPrinterHook(nullptr);
    state.SetLabel("print-all");
    CountBytes(state);
}
BENCHMARK(BM_MatchHistories)->Unit(benchmark::kMillisecond);

void BM_OpponentsWork(benchmark::State& state) {
    Team();
    for (auto _ : state) {
        LoadRoster();
        size_t lines = 0;
        for (int n = 1; n <= RosterCount; ++n) {
            if (!LoadRosterWrestler(n)) continue;
            lines += OpponentsBody().size();
        }
        FreeMatchTable();
        FreeRoster();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_OpponentsWork)->Unit(benchmark::kMillisecond);

// The full team again, in a directory of its own, with every dual meet it
// would infer stored in the meet store, bout by bout.
void MakeStoredMeetsTeam() {
    EnterScratchTeamDir("grapplex-meets-stored");
    SetDataNames();
    StartReportState();
    WriteFullMeetsTeam();
    TeamSnapshot snapshot = ReadTeamSnapshot();
    std::vector<MatchesOfWrestler> team;
    for (const WrestlerSnapshot& w : snapshot.Wrestlers)
        team.push_back({w.Entry.IdNumber.Text(), w.File.Records.data() + 1, w.File.Records.size() - 1});
    TeamBatch batch;
    for (const Meet& meet : TeamMeets({}, team, -1)) {
        if (!IsDualMeet(meet)) continue;
        StoredMeet stored;
        stored.Date = meet.Date;
        stored.School = meet.School;
        stored.Season = meet.Season;
        for (auto [w, i] : meet.Held)
            stored.Bouts.push_back({team[w].Matches[i].Weight.Text(), BoutOutcome::Wrestled,
                                    RefOf(team[w].IdNumber, team[w].Matches, static_cast<int>(i) + 1), false});
        batch.Store.PutMeets.push_back(std::move(stored));
    }
    RunTeamBatch("", batch);
}

void BM_DualMeetsStored(benchmark::State& state) {
    static bool made = false;
    if (!made) MakeStoredMeetsTeam();
    made = true;
    RunDualMeets(state);
}
BENCHMARK(BM_DualMeetsStored)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
