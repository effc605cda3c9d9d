// Database > Backup and Restore: the menu, the copies to the Backup Directory
// and back, the refusals, a full disk, a read-only directory, a copy failing
// half-way, and a restored setup file put in force.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "database/backup_restore.h"
#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "initial/initial_files.h"
#include "platform/team_lock.h"
#include "screen/keyboard.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell/backup_menu.h"
#include "shell/darovov.h"
#include "shell/module_file.h"
#include "support/system_state.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// A setup block: season, options, palette and the Backup Directory.
std::string SetupBytes(uint8_t season, uint8_t options, uint8_t palette, const std::string& backup) {
    // All bytes not set below stay zero. Byte 57 is the length of the directory text and the text
    // follows it: "BACKUP/" puts 7 at 57 and its characters at 58 to 64.
    std::string setup(1024, '\0');
    setup[1] = static_cast<char>(season);
    setup[3] = static_cast<char>(options);
    setup[14] = static_cast<char>(palette);
    setup[57] = static_cast<char>(backup.size());
    // As many bytes are taken out as are put in, so the block keeps its 1024 bytes.
    setup.replace(58, backup.size(), backup);
    return setup;
}

// Every file of a directory with its bytes.
std::map<std::string, std::string> Contents(const std::string& dir) {
    std::map<std::string, std::string> files;
    // Subdirectories are neither entered nor listed, so the map of the data directory leaves out
    // BACKUP/ and what is in it. Two equal maps mean equal names and bytes; times have to be
    // checked apart.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file()) files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
}

// Both times lie far in the past, so a copy that did not take over its source's time would show
// the present and fail. OldTime marks the data files and OlderTime, 30 days before it, the
// backup's, which tells the two sides apart.
const fs::file_time_type OldTime = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
const fs::file_time_type OlderTime = OldTime - std::chrono::hours(24 * 30);

// The data directory holds seven database files and three others; BACKUP/
// holds older copies of two of them and two files of its own.
struct BackupTest : HeadlessTest {
    std::string Dir, Backup;
    std::map<std::string, std::string> DataFiles;

    void SetUp() override {
        HeadlessTest::SetUp();
        Dir = TempDir();
        Backup = Dir + "BACKUP/";
        ResetDatabaseState();
        fs::create_directory("BACKUP");
        // The match files are whole 102-byte records: 204, 306 and 102 bytes are two, three and
        // one. The last three names do not end in .GX1 and are there to be passed over by a
        // backup.
        const std::map<std::string, std::string> data = {
            {"ID.GX1", std::string(64, 'r')},      {"1.GX1", std::string(204, 'a')},
            {"2.GX1", std::string(306, 'b')},      {"3.GX1", std::string(102, 'c')},
            {"YTD.GX1", std::string(6435, 'y')},   {"LIFE.GX1", std::string(11700, 'l')},
            {"SETUP.GX1", SetupBytes(24, OptionBeep, 1, "BACKUP/")},
            {"PRT.FDF", std::string(48, 'p')},     {"TEMP.PRN", "report\r\n"},
            {"4.XXX", std::string(102, 'x')},
        };
        for (const auto& [name, bytes] : data) {
            WriteFile(name, bytes);
            // Set after the write, which would itself bring the time up to the present.
            fs::last_write_time(name, OldTime);
        }
        DataFiles = data;
        WriteFile("BACKUP/ID.GX1", std::string(32, 'o'));
        // As long as the data directory's 3.GX1 and different only in its bytes, so a check of
        // sizes alone would not notice which of the two is there.
        WriteFile("BACKUP/3.GX1", std::string(102, 'C'));
        WriteFile("BACKUP/99.GX1", std::string(102, 'z'));
        WriteFile("BACKUP/NOTES.TXT", "keep me");
        // Has to follow the loop above, which writes the SETUP.GX1 that is put in force here.
        UseSetup();
        BeepEnabled = true;
        // With -1 no pretended amount of free space is in force.
        // TheRoomIsThatOfTheBackupDirectorysDisk depends on this to have the real room of its
        // mounted disk counted.
        HeadlessSetDiskFree(-1);
    }
    void TearDown() override {
        // The free space, the setup flag and the two tables are global and outlive the fixture, so
        // they are put back here for the next test.
        HeadlessSetDiskFree(-1);
        SetupLoaded = false;
        FreeRoster();
        FreeMatchTable();
        HeadlessTest::TearDown();
    }

