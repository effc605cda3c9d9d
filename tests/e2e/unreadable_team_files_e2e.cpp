// A team file that is there but cannot be read, with the real programs that
// ask nothing (GXDATA's exports, check and roster import, INITIAL /R): each stops
// before it writes anything, names the file and the reason in one line and
// ends with exit code 1; every file of the team stays as it was and no
// output is left.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e_team.h"

namespace fs = std::filesystem;

namespace {

// A command run in dir through the shell, its standard error kept in errFile.
Ran Shell(const std::string& dir, const std::string& command, const std::string& errFile) {
    Ran r;
    std::string full = "cd '" + dir + "' && { " + command + "; } >/dev/null 2>'" + errFile + "' </dev/null";
    int status = std::system(full.c_str());
    r.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Err = ReadFile(errFile);
    return r;
}

// Every entry of the team directory but the lock: its kind, and for a
// plain file its bytes.
std::map<std::string, std::string> Entries(const std::string& dir) {
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        if (name == "GRAPPLEX.LCK") continue;
        fs::file_status st = fs::symlink_status(e.path());
        if (fs::is_symlink(st)) entries[name] = "link to " + fs::read_symlink(e.path()).string();
        else if (fs::is_directory(st)) entries[name] = "directory";
        else if (fs::is_fifo(st)) entries[name] = "fifo";
        else entries[name] = "file " + ReadFile(e.path().string());
    }
    return entries;
}

enum class Damage { Fifo, Directory, LinkToZero, PartialRecord };

struct Case {
    Damage How;
    const char* Name;
};

// Put the damage in place of file; returns the reason the programs give.
std::string Spoil(const std::string& dir, const std::string& file, Damage how, uint32_t recordSize) {
    std::string path = dir + "/" + file;
    std::string bytes = ReadFile(path);
    fs::remove(path);
    switch (how) {
        case Damage::Fifo:
            EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
            return "is a FIFO, not a plain file";
        case Damage::Directory:
            fs::create_directory(path);
            return "is a directory, not a plain file";
        case Damage::LinkToZero:
            fs::create_symlink("/dev/zero", path);
            return "is a device, not a plain file";
        case Damage::PartialRecord:
            WriteFile(path, bytes + "x");
            return "holds " + std::to_string(bytes.size() + 1) + " bytes, not whole records of " +
                   std::to_string(recordSize) + " bytes";
    }
    return "";
}

struct Command {
    std::string Line;     // the command line after the directory of dist
    std::string Program;  // the name its message begins with
};

}  // namespace

