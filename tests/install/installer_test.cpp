// INSTALL: the usage text, the size test, the destination check, a fresh
// installation, an upgrade that converts old data files and keeps the
// user's, the documentation question, Esc between files, and the failures:
// a missing source file, a full disk, a disk filling up in the middle of a
// file, a read-only destination, a file that cannot be replaced.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "errors/io_errors.h"
#include "install/file_copy.h"
#include "install/install_tables.h"
#include "install/installer.h"
#include "teamfiles/team_batch.h"
#include "platform/dos_files.h"
#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "platform/team_lock.h"
#include "screen/keyboard.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The regular files of a directory with their bytes, less the team's lock
// file that INSTALL holds while it works there.
Files Contents(const std::string& dir) {
    // Directories and FIFOs are left out, so a test that puts a directory in a file's place has to
    // check for it separately. A link to a plain file counts with the bytes of its target, since
    // is_regular_file follows links.
    Files files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename() != TeamLockName)
            files[entry.path().filename().string()] = ReadFile(entry.path().string());
    return files;
}

// dir is put straight before the name, so it must end in a slash, or be empty for the current
// directory.
void Fill(const std::string& dir, const Files& files) {
    for (const auto& [name, bytes] : files) WriteFile(dir + name, bytes);
}

// What INSTALL wrote: the screen's rows (50 of them, so that nothing has
// scrolled away), trailing blanks cut, the empty rows at the end left out.
std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (int y = 1; y <= DisplayRows(); ++y) {
        std::string row = ScreenRow(y);
        // In a row of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
        // whole row is erased.
        row.erase(row.find_last_not_of(' ') + 1);
        lines.push_back(row);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// One string with a line break after every line lets gtest show a difference line by line.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The lines from the first one that begins with start.
std::vector<std::string> LinesFrom(const std::string& start) {
    // The result runs to the last line on the screen, so comparing it also proves that nothing
    // more was written. It is empty if no line begins with start.
    std::vector<std::string> all = Lines();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].rfind(start, 0) == 0) return {all.begin() + static_cast<long>(i), all.end()};
    return {};
}

const std::vector<std::string> TitleLines = {" GRAPPLEX v4.0 Installation", MakerNotice, ""};

const std::vector<std::string> UsageLines = {
    "",
    "",
    "TO INSTALL:",
    "",
    "1. Insert distribution diskette in drive A: (or any other diskette drive)",
    "",
    "2. Go to the diskette drive by typing \"A:\" and pressing Enter",
    "",
    "3. Type \"INSTALL\" followed by the drive and directory to which you wish to",
    "   install the package (ex: \"INSTALL C:\\DAROVOV\")",
    "",
    "",
    "NOTE: If you are installing from drive B:, or any drive other than A:,",
    "      substitute the drive letter of the drive you are using for A: above.",
};

// The first list is taken by value, so the constants above can be passed and stay unchanged.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A time that cannot be read fails the test here and gives 0, so two unreadable files do not pass
// as equal.
uint32_t PackedTime(const std::string& name) {
    uint32_t when = 0;
    EXPECT_EQ(DosGetFileTime(name, when), 0) << name;
    return when;
}