    // The setup file of the data directory in force, as at start-up.
    static void UseSetup() {
        // Cleared first so that a setup block loaded earlier does not stand in for the file now on
        // disk. The palette and the season come after ApplySetup because they take the
        // PaletteNumber and CurrentSeason it sets.
        SetupLoaded = false;
        ApplySetup();
        ApplyPalette(PaletteNumber);
        MessageAttr = 0x4F;
        ActiveSeason = CurrentSeason;
    }
    void SetBackupDirectory(const std::string& dir) {
        // This changes SETUP.GX1 but not DataFiles, so a test that calls it has to compare with
        // Contents taken afterwards.
        WriteFile("SETUP.GX1", SetupBytes(24, OptionBeep, 1, dir));
        UseSetup();
    }
    // The backup's copies made the way Backup makes them, with their own times.
    void FillBackup(const std::map<std::string, std::string>& files) {
        // Adds to BACKUP/ or overwrites there, and removes nothing. The ID.GX1, 3.GX1 and 99.GX1
        // of SetUp therefore still count in a restore: adding 1.GX1 makes four files.
        for (const auto& [name, bytes] : files) {
            WriteFile(Backup + name, bytes);
            fs::last_write_time(Backup + name, OlderTime);
        }
    }

    // The Database menu over the main menu, as the shell leaves them when
    // it runs Backup and Restore.
    static void AtTheDatabaseMenu() {
        DrawDesktop();
        OpenMainMenu();
        PlaceSubMenu(DatabaseMenu);
        SetMenu(DatabaseMenu, MenuAttr(), FrameDoubleSingle);
        // The bar goes on the sixth choice, Backup and Restore, as if it had just been picked.
        ShowMenuChoice(6);
    }
    // Backup and Restore with the keys queued, until it waits for one more.
    static HaltResult Run() {
        // The keys must be queued before this call. Once they are used up the run stops at the
        // next wait for a key, with Halted false, and the screen can be read as it stands at that
        // moment.
        AtTheDatabaseMenu();
        return RunUntilHalt([] { BackupAndRestore(); });
    }
    std::map<std::string, std::string> DatabaseFilesOfData() const {
        std::map<std::string, std::string> files;
        // The length test comes first because size() - 4 would wrap round for a shorter name and
        // make substr throw. A bare ".GX1" is left out too.
        for (const auto& [name, bytes] : DataFiles)
            if (name.size() > 4 && name.substr(name.size() - 4) == ".GX1") files[name] = bytes;
        return files;
    }
};

// ---- the menu --------------------------------------------------------------

TEST_F(BackupTest, TheMenuCascadesBesideTheDatabaseMenuAndEscLeavesTheScreenAsItWas) {
    AtTheDatabaseMenu();
    std::string before = ScreenDump();
    int database = CurrentWindow;
    HaltResult shown = RunUntilHalt([] { BackupAndRestore(); });
    ASSERT_FALSE(shown.Halted);
    // 9 columns right of and 1 row below the Database menu at (12, 4).
    EXPECT_EQ(CharAt(21, 5), 201) << ScreenDump();
    // 201 and 188 are the top left and bottom right corners of a double frame in code page 437, so
    // the box reaches from column 21 to 51 and from row 5 to 12.
    EXPECT_EQ(CharAt(51, 12), 188);
    EXPECT_EQ(ScreenText(24, 6, 18), "BACKUP AND RESTORE");
    EXPECT_EQ(ScreenText(24, 8, 21), "Backup Database Files");
    EXPECT_EQ(ScreenText(24, 9, 22), "Restore Database Files");
    EXPECT_EQ(ScreenText(24, 11, 15), "Enter  Esc=Exit");
    EXPECT_EQ(AttrAt(25, 8), MenuBarAttr()) << "the bar starts on Backup";
    EXPECT_EQ(AttrAt(25, 9), MenuAttr());

    // The first run stopped with the menu still open, so the screen and the windows are set up
    // again before the run that leaves it.
    StartHeadless();
    InitWindows();
    AtTheDatabaseMenu();
    PressEsc();
    HaltResult left = RunUntilHalt([] { BackupAndRestore(); });
    EXPECT_FALSE(left.Halted);
    // Halted is false both for a wait and for a plain return. The empty message tells that the
    // menu returned after Esc and is not waiting for another key.
    EXPECT_TRUE(left.Message.empty()) << left.Message;
    EXPECT_EQ(ScreenDump(), before);
    EXPECT_EQ(CurrentWindow, database);
}

