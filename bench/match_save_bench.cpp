// One save of the data sheet (F3) for a wrestler whose file holds 174
// matches: the consistency check, the safe save of his 175 records, and the
// record-book update (his old places removed from both books, his current
// marks offered, both books written).
//
// BM_WriteSaveBytesOnce writes the same bytes once, the way every data file
// is written (a temporary file flushed to the disk, then put in place): the
// wrestler's file, the year-to-date and the lifetime book. BM_SaveMatch
// should stay within three times of it.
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
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "reports/data_sheet.h"
#include "reports/match_entry.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

constexpr int Matches = MaxMatches;  // 174
const std::string Id = "12";


MatchRecord Match(int m) {
    MatchRecord r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.School.Set("Central        ");
    r.Opponent.Set("Opponent " + std::to_string(m));
    r.MatchDate.Set("12/01/24");
    r.Weight.Set("119");
    r.TakedownsScored = static_cast<uint8_t>(m % 7);
    r.ReversalsScored = static_cast<uint8_t>(m % 4);
    r.NearFall2Scored = static_cast<uint8_t>(m % 3);
    r.Result = ResultWon;
    if (m % 5 == 0) {
        r.Decision = DecisionFall;
        r.FallTime = static_cast<int16_t>(100 + m % 59);
    } else {
        r.Decision = DecisionPoints;
        r.PointsScored = static_cast<uint8_t>(8 + m % 9);
        r.PointsAllowed = static_cast<uint8_t>(m % 5);
    }
    r.Season = static_cast<uint8_t>(m % 2 == 0 ? 24 : 23);
    return r;
}

// A scratch directory with a roster of one wrestler, his full file and
// two empty record books; the sheet holds his last match.
void MakeTeam() {
    if (!ScratchTeamDir().empty()) return;
    EnterScratchDarovovTeam("grapplex-save-bench", 24);

    RosterEntry entry;
    std::memset(static_cast<void*>(&entry), 0, sizeof entry);
    entry.IdNumber.Set(Id);
    entry.Name.Set("Adams, Tom");
    entry.Active = RosterActive;
    WriteBytes("ID.GX1", &entry, sizeof entry);
    std::vector<MatchRecord> file(Matches + 1);
    std::memset(static_cast<void*>(file.data()), 0, sizeof(MatchRecord));
    file[0].Weight.Set("119");
    for (int m = 1; m <= Matches; ++m) file[m] = Match(m);
    WriteBytes(Id + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    WriteEmptyRecordBook(YtdBookKind);
    WriteEmptyRecordBook(LifeBookKind);

    LoadRoster();
    CurrentWrestler = 1;
    if (DosReset(WrestlerFile, CurrentWrestlerFileName(), 1, true) != 0) std::abort();
    uint16_t count = 0;
    LoadWrestlerFile(count);
    CurrentMatch = Matches;
    DrawDataSheet();
    ShowMatch(CurrentMatch);
}

void BM_WriteSaveBytesOnce(benchmark::State& state) {
    MakeTeam();
    std::vector<uint8_t> ytd(YtdBookBytes), life(LifeBookBytes);
    const size_t fileBytes = (Matches + 1) * sizeof(MatchRecord);
    for (auto _ : state) {
        if (SafeReplaceFile(Id + DataExt, Id + TempExt, MatchTable, fileBytes) != 0 ||
            SafeReplaceFile("YTD" + DataExt, "YTD" + std::string(TempExt), ytd.data(), ytd.size()) != 0 ||
            SafeReplaceFile("Life" + DataExt, "Life" + std::string(TempExt), life.data(), life.size()) != 0)
            state.SkipWithError("write failed");
    }
    WriteEmptyRecordBook(YtdBookKind);
    WriteEmptyRecordBook(LifeBookKind);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes + ytd.size() + life.size()));
}
BENCHMARK(BM_WriteSaveBytesOnce)->Unit(benchmark::kMicrosecond);

void BM_SaveMatch(benchmark::State& state) {
    MakeTeam();
    const size_t fileBytes = (Matches + 1) * sizeof(MatchRecord);
    for (auto _ : state) {
        HeadlessQueueText(" ");  // the key that closes the notice of a full file
        if (!SaveCurrentMatch()) state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fileBytes + YtdBookBytes + LifeBookBytes));
}
BENCHMARK(BM_SaveMatch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
