// Fuzz target: the reports over a wrestler's match file of any content: his
// individual statistics and both match histories written to the report file,
// the box score of the meet of his first match, and the season summary sent
// to the printer. Nothing may read or write outside its records or lines.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "fuzz_support.h"
#include "platform/headless.h"
#include "reports/box_score.h"
#include "reports/individual_stats.h"
#include "reports/output.h"
#include "reports/season_summary.h"

namespace {

std::string RosterBytes() {
    std::string bytes;
    for (const char* id : {"7", "8"}) {
        RosterEntry e{};
        e.IdNumber.Set(id);
        e.Name.Set(std::string("Wrestler ") + id);
        e.Active = RosterActive;
        bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
    }
    return bytes;
}

// His statistics and histories into TEMP.PRN; the first wide history line.
std::string WriteHistories() {
    OpenReportFile(DeviceScreen);
    PrintWrestlerStatistics();
    PrintHistoryHeader();
    for (int slot = 1; slot <= MatchCount; ++slot) PrintHistoryLine(slot);
    WriteWideHistoryHeader();
    for (int slot = 1; slot <= MatchCount; ++slot) WriteWideHistoryLine(slot);
    ReportFile = DosFile{};
    std::vector<std::string> lines;
    if (!ReadReportLines("TEMP.PRN", lines)) return "";
    return lines.size() > 3 ? lines[3] : "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    const std::string file(reinterpret_cast<const char*>(data), size);
    FuzzWriteFile("ID.GX1", RosterBytes());
    FuzzWriteFile("7.GX1", file);
    FuzzWriteFile("8.GX1", file.substr(file.size() / 2));
    ActiveSeason = size > 1 ? data[1] % 100 : 0;
    std::string line;
    FuzzRun([&] {
        LoadRoster();
        if (!LoadRosterWrestler(1)) return;
        if (MatchCount > MaxMatches) __builtin_trap();
        line = WriteHistories();
    });
    if (!line.empty()) {
        HeadlessQueueText("1");  // the box score on the screen
        for (int i = 0; i < 4; ++i) HeadlessQueueKey(27, 0);
        FuzzRun([&] { MakeBoxScore(line); });
    }
    FuzzRun([] { PrintSeasonSummary(); });
    FreeMatchTable();
    FreeRoster();
    return 0;
}