// ---- backup ------------------------------------------------------------------

TEST_F(BackupTest, BackupCopiesEveryDatabaseFileWithItsTimeAndNothingElse) {
    // Only B is queued, so the run stops at the count, which waits for a key, and the message is
    // still on the screen.
    Keys("B");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("Backup complete: 7 files copied")) << ScreenDump();

    std::map<std::string, std::string> expected = DatabaseFilesOfData();
    expected["99.GX1"] = std::string(102, 'z');
    expected["NOTES.TXT"] = "keep me";
    EXPECT_EQ(Contents(Backup), expected) << "the old copies are replaced, the others kept";
    for (const auto& [name, bytes] : DatabaseFilesOfData())
        EXPECT_EQ(fs::last_write_time(Backup + name), OldTime) << name;
    // The slash at the end of Dir is cut off for the scan. Ten files are expected, so a temporary
    // file left in the data directory would raise the number.
    EXPECT_EQ(Contents(Dir.substr(0, Dir.size() - 1)).size(), DataFiles.size()) << "the data directory as it was";
    EXPECT_EQ(ReadFile("SETUP.GX1"), DataFiles["SETUP.GX1"]);
}

// The meet store is one of the team's files: it goes to the backup and
// comes back with the others.
TEST_F(BackupTest, TheMeetStoreGoesToTheBackupAndComesBack) {
    // This name does not end in .GX1, so DatabaseFilesOfData does not cover it; it raises the
    // count from 7 to 8.
    WriteFile("GRAPPLEX.DB", "the store of today");
    Keys("B");
    ASSERT_FALSE(Run().Halted);
    EXPECT_TRUE(ScreenShows("Backup complete: 8 files copied")) << ScreenDump();
    EXPECT_EQ(ReadFile(Backup + "GRAPPLEX.DB"), "the store of today");

    // The copy is changed after the backup, so this text can reach the data directory only through
    // the restore.
    FillBackup({{"GRAPPLEX.DB", "the store of the backup"}});
    // R picks Restore and Y answers its question; without the Y the run would stop there with
    // nothing copied.
    Keys("RY");
    ASSERT_FALSE(Run().Halted);
    EXPECT_EQ(ReadFile("GRAPPLEX.DB"), "the store of the backup") << ScreenDump();
}

TEST_F(BackupTest, AfterTheCountTheMenuIsBackWithBackupUnderTheBar) {
    Keys("B");
    PressEnter();  // the count's key
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_FALSE(ScreenShows("files copied")) << ScreenDump();
    EXPECT_EQ(ScreenText(24, 6, 18), "BACKUP AND RESTORE");
    EXPECT_EQ(AttrAt(25, 8), MenuBarAttr());
}

struct RefusalCase {
    const char* Directory;  // as the setup file holds it; "@" stands for the data directory's path
    const char* Message;    // "@" as above
};

