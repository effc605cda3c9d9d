// GXDATA SEED over a district of 40 teams against reading and parsing their
// exports alone. Each team has 42 wrestlers (three in each of 14 weight
// classes) with 36 matches in the season seeded and 36 in the season before,
// mostly against wrestlers of the other teams, their names written as coaches
// write them ("First Last", "LAST, FIRST", the last name alone), the rest
// against schools without an export. The exports are made by the real
// GXDATA EXPORT JSON (2.9 MB each, 117 MB in all). The goal: SEED of a class
// of 120 wrestlers (the files read and parsed, every opponent linked, all
// 7,140 pairs compared, both CSV files written) within 2 x the reading and
// parsing; the ratio is reported as "x_parse".
//
// Figures (RelWithDebInfo, g++): reading and parsing 2.0 s; SEED 1.6 s,
// x_parse 0.82. Kept whole as a document, each export cost SEED 2.7 s
// (x_parse 1.32); the parser now drops the values of the keys SEED does not
// look at as it reads them.
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "gxdata/json_export.h"
#include "gxdata/output_files.h"
#include "gxdata/seed_command.h"

namespace {

constexpr int Teams = 40;
constexpr int Weights = 14;
constexpr int PerWeight = 3;
constexpr int Wrestlers = Weights * PerWeight;
constexpr int Matches = 36;  // in each of two seasons
const char* const WeightClasses[Weights] = {"106", "113", "120", "126", "132", "138", "145",
                                            "152", "160", "170", "182", "195", "220", "285"};

std::string School(int t) { return "Valley " + std::to_string(t + 1); }
std::string First(int t, int w) { return "F" + std::to_string(t) + "w" + std::to_string(w); }
std::string Last(int t, int w) { return "L" + std::to_string(t) + "x" + std::to_string(w); }

std::vector<std::string>& ExportFiles() {
    static std::vector<std::string> files;
    return files;
}

void MakeTeam(int t) {
    std::vector<RosterEntry> roster(Wrestlers);
    std::vector<MatchRecord> file(2 * Matches + 1);
    for (int w = 0; w < Wrestlers; ++w) {
        roster[w] = BenchRosterEntry(w + 1, First(t, w) + " " + Last(t, w));
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        for (int m = 1; m <= 2 * Matches; ++m) {
            MatchRecord& r = file[m];
            bool current = m > Matches;
            int k = current ? m - Matches : m;
            // A wrestler of another team at the same weight, or one of a school without an export.
            int other = (t + 1 + (k * 7 + w) % (Teams - 1)) % Teams, place = w % Weights + Weights * (k % PerWeight);
            if (k % 6 == 5) {
                r.School.Set("Outside " + std::to_string(k % 4));
                r.Opponent.Set("Visitor " + std::to_string((k * 3 + w) % 20));
            } else {
                r.School.Set(School(other));
                std::string name = k % 3 == 0 ? Last(other, place) + ", " + First(other, place)
                                 : k % 3 == 1 ? First(other, place) + " " + Last(other, place)
                                              : Last(other, place);
                r.Opponent.Set(name.substr(0, 15));
            }
            char date[9];
            std::snprintf(date, sizeof date, "%02d/%02d/%02d", k <= 18 ? 12 : 1, 1 + k % 28, (current ? 26 : 25) + (k > 18));
            r.MatchDate.Set(date);
            r.Weight.Set(WeightClasses[w % Weights]);
            r.PointsScored = static_cast<uint8_t>(3 + (k + w + t) % 9);
            r.PointsAllowed = static_cast<uint8_t>(2 + (k * 5 + w) % 7);
            bool won = r.PointsScored > r.PointsAllowed;
            r.Result = r.PointsScored == r.PointsAllowed ? ResultTied : won ? ResultWon : ResultLost;
            r.Decision = r.Result == ResultTied ? DecisionDraw : (k % 11 == 3 ? DecisionForfeit : DecisionPoints);
            r.TakedownsScored = static_cast<uint8_t>(k % 5);
            r.Season = static_cast<uint8_t>(current ? 26 : 25);
            r.Comment.Set(k % 4 ? "District dual" : "");
        }
        WriteBytes(std::to_string(w + 1) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
    WriteBytes("ID.GX1", roster.data(), roster.size() * sizeof(RosterEntry));
    WriteSetupAndEmptyBooks(26, School(t));
}

void MakeDistrict() {
    if (!ScratchTeamDir().empty()) return;
    EnterScratchTeamDir("grapplex-seed");
    SetDataNames();
    IoPromptEnabled = false;
    std::string root = ScratchTeamDir();
    for (int t = 0; t < Teams; ++t) {
        std::string dir = root + "/team" + std::to_string(t);
        std::filesystem::create_directory(dir);
        std::filesystem::current_path(dir);
        MakeTeam(t);
        std::string json = root + "/team" + std::to_string(t) + ".json";
        if (!ExportJson(json).empty()) std::abort();
        ExportFiles().push_back(json);
    }
    std::filesystem::current_path(root);
}

// Every export read and parsed into a document, nothing more.
size_t ParseExports() {
    size_t values = 0;
    std::string bytes, error;
    for (const std::string& file : ExportFiles()) {
        if (!ReadWholeFile(file, bytes, error)) std::abort();
        values += nlohmann::json::parse(bytes).size();
    }
    return values;
}

// The class with the most wrestlers: every team's three at 106.
int Seed() {
    std::vector<std::string> args = {"106"};
    args.insert(args.end(), ExportFiles().begin(), ExportFiles().end());
    args.insert(args.end(), {"--min-matches", "10", "--out", "seeds.csv", "--pairs", "pairs.csv"});
    return SeedCommand(args);
}

template <typename Work>
double SecondsOf(Work work, int repeats) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

void BM_ReadAndParseExports(benchmark::State& state) {
    MakeDistrict();
    for (auto _ : state) benchmark::DoNotOptimize(ParseExports());
}

void BM_SeedDistrict(benchmark::State& state) {
    MakeDistrict();
    for (auto _ : state)
        if (Seed() != 0) state.SkipWithError("SEED failed");
    double parse = SecondsOf([] { benchmark::DoNotOptimize(ParseExports()); }, 5);
    state.counters["x_parse"] = SecondsOf(Seed, 5) / parse;
}

}  // namespace

BENCHMARK(BM_ReadAndParseExports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeedDistrict)->Unit(benchmark::kMillisecond);
