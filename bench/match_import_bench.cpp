// GXDATA IMPORT MATCHES of 2,000 result lines (14 weight classes, a quarter
// of the bouts with a wrestler of ours) into a team of 150 wrestlers with 100
// matches each: the team read, the lines read and matched to the roster,
// every match checked and compared with the files, then the new files and
// both record books built (what the batch then writes). The goal: well
// under a second, so that a tournament's results go in at once.
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "errors/io_errors.h"
#include "gxdata/match_import.h"

namespace {

constexpr int Wrestlers = 150, FileMatches = 100, Lines = 2000;

std::string Name(int n) { return "Wrestler " + std::to_string(n); }

void MakeTeam() {
    if (!ScratchTeamDir().empty()) return;
    EnterScratchTeamDir("grapplex-import");
    SetDataNames();
    IoPromptEnabled = false;
    std::vector<RosterEntry> roster;
    std::vector<MatchRecord> file(FileMatches + 1);
    for (int w = 1; w <= Wrestlers; ++w) {
        roster.push_back(BenchRosterEntry(w, Name(w)));
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        for (int m = 1; m <= FileMatches; ++m) {
            file[m].School.Set("Lincoln");
            file[m].Opponent.Set("Old " + std::to_string(m));
            file[m].MatchDate.Set("12/0" + std::to_string(1 + m % 9) + "/24");
            file[m].Result = 1;
            file[m].Decision = 1;
            file[m].PointsScored = 5;
            file[m].Season = 24;
        }
        WriteBytes(std::to_string(w) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
    WriteBytes("ID.GX1", roster.data(), roster.size() * sizeof(RosterEntry));
    WriteSetupAndEmptyBooks(24);
}

// The lines of a big tournament: a heading per weight, then its bouts; one
// bout in four has a wrestler of ours, won or lost by a decision, a fall or
// a major decision.
std::string ResultLines() {
    std::string text;
    const char* results[] = {"(Dec 7-1)", "(Fall 3:34)", "(MD 12-3)", "(TF 17-2 4:30)"};
    for (int n = 0; n < Lines; ++n) {
        if (n % 143 == 0) text += std::to_string(106 + n / 143) + " lbs\n";
        std::string ours = Name(1 + n % Wrestlers) + " (Grapplex)";
        std::string them = "Rival " + std::to_string(n) + " (School " + std::to_string(n % 40) + ")";
        std::string other = "Other " + std::to_string(n) + " (School " + std::to_string(n % 37) + ")";
        std::string winner = n % 4 == 0 ? ours : them, loser = n % 8 == 4 ? ours : other;
        text += "Round " + std::to_string(n % 5 + 1) + " - " + winner + " over " + loser + " " + results[n % 4] + "\n";
    }
    return text;
}

void BM_ImportResultLines(benchmark::State& state) {
    MakeTeam();
    std::string lines = ResultLines();
    MatchImportOptions options;
    options.Date = "01/18/25";
    options.School = "Grapplex";
    size_t added = 0;
    for (auto _ : state) {
        TeamSnapshot team = ReadTeamSnapshot();
        MatchImportPlan plan = PlanMatchImport(team, ReadMatchSource(lines), {}, options);
        if (!plan.Problems.empty()) state.SkipWithError(plan.Problems.front().c_str());
        added = plan.Added.size();
        benchmark::DoNotOptimize(ImportedFiles(team, plan));
    }
    state.counters["matches"] = static_cast<double>(added);
}

}  // namespace

BENCHMARK(BM_ImportResultLines)->Unit(benchmark::kMillisecond);