TEST_F(BackupTest, BothRefuseWhenTheBackupDirectoryCannotBeUsed) {
    // TEMP.PRN exists but is a plain file, and its message shows the name with a slash added.
    // BACKUP/.. is the data directory under another spelling, which a comparison of the texts
    // would miss. 1BACKUP/ gets the message of a directory that is not set, not of one that is
    // missing.
    const RefusalCase cases[] = {
        {"", "No Backup Directory is set - see Configuration, Options"},
        {"1BACKUP/", "No Backup Directory is set - see Configuration, Options"},
        {"MISSING/", "Backup Directory MISSING/ not found"},
        {"TEMP.PRN", "Backup Directory TEMP.PRN/ not found"},
        {"@", "The Backup Directory is the data directory"},
        {"BACKUP/..", "The Backup Directory is the data directory"},
    };
    for (const char* item : {"B", "R"}) {
        for (const RefusalCase& c : cases) {
            // The std::string makes this a comparison of text; two char pointers would be compared
            // by address.
            std::string dir = c.Directory == std::string("@") ? Dir : c.Directory;
            std::string message = c.Message;
            SCOPED_TRACE(std::string(item) + " with \"" + dir + "\"");
            StartHeadless();
            InitWindows();
            SetBackupDirectory(dir);
            // Taken after SetBackupDirectory, which itself rewrites SETUP.GX1. The second map is
            // of BACKUP/ whatever directory the case names.
            std::map<std::string, std::string> data = Contents("."), backup = Contents(Backup);
            Keys(item);
            HaltResult r = Run();
            ASSERT_FALSE(r.Halted);
            EXPECT_TRUE(ScreenShows(message)) << ScreenDump();
            EXPECT_EQ(Contents("."), data);
            EXPECT_EQ(Contents(Backup), backup);
            EXPECT_EQ(fs::current_path().string() + "/", Dir) << "the data directory is still current";
        }
    }
}

// The Backup Directory is another team, open in a program of its own: a
// backup would write over the files that program works on.
TEST_F(BackupTest, BackupRefusesADirectoryThatIsATeamInUse) {
    // The child reports through this pipe whether it got the lock. The read below waits for that
    // byte, so the backup does not start before the lock is held.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t other = fork();
    if (other == 0) {
        char taken = TakeTeamLock("BACKUP", "DAROVOV.EXE").Outcome == TeamLockOutcome::Taken ? 'y' : 'n';
        if (write(ready[1], &taken, 1) != 1) _exit(1);
        // The child holds the lock by staying alive. It does not return into the test framework
        // and runs until the parent kills it.
        for (;;) pause();
    }
    char taken = 'n';
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    close(ready[0]);
    close(ready[1]);
    std::map<std::string, std::string> backup = Contents(Backup);
    Keys("B");
    HaltResult r = Run();
    // Done before the assertions that follow, since a failed ASSERT leaves the test at once and
    // the child would go on running. The waitpid makes sure that it has ended before the second
    // backup is tried.
    kill(other, SIGKILL);
    waitpid(other, nullptr, 0);
    ASSERT_EQ(taken, 'y');
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("The Backup Directory is in use by DAROVOV.EXE (process " + std::to_string(other) + ")"))
        << ScreenDump();
    EXPECT_EQ(Contents(Backup), backup);

    // Once that program has ended, the backup goes ahead.
    StartHeadless();
    InitWindows();
    Keys("B");
    r = Run();
    EXPECT_TRUE(ScreenShows("Backup complete: 7 files copied")) << ScreenDump();
}

TEST_F(BackupTest, TooLittleRoomCopiesNothingAndJustEnoughCopiesAll) {
    // The seven files need 64 + 204 + 306 + 102 + 6435 + 11700 + 1024 = 19835 bytes. The old
    // copies about to be replaced are not deducted, so 19834 bytes free are refused and 19835 are
    // enough.
    uint64_t total = 0;
    for (const auto& [name, bytes] : DatabaseFilesOfData()) total += bytes.size();
    std::map<std::string, std::string> backup = Contents(Backup);
    HeadlessSetDiskFree(static_cast<int64_t>(total) - 1);
    Keys("B");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("Not enough disk space - no files were copied")) << ScreenDump();
    EXPECT_EQ(Contents(Backup), backup);

    StartHeadless();
    InitWindows();
    HeadlessSetDiskFree(static_cast<int64_t>(total));
    Keys("B");
    r = Run();
    EXPECT_TRUE(ScreenShows("Backup complete: 7 files copied")) << ScreenDump();
}

