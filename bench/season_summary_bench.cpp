// The season summary over teams of 10 to 150 wrestlers with 174 matches each:
// printed (to the headless printer) and viewed (the work file written, shown
// and closed with Esc). The time per wrestler must stay flat as the roster
// grows: the reported complexity is O(N). And the summary of the full team
// printed to a file by the terminal backend on a pseudo-terminal, whose CPU
// time must stay within 3 x that of the same report captured in memory and
// written to a file in one write().
#include "bench_support.h"
#include <benchmark/benchmark.h>

#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "platform/printer_port.h"
#include "reports/season_summary.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

constexpr int MaxWrestlers = 150;
constexpr int Matches = 174;

std::vector<RosterEntry> Team;

// A scratch directory with 150 wrestler files; the roster is written for
// each team size.
void MakeFullTeam() {
    if (!ScratchTeamDir().empty()) return;
    EnterScratchTeamDir("grapplex-summary");
    SetDataNames();
    StartReportState();

    Team.resize(MaxWrestlers);
    std::vector<MatchRecord> file(Matches + 1);
    for (int w = 0; w < MaxWrestlers; ++w) {
        Team[w] = BenchRosterEntry(w + 1, "Wrestler " + std::to_string(w + 1));
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        file[0].Weight.Set("119");
        for (int m = 1; m <= Matches; ++m) {
            MatchRecord& r = file[m];
            r.School.Set("Central");
            r.MatchDate.Set("12/01/24");
            r.TakedownsScored = static_cast<uint8_t>(m % 7);
            r.PointsScored = static_cast<uint8_t>(5 + m % 9);
            r.Result = static_cast<uint8_t>(1 + m % 3);
            r.Decision = static_cast<uint8_t>(1 + m % 9);
            r.Season = static_cast<uint8_t>(m % 2 == 0 ? 24 : 23);
        }
        WriteBytes(std::to_string(w + 1) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
}

void UseTeamOf(int wrestlers) {
    MakeFullTeam();
    WriteBytes("ID.GX1", Team.data(), static_cast<size_t>(wrestlers) * sizeof(RosterEntry));
}

void BM_PrintSeasonSummary(benchmark::State& state) {
    UseTeamOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HeadlessPrinterBytes().clear();
        // The printer channel reads a waiting key between characters: one
        // that is not Esc tells the headless keyboard that the run goes on.
        HeadlessQueueKey('x', 0);
        PrintSeasonSummary();
        benchmark::DoNotOptimize(HeadlessPrinterBytes().data());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PrintSeasonSummary)->RangeMultiplier(2)->Range(10, 150)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_ViewSeasonSummary(benchmark::State& state) {
    UseTeamOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        HeadlessQueueKey(KeyEsc, 0);
        ViewSeasonSummary();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ViewSeasonSummary)->RangeMultiplier(2)->Range(10, 150)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

double CpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

struct PrintCosts {
    double CapturedMs, PrintedMs;
    long CapturedBytes, PrintedBytes;
};

long FileSize(const std::string& name) {
    std::error_code ec;
    auto size = std::filesystem::file_size(name, ec);
    return ec ? -1 : static_cast<long>(size);
}

// In the child on the pty: the report captured and written once, then
// printed through the terminal backend's port to a file.
[[noreturn]] void MeasurePrinting(int resultFd) {
    UseTeamOf(MaxWrestlers);
    std::remove("PRINTED.PRN");  // the port appends to its file
    PrintCosts costs{};
    double start = CpuMs();
    HeadlessPrinterBytes().clear();
    HeadlessQueueKey('x', 0);
    PrintSeasonSummary();
    {
        std::string& bytes = HeadlessPrinterBytes();
        FILE* once = std::fopen("ONCE.PRN", "wb");
        if (!once || std::fwrite(bytes.data(), 1, bytes.size(), once) != bytes.size()) _exit(3);
        std::fclose(once);
    }
    costs.CapturedMs = CpuMs() - start;
    costs.CapturedBytes = FileSize("ONCE.PRN");
    StopPlatform();
    setenv("GRAPPLEX_LPT1", "PRINTED.PRN", 1);
    StartPlatform(BackendKind::Terminal);
    PrinterPortUse("");
    InitWindows();
    start = CpuMs();
    PrintSeasonSummary();
    costs.PrintedMs = CpuMs() - start;
    StopPlatform();
    costs.PrintedBytes = FileSize("PRINTED.PRN");
    if (write(resultFd, &costs, sizeof costs) != sizeof costs) _exit(4);
    _exit(0);
}

void BM_PrintSeasonSummaryToFile(benchmark::State& state) {
    MakeFullTeam();
    PrintCosts total{};
    int runs = 0;
    for (auto _ : state) {
        int result[2];
        if (pipe(result) != 0) return state.SkipWithError("no pipe");
        winsize ws{};
        ws.ws_col = 80;
        ws.ws_row = 25;
        int master = -1;
        pid_t child = forkpty(&master, nullptr, nullptr, &ws);
        if (child < 0) return state.SkipWithError("no pseudo-terminal");
        if (child == 0) {
            close(result[0]);
            MeasurePrinting(result[1]);
        }
        close(result[1]);
        // the screen's bytes are read and dropped while the child works
        PrintCosts costs{};
        char buffer[16384];
        while (read(master, buffer, sizeof buffer) > 0) {
        }
        bool got = read(result[0], &costs, sizeof costs) == sizeof costs;
        int status = 0;
        waitpid(child, &status, 0);
        close(master);
        close(result[0]);
        if (!got) return state.SkipWithError("the child failed");
        if (costs.PrintedBytes != costs.CapturedBytes) return state.SkipWithError("different bytes");
        total.CapturedMs += costs.CapturedMs;
        total.PrintedMs += costs.PrintedMs;
        total.PrintedBytes = costs.PrintedBytes;
        ++runs;
    }
    double ratio = total.CapturedMs > 0 ? total.PrintedMs / total.CapturedMs : 0;
    state.counters["printed_cpu_ms"] = runs ? total.PrintedMs / runs : 0;
    state.counters["once_cpu_ms"] = runs ? total.CapturedMs / runs : 0;
    state.counters["ratio"] = ratio;
    state.counters["bytes"] = static_cast<double>(total.PrintedBytes);
    state.SetLabel(ratio <= 3 ? "within 3x" : "OVER 3x");
}
BENCHMARK(BM_PrintSeasonSummaryToFile)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