bool Executable(const std::string& name) {
    return (fs::status(name).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// Remounting needs the rights of a mount namespace, so this is called only inside InChild. False
// makes the test skip itself.
bool MakeReadOnly(const std::string& dir) {
    return mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// The distribution directory is a short directory of its own under /tmp (so
// that every " Copying" line fits on one row) and the current directory; it
// holds the sixteen files, each with bytes of its own and a date of last
// year. The destination, TEAM/, is made by the tests that need it.
struct InstallTest : HeadlessTest {
    // Source and Team are full names ending in a slash, so a file's name can be appended directly.
    // Home is the directory to go back to.
    std::string Home, Source, Team;
    Files Dist;
    // Taken when the fixture is built, before a test can change HeapBudget, and put back by
    // TearDown.
    uint32_t SavedHeapBudget = HeapBudget;

    void SetUp() override {
        HeadlessTest::SetUp();
        SetDisplayRows(50);
        // Read after the base class has set up, so TearDown can return there before the base class
        // cleans up in its turn.
        Home = fs::current_path().string();
        // mkdtemp writes the chosen letters over the Xs, so the name has to be a writable array.
        char name[] = "/tmp/gxi-XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        Source = std::string(name) + "/";
        Team = Source + "TEAM/";
        fs::current_path(Source);
        // Each file holds its own name, so a file copied under a wrong name shows up when the
        // bytes are compared.
        for (const DistributionEntry& file : DistributionFile)
            Dist[file.DistName] = "new " + std::string(file.DistName) + "\r\n";
        Fill("", Dist);
        // 300 days back, so that a copy which merely got the time of its writing differs from its
        // source.
        for (const auto& [file, bytes] : Dist)
            fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 300));
        // Only the program gets the execute bit. The tests can then see that the bit goes along
        // with the copy and is not given to every file.
        fs::permissions("DAROVOV.EXE", fs::perms::owner_exec | fs::perms::group_exec, fs::perm_options::add);
        TypeAhead.clear();
        HeadlessSetDiskFree(-1);
    }
    void TearDown() override {
        TypeAhead.clear();
        // These are globals that outlive the test; whatever a run or a test left in them would
        // carry over into the next one.
        HeapBudget = SavedHeapBudget;
        IoPromptEnabled = true;
        FileSizeReportsError = false;
        HeadlessSetDiskFree(-1);
        std::error_code ignored;
        // The current directory is left before it is deleted. Errors are ignored so that cleaning
        // up cannot throw and the base class still gets its turn.
        fs::current_path(Home, ignored);
        fs::remove_all(Source, ignored);
        HeadlessTest::TearDown();
    }

    // INSTALL with these parameters, until it ends.
    static HaltResult Install(std::vector<std::string> parameters) {
        // The program's name goes in front, as argv[0], before any pointer is taken, since the
        // insertion moves the strings. parameters is a copy that lives until the run ends, which
        // keeps the pointers in argv valid.
        parameters.insert(parameters.begin(), "INSTALL");
        std::vector<char*> argv;
        for (std::string& word : parameters) argv.push_back(word.data());
        argv.push_back(nullptr);
        // The count leaves out the closing null pointer: Install({"TEAM"}) passes 2.
        return RunUntilHalt([&] { RunInstall(static_cast<int>(parameters.size()), argv.data()); });
    }

    std::string CopyLine(const std::string& name, const std::string& dest) const {
        return " Copying " + Source + name + " to " + dest + name;
    }
    // An older installation in TEAM/: every distribution file in an old
    // version (the data files as the team left them), two match files of the
    // older version, two obsolete files and a wrestler's file.
    Files OldInstallation() const {
        fs::create_directory(Team);
        Files old;
        // Data files and the others get different words, so the bytes tell afterwards which file
        // was kept and which was replaced. The returned map is the state before the run.
        for (const DistributionEntry& file : DistributionFile)
            old[file.DistName] = (file.InstallCategory == DataFile ? "the team's " : "old ") + std::string(file.DistName);
        old["12.V01"] = std::string(204, '\x0C');
        old["7.V01"] = std::string(102, '\x07');
        old["SK1.DAT"] = "obsolete";
        old["SK1"] = "obsolete too";
        old["3.GX1"] = std::string(306, '\x03');
        Fill(Team, old);
        return old;
    }
};

// ---- the command line --------------------------------------------------------

TEST_F(InstallTest, NoParameterOrAnEmptyOneShowsTheUsageText) {
    for (const std::vector<std::string>& parameters : {std::vector<std::string>{}, std::vector<std::string>{""}}) {
        // A new screen for every turn, again with 50 rows; Lines reads the whole screen, and the
        // text of the turn before must not be on it.
        StartHeadless();
        SetDisplayRows(50);
        HaltResult r = Install(parameters);
        EXPECT_TRUE(r.Halted) << r.Message;
        EXPECT_EQ(r.Code, 0);
        EXPECT_EQ(Lines(), Concat(TitleLines, UsageLines)) << ScreenDump();
        EXPECT_TRUE(HeadlessTones().empty());
    }
    EXPECT_EQ(Contents(Source), Dist);
}

TEST_F(InstallTest, TwoParametersRingTheBellBeforeTheUsageText) {
    HaltResult r = Install({"TEAM", "EXTRA"});
    // A wrong number of parameters still ends with code 0, like the plain usage text, and creates
    // no directory.
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(Lines(), Concat(Concat(TitleLines, {"Invalid number of parameters"}), UsageLines)) << ScreenDump();
    ASSERT_EQ(HeadlessTones().size(), 1u);
    EXPECT_EQ(HeadlessTones()[0].Hz, 0) << "the bell character";
    EXPECT_FALSE(fs::exists(Team));
}

TEST_F(InstallTest, SizeTestAddsTheSizesOfTheSixteenFiles) {
    // With 70000 bytes in one file the total goes past 65535, so a sum kept in 16 bits would come
    // out wrong.
    WriteFile("DAROVOV.EXE", std::string(70000, 'x'));
    uint32_t total = 0;
    for (const auto& [name, bytes] : Contents(Source)) total += static_cast<uint32_t>(bytes.size());
    // Written after the total was added up: the size test has to go by the list of files and not
    // by what lies in the directory.
    WriteFile("NOTES.TXT", "not in the list");
    HaltResult r = Install({"/T"});
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(Lines(), Concat(TitleLines, {"Disk 1: " + std::to_string(total)})) << ScreenDump();
}

TEST_F(InstallTest, SizeTestStopsAtAMissingFile) {
    fs::remove("PRT.MDF");
    HaltResult r = Install({"/T"});
    // Error 18 is the DOS code for "no more files", the answer to a search that finds nothing. No
    // total is shown for the files before it.
    EXPECT_EQ(r.Code, InstallFailedCode);
    EXPECT_EQ(Lines(), Concat(TitleLines, {"Error 18 on PRT.MDF, aborting test..."})) << ScreenDump();
}

// ---- the destination ---------------------------------------------------------

TEST_F(InstallTest, InstallingIntoTheCurrentDirectoryShowsTheUsageText) {
    std::string sourceInCapitals = Source;
    for (char& c : sourceInCapitals) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Source ends in a slash, so parent_path only drops that slash and filename gives the
    // directory's own name. "../" plus that name leads back to where the test already is.
    std::string parent = fs::path(Source).parent_path().filename().string();
    for (const std::string& dest : {std::string("."), std::string("./"), Source, sourceInCapitals, "../" + parent}) {
        StartHeadless();
        SetDisplayRows(50);
        HaltResult r = Install({dest});
        EXPECT_EQ(r.Code, 0) << dest;
        EXPECT_EQ(Lines(), Concat(TitleLines, UsageLines)) << dest << "\n" << ScreenDump();
        EXPECT_EQ(Contents(Source), Dist) << dest;
    }
}

TEST_F(InstallTest, ABadDestinationIsRefusedAndNothingIsMade) {
    fs::create_directory("HOLDER");
    // One character over the longest name taken, which is 45. "HOLDER/" with 39 letters is 7 + 39
    // = 46 as well, so the limit holds for the whole path and not just for its last part.
    const std::string tooLong(46, 'L');
    // In turn: a plain file of that name, a parent that does not exist, two paths that are too
    // long, and two names with control characters. HOLDER does exist, so its two cases can fail
    // only because of what follows the slash.
    for (const std::string& dest : {std::string("README.BAT"), std::string("NO/SUCH/DIR"), tooLong,
                                    std::string("HOLDER/") + std::string(39, 'M'), std::string("\x1b[2J"),
                                    std::string("HOLDER/A\nB")}) {
        StartHeadless();
        SetDisplayRows(50);
        HaltResult r = Install({dest});
        EXPECT_EQ(r.Code, InstallFailedCode) << dest;
        EXPECT_EQ(Lines(), Concat(TitleLines, {"Invalid Destination Path"})) << dest << "\n" << ScreenDump();
    }
    EXPECT_EQ(Contents(Source), Dist);
    EXPECT_TRUE(fs::is_empty("HOLDER"));
    EXPECT_FALSE(fs::exists("NO"));
    EXPECT_FALSE(fs::exists(tooLong));
    EXPECT_FALSE(fs::exists("\x1b[2J"));
}

TEST_F(InstallTest, AnExistingEmptyDirectoryAndANameOfFortyFiveCharactersAreTaken) {
    // Made as "Empty" but asked for as "empty": the directory must be found whatever the case of
    // its letters, and no second one made beside it.
    fs::create_directory("Empty");
    const std::string longest(45, 'D');
    for (const std::string& dest : {std::string("empty"), longest}) {
        StartHeadless();
        SetDisplayRows(50);
        TypeAhead = "y";
        HaltResult r = Install({dest});
        EXPECT_EQ(r.Code, 0) << dest << "\n" << ScreenDump();
        const std::string dir = Source + (dest == longest ? longest : "Empty") + "/";
        if (dest != longest) {
            // at() throws if there is no such line, so a run that copied nothing fails cleanly.
            EXPECT_EQ(LinesFrom(" Copying").at(0), CopyLine("README.BAT", dir)) << "spelt as on the disk";
        }
        EXPECT_EQ(Lines().back(), " Installation Complete") << dest;
        // The answer y brings the manuals too, so the directory holds all sixteen files.
        EXPECT_EQ(Contents(dir), Dist) << dest;
    }
}

TEST_F(InstallTest, FullDirectoryNames) {
    const std::string home = DosExpandPath("~");
    struct Case {
        std::string Dir, Cwd, Full;
    };
    // Both arguments end in a slash unless empty. Going up stops at the root: from /a/, three
    // steps up still give /TEAM/. In the fourth line "//" and "/./" fall away and "Z/../" cancels
    // itself, which leaves /X/Y/.
    const Case cases[] = {
        {"TEAM/", "/a/b/", "/a/b/TEAM/"},     {"./TEAM/", "/a/b/", "/a/b/TEAM/"},
        {"../TEAM/", "/a/b/", "/a/TEAM/"},    {"../../../TEAM/", "/a/", "/TEAM/"},
        {"/X//Y/./Z/../", "/a/", "/X/Y/"},   {"/", "/a/", "/"},
        {"~/TEAM/", "/a/", home + "/TEAM/"}, {"", "/a/b/", "/a/b/"},
    };
    for (const Case& c : cases) EXPECT_EQ(FullDirectoryName(c.Dir, c.Cwd), c.Full) << c.Dir << " in " << c.Cwd;
}

// ---- a fresh installation ----------------------------------------------------

TEST_F(InstallTest, AFreshInstallationCreatesTheDirectoryAndAsksBeforeTheManual) {
    TypeAhead = "y";
    // The name is typed in small letters; a directory that INSTALL creates gets it in capitals, as
    // the expected NEWDIR shows.
    HaltResult r = Install({"newdir"});
    ASSERT_TRUE(r.Halted) << r.Message;
    EXPECT_EQ(r.Code, 0);

    const std::string dest = Source + "NEWDIR/";
    std::vector<std::string> expected = Concat(TitleLines, {" Searching for older software version...", ""});
    // The first 14 entries of the list are copied without a question; the last two are the manuals
    // and come only after the answer.
    for (int i = 0; i < 14; ++i) expected.push_back(CopyLine(DistributionFile[i].DistName, dest));
    expected = Concat(expected, {"", " Install Documentation Files?  (y/n)", "", CopyLine("DAROVOV.DOC", dest),
                                 CopyLine("CATALOG.DOC", dest), "", " Installation Complete"});
    EXPECT_EQ(Joined(Lines()), Joined(expected));

    EXPECT_EQ(Contents(dest), Dist);
    // The copies keep the date of 300 days ago that SetUp gave the sources.
    for (const auto& [name, bytes] : Dist) EXPECT_EQ(PackedTime(dest + name), PackedTime(name)) << name;
    EXPECT_TRUE(Executable(dest + "DAROVOV.EXE"));
    EXPECT_FALSE(Executable(dest + "SETUP.GX1"));
    EXPECT_TRUE(HeadlessTones().empty()) << "no upgrade, no bell";
    EXPECT_TRUE(BreakEnabled()) << "Ctrl-C ends INSTALL at once";
}

TEST_F(InstallTest, TheAnswerNCopiesNoManual) {
    // F1 arrives as a zero byte followed by 3B. The length 2 is needed because the literal would
    // otherwise end at that zero.
    TypeAhead = "x\x1b" + std::string("\0\x3b", 2) + "n";  // x, Esc and F1 are passed over
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, 0) << r.Message;
    Files expected = Dist;
    expected.erase("DAROVOV.DOC");
    expected.erase("CATALOG.DOC");
    EXPECT_EQ(Contents(Team), expected);
    // The two empty lines are the one after the question and the one before the closing line, with
    // no copy line between them.
    EXPECT_EQ(Joined(LinesFrom(" Install")), Joined({" Install Documentation Files?  (y/n)", "", "",
                                                     " Installation Complete"}));
    EXPECT_TRUE(TypeAhead.empty());
}