TEST_F(BackupTest, ACopyFailingHalfWayLeavesEveryFileOldOrNew) {
    // 3.XXX cannot be made in the backup directory, so 3.GX1 fails after 1.GX1 and 2.GX1.
    fs::create_directory("BACKUP/3.XXX");
    std::map<std::string, std::string> before = Contents(Backup);
    Keys("B");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("3.GX1 not copied: File access denied")) << ScreenDump();
    std::map<std::string, std::string> after = Contents(Backup);
    EXPECT_EQ(after["1.GX1"], DataFiles["1.GX1"]);
    EXPECT_EQ(after["2.GX1"], DataFiles["2.GX1"]);
    EXPECT_EQ(after["3.GX1"], before["3.GX1"]) << "the old copy, whole";
    // The files are copied in the order of their names and the first failure ends the run, so
    // ID.GX1 and YTD.GX1, which sort after 3.GX1, are not reached.
    EXPECT_EQ(after["ID.GX1"], before["ID.GX1"]);
    EXPECT_EQ(after.count("YTD.GX1"), 0u);
    EXPECT_TRUE(fs::is_directory("BACKUP/3.XXX"));

    StartHeadless();
    InitWindows();
    Keys("B");
    // Enter passes the message about 3.GX1 and brings up the count. The directory is still in the
    // way, so this run too ends after two files.
    PressEnter();
    r = Run();
    EXPECT_TRUE(ScreenShows("Backup stopped: 2 of 7 files copied")) << ScreenDump();
}

// The new tmpfs starts empty and hides the files SetUp put in BACKUP/, so a test that needs an old
// copy there writes it after the mount.
bool MountBackup(const char* options, unsigned long flags) { return MountTmpfs("BACKUP", options, flags); }

