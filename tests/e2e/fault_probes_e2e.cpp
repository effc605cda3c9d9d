// The real programs under faults they cannot prevent: a look at a file or
// its open failing with an I/O error (injected by strace), a roster gone from
// beside its wrestler files, files past their tables' limits, a disk that
// fills, a kill in the middle of a set of files, the leftovers of a killed
// run. Each run names what stopped it in one line and ends with exit code 1,
// or does its work whole; the team's files are as they were or as the work
// makes them, never between.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e_team.h"

namespace fs = std::filesystem;

namespace {

// strace with its own output kept out of the way; args inject the faults.
// A program built with the leak checker cannot run it under ptrace, so the
// traced runs go without it.
const std::string Untraced = "ASAN_OPTIONS=detect_leaks=0 ";
std::string Strace(const std::string& args) { return Untraced + "strace -f -o /dev/null -qq " + args + " "; }

std::string Program(const std::string& name) { return "'" + Dist + "/" + name + "'"; }

// Every file of a directory (the lock aside) with its size and a hash of
// its bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(dir)) return files;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name == "GRAPPLEX.LCK" || name == ".stderr") continue;
        std::string bytes = fs::is_regular_file(e) ? ReadFile(e.path()) : "not a plain file";
        files[name] = std::to_string(bytes.size()) + " bytes, " + std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// The program's own lines on the standard error, strace's left out.
std::string ProgramLines(const std::string& err) {
    std::string lines;
    size_t at = 0;
    while (at < err.size()) {
        size_t end = err.find('\n', at);
        end = end == std::string::npos ? err.size() : end + 1;
        if (err.compare(at, 8, "strace: ") != 0) lines += err.substr(at, end - at);
        at = end;
    }
    return lines;
}

// The sample team, made once.
const ScratchDir& Sample() {
    static ScratchDir sample("grapplex-probe-sample");
    static bool made = Shell(sample.Path, Program("INITIAL.EXE") + " /Q /S").Code == 0;
    EXPECT_TRUE(made);
    return sample;
}

struct Probe {
    std::string Name;
    std::function<void(const ScratchDir&)> Spoil;  // the team made hostile before the run
    std::string Command;                           // shell words run in the team directory
    std::string Err;                               // the one line on the standard error
};

// A sheet of one new wrestler, outside the team directory.
const std::string& SheetPath() {
    static ScratchDir aside("grapplex-probe-sheet");
    static bool written = (WriteFile(aside / "sheet.csv", "id,name\n99,New Wrestler\n"), true);
    (void)written;
    static const std::string path = aside / "sheet.csv";
    return path;
}

std::string RosterOf(size_t entries) {
    std::string bytes;
    for (size_t i = 1; i <= entries; ++i) bytes += RosterEntryBytes(std::to_string(i), "Wrestler " + std::to_string(i));
    return bytes;
}

}  // namespace