TEST_F(InstallTest, EscBetweenTwoFilesStopsAndKeepsWhatWasCopied) {
    Keys("ab");  // read and passed over before the first two files
    PressEsc();
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, InstallFailedCode);
    // Both files are there whole. Esc is seen only before a file is begun, so the third was not
    // started.
    EXPECT_EQ(Contents(Team), (Files{{"README.BAT", Dist["README.BAT"]}, {"DAROVOV.EXE", Dist["DAROVOV.EXE"]}}));
    EXPECT_EQ(Joined(LinesFrom(" Copying")),
              Joined({CopyLine("README.BAT", Team), CopyLine("DAROVOV.EXE", Team), "Aborted..."}));
}

// ---- an upgrade --------------------------------------------------------------

TEST_F(InstallTest, AnUpgradeConvertsOldFilesReplacesProgramsAndKeepsTheData) {
    Files old = OldInstallation();
    // The meet store is no distribution file and no old match file, so the upgrade has no business
    // with it. Its bytes are read before the run for the comparison below.
    TeamBatch meets;
    meets.Store.PutMeets.push_back(StoredMeet{});
    ASSERT_TRUE(RunTeamBatch(Team, meets).Ok());
    const std::string store = ReadFile(Team + MeetStoreName);
    TypeAhead = "Y";
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, 0) << r.Message;

    Files expected;
    // The data files stay as the team left them; all others are the new ones, the manuals included
    // because the answer was Y.
    for (const DistributionEntry& file : DistributionFile)
        expected[file.DistName] = file.InstallCategory == DataFile ? old[file.DistName] : Dist[file.DistName];
    // Conversion gives the file its new name and leaves the bytes as they are.
    expected["12.GX1"] = old["12.V01"];
    expected["7.GX1"] = old["7.V01"];
    expected["3.GX1"] = old["3.GX1"];
    expected[MeetStoreName] = store;
    EXPECT_EQ(Contents(Team), expected) << "no .V01, SK1.* or .XXX file is left; the meet store is kept";

    std::vector<std::string> copies;
    for (const std::string& line : Lines())
        if (line.rfind(" Copying", 0) == 0) copies.push_back(line);
    std::vector<std::string> replaced;
    for (const DistributionEntry& file : DistributionFile)
        if (file.InstallCategory != DataFile) replaced.push_back(CopyLine(file.DistName, Team));
    // The lists are compared in order, so this also fixes the sequence of the copies as that of
    // DistributionFile.
    EXPECT_EQ(copies, replaced) << "the data files are not copied";
    EXPECT_EQ(Joined(LinesFrom(" Installation")),
              Joined({" Installation Complete", "", " NOTE: You have been upgraded with a new program!!",
                      "       To run, you now must type: DAROVOV"}));
    // One bell, which a fresh installation does not ring.
    ASSERT_EQ(HeadlessTones().size(), 1u);
    EXPECT_EQ(HeadlessTones()[0].Hz, 0);
}

