// The database over a full team: 150 wrestlers with 174 matches each.
// BM_ReadWrestlerFiles reads every wrestler's file and nothing else;
// BM_LoadAndSumWrestlerFiles loads each into the match table and sums the
// statistics of the season as the season summary does. The second should
// stay within twice the first.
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
#include "platform/backend.h"
#include "platform/dos_files.h"

namespace {

constexpr int Wrestlers = 150;
// Slot 0 of a wrestler's file is not a match, so buffers and files hold Matches + 1 records, 175,
// and match m sits at index m.
constexpr int Matches = 174;


// A scratch directory holding ID.GX1 and the 150 wrestler files.
void MakeFullTeam() {
    // Both benchmarks call this, and a scratch directory already named means the files exist, so
    // the team is written once per run whichever benchmark goes first.
    if (!ScratchTeamDir().empty()) return;
    // Must come before any write: the files are named without a path and land in the current
    // directory.
    EnterScratchTeamDir("grapplex-bench");
    SetDataNames();

    std::vector<RosterEntry> roster(Wrestlers);
    std::vector<MatchRecord> file(Matches + 1);
    for (int w = 0; w < Wrestlers; ++w) {
        roster[w] = BenchRosterEntry(w + 1, "Wrestler " + std::to_string(w + 1));
        // The one buffer serves every wrestler; clearing it keeps the fields not set below at
        // zero.
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        file[0].Weight.Set("119");
        for (int m = 1; m <= Matches; ++m) {
            MatchRecord& r = file[m];
            r.School.Set("Central");
            r.Opponent.Set("Opponent");
            r.MatchDate.Set("12/01/24");
            r.Weight.Set("119");
            r.TakedownsScored = static_cast<uint8_t>(m % 7);
            r.EscapesAllowed = static_cast<uint8_t>(m % 3);
            r.PointsScored = static_cast<uint8_t>(5 + m % 9);
            r.PointsAllowed = static_cast<uint8_t>(m % 5);
            // Remainders keep the codes in range: Result runs 1 to 3 and Decision 1 to 9. Match
            // 174 gets Result 1 (174 % 3 is 0) and Decision 4 (174 % 9 is 3).
            r.Result = static_cast<uint8_t>(1 + m % 3);
            r.Decision = static_cast<uint8_t>(1 + m % 9);
            // Even matches fall in season 24, so 87 of the 174 pass the season filter of the
            // summing benchmark.
            r.Season = static_cast<uint8_t>(m % 2 == 0 ? 24 : 23);
        }
        WriteBytes(std::to_string(w + 1) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
    WriteBytes("ID.GX1", roster.data(), roster.size() * sizeof(RosterEntry));
}

void BM_ReadWrestlerFiles(benchmark::State& state) {
    MakeFullTeam();
    // Sized for a whole file, so one block read can take it, and allocated before the loop to stay
    // out of the timing.
    std::vector<uint8_t> buffer((Matches + 1) * sizeof(MatchRecord));
    for (auto _ : state) {
        for (int w = 1; w <= Wrestlers; ++w) {
            DosFile f;
            if (DosReset(f, std::to_string(w) + ".GX1", 1, false) != 0) state.SkipWithError("open failed");
            size_t done = 0;
            DosBlockRead(f, buffer.data(), buffer.size(), &done);
            benchmark::DoNotOptimize(buffer.data());
            DosClose(f);
        }
    }
    // An item is one wrestler's file, here and in the other benchmark, so their rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * Wrestlers);
}
BENCHMARK(BM_ReadWrestlerFiles)->Unit(benchmark::kMillisecond);

void BM_LoadAndSumWrestlerFiles(benchmark::State& state) {
    MakeFullTeam();
    // Loaded once, outside the timing; RosterCount then bounds the loop over wrestlers.
    LoadRoster();
    ActiveSeason = 24;
    for (auto _ : state) {
        MatchStats team, one;
        // Cleared on each pass, or the totals would pile up from one iteration to the next.
        ClearMatchStats(team);
        for (int w = 1; w <= RosterCount; ++w) {
            // Set before the open, since the file name is asked for without an argument.
            CurrentWrestler = static_cast<uint16_t>(w);
            if (DosReset(WrestlerFile, CurrentWrestlerFileName(), 1, false) != 0) state.SkipWithError("open failed");
            uint16_t count = 0;
            LoadWrestlerFile(count);
            for (int slot = 1; slot <= count; ++slot) {
                if (MatchTable[slot].Season != ActiveSeason) continue;
                BuildMatchStats(slot, one);
                AddMatchStats(one, team);
            }
            DosClose(WrestlerFile);
        }
        benchmark::DoNotOptimize(team);
    }
    FreeMatchTable();
    FreeRoster();
    state.SetItemsProcessed(state.iterations() * Wrestlers);
}
BENCHMARK(BM_LoadAndSumWrestlerFiles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