TEST_F(BackupTest, AReadOnlyBackupDirectoryIsReportedAndNothingIsLost) {
    Keys("B");
    // The body answers with a number instead of using EXPECT: 1 for a wrong screen, 2 for
    // something in BACKUP/, 3 for a changed data directory. CannotTry becomes a skip, not a
    // failure.
    int code = InChild([this] {
        if (!MountBackup(nullptr, MS_RDONLY)) return CannotTry;
        HaltResult r = Run();
        if (r.Halted || !ScreenShows("1.GX1 not copied: Disk is write-protected")) return 1;
        if (!fs::is_empty("BACKUP")) return 2;
        if (Contents(".") != DataFiles) return 3;
        return 0;
    });
    if (code == CannotTry) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

TEST_F(BackupTest, TheRoomIsThatOfTheBackupDirectorysDisk) {
    Keys("B");
    int code = InChild([&] {
        // 8 KB are less than the 19835 bytes needed, and no free space is pretended here. If the
        // room of the data directory's disk were taken instead, the copying would normally start.
        if (!MountBackup("size=8k", 0)) return CannotTry;
        WriteFile("BACKUP/ID.GX1", "old");
        HaltResult r = Run();
        if (r.Halted || !ScreenShows("Not enough disk space - no files were copied")) return 1;
        if (Contents("BACKUP") != std::map<std::string, std::string>{{"ID.GX1", "old"}}) return 2;
        return 0;
    });
    if (code == CannotTry) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

TEST_F(BackupTest, ADiskFillingUpHalfWayLeavesNoPartFileBehind) {
    Keys("B");
    int code = InChild([this] {
        // Seven pages: 1, 2, 3 and ID.GX1 fit beside the old LIFE.GX1, the
        // new one (three pages) does not.
        if (!MountBackup("size=28k", 0)) return CannotTry;
        // With pages of 4096 bytes the two old files take two pages, the three match files three
        // more, and the new ID.GX1 ends up in place of the old: five in use. LIFE.GX1 has 11700
        // bytes and needs three pages, but two are left.
        WriteFile("BACKUP/ID.GX1", "old");
        WriteFile("BACKUP/LIFE.GX1", "old life");
        HeadlessSetDiskFree(int64_t(1) << 30);  // the disk claims room enough
        HaltResult r = Run();
        if (r.Halted || !ScreenShows("LIFE.GX1 not copied: Disk write error - is the disk full?")) return 1;
        std::map<std::string, std::string> copied;
        for (const char* name : {"1.GX1", "2.GX1", "3.GX1", "ID.GX1"}) copied[name] = DataFiles[name];
        copied["LIFE.GX1"] = "old life";
        // The whole map is compared, so a leftover LIFE.XXX fails here as surely as a lost old
        // copy. SETUP.GX1 and YTD.GX1 sort after LIFE.GX1 and must be absent.
        if (Contents("BACKUP") != copied) return 2;
        return 0;
    });
    if (code == CannotTry) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

// ---- restore -----------------------------------------------------------------

TEST_F(BackupTest, RestoreAsksFirstAndNoOrEscChangesNothing) {
    // BACKUP/ now holds 1, 3, 99 and ID.GX1, the four files of the question; NOTES.TXT is not
    // counted.
    FillBackup({{"1.GX1", "new one"}, {"ID.GX1", std::string(32, 'n')}});
    std::map<std::string, std::string> data = Contents(".");
    Keys("R");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("Restore 4 files from the Backup Directory (Y/N)? ")) << ScreenDump();

    // One answer is a lambda and the other a plain function, so both are wrapped to give the list
    // a single type.
    for (auto answer : {std::function<void()>([] { Keys("N"); }), std::function<void()>(PressEsc)}) {
        StartHeadless();
        InitWindows();
        Keys("R");
        answer();
        r = Run();
        EXPECT_FALSE(ScreenShows("copied")) << ScreenDump();
        EXPECT_EQ(ScreenText(24, 6, 18), "BACKUP AND RESTORE");
        EXPECT_EQ(Contents("."), data);
    }
}

TEST_F(BackupTest, RestoreBringsBackTheBackupsFilesWithTheirTimes) {
    FillBackup({{"1.GX1", "first again"}, {"ID.GX1", std::string(32, 'n')}});
    Keys("RY");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("Restore complete: 4 files copied")) << ScreenDump();

    std::map<std::string, std::string> expected = DataFiles;
    expected["1.GX1"] = "first again";
    expected["ID.GX1"] = std::string(32, 'n');
    expected["3.GX1"] = std::string(102, 'C');
    // The data directory had no 99.GX1: a restore also brings in files that are new to it.
    expected["99.GX1"] = std::string(102, 'z');
    EXPECT_EQ(Contents("."), expected) << "files only the data directory has are kept";
    // Only these two were given OlderTime by FillBackup; 3.GX1 and 99.GX1 carry the time at which
    // SetUp wrote them.
    for (const char* name : {"1.GX1", "ID.GX1"}) EXPECT_EQ(fs::last_write_time(name), OlderTime) << name;
    EXPECT_EQ(fs::last_write_time("2.GX1"), OldTime);
    EXPECT_EQ(Contents(Backup).size(), 5u) << "the backup as it was";
}

// Links and FIFOs of a database file's name are never copied, either way:
// each is named and left where it is, and the rest is copied. A link planted
// as a temporary name of the backup directory is not written through.
TEST_F(BackupTest, BackupAndRestoreCopyPlainFilesOnlyAndSayWhatTheyLeft) {
    const std::string outside = Dir + "OUTSIDE";
    WriteFile(outside, "not the team's");
    // Without 99.GX1 the count of 7 at the end stands for just the files the backup put here.
    fs::remove("BACKUP/99.GX1");
    fs::create_symlink(outside, "BACKUP/5.GX1");
    ASSERT_EQ(mkfifo("BACKUP/6.GX1", 0644), 0);
    // ID.XXX is the name under which the new ID.GX1 is first written. If the copy followed this
    // link, OUTSIDE would be overwritten, which the check of its text would show.
    fs::create_symlink(outside, "BACKUP/ID.XXX");
    fs::create_symlink(outside, "7.GX1");

    Keys("B");
    HaltResult r = Run();
    EXPECT_TRUE(ScreenShows("7.GX1 is not a plain file: it is not copied")) << ScreenDump();
    StartHeadless();
    InitWindows();
    UseSetup();
    // The space passes the notice about 7.GX1, after which the copying goes on.
    Keys("B ");
    r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("Backup complete: 7 files copied")) << ScreenDump();
    EXPECT_EQ(ReadFile(outside), "not the team's");
    EXPECT_EQ(ReadFile(Backup + "ID.GX1"), DataFiles["ID.GX1"]);
    EXPECT_TRUE(fs::is_symlink(Backup + "5.GX1"));

    StartHeadless();
    InitWindows();
    UseSetup();
    fs::remove("7.GX1");
    WriteFile(Backup + "3.GX1", "three again");
    // The two spaces pass the notices about 5.GX1, a link, and 6.GX1, a FIFO; only then does the
    // question come that Y answers.
    Keys("R  Y");
    r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("Restore complete: 7 files copied")) << ScreenDump();
    EXPECT_FALSE(fs::exists("5.GX1")) << "the link's target was not copied in";
    EXPECT_FALSE(fs::exists("6.GX1"));
    EXPECT_EQ(ReadFile("3.GX1"), "three again");
    EXPECT_EQ(ReadFile(outside), "not the team's");
}