// An older file whose current file is there already holds the older data:
// it is left in place, said so, and the current file is kept.
TEST_F(InstallTest, AnOlderFileNeverReplacesACurrentOne) {
    Files old = OldInstallation();
    // Two older files now have a current one beside them, ID and 3, while 12.V01 has none. Only
    // the last may be converted.
    WriteFile(Team + "ID.GX1", "the current roster");
    WriteFile(Team + "ID.V01", "an old roster");
    WriteFile(Team + "3.V01", "old matches of wrestler 3");
    TypeAhead = "Y";
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, 0) << r.Message;
    Files now = Contents(Team);
    EXPECT_EQ(now["ID.GX1"], "the current roster");
    EXPECT_EQ(now["3.GX1"], old["3.GX1"]);
    EXPECT_EQ(now["ID.V01"], "an old roster");
    EXPECT_EQ(now["3.V01"], "old matches of wrestler 3");
    EXPECT_EQ(now["12.GX1"], old["12.V01"]) << "a file without a current one is converted";
    std::vector<std::string> lines = Lines();
    for (const char* said : {"  3.V01 left as it was: 3.GX1 is already there",
                             "  ID.V01 left as it was: ID.GX1 is already there"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said << "\n" << ScreenDump();
}

// The upgrade reads only plain files: a link under an older file's name
// (to a file outside the team, or to nothing) and a FIFO are left as they
// are and said so; what a link names is neither read nor erased.
TEST_F(InstallTest, AnOlderNameThatIsALinkOrAFifoIsLeftAlone) {
    Files old = OldInstallation();
    WriteFile(Source + "OUTSIDE", "not the team's");
    fs::create_symlink(fs::absolute(Source + "OUTSIDE"), Team + "60.V01");
    fs::create_symlink(fs::absolute(Team + "nowhere"), Team + "61.V01");
    // Opening a FIFO for reading waits for a writer, so the upgrade has to check the kind of file
    // before it reads, or the test would hang.
    ASSERT_EQ(mkfifo((Team + "62.V01").c_str(), 0644), 0);
    TypeAhead = "Y";
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, 0) << r.Message;
    // symlink_status looks at the link itself; status would follow it and say nothing about
    // whether the link is still there.
    for (const char* name : {"60.V01", "61.V01"}) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(Team + name))) << name;
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(Team + "62.V01")));
    for (const char* name : {"60.GX1", "61.GX1", "62.GX1"}) EXPECT_FALSE(fs::exists(fs::symlink_status(Team + name))) << name;
    EXPECT_EQ(ReadFile(Source + "OUTSIDE"), "not the team's");
    EXPECT_EQ(Contents(Team)["12.GX1"], old["12.V01"]) << "the plain older files are converted";
    std::vector<std::string> lines = Lines();
    for (const char* said : {"  60.V01 left as it was: it is not a plain file",
                             "  62.V01 left as it was: it is not a plain file"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), said), lines.end()) << said << "\n" << ScreenDump();
}

