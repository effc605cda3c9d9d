// Dual Meets and Opponents on a full team (150 wrestlers with 175 matches
// each, two seasons of dual meets and tournament days), viewed and printed,
// beside the season summary of the same team: each report's work should stay
// within 2 x the season summary's.
//
//   BM_SeasonSummary/print, /view   the yardstick
//   BM_DualMeets/print, /view       the season's meets of every wrestler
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
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

constexpr int Wrestlers = 150;
constexpr int Matches = 175;

const char* const Schools[] = {"Central",   "Lakeview",  "Valley",   "Northside", "East Ridge", "Westfield",
                               "Oak Grove", "Pine Hill", "Millbrook", "Riverside", "St. Mary's", "Lincoln"};
const char* const First[] = {"John", "Mike", "Tom", "Sam", "Ben", "Joe", "Lou", "Carl", "Ed", "Gus"};
const char* const Last[] = {"Smith", "Lane", "Hart", "Ortiz", "Kim", "Park", "Diaz", "Fox", "Stone", "Hall"};

// A season of matches 0..87 and one of 88..174: a dual meet every week
// against one school, a tournament day every fourth week with rounds against
// three schools; opponents drawn from each school's hundred names, written
// "First Last" or "LAST, FIRST".
void MakeFullTeam() {
    EnterScratchTeamDir("grapplex-meets");
    SetDataNames();
    StartReportState();
    std::vector<RosterEntry> team(Wrestlers);
    std::vector<MatchRecord> file(Matches + 1);
    for (int w = 0; w < Wrestlers; ++w) {
        team[w] = BenchRosterEntry(w + 1, "Wrestler " + std::to_string(w + 1));
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        file[0].Weight.Set("119");
        for (int m = 1; m <= Matches; ++m) {
            MatchRecord& r = file[m];
            int inSeason = (m - 1) % 88, week = inSeason / 4;
            bool tournament = week % 4 == 3;
            int school = tournament ? (week + inSeason % 3) % 12 : week % 12;
            r.Season = static_cast<uint8_t>(m <= 88 ? 23 : 24);
            int month = 11 + week / 4, day = 1 + (week % 4) * 7 + inSeason % 4;
            int year = month > 12 ? r.Season + 1 : r.Season;
            if (month > 12) month -= 12;
            char date[9];
            std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year % 100);
            r.MatchDate.Set(date);
            r.School.Set(Schools[school]);
            int who = (w * 7 + m * 3) % 100;
            std::string first = First[who % 10], last = Last[who / 10];
            r.Opponent.Set(m % 2 ? first + " " + last : UpperCase(last) + ", " + UpperCase(first));
            r.Weight.Set("119");
            r.Result = static_cast<uint8_t>(1 + m % 3);
            r.Decision = static_cast<uint8_t>(r.Result == ResultTied ? int{DecisionDraw} : 1 + (m * 5) % 9);
            if (r.Decision == DecisionDraw && r.Result != ResultTied) r.Decision = DecisionPoints;
            r.PointsScored = static_cast<uint8_t>(5 + m % 9);
            r.PointsAllowed = static_cast<uint8_t>(r.Result == ResultTied ? r.PointsScored : 1 + m % 4);
            r.TakedownsScored = static_cast<uint8_t>(m % 7);
            if (r.Decision == DecisionFall || r.Decision == DecisionTechFall) r.FallTime = 135;
        }
        WriteBytes(std::to_string(w + 1) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
    WriteBytes("ID.GX1", team.data(), team.size() * sizeof(RosterEntry));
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

void BM_DualMeets(benchmark::State& state) {
    Team();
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

}  // namespace