TEST_F(BackupTest, RestoreWithAnEmptyBackupSaysSoAndAsksNothing) {
    fs::remove_all("BACKUP");
    // The directory has to exist, or the answer would be that it is not found.
    fs::create_directory("BACKUP");
    WriteFile("BACKUP/NOTES.TXT", "not a database file");
    Keys("R");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("No database files in the Backup Directory")) << ScreenDump();
    EXPECT_FALSE(ScreenShows("(Y/N)"));
}

TEST_F(BackupTest, RestoreWithTooLittleRoomCopiesNothing) {
    FillBackup({{"1.GX1", std::string(5000, 'q')}});
    std::map<std::string, std::string> data = Contents(".");
    // The four files need 5000 + 32 + 102 + 102 = 5236 bytes, so there is room for the largest
    // alone but not for the set.
    HeadlessSetDiskFree(5000);
    Keys("RY");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_TRUE(ScreenShows("Not enough disk space - no files were copied")) << ScreenDump();
    EXPECT_EQ(Contents("."), data);
}

TEST_F(BackupTest, TheTablesInMemoryAreLetGoAfterARestore) {
    FillBackup({{"1.GX1", "x"}});
    // Both tables are put in memory before the restore replaces the files they belong to. If they
    // stayed, a later save could write old data over the restored files.
    AllocateMatchTable();
    LoadRoster();
    ASSERT_NE(Roster, nullptr);
    Keys("RY");
    HaltResult r = Run();
    ASSERT_FALSE(r.Halted);
    EXPECT_EQ(MatchTable, nullptr);
    EXPECT_EQ(Roster, nullptr);
}

// ---- a restored setup file in the running program ------------------------

struct SetupCase {
    // Options and Palette go into the setup block. Mono is only what the test expects and must
    // agree with the OptionMonochrome bit in Options.
    uint8_t Options, Palette;
    bool Mono;
};

// The program's files besides the database: INITIAL's printer file.
class RestoredSetupTest : public BackupTest, public ::testing::WithParamInterface<SetupCase> {
    void SetUp() override {
        BackupTest::SetUp();
        // The prompt is off just while the files are written and on again when the test starts.
        // The base SetUp has to run first, as it makes the temporary directory they go to.
        IoPromptEnabled = false;
        WriteInitialFiles();
        IoPromptEnabled = true;
    }
};

// DAROVOV from the banner to a restore of the backup's setup file and its
// count, then the keys after.
HaltResult RestoreInTheProgram(const std::function<void()>& after) {
    UseModuleOperations(GrapplexModuleOperations());
    // In order: the space passes the banner, Enter opens the Database menu, B picks Backup and
    // Restore, R Restore, Y answers the question and the last space passes the count.
    Keys(" ");
    PressEnter();
    Keys("BRY ");
    after();
    SetupLoaded = false;
    // An array and not a literal, because argv holds pointers to char that is not const.
    char name[] = "DAROVOV.EXE";
    char* argv[] = {name, nullptr};
    HaltResult r = RunUntilHalt([&] { RunDarovov(1, argv); });
    UseModuleOperations(nullptr);
    return r;
}