TEST_F(InstallTest, TheAnswerNLeavesTheManualsAsTheyAre) {
    for (bool present : {true, false}) {
        StartHeadless();
        SetDisplayRows(50);
        // The run before has already converted the directory, so each turn builds the old
        // installation anew.
        fs::remove_all(Team);
        Files old = OldInstallation();
        if (!present) {
            fs::remove(Team + "DAROVOV.DOC");
            fs::remove(Team + "CATALOG.DOC");
        }
        TypeAhead = "N";
        HaltResult r = Install({"TEAM"});
        EXPECT_EQ(r.Code, 0) << r.Message;
        Files now = Contents(Team);
        // count comes first because now[...] would add a missing name as an empty file.
        EXPECT_EQ(now.count("DAROVOV.DOC"), present ? 1u : 0u);
        EXPECT_EQ(now.count("CATALOG.DOC"), present ? 1u : 0u);
        if (present) {
            EXPECT_EQ(now["DAROVOV.DOC"], old["DAROVOV.DOC"]);
            EXPECT_EQ(now["CATALOG.DOC"], old["CATALOG.DOC"]);
        }
        EXPECT_EQ(now["DAROVOV.EXE"], Dist["DAROVOV.EXE"]);
    }
}

TEST_F(InstallTest, AFileThatCannotBeConvertedStopsBeforeAnyCopy) {
    // 12.XXX is the temporary name for 12.GX1 (see CopyTempName). With a directory of that name in
    // the way the copy cannot be created, which gives error 5.
    fs::create_directories(Team + "12.XXX");  // a directory in the way of the copy
    WriteFile(Team + "12.V01", "twelve");
    TypeAhead = "AA";
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, InstallFailedCode);
    EXPECT_EQ(Joined(LinesFrom(" Searching")),
              Joined({" Searching for older software version...", "",
                      "Error 5, File access denied:  (A)bort, (R)etry? A",
                      "Error 5, File access denied:  (A)bort, (R)etry? A", "Error copying *.V01"}));
    // The old file is still there and not one distribution file was copied: conversion comes
    // first, and its failure ends the run.
    EXPECT_EQ(Contents(Team), (Files{{"12.V01", "twelve"}}));
}