// A run that must stop: it says why in one line, exits with 1 and leaves
// every file of the team and every output as it was.
TEST(FaultProbesE2E, EachRunThatCannotBeDoneWholeStopsAndNamesWhy) {
    const std::string eioLook = Strace("-P ID.GX1 -e inject=newfstatat,statx:error=EIO");
    const std::string eioLookWrestler = Strace("-P 1.GX1 -e inject=newfstatat,statx:error=EIO");
    const std::string eioOpenSetup = Strace("-P SETUP.GX1 -e inject=openat:error=EIO");
    const std::string ioError = " cannot be read (an input/output error): nothing was written\n";
    const std::string noRoster = "ID.GX1 is missing, but wrestler files are there (1.GX1, ...): nothing was written\n";
    auto removeRoster = [](const ScratchDir& t) { fs::remove(t / "ID.GX1"); };
    auto nothing = [](const ScratchDir&) {};
    const std::vector<Probe> probes = {
        {"EIO on every look at ID.GX1, EXPORT CSV", nothing, eioLook + Program("GXDATA.EXE") + " EXPORT CSV out",
         "GXDATA: ID.GX1" + ioError},
        {"EIO on every look at ID.GX1, IMPORT ROSTER", nothing,
         eioLook + Program("GXDATA.EXE") + " IMPORT ROSTER '" + SheetPath() + "'", "GXDATA: ID.GX1" + ioError},
        {"EIO on every look at ID.GX1, INITIAL /R", nothing, eioLook + Program("INITIAL.EXE") + " /Q /R",
         "INITIAL: ID.GX1" + ioError},
        {"EIO on every look at 1.GX1, EXPORT JSON", nothing,
         eioLookWrestler + Program("GXDATA.EXE") + " EXPORT JSON team.json", "GXDATA: 1.GX1" + ioError},
        {"EIO on every look at 1.GX1, INITIAL /R", nothing, eioLookWrestler + Program("INITIAL.EXE") + " /Q /R",
         "INITIAL: 1.GX1" + ioError},
        {"EIO on opening SETUP.GX1, EXPORT CSV", nothing, eioOpenSetup + Program("GXDATA.EXE") + " EXPORT CSV out",
         "GXDATA: SETUP.GX1" + ioError},
        {"no ID.GX1, EXPORT CSV", removeRoster, Program("GXDATA.EXE") + " EXPORT CSV out", "GXDATA: " + noRoster},
        {"no ID.GX1, EXPORT HTML", removeRoster, Program("GXDATA.EXE") + " EXPORT HTML site", "GXDATA: " + noRoster},
        {"no ID.GX1, IMPORT ROSTER", removeRoster, Program("GXDATA.EXE") + " IMPORT ROSTER '" + SheetPath() + "'",
         "GXDATA: " + noRoster},
        {"a roster of 151", [](const ScratchDir& t) { WriteFile(t / "ID.GX1", RosterOf(151)); },
         Program("INITIAL.EXE") + " /Q /R",
         "INITIAL: ID.GX1 holds more records than the table takes: nothing was written\n"},
        {"a wrestler file of 176 records",
         [](const ScratchDir& t) {
             std::string bytes = t.Bytes("1.GX1");
             WriteFile(t / "1.GX1", bytes + std::string(102 * 176 - bytes.size(), '\0'));
         },
         Program("INITIAL.EXE") + " /Q /R",
         "INITIAL: 1.GX1 holds more records than the table takes: nothing was written\n"},
        {"an entry numbered ../z",
         [](const ScratchDir& t) { WriteFile(t / "ID.GX1", t.Bytes("ID.GX1") + RosterEntryBytes("../z", "Zed")); },
         Program("INITIAL.EXE") + " /Q /R",
         "INITIAL: wrestler 16 of ID.GX1 has the number \"../z\", which cannot name a file: nothing was written\n"},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.Name);
        ScratchDir team("grapplex-probe");
        fs::copy(Sample().Path, team.Path, fs::copy_options::recursive);
        probe.Spoil(team);
        std::map<std::string, std::string> before = Files(team.Path);
        Ran ran = Shell(team.Path, probe.Command);
        EXPECT_EQ(ran.Code, 1) << ran.Out;
        EXPECT_EQ(ProgramLines(ran.Err), probe.Err);
        EXPECT_EQ(Files(team.Path), before) << "no team file changed and no output written";
    }
}

// A kill while a set of CSV files is put in place leaves no manifest; the
// next export puts the whole set and its manifest in place and takes away
// the killed run's temporary files.
TEST(FaultProbesE2E, AKilledSetHasNoManifestAndTheNextExportMakesItWhole) {
    ScratchDir team("grapplex-probe");
    fs::copy(Sample().Path, team.Path, fs::copy_options::recursive);
    ASSERT_EQ(Shell(team.Path, Program("GXDATA.EXE") + " EXPORT CSV out").Code, 0);
    const std::string manifest = team.Bytes("out/manifest.txt");
    ASSERT_EQ(manifest.substr(0, manifest.find('\n')), "Grapplex export, 7 files, complete");
    WriteFile(team / "out/roster.csv", "old roster");
    Ran killed = Shell(team.Path, Strace("-e inject=rename:signal=KILL:when=3") + Program("GXDATA.EXE") +
                                      " EXPORT CSV out");
    EXPECT_NE(killed.Code, 0);
    EXPECT_FALSE(fs::exists(team / "out/manifest.txt")) << "a reader can tell the set is not whole";
    ASSERT_EQ(Shell(team.Path, Program("GXDATA.EXE") + " EXPORT CSV out").Code, 0);
    EXPECT_EQ(team.Bytes("out/manifest.txt"), manifest);
    std::vector<std::string> left;
    for (const auto& [name, bytes] : Files(team / "out")) left.push_back(name);
    EXPECT_EQ(left.size(), 8u) << "seven files and the manifest, no temporary file";
    EXPECT_NE(team.Bytes("out/roster.csv"), "old roster");
}

