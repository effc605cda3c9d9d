// GXDATA SEED over a district of 40 teams, against Python's json.load of the
// same files measured in the same run. Each team has 42 wrestlers (three in
// each of 14 weight classes) with 36 matches in the season seeded and 36 in
// the season before, mostly against wrestlers of the other teams, their names
// written as coaches write them ("First Last", "LAST, FIRST", the last name
// alone), the rest against schools without an export. The exports are made
// by the real GXDATA EXPORT JSON (2.9 MB each, 117 MB in all).
//
//   BM_SeedDistrict   SEED of the class with the most wrestlers (120: the
//                     files read and parsed, every opponent linked, all 7,140
//                     pairs compared, both CSV files written); "x_python" is
//                     its time over json.load's of the 40 files. Goal: 0.75.
//   BM_SeedPool400    the same over a state's pool of 400 teams (the district
//                     ten times, each copy's schools renamed: 1.2 GB, 1,200
//                     wrestlers in the class). Goal: a few seconds.
//   BM_ParseExports   the 40 files parsed whole into nlohmann's documents,
//                     as SEED read them before.
//
// Figures (RelWithDebInfo, g++, 15 cores shared with other builds): json.load
// 0.70 s; SEED of the district 1.06 s when read with nlohmann (2.0 x), 0.17 s
// with simdjson's on-demand parser (x_python 0.24); the pool of 400 teams
// 2.9 s; the district parsed whole by nlohmann 2.0 s.
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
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

// Copy k of every export, its schools renamed "Valley N/k" (a school is
// written only as a JSON text, in quotes).
void MakePool(int copies) {
    if (ExportFiles().size() > static_cast<size_t>(Teams)) return;
    std::string bytes, error;
    for (int t = 0; t < Teams; ++t) {
        if (!ReadWholeFile(ExportFiles()[static_cast<size_t>(t)], bytes, error)) std::abort();
        for (int k = 1; k < copies; ++k) {
            std::string copy;
            copy.reserve(bytes.size() + bytes.size() / 16);
            for (size_t at = 0; at < bytes.size();) {
                size_t found = bytes.find("\"Valley ", at);
                size_t end = found == std::string::npos ? found : bytes.find('"', found + 1);
                if (end == std::string::npos) {
                    copy.append(bytes, at, std::string::npos);
                    break;
                }
                copy.append(bytes, at, end - at).append("/" + std::to_string(k));
                at = end;
            }
            std::string file = ScratchTeamDir() + "/team" + std::to_string(t) + "-" + std::to_string(k) + ".json";
            WriteBytes(file, copy.data(), copy.size());
            ExportFiles().push_back(file);
        }
    }
}

std::vector<std::string> DistrictFiles() {
    return {ExportFiles().begin(), ExportFiles().begin() + Teams};
}

// Python's json.load of the files, as Python itself times it (its start
// left out); a negative time when Python cannot be run.
double PythonLoadSeconds(const std::vector<std::string>& files) {
    std::string command =
        "python3 -c 'import json,sys,time\nt=time.perf_counter()\n"
        "for f in sys.argv[1:]:\n  json.load(open(f,\"rb\"))\nprint(time.perf_counter()-t)'";
    for (const std::string& file : files) command += " '" + file + "'";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return -1;
    double seconds = -1;
    if (std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
    return pclose(p) == 0 ? seconds : -1;
}

// Every export of the district read and parsed into a document, nothing more.
size_t ParseExports() {
    size_t values = 0;
    std::string bytes, error;
    for (const std::string& file : DistrictFiles()) {
        if (!ReadWholeFile(file, bytes, error)) std::abort();
        values += nlohmann::json::parse(bytes).size();
    }
    return values;
}

// The class with the most wrestlers: every team's three at 106.
int Seed(const std::vector<std::string>& files) {
    std::vector<std::string> args = {"106"};
    args.insert(args.end(), files.begin(), files.end());
    args.insert(args.end(), {"--min-matches", "10", "--out", "seeds.csv", "--pairs", "pairs.csv"});
    return SeedCommand(args);
}

template <typename Work>
double SecondsOf(Work work, int repeats) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeats; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

void BM_ParseExports(benchmark::State& state) {
    MakeDistrict();
    for (auto _ : state) benchmark::DoNotOptimize(ParseExports());
}

void BM_SeedDistrict(benchmark::State& state) {
    MakeDistrict();
    std::vector<std::string> files = DistrictFiles();
    for (auto _ : state)
        if (Seed(files) != 0) state.SkipWithError("SEED failed");
    double python = PythonLoadSeconds(files);
    if (python > 0) state.counters["x_python"] = SecondsOf([&] { Seed(files); }, 5) / python;
    state.counters["python_s"] = python;
}

void BM_SeedPool400(benchmark::State& state) {
    MakeDistrict();
    MakePool(10);
    for (auto _ : state)
        if (Seed(ExportFiles()) != 0) state.SkipWithError("SEED failed");
}

}  // namespace

BENCHMARK(BM_ParseExports)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeedDistrict)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeedPool400)->Unit(benchmark::kMillisecond)->Iterations(1);