TEST_F(InstallTest, AProgramFileThatCannotBeReplacedStaysAndTheRestGoesOn) {
    fs::create_directories(Team + "README.BAT");  // a directory of that name
    // A answers the error once and y the question about the manuals. Unlike a missing source file,
    // a target that cannot be replaced is asked about once and does not end the run.
    TypeAhead = "Ay";
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, 0) << r.Message;
    std::vector<std::string> from = LinesFrom(" Copying");
    // ASSERT, because the three elements are read right after it.
    ASSERT_GE(from.size(), 3u) << ScreenDump();
    EXPECT_EQ(Joined({from[0], from[1], from[2]}),
              Joined({CopyLine("README.BAT", Team), "Error 5, File access denied:  (A)bort, (R)etry? A",
                      CopyLine("DAROVOV.EXE", Team)}));
    Files expected = Dist;
    expected.erase("README.BAT");
    EXPECT_EQ(Contents(Team), expected);
    EXPECT_TRUE(fs::is_directory(Team + "README.BAT"));
    EXPECT_EQ(Lines().back(), " Installation Complete");
}

// ---- failures while copying --------------------------------------------------

TEST_F(InstallTest, AMissingSourceFileIsAskedAboutTwiceThenReported) {
    fs::remove("PRT.MDF");
    // R asks for the same file again, the first A gives up at one prompt and the second A at the
    // next; three keys, so three prompts are expected on the screen.
    TypeAhead = "RAA";  // Retry once, then give up at both prompts
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, InstallFailedCode);
    const std::string prompt = "Error 2, File not found:  (A)bort, (R)etry? ";
    EXPECT_EQ(Joined(LinesFrom(" Copying " + Source + "PRT.MDF")),
              Joined({CopyLine("PRT.MDF", Team), prompt + "R", prompt + "A", prompt + "A",
                      " Error 2 copying " + Source + "PRT.MDF"}));
    Files copied;
    // PRT.MDF is entry 9 of the list, so entries 0 to 8 were copied before it.
    for (int i = 0; i < 9; ++i) copied[DistributionFile[i].DistName] = Dist[DistributionFile[i].DistName];
    EXPECT_EQ(Contents(Team), copied) << "the files before it, nothing after it";
}

