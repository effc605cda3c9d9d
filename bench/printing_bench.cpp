// Print Reports > Opponents of all wrestlers, as a coach prints it: DAROVOV of
// build/dist on a pseudo-terminal, LPT1 a file, against GXDATA EXPORT CSV of
// the same team, which groups the same opponents. The full team of the report
// benchmarks (150 wrestlers, 175 matches each). Each figure is the CPU time
// of the program's process: DAROVOV's from the choice of the printer to the
// end of the job (the report written into OUTPUT.PRN, printed to LPT1, the
// file deleted), GXDATA's whole run. Goal: the printing within 4 x the
// export ("x_csv").
//
// Figures (RelWithDebInfo, g++, 15 cores shared with other builds): the
// export 32-37 ms; the printing 251 ms (x_csv 7.9) when OUTPUT.PRN took a
// write a statement, the file a write a line and the key check read the clock
// for every character; 86 ms (x_csv 2.3) with 4 KB blocks and the clock read
// every 256 characters.
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "e2e_team.h"
#include "pty_harness.h"

namespace {

// The CPU time a process has had so far, in seconds (the scheduler's own
// count, to the nanosecond).
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    double ns = -1e9;
    in >> ns;
    return ns / 1e9;
}

// The CPU time of a program run to its end in dir (its exit code in code).
double RunCpuSeconds(const std::string& dir, const std::vector<std::string>& argv, int& code) {
    pid_t child = fork();
    if (child == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        freopen("/dev/null", "w", stdout);
        execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

struct Team : ScratchDir {
    Team() : ScratchDir("grapplex-printing") {
        CopyFreshTeam(Path);
        std::filesystem::current_path(Path);
        WriteFullMeetsTeam();
    }
};

// The printing's CPU seconds; negative when it did not go through.
double PrintOpponents(const Team& team) {
    std::filesystem::remove(team / "lpt1.txt");
    PtySession s;
    if (!StartDarovovAtMenu(s, team.Path, team / "lpt1.txt")) return -1;
    PtySend(s, "p");
    if (!PtyWaitForText(s, "PRINT REPORTS")) return -1;
    PtySend(s, "o");
    if (!PtyWaitForText(s, "SELECT WRESTLERS")) return -1;
    PtySend(s, "a");
    if (!PtyWaitForText(s, "SELECT OUTPUT DEVICE")) return -1;
    double before = ProcessCpuSeconds(s.Pid);
    PtySend(s, "p");
    if (!PtyWaitFor(s, [&] { return PtyScreenHas(s, "PRINT STATUS"); }, 60000)) return -1;
    if (!PtyWaitFor(s, [&] { return !PtyScreenHas(s, "PRINT STATUS"); }, 60000)) return -1;
    if (team.Bytes("lpt1.txt").find(" Grapplex v4.0") == std::string::npos) return -1;
    return ProcessCpuSeconds(s.Pid) - before;
}

void BM_OpponentsPrintedAgainstCsv(benchmark::State& state) {
    Team team;
    double print = 0, csv = 0;
    for (auto _ : state) {
        double p = PrintOpponents(team);
        int code = -1;
        double c = RunCpuSeconds(team.Path, {Dist + "/GXDATA.EXE", "EXPORT", "CSV", "csv"}, code);
        if (p < 0 || code != 0) {
            state.SkipWithError("the printing or the export failed");
            return;
        }
        print += p;
        csv += c;
        state.SetIterationTime(p);
    }
    double n = static_cast<double>(state.iterations());
    state.counters["print_cpu_ms"] = print / n * 1000;
    state.counters["csv_cpu_ms"] = csv / n * 1000;
    state.counters["x_csv"] = print / csv;
    state.counters["printed_bytes"] = static_cast<double>(team.Bytes("lpt1.txt").size());
}
BENCHMARK(BM_OpponentsPrintedAgainstCsv)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
