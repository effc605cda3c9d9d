// GXDATA's exports of a full database (150 wrestlers of 174 matches, with
// varied dates, schools, names and comments) against reading the team's
// files once through the database layer (the roster, every wrestler's file,
// the setup file and both record books). The goal: each export within 3 x
// the reading; the ratio is reported as "x_read". (The reading takes the
// 2.7 MB of the files from the page cache; the exports turn them into some
// 760,000 values and 4 MB of CSV or 10 MB of JSON text.) The workbook is
// measured against the CSV export ("x_csv"), and the career report of one
// wrestler of the full team, from reading the team to the PDF's bytes. The
// SQLite database is measured against the CSV export too ("x_csv").
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "gxdata/career_figures.h"
#include "gxdata/career_pdf.h"
#include "gxdata/csv_export.h"
#include "gxdata/html_export.h"
#include "gxdata/json_export.h"
#include "gxdata/sqlite_export.h"
#include "gxdata/xlsx_export.h"
#include "platform/dos_files.h"

namespace {

constexpr int Wrestlers = 150;
constexpr int Matches = 174;

void MakeFullTeam() {
    if (!ScratchTeamDir().empty()) return;
    EnterScratchTeamDir("grapplex-gxdata");
    SetDataNames();
    IoPromptEnabled = false;
    std::vector<RosterEntry> roster(Wrestlers);
    std::vector<MatchRecord> file(Matches + 1);
    const char* schools[] = {"Central", "Lincoln", "Ste-Ad\x8Ale", "Union, North", "Bay City"};
    for (int w = 0; w < Wrestlers; ++w) {
        roster[w] = BenchRosterEntry(w + 1, "Wrestler N\xA3\xA4" "ez " + std::to_string(w + 1));
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        file[0].Weight.Set("119");
        for (int m = 1; m <= Matches; ++m) {
            MatchRecord& r = file[m];
            r.School.Set(schools[m % 5]);
            r.Opponent.Set("Opponent " + std::to_string(m));
            char date[9];
            std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + m % 12, 1 + m % 28, 23 + m % 2);
            r.MatchDate.Set(date);
            r.Weight.Set("119");
            r.TakedownsScored = static_cast<uint8_t>(m % 7);
            r.PointsScored = static_cast<uint8_t>(5 + m % 9);
            r.Result = static_cast<uint8_t>(1 + m % 3);
            r.Decision = static_cast<uint8_t>(1 + m % 9);
            r.FallTime = static_cast<int16_t>(m % 9 == 4 ? 105 : 0);
            r.Season = static_cast<uint8_t>(m % 2 == 0 ? 24 : 23);
            r.Comment.Set(m % 3 ? "Dual meet, \"home\"" : "");
        }
        WriteBytes(std::to_string(w + 1) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
    WriteBytes("ID.GX1", roster.data(), roster.size() * sizeof(RosterEntry));
    WriteSetupAndEmptyBooks(24);
}

// Every file of the team read once through the database layer.
size_t ReadTeamFiles() {
    size_t bytes = 0;
    LoadRoster();
    for (int i = 1; i <= RosterCount; ++i) {
        CurrentWrestler = static_cast<uint16_t>(i);
        if (DosReset(WrestlerFile, CurrentWrestlerFileName(), 1, false) != 0) continue;
        uint16_t count = 0;
        LoadWrestlerFile(count);
        DosClose(WrestlerFile);
        bytes += (count + 1u) * sizeof(MatchRecord);
    }
    for (const char* name : {"SETUP.GX1", "YTD.GX1", "LIFE.GX1"}) {
        DosFile f;
        std::vector<uint8_t> block(11700);
        size_t done = 0;
        if (DosReset(f, name, 1, false) == 0) DosBlockRead(f, block.data(), block.size(), &done);
        DosClose(f);
        bytes += done;
    }
    FreeMatchTable();
    FreeRoster();
    return bytes;
}

double SecondsOf(void (*work)(), int repeats) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

void ReadOnce() { benchmark::DoNotOptimize(ReadTeamFiles()); }

double ReadSeconds() {
    static double seconds = 0;
    if (seconds == 0) seconds = SecondsOf(&ReadOnce, 50);
    return seconds;
}

void BM_ReadTeamFilesOnce(benchmark::State& state) {
    MakeFullTeam();
    for (auto _ : state) benchmark::DoNotOptimize(ReadTeamFiles());
}

void BM_ExportCsv(benchmark::State& state) {
    MakeFullTeam();
    for (auto _ : state) {
        std::string problem = ExportCsv("csv");
        if (!problem.empty()) state.SkipWithError(problem.c_str());
    }
    state.counters["x_read"] = SecondsOf([] { ExportCsv("csv"); }, 5) / ReadSeconds();
}

void BM_ExportJson(benchmark::State& state) {
    MakeFullTeam();
    for (auto _ : state) {
        std::string problem = ExportJson("team.json");
        if (!problem.empty()) state.SkipWithError(problem.c_str());
    }
    state.counters["x_read"] = SecondsOf([] { ExportJson("team.json"); }, 5) / ReadSeconds();
}

// The workbook of the whole team, read through the team model, against
// the CSV export; the goal: within 5 x, reported as "x_csv".
void ExportXlsx() {
    std::string problem = WriteTeamWorkbook(ReadTeamModel(), "team.xlsx");
    if (!problem.empty()) std::abort();
}

void ExportCsvOnce() { ExportCsv("csv"); }

void BM_ExportXlsx(benchmark::State& state) {
    MakeFullTeam();
    for (auto _ : state) ExportXlsx();
    state.counters["x_csv"] = SecondsOf(&ExportXlsx, 3) / SecondsOf(&ExportCsvOnce, 10);
}

// The whole team as one SQLite database, read through the team model, as
// EXPORT SQLITE writes it, against the CSV export; reported as "x_csv".
void ExportSqliteOnce() {
    std::string problem = ExportSqlite("team.db", ReadTeamModel());
    if (!problem.empty()) std::abort();
}

void BM_ExportSqlite(benchmark::State& state) {
    MakeFullTeam();
    for (auto _ : state) ExportSqliteOnce();
    state.counters["x_csv"] = SecondsOf(&ExportSqliteOnce, 3) / SecondsOf(&ExportCsvOnce, 10);
}

// One wrestler's career report on the full team, as GXDATA CAREER makes it:
// the whole team read (and checked), his tables, the PDF's bytes; the goal:
// 50 ms.
void BM_CareerReport(benchmark::State& state) {
    MakeFullTeam();
    for (auto _ : state) {
        Career career;
        std::string pdf, problem;
        TeamSnapshot team = ReadTeamSnapshot();
        if (FirstUnreadable(team) || !FindCareer(BuildTeamModel(CareerTeam(std::move(team), "75")), "75", career) ||
            !RenderCareerPdf(career, pdf, problem))
            state.SkipWithError("no career report");
        benchmark::DoNotOptimize(pdf);
    }
}

}  // namespace

BENCHMARK(BM_ReadTeamFilesOnce)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);
// The web pages of the current season (half of each wrestler's matches)
// against the CSV export of the whole team; the goal: within 3 x, reported as
// "x_csv".
void BM_ExportHtml(benchmark::State& state) {
    MakeFullTeam();
    for (auto _ : state) {
        std::string problem = ExportHtml("html", "");
        if (!problem.empty()) state.SkipWithError(problem.c_str());
    }
    double csv = SecondsOf([] { ExportCsv("csv"); }, 10);
    state.counters["x_csv"] = SecondsOf([] { ExportHtml("html", ""); }, 10) / csv;
}

BENCHMARK(BM_ExportJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CareerReport)->Unit(benchmark::kMillisecond);