TEST_F(InstallTest, AFullDiskStopsTheCopyAndTheOldFileStays) {
    fs::create_directory(Team);
    const Files old = {{"README.BAT", "old readme"}, {"SETUP.GX1", "the team's setup"}};
    Fill(Team, old);
    // README.BAT is 16 bytes here, "new ", its name and the line end. Of 8200 free bytes that
    // leaves 8184, which is not more than 8192, so the write is refused before the disk is really
    // full.
    HeadlessSetDiskFree(8200);  // not more than 8192 bytes beyond the block
    TypeAhead = "A";
    HaltResult r = Install({"TEAM"});
    EXPECT_EQ(r.Code, 101) << "the exit code is the error's";
    EXPECT_EQ(Joined(LinesFrom(" Copying")),
              Joined({CopyLine("README.BAT", Team), "Error 101, Disk write error:  (A)bort, (R)etry? AError 101"}));
    EXPECT_EQ(Contents(Team), old) << "README.BAT is the old one, no README.XXX is left";
}

TEST_F(InstallTest, ADiskFillingUpInTheMiddleOfAFileLeavesTheOldProgram) {
    // Far more than the 64k of the file system mounted below, so the real write must fail even
    // though the reported free space is enough.
    WriteFile("DAROVOV.EXE", std::string(200000, 'P'));
    fs::create_directory(Team);
    // The mount is made inside InChild, and the result comes back as a number: 0 for success, 1 to
    // 4 for the check that failed, CannotTry if nothing could be mounted.
    int code = InChild([this] {
        if (!MountTmpfs(Team, "size=64k")) return CannotTry;
        WriteFile(Team + "DAROVOV.EXE", "old program");
        HeadlessSetDiskFree(int64_t(1) << 30);  // the disk claims room enough
        // 200000 bytes in blocks of 4096 are 49 blocks, and 64k has room for 16 at most. Some
        // blocks are therefore written before one fails.
        HeapBudget = 4096;                      // many blocks
        TypeAhead = "A";
        HaltResult r = Install({"TEAM"});
        if (r.Code != 101) return 1;
        // Two lines from there to the end: the copy line and the error. Nothing was copied or said
        // after it.
        if (LinesFrom(" Copying " + Source + "DAROVOV.EXE").size() != 2) return 2;
        if (LinesFrom("Error 101, Disk write error:  (A)bort, (R)etry? AError 101").size() != 1) return 3;
        // The new program goes to a temporary file and takes the old one's place only when it is
        // complete. The half-written file must be gone as well.
        if (Contents(Team) != Files{{"README.BAT", Dist["README.BAT"]}, {"DAROVOV.EXE", "old program"}}) return 4;
        return 0;
    });
    if (code == CannotTry) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

TEST_F(InstallTest, AReadOnlyDestinationIsReportedAndNothingIsLost) {
    fs::create_directory(Team);
    int code = InChild([this] {
        if (!MountTmpfs(Team, nullptr)) return CannotTry;
        Files old = {{"README.BAT", "old readme"}, {"SETUP.GX1", "the team's setup"}};
        // The files have to be written before the remount, after which nothing can be.
        Fill(Team, old);
        if (!MakeReadOnly(Team)) return CannotTry;
        TypeAhead = "AA";
        HaltResult r = Install({"TEAM"});
        if (r.Code != InstallFailedCode) return 1;
        const std::string prompt = "Error 150, Disk is write-protected:  (A)bort, (R)etry? A";
        if (Joined(LinesFrom(" Copying")) !=
            Joined({CopyLine("README.BAT", Team), prompt, prompt, " Error 150 copying " + Source + "README.BAT"}))
            return 2;
        if (Contents(Team) != old) return 3;
        return 0;
    });
    if (code == CannotTry) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 0);
}