TEST(UnreadableTeamFilesE2E, EveryQuietCommandStopsBeforeWritingAndNamesTheFile) {
    ScratchDir sample("grapplex-sample");
    ASSERT_EQ(Shell(sample.Path, "'" + Dist + "/INITIAL.EXE' /Q /S", sample / ".err").Code, 0);
    fs::remove(sample / ".err");
    ScratchDir aside("grapplex-aside");
    WriteFile(aside / "sheet.csv", "id,name\n99,New Wrestler\n");
    WriteFile(aside / "results.txt", "106\nFinal - Tyler Brennan (Grapplex) over Seth Weber (Union) (Dec 3-1)\n");

    const struct {
        const char* File;
        uint32_t RecordSize;
    } files[] = {{"ID.GX1", 32}, {"1.GX1", 102}, {"YTD.GX1", 6435}, {"LIFE.GX1", 11700}, {"SETUP.GX1", 1024}};
    const Case damages[] = {{Damage::Fifo, "FIFO"},
                            {Damage::Directory, "directory"},
                            {Damage::LinkToZero, "link to /dev/zero"},
                            {Damage::PartialRecord, "size not whole records"}};
    const std::string sheet = aside / "sheet.csv";
    // The outputs would land in the team directory, so that the listing
    // below shows any of them.
    const Command commands[] = {{"GXDATA.EXE' EXPORT CSV out", "GXDATA"},
                                {"GXDATA.EXE' EXPORT JSON team.json", "GXDATA"},
                                {"GXDATA.EXE' EXPORT HTML site", "GXDATA"},
                                {"GXDATA.EXE' CHECK", "GXDATA"},
                                {"GXDATA.EXE' IMPORT ROSTER '" + sheet + "'", "GXDATA"},
                                {"GXDATA.EXE' EXPORT SQLITE team.db", "GXDATA"},
                                {"GXDATA.EXE' IMPORT MATCHES '" + aside / "results.txt" + "' --date 01/16/27", "GXDATA"},
                                {"INITIAL.EXE' /Q /R", "INITIAL"}};
    for (const auto& file : files)
        for (const Case& damage : damages)
            for (const Command& command : commands) {
                SCOPED_TRACE(std::string(file.File) + " as " + damage.Name + ", " + command.Line);
                ScratchDir team("grapplex-unreadable");
                fs::copy(sample.Path, team.Path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
                std::string reason = Spoil(team.Path, file.File, damage.How, file.RecordSize);
                std::map<std::string, std::string> before = Entries(team.Path);
                Ran ran = Shell(team.Path, "'" + Dist + "/" + command.Line, aside / "err");
                EXPECT_EQ(ran.Code, 1) << ran.Err;
                EXPECT_EQ(ran.Err, command.Program + ": " + file.File + " " + reason + ": nothing was written\n");
                EXPECT_EQ(Entries(team.Path), before);
            }
}

// A meet store that cannot be taken stops every quiet command the same way.
TEST(UnreadableTeamFilesE2E, AStoreThatCannotBeTakenStopsEveryQuietCommand) {
    ScratchDir sample("grapplex-sample");
    ASSERT_EQ(Shell(sample.Path, "'" + Dist + "/INITIAL.EXE' /Q /S", sample / ".err").Code, 0);
    fs::remove(sample / ".err");
    ScratchDir aside("grapplex-aside");
    auto database = [](const std::string& path, const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    };
    const struct {
        const char* What;
        std::function<void(const std::string& path)> Make;
        const char* Reason;
    } stores[] = {
        {"not a database", [](const std::string& path) { WriteFile(path, std::string(2048, 'x')); },
         "is damaged (it is not an SQLite database)"},
        {"another program's", [&](const std::string& path) { database(path, "CREATE TABLE photos(x)"); },
         "is not this team's meet store (it is another program's database)"},
        {"a directory", [](const std::string& path) { fs::remove_all(path), fs::create_directory(path); },
         "is a directory, not a plain file"},
    };
    for (const auto& store : stores)
        for (const char* command : {"GXDATA.EXE' EXPORT CSV out", "GXDATA.EXE' EXPORT JSON team.json",
                                    "GXDATA.EXE' EXPORT SQLITE team.db", "INITIAL.EXE' /Q /R"}) {
            SCOPED_TRACE(std::string(store.What) + ", " + command);
            ScratchDir team("grapplex-store");
            fs::copy(sample.Path, team.Path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            fs::remove(team / "GRAPPLEX.DB");  // the sample's own store
            store.Make(team / "GRAPPLEX.DB");
            std::map<std::string, std::string> before = Entries(team.Path);
            Ran ran = Shell(team.Path, "'" + Dist + "/" + command, aside / "err");
            EXPECT_EQ(ran.Code, 1) << ran.Err;
            std::string program = std::string(command).substr(0, std::string(command).find('.'));
            EXPECT_EQ(ran.Err, program + ": GRAPPLEX.DB " + store.Reason + ": nothing was written\n");
            EXPECT_EQ(Entries(team.Path), before);
        }
}

// Wrestler files without the roster that names them: a rebuild would give
// empty books, so INITIAL /R writes none; with no wrestler file either (a
// fresh team) it writes the empty books.
TEST(UnreadableTeamFilesE2E, ARebuildWithoutTheRosterButWithWrestlerFilesRefuses) {
    ScratchDir team("grapplex-noroster");
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /Q /S", team / ".err").Code, 0);
    fs::remove(team / ".err");
    fs::remove(team / "ID.GX1");
    std::map<std::string, std::string> before = Entries(team.Path);
    ScratchDir aside("grapplex-aside");
    Ran ran = Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /Q /R", aside / "err");
    EXPECT_EQ(ran.Code, 1);
    EXPECT_EQ(ran.Err, "INITIAL: ID.GX1 is missing, but wrestler files are there (1.GX1, ...): nothing was written\n");
    EXPECT_EQ(Entries(team.Path), before);

    for (int i = 1; i <= 15; ++i) fs::remove(team / (std::to_string(i) + ".GX1"));
    ran = Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /Q /R", aside / "err");
    EXPECT_EQ(ran.Code, 0) << ran.Err;
    EXPECT_EQ(team.Bytes("YTD.GX1"), ReadFile(Dist + "/YTD.GX1"));
}
