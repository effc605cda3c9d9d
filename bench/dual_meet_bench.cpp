// Enter Dual Meet: opening a stored dual of 14 bouts (the store read, every
// roster wrestler's file read to find the bouts' matches and the names met
// before) and saving it (every bout checked, the changed wrestlers' files
// and the meet in one team batch, the record books offered their marks).
//
// The team: 15 wrestlers with 120 matches each; 14 of them wrestled in the
// dual. BM_SaveOneBout changes one bout's score before each save,
// BM_SaveAllBouts every bout's (bench_match_save's BM_SaveMatch is one save
// of the data sheet, for comparison).
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "reports/dual_meet_files.h"
#include "reports/match_entry.h"
#include "screen/windows.h"

namespace {

constexpr int Wrestlers = 15, MatchesEach = 120, Bouts = 14;
const char* const Date = "01/15/25";

MatchRecord Match(int wrestler, int m) {
    bool inDual = m == 0 && wrestler <= Bouts;
    MatchRecord r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.School.Set(inDual ? "Central        " : "School " + std::to_string(m % 20));
    r.Opponent.Set("Opponent " + std::to_string((m * 7 + wrestler) % 50));
    r.MatchDate.Set(inDual ? Date : "12/" + std::to_string(10 + m % 18) + "/24");
    r.Weight.Set(DefaultWeightClasses()[static_cast<size_t>(wrestler) % 14]);
    r.TakedownsScored = static_cast<uint8_t>(m % 5);
    r.Result = ResultWon;
    r.Decision = DecisionPoints;
    r.PointsScored = static_cast<uint8_t>(6 + m % 7);
    r.PointsAllowed = static_cast<uint8_t>(m % 5);
    r.Season = 24;
    return r;
}

// The team, and the dual of 01/15/25 saved as a stored meet.
void MakeTeam() {
    if (!ScratchTeamDir().empty()) return;
    EnterScratchDarovovTeam("grapplex-dual-bench", 24);
    std::vector<RosterEntry> roster;
    for (int w = 1; w <= Wrestlers; ++w) {
        roster.push_back(BenchRosterEntry(w, "Wrestler " + std::to_string(w)));
        std::vector<MatchRecord> file(1, MatchRecord{});
        for (int m = 0; m < MatchesEach; ++m) file.push_back(Match(w, m));
        WriteBytes(std::to_string(w) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
    WriteBytes("ID.GX1", roster.data(), roster.size() * sizeof(RosterEntry));
    WriteEmptyRecordBook(YtdBookKind);
    WriteEmptyRecordBook(LifeBookKind);
    LoadRoster();
    DualMeet meet;
    int row = -1;
    if (!OpenDualMeet(Date, "Central", 24, meet) || !SaveDualMeet(meet, row)) std::abort();
}

void BM_OpenDual(benchmark::State& state) {
    MakeTeam();
    for (auto _ : state) {
        DualMeet meet;
        OpenDualMeet(Date, "Central", 24, meet);
        benchmark::DoNotOptimize(meet);
    }
}
BENCHMARK(BM_OpenDual)->Unit(benchmark::kMillisecond);

void SaveChanged(benchmark::State& state, int changedBouts) {
    MakeTeam();
    DualMeet meet;
    OpenDualMeet(Date, "Central", 24, meet);
    int round = 0, row = -1;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < changedBouts; ++i)
            meet.Rows[static_cast<size_t>(i)].Score = std::to_string(7 + round % 2) + "-" + std::to_string(i % 5);
        if (!SaveDualMeet(meet, row)) state.SkipWithError("not saved");
    }
}

void BM_SaveOneBout(benchmark::State& state) { SaveChanged(state, 1); }
BENCHMARK(BM_SaveOneBout)->Unit(benchmark::kMillisecond);

void BM_SaveAllBouts(benchmark::State& state) { SaveChanged(state, Bouts); }
BENCHMARK(BM_SaveAllBouts)->Unit(benchmark::kMillisecond);

}  // namespace