// A private export stays private: the temporary file of a replace is
// created with the old file's permission bits, never wider.
TEST(FaultProbesE2E, AReplaceCreatesItsTemporaryFileWithTheOldFilesBits) {
    ScratchDir team("grapplex-probe");
    fs::copy(Sample().Path, team.Path, fs::copy_options::recursive);
    WriteFile(team / "team.json", "old");
    fs::permissions(team / "team.json", fs::perms(0600));
    Ran ran = Shell(team.Path, Untraced + "strace -f -qq -o calls.txt -e trace=openat " + Program("GXDATA.EXE") +
                                   " EXPORT JSON team.json");
    ASSERT_EQ(ran.Code, 0) << ran.Err;
    std::string calls = team.Bytes("calls.txt");
    std::smatch created;
    ASSERT_TRUE(std::regex_search(calls, created, std::regex("team\\.json\\.tmp[0-9]+\", O_[A-Z_|]*O_CREAT[A-Z_|]*, (0[0-7]+)")))
        << calls;
    EXPECT_EQ(created[1], "0600");
    EXPECT_EQ(static_cast<unsigned>(fs::status(team / "team.json").permissions()), 0600u);
}

// The workbook library does not tell of a write to its own temporary files
// that failed: each of the export's writes failed in turn (a full disk),
// GXDATA says it could not write the workbook and leaves the old one whole,
// or writes a workbook that a spreadsheet reads whole.
TEST(FaultProbesE2E, AWorkbookCutShortByAFullDiskNeverReplacesTheOldOne) {
    ScratchDir team("grapplex-probe");
    fs::copy(Sample().Path, team.Path, fs::copy_options::recursive);
    const std::string rows = "/usr/bin/python3 -c 'import openpyxl, sys; "
                             "print(sum(1 for _ in openpyxl.load_workbook(sys.argv[1])[\"Matches\"].iter_rows()))' ";
    int failed = 0;
    // (The first writes of a sanitized build are the address checker's own.)
    for (int n : {8, 25, 60, 130}) {
        SCOPED_TRACE("write " + std::to_string(n) + " fails");
        WriteFile(team / "team.xlsx", "old workbook");
        // Only the writes stop under the tracer (seccomp), so that a slow build runs in time.
        Ran ran = Shell(team.Path, Strace("--seccomp-bpf -e trace=write -e inject=write:error=ENOSPC:when=" +
                                          std::to_string(n)) +
                                       Program("GXDATA.EXE") + " EXPORT XLSX team.xlsx");
        std::vector<std::string> names;
        for (const auto& [name, bytes] : Files(team.Path))
            if (name.rfind("team.xlsx", 0) == 0) names.push_back(name);
        EXPECT_EQ(names, std::vector<std::string>{"team.xlsx"}) << "no temporary file or folder stays";
        if (ran.Code != 0) {
            ++failed;
            EXPECT_EQ(team.Bytes("team.xlsx"), "old workbook");
            continue;
        }
        Ran read = Shell(team.Path, rows + "team.xlsx");
        EXPECT_EQ(read.Code, 0) << read.Err;
        EXPECT_EQ(read.Out, "699\n") << "the header and every match";
    }
    EXPECT_GT(failed, 0) << "some of the faults hit the workbook";
}