TEST_P(RestoredSetupTest, IsInForceAndTheMenusAreDrawnAgainInItsColours) {
    const SetupCase& c = GetParam();
    // Season 19 differs from the 24 of the data directory's own setup file, so the season checks
    // below show which of the two is in force.
    FillBackup({{"SETUP.GX1", SetupBytes(19, c.Options, c.Palette, "BACKUP/")}});
    HaltResult r = RestoreInTheProgram([] {});
    ASSERT_FALSE(r.Halted) << r.Message;

    // Palette numbers start at 1, so palette 4 is ColourPalettes[3]. In monochrome MonoPalette is
    // used, while PaletteNumber still keeps the number from the file.
    const uint8_t* palette = c.Mono ? MonoPalette : ColourPalettes[c.Palette - 1];
    EXPECT_EQ(std::vector<uint8_t>(Palette, Palette + PaletteSize), std::vector<uint8_t>(palette, palette + PaletteSize));
    EXPECT_EQ(PaletteNumber, c.Palette);
    EXPECT_EQ(ActiveSeason, 19);
    EXPECT_EQ(CurrentSeason, 19);
    EXPECT_EQ(ColourMode, !c.Mono);
    EXPECT_EQ(MessageAttr, c.Mono ? 0x70 : 0x4F);
    EXPECT_EQ(BeepEnabled, (c.Options & OptionBeep) != 0);

    // This menu on top again, with Restore under its bar; the title line and
    // the desktop in the new colours.
    EXPECT_EQ(ScreenText(24, 6, 18), "BACKUP AND RESTORE") << ScreenDump();
    EXPECT_EQ(AttrAt(24, 6), palette[MenuAttrIx]);
    EXPECT_EQ(AttrAt(26, 9), palette[MenuBarAttrIx]);
    EXPECT_EQ(AttrAt(26, 8), palette[MenuAttrIx]);
    EXPECT_EQ(AttrAt(60, 1), palette[DesktopAttrIx]);
    EXPECT_EQ(AttrAt(60, 20), palette[DesktopAttrIx]);
    // Three windows are open: the main menu, the Database menu and this one. After the Esc of the
    // second run two are left.
    EXPECT_EQ(CurrentWindow, 3);

    // Under it, the main menu and the Database menu in the new colours, each
    // with its bar where it was.
    StartHeadless();
    r = RestoreInTheProgram(PressEsc);
    ASSERT_FALSE(r.Halted) << r.Message;
    EXPECT_EQ(CurrentWindow, 2);
    EXPECT_EQ(ScreenText(15, 5, 8), "DATABASE") << ScreenDump();
    EXPECT_EQ(AttrAt(15, 5), palette[MenuAttrIx]);
    EXPECT_EQ(AttrAt(16, 12), palette[MenuBarAttrIx]) << "Backup and Restore";
    EXPECT_EQ(AttrAt(16, 11), palette[MenuAttrIx]);
    EXPECT_EQ(AttrAt(4, 6), palette[MenuBarAttrIx]) << "Database on the main menu";
    EXPECT_EQ(AttrAt(4, 7), palette[MenuAttrIx]);
    EXPECT_EQ(AttrAt(3, 13), palette[MenuAttrIx]) << "the main menu's frame";
}

// The restored palettes all differ from palette 1 of the data directory. The second case has the
// beep off, against the BeepEnabled that SetUp turns on, and the third shows that the monochrome
// option outweighs the palette number.
INSTANTIATE_TEST_SUITE_P(Setups, RestoredSetupTest,
                         ::testing::Values(SetupCase{OptionBeep, 4, false}, SetupCase{0, 11, false},
                                           SetupCase{OptionMonochrome, 4, true}));

}  // namespace