// ---- the copy of one file ----------------------------------------------------

TEST_F(InstallTest, CopiesOfEverySizeAroundTheBufferAreExact) {
    // Blocks of 7 bytes. The sizes lie at and around one and two full blocks: 7 and 14 end exactly
    // with a block, 8 and 15 leave one byte for another, and 0 has no block at all.
    HeapBudget = 7;
    for (size_t size : {0u, 1u, 6u, 7u, 8u, 14u, 15u, 1000u}) {
        std::string bytes;
        // The bytes run 11, 48, 85 and so on and repeat only after 256, so a block that is lost,
        // doubled or out of order changes the result.
        for (size_t i = 0; i < size; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
        WriteFile("SOURCE.BIN", bytes);
        WriteFile("TARGET.BIN", "something longer than some of the sources, to be replaced");
        EXPECT_EQ(CopyFile("SOURCE.BIN", "TARGET.BIN"), 0) << size;
        EXPECT_EQ(ReadFile("TARGET.BIN"), bytes) << size;
        EXPECT_EQ(PackedTime("TARGET.BIN"), PackedTime("SOURCE.BIN")) << size;
        EXPECT_FALSE(fs::exists("TARGET.XXX")) << size;
    }
}

TEST_F(InstallTest, TheTemporaryNameIsTheTargetsBaseNameWithXxx) {
    EXPECT_EQ(CopyTempName("/T/DAROVOV.EXE"), "/T/DAROVOV.XXX");
    EXPECT_EQ(CopyTempName("/T/12.GX1"), "/T/12.XXX");
    // Only a dot in the last part of the path counts: the one in T.D is left alone, and SK1, which
    // has no extension, gets .XXX added.
    EXPECT_EQ(CopyTempName("/T.D/SK1"), "/T.D/SK1.XXX");
    EXPECT_EQ(CopyTempName("README.BAT"), "README.XXX");
}

}  // namespace
