// DOS file services: names without case, result codes, text lines, search,
// free space, file times and the replace of a file by its temporary.
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <type_traits>

#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Runs the DOS-style file functions on real files and checks both the result code and what is then
// on disk. Each test starts in its own fresh directory, which is also the current one, so bare
// names such as ID.GX1 are enough. Helpers that prepare and inspect files use plain streams and
// directory iteration, so the functions under test never vouch for themselves. Tests that change
// permissions, mount a file system or might hang do so in a child process, which hands its verdict
// back as a number.
struct DosFilesTest : HeadlessTest {
    // Absolute and ending in a slash, so a name is appended directly. Tests that call TempDir a
    // second time need it to find their way back.
    std::string Dir;
    void SetUp() override {
        HeadlessTest::SetUp();
        Dir = TempDir();
    }
};

// Binary mode keeps CR, LF and Ctrl-Z bytes as given. The stream closes when the function returns,
// so the bytes are on file before the code under test opens it.
void MakeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A missing file and an empty one both give an empty string; where the difference matters, the
// tests ask fs::exists or fs::file_size instead.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

// Directory iteration has no fixed order, so the names are sorted, capitals before small letters.
// Comparing the whole list also catches a stray second file whose name differs only in case.
std::vector<std::string> DirectoryNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DosFilesTest, AnExistingFileIsFoundWhateverTheCaseOfItsName) {
    MakeFile("SETUP.GX1", "abc");
    DosFile f;
    ASSERT_EQ(DosReset(f, "SetUp.GX1", 1, false), 0);
    // Path holds the name as it stands on disk, Name the one the caller passed.
    EXPECT_EQ(f.Path, "SETUP.GX1");
    EXPECT_EQ(f.Name, "SetUp.GX1");
    char buffer[3];
    EXPECT_EQ(DosBlockRead(f, buffer, 3), 0);
    EXPECT_EQ(std::string(buffer, 3), "abc");
    EXPECT_EQ(DosClose(f), 0);
    EXPECT_FALSE(DosIsOpen(f));
}

// A copy would leave two objects owning one handle, and the first to go would close it under the
// other. Ownership can only be moved.
static_assert(!std::is_copy_constructible_v<DosFile> && std::is_nothrow_move_constructible_v<DosFile>);
static_assert(!std::is_copy_constructible_v<DosSearch> && std::is_nothrow_move_constructible_v<DosSearch>);

// One descriptor travels from first to second to third. Its number is kept outside the block, so
// it can still be probed after all three objects are gone.
TEST_F(DosFilesTest, AFileHasOneOwnerAndIsClosedWhenItsLastOwnerGoes) {
    MakeFile("ID.GX1", "abc");
    int handle = -1;
    {
        DosFile first;
        ASSERT_EQ(DosReset(first, "ID.GX1", 1, false), 0);
        handle = first.Handle;
        DosFile second = std::move(first);
        EXPECT_FALSE(DosIsOpen(first));
        char buffer[3];
        EXPECT_EQ(DosBlockRead(second, buffer, 3), 0);
        EXPECT_EQ(std::string(buffer, 3), "abc");
        DosFile third;
        // Opened while second still holds the other descriptor, so third gets a different number.
        // The move assignment below must close that one before taking over, or it would leak.
        ASSERT_EQ(DosReset(third, "ID.GX1", 1, false), 0);
        int replaced = third.Handle;
        third = std::move(second);
        // F_GETFD only queries a descriptor and fails if it is not open. Nothing may be opened
        // between the move and this check, because the system hands out the lowest free number
        // again.
        EXPECT_EQ(fcntl(replaced, F_GETFD), -1) << "the file third held before is closed";
        EXPECT_EQ(third.Handle, handle);
    }
    // The next check reads the errno this call leaves, so no other system call may come between
    // them.
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST_F(DosFilesTest, DirectoriesOnTheWayAreFoundWithoutCaseToo) {
    fs::create_directories("Team/Data");
    MakeFile("Team/Data/id.gx1", "x");
    EXPECT_EQ(DosResolveName("TEAM/DATA/ID.GX1", false), "Team/Data/id.gx1");
    // With an absolute path every part is looked up, from the root down; only the parts after Dir
    // differ in case here.
    EXPECT_EQ(DosResolveName(Dir + "team/data/Id.Gx1", false), Dir + "Team/Data/id.gx1");
}

// Needs a file system that tells case apart, or the second MakeFile would overwrite the first.
TEST_F(DosFilesTest, TheExactNameWinsOverOneThatDiffersInCase) {
    MakeFile("roster.gx1", "lower");
    MakeFile("Roster.GX1", "mixed");
    EXPECT_EQ(DosResolveName("Roster.GX1", false), "Roster.GX1");
    // Neither name is exact, so the choice must not hang on directory order: R (0x52) sorts before
    // r (0x72).
    EXPECT_EQ(DosResolveName("ROSTER.GX1", false), "Roster.GX1");  // first in name order
}

TEST_F(DosFilesTest, ANewFileIsCreatedInCapitals) {
    DosFile f;
    ASSERT_EQ(DosRewrite(f, "Output.xxx", 0), 0);
    EXPECT_EQ(DosWriteText(f, "hi"), 0);
    EXPECT_EQ(DosClose(f), 0);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"OUTPUT.XXX"});
    // creating it again finds the existing file and truncates it
    ASSERT_EQ(DosRewrite(f, "output.XXX", 0), 0);
    DosClose(f);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"OUTPUT.XXX"});
    // The first round left the two bytes of "hi", so a size of 0 shows that the second rewrite
    // emptied the file.
    EXPECT_EQ(fs::file_size("OUTPUT.XXX"), 0u);
}

// 2 means the file is missing from a directory that exists, 3 that a directory on the way is
// missing, and 103 that the file variable is not open.
TEST_F(DosFilesTest, MissingFilesAndPathsGiveTheirDosCodes) {
    DosFile f;
    EXPECT_EQ(DosReset(f, "NONE.GX1", 1, false), 2);
    EXPECT_EQ(DosReset(f, "NODIR/NONE.GX1", 1, false), 3);
    EXPECT_EQ(DosRewrite(f, "NODIR/NEW.GX1", 1), 3);
    EXPECT_EQ(DosErase("NONE.GX1"), 2);
    EXPECT_EQ(DosSetCurrentDir("NODIR"), 3);
    EXPECT_FALSE(DosIsOpen(f));
    // The failed opens above left f closed, so closing and reading report that instead of reaching
    // a descriptor.
    EXPECT_EQ(DosClose(f), 103);
    char byte;
    EXPECT_EQ(DosBlockRead(f, &byte, 1), 103);
}

// The entry is DATA but is asked for as data. Code 5 rather than 2 therefore shows that the lookup
// without case found it and then refused its kind.
TEST_F(DosFilesTest, ADirectoryCannotBeOpenedOrErasedAsAFile) {
    fs::create_directory("DATA");
    DosFile f;
    EXPECT_EQ(DosReset(f, "data", 1, false), 5);
    EXPECT_EQ(DosRewrite(f, "data", 1), 5);
    EXPECT_EQ(DosErase("data"), 5);
    EXPECT_TRUE(fs::is_directory("DATA"));
}

TEST_F(DosFilesTest, WritingAFileOpenedForReadingIsRefused) {
    MakeFile("ID.GX1", "abc");
    DosFile f;
    ASSERT_EQ(DosReset(f, "ID.GX1", 1, false), 0);
    // The false passed to DosReset opened the file for reading only, so the write is turned down
    // with access denied and the bytes stay as they were.
    EXPECT_EQ(DosBlockWrite(f, "x", 1), 5);
    DosClose(f);
    EXPECT_EQ(FileBytes("ID.GX1"), "abc");
}

TEST_F(DosFilesTest, ErrnoValuesMapToDosCodes) {
    // One row holds an errno value, whether the failed operation was a write, and the code
    // expected. EIO shows why the flag is needed: it becomes 100 for a read and 101 for a write.
    struct Case {
        int Err;
        bool Writing;
        int Code;
    };
    const Case cases[] = {
        {ENOENT, false, 2}, {ENOTDIR, false, 3}, {EMFILE, false, 4}, {ENFILE, true, 4},
        {EACCES, true, 5},  {EPERM, false, 5},   {EBADF, false, 6},  {ENOMEM, false, 8},
        {EROFS, true, 150}, {ENOSPC, true, 101}, {EIO, false, 100},  {EIO, true, 101},
        {ENXIO, false, 152}, {ENODEV, true, 152}, {0, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosErrnoToCode(c.Err, c.Writing), c.Code) << "errno " << c.Err << " writing " << c.Writing;
}

TEST_F(DosFilesTest, AReadOnlyDirectoryRefusesNewFilesWithAccessDenied) {
    fs::create_directory("LOCKED");
    // Replaces the mode outright, which leaves no write bit for anyone; the directory can still be
    // listed and entered.
    fs::permissions("LOCKED", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                  fs::perms::others_exec);
    // The child may run as another user and must get through Dir to reach LOCKED. Without these
    // bits it could be refused too early, and the test would pass for the wrong reason.
    fs::permissions(Dir, fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    // Giving up root cannot be undone, so it happens in a child. The group goes first, since after
    // setuid the process would no longer have the right to change it.
    int code = InChild([] {
        // root is not stopped by permission bits: the check runs as nobody
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return CannotTry;
        DosFile f;
        return DosRewrite(f, "LOCKED/NEW.GX1", 1);
    });
    // Comes before the skip, so the write permission is restored on both ways out of the test.
    fs::permissions("LOCKED", fs::perms::owner_all);
    if (code == CannotTry) GTEST_SKIP() << "cannot give up root here";
    EXPECT_EQ(code, 5);
    EXPECT_FALSE(fs::exists("LOCKED/NEW.GX1"));
}

TEST_F(DosFilesTest, AReadOnlyFileSystemIsWriteProtected) {
    fs::create_directory("FLOPPY");
    // The mount is made in the child and covers the empty FLOPPY directory there. A read-only file
    // system fails with EROFS, which must come out as 150, not as the 5 of a permission refusal.
    int code = InChild([] {
        if (!MountTmpfs("FLOPPY", nullptr, MS_RDONLY)) return CannotTry;
        DosFile f;
        return DosRewrite(f, "FLOPPY/BACKUP.GX1", 1);
    });
    if (code == CannotTry) GTEST_SKIP() << "no mount namespace here";
    EXPECT_EQ(code, 150);
}

TEST_F(DosFilesTest, EraseMatchingTakesFilesAndLinksButNeitherDirectoriesNorWhatALinkNames) {
    const std::string outside = TempDir();
    MakeFile(outside + "ID.GX1", "roster");
    // The TempDir call above made the outside directory current; the relative names below belong
    // in Dir.
    ASSERT_EQ(chdir(Dir.c_str()), 0);
    fs::create_directory("TEAM");
    MakeFile("TEAM/1.XXX", "half");
    MakeFile("TEAM/out.xxx", "view");
    MakeFile("TEAM/1.GX1", "kept");
    // The link's own name matches the pattern while its target lies elsewhere, so erasing must
    // remove the link and never follow it.
    fs::create_symlink(outside + "ID.GX1", "TEAM/ID.XXX");
    fs::create_directory("TEAM/DIR.XXX");
    // Both the directory and the pattern differ in case from the entries, so out.xxx goes too.
    // DIR.XXX also matches, yet the result is 0: a directory is passed over without an error.
    EXPECT_EQ(DosEraseMatching("team/*.XXX"), 0);
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator("TEAM")) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"1.GX1", "DIR.XXX"}));
    EXPECT_EQ(FileBytes(outside + "ID.GX1"), "roster");
}

TEST_F(DosFilesTest, BlockReadReportsAShortReadUnlessTheCountIsAskedFor) {
    MakeFile("ID.GX1", "abcde");
    DosFile f;
    ASSERT_EQ(DosReset(f, "ID.GX1", 1, false), 0);
    char buffer[8];
    // Starts at a value the read cannot give, so the 5 below must have been stored by the call.
    size_t done = 99;
    // Asking for 8 bytes of a 5-byte file succeeds when a count is taken, because the caller can
    // see the shortfall. Without one, the same request after the seek finds 3 bytes and gives 100.
    EXPECT_EQ(DosBlockRead(f, buffer, 8, &done), 0);
    EXPECT_EQ(done, 5u);
    EXPECT_EQ(DosSeek(f, 2), 0);
    EXPECT_EQ(DosBlockRead(f, buffer, 8), 100);
    DosClose(f);
}

TEST_F(DosFilesTest, SeekPositionSizeAndTruncate) {
    DosFile f;
    ASSERT_EQ(DosRewrite(f, "ID.GX1", 1), 0);
    EXPECT_EQ(DosBlockWrite(f, "0123456789", 10), 0);
    EXPECT_EQ(DosFileSize(f), 10u);
    EXPECT_EQ(DosSeek(f, 4), 0);
    EXPECT_EQ(DosFilePos(f), 4u);
    EXPECT_EQ(DosBlockWrite(f, "ab", 2), 0);
    // Cuts at the current position. Writing "ab" at 4 moved it to 6, so "0123ab" stays and "6789"
    // goes.
    EXPECT_EQ(DosTruncate(f), 0);
    EXPECT_EQ(DosFlush(f), 0);
    EXPECT_EQ(DosClose(f), 0);
    EXPECT_EQ(FileBytes("ID.GX1"), "0123ab");
}

TEST_F(DosFilesTest, TextLinesEndInCrLfAndReadBackWithEitherEnding) {
    DosFile f;
    ASSERT_EQ(DosRewrite(f, "TEMP.PRN", 0), 0);
    EXPECT_EQ(DosWriteLine(f, "First"), 0);
    // Text written this way gets no line ending, so "Sec" and "ond" join into one line, which
    // DosWriteLine then closes with CR LF.
    EXPECT_EQ(DosWriteText(f, "Sec"), 0);
    EXPECT_EQ(DosWriteLine(f, "ond"), 0);
    DosClose(f);
    EXPECT_EQ(FileBytes("TEMP.PRN"), "First\r\nSecond\r\n");

    // Finds TEMP.PRN in spite of the small letters and carries on at its end; the two lines
    // already there must survive.
    ASSERT_EQ(DosAppend(f, "temp.prn"), 0);
    EXPECT_EQ(DosWriteText(f, "unix\nlast"), 0);
    DosClose(f);

    ASSERT_EQ(DosReset(f, "TEMP.PRN", 0, false), 0);
    std::vector<std::string> lines;
    std::string line;
    // The end is tested before each read. The last line has no ending, yet it must still come back
    // as a line before DosEof turns true.
    while (!DosEof(f)) {
        ASSERT_EQ(DosReadLine(f, line), 0);
        lines.push_back(line);
    }
    DosClose(f);
    EXPECT_EQ(lines, (std::vector<std::string>{"First", "Second", "unix", "last"}));
}

TEST_F(DosFilesTest, ALongLineAndCtrlZEndOfText) {
    std::string longLine(10000, 'x');
    // The hex escape stops at h, which is no hex digit. A word starting with a to f here would be
    // drawn into the escape and change the byte.
    MakeFile("LIST.TXT", longLine + "\r\nafter\r\n\x1Ahidden\r\n");
    DosFile f;
    ASSERT_EQ(DosReset(f, "LIST.TXT", 0, false), 0);
    std::string line;
    EXPECT_EQ(DosReadLine(f, line), 0);
    EXPECT_EQ(line, longLine);
    // The position counts what the caller has consumed, 10000 characters and the CR LF, so 10002,
    // however far the reading may have run ahead.
    EXPECT_EQ(DosFilePos(f), longLine.size() + 2);
    EXPECT_EQ(DosReadLine(f, line), 0);
    EXPECT_EQ(line, "after");
    // Ctrl-Z ends the text although more bytes follow. Reading on gives 0 and an empty line, the
    // same as a real empty line, so callers must ask DosEof.
    EXPECT_TRUE(DosEof(f));
    EXPECT_EQ(DosReadLine(f, line), 0);
    EXPECT_EQ(line, "");
    DosClose(f);
}

TEST_F(DosFilesTest, AppendCreatesAMissingFileInCapitals) {
    DosFile f;
    // A missing file is no error for appending: it is created, with the name in capitals as in a
    // rewrite.
    ASSERT_EQ(DosAppend(f, "output.prn"), 0);
    EXPECT_EQ(DosWriteLine(f, "x"), 0);
    DosClose(f);
    EXPECT_EQ(FileBytes("OUTPUT.PRN"), "x\r\n");
}

TEST_F(DosFilesTest, RenameRefusesAnExistingTarget) {
    MakeFile("A.GX1", "a");
    MakeFile("B.GX1", "b");
    // The clash is found without case, so b.gx1 runs into B.GX1. The refusal leaves the source
    // alone, and the next rename can still move it.
    EXPECT_EQ(DosRename("a.gx1", "b.gx1"), 5);
    EXPECT_EQ(FileBytes("B.GX1"), "b");
    EXPECT_EQ(DosRename("a.gx1", "c.gx1"), 0);
    EXPECT_EQ(DirectoryNames(), (std::vector<std::string>{"B.GX1", "C.GX1"}));
    EXPECT_EQ(DosRename("none.gx1", "d.gx1"), 2);
}

TEST_F(DosFilesTest, ReplaceFilePutsTheTemporaryInPlaceAndLeavesNoTemporary) {
    MakeFile("id.gx1", "old");
    DosFile f;
    ASSERT_EQ(DosRewrite(f, "ID.XXX", 1), 0);
    DosBlockWrite(f, "new", 3);
    DosFlush(f);
    DosClose(f);
    // The target is looked up without case and lands on id.gx1. Renaming to ID.GX1 as given would
    // leave the old and the new file side by side.
    EXPECT_EQ(DosReplaceFile("ID.XXX", "ID.GX1"), 0);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"id.gx1"});  // the existing name is kept
    EXPECT_EQ(FileBytes("id.gx1"), "new");
    // The temporary went with the first call, so a repeat gives "file not found" and must not harm
    // the target.
    EXPECT_EQ(DosReplaceFile("ID.XXX", "ID.GX1"), 2);
    EXPECT_EQ(FileBytes("id.gx1"), "new");
}

// A planted link or file of a temporary name: the save removes it and writes
// a new file of its own; what a link named, or a second name of the planted
// file, is never written.
TEST_F(DosFilesTest, ANewFileIsNeverWrittenThroughAPlantedLinkOrSecondName) {
    const std::string outside = TempDir();
    MakeFile(outside + "PASSWD", "outside");
    ASSERT_EQ(chdir(Dir.c_str()), 0);
    fs::create_symlink(outside + "PASSWD", "1.XXX");
    // This link points to nothing yet. An open that followed it would create NEW outside, which
    // the exists check after the loop would catch.
    fs::create_symlink(outside + "NEW", "YTD.XXX");
    // A hard link is an ordinary file and passes any link test. Emptying it in place would empty
    // PASSWD too, so the name has to be removed before the new file is made.
    fs::create_hard_link(outside + "PASSWD", "LIFE.XXX");
    for (const char* temp : {"1.XXX", "YTD.XXX", "LIFE.XXX"}) {
        DosFile f;
        ASSERT_EQ(DosRewrite(f, temp, 1), 0) << temp;
        EXPECT_EQ(DosWriteText(f, "team data"), 0);
        EXPECT_EQ(DosClose(f), 0);
        EXPECT_FALSE(fs::is_symlink(temp)) << temp;
        EXPECT_EQ(FileBytes(temp), "team data") << temp;
    }
    EXPECT_EQ(FileBytes(outside + "PASSWD"), "outside");
    EXPECT_FALSE(fs::exists(outside + "NEW"));

    // A copy (Backup, Restore, INSTALL) neither reads nor writes through a link.
    fs::remove("1.XXX");
    fs::create_symlink(outside + "PASSWD", "1.XXX");
    MakeFile("1.GX1", "matches");
    EXPECT_EQ(DosCopyFile("1.GX1", "1.XXX"), 0);
    EXPECT_EQ(FileBytes("1.XXX"), "matches");
    EXPECT_EQ(FileBytes(outside + "PASSWD"), "outside");
    fs::create_symlink(outside + "PASSWD", "2.GX1");
    // A link as the source is refused before the target is created, so no 2.XXX is left behind.
    EXPECT_EQ(DosCopyFile("2.GX1", "2.XXX"), 5);
    EXPECT_FALSE(fs::exists("2.XXX"));

    // Opened for appending or writing, a link is refused; for reading it is followed.
    DosFile f;
    EXPECT_EQ(DosAppend(f, "2.GX1"), 5);
    EXPECT_EQ(DosReset(f, "2.GX1", 1, true), 5);
    EXPECT_EQ(DosReset(f, "2.GX1", 1, false), 0);
    DosClose(f);
    EXPECT_EQ(FileBytes(outside + "PASSWD"), "outside");
}

// A FIFO, a socket or a device of a data file's name: every open gives
// "access denied" at once. The opens run in a child that an alarm ends, so a
// hang fails the test instead of stopping it.
TEST_F(DosFilesTest, ASpecialFileOfADataFilesNameIsRefusedWithoutWaiting) {
    ASSERT_EQ(mkfifo("ID.GX1", 0644), 0);
    ASSERT_EQ(mkfifo("PRT.FDF", 0644), 0);
    // A link to a device that never runs out of bytes: a copy that followed it would not end.
    fs::create_symlink("/dev/zero", "YTD.GX1");
    int code = InChild([] {
        // Opening a FIFO normally waits for the other side. The alarm's signal ends the child by
        // default, since nothing here handles it.
        alarm(5);
        DosFile f;
        int result = 0;
        for (const char* name : {"ID.GX1", "PRT.FDF", "YTD.GX1"}) {
            if (DosReset(f, name, 1, false) != 5 || DosReset(f, name, 1, true) != 5 || DosAppend(f, name) != 5 ||
                DosCopyFile(name, "COPY.XXX") != 5)
                result = 1;
        }
        return result;
    });
    EXPECT_EQ(code, 0) << "-1: the child hung and was ended by the alarm";
    EXPECT_FALSE(fs::exists("COPY.XXX"));
    // A save replaces the FIFO by a file of its own.
    DosFile f;
    // Unlike the opens above, a rewrite does not refuse the FIFO, since it needs only the name and
    // not what stands there.
    ASSERT_EQ(DosRewrite(f, "ID.GX1", 1), 0);
    DosClose(f);
    EXPECT_TRUE(fs::is_regular_file("ID.GX1"));
}

TEST_F(DosFilesTest, ASearchForSpecialsFindsLinksAndFifosAsSuchAndOtherSearchesPassThemOver) {
    MakeFile("1.GX1", "a");
    fs::create_symlink("1.GX1", "2.GX1");
    ASSERT_EQ(mkfifo("3.GX1", 0644), 0);
    // Adds "!" to the entries reported as special, so one list checks names and attributes
    // together.
    auto found = [](uint8_t attr) {
        std::vector<std::string> names;
        DosSearch s;
        for (int code = DosFindFirst("*.GX1", attr, s); code == 0; code = DosFindNext(s))
            names.push_back(s.Name + ((s.Attr & DosAttrSpecial) ? "!" : ""));
        return names;
    };
    // Without the special bit a link to a regular file is listed as that file, unmarked, and the
    // FIFO is left out. With the bit the link is reported as itself.
    EXPECT_EQ(found(0), (std::vector<std::string>{"1.GX1", "2.GX1"}));
    EXPECT_EQ(found(DosAttrSpecial), (std::vector<std::string>{"1.GX1", "2.GX1!", "3.GX1!"}));
}

// Each temporary file is flushed once; in a batch of saves the directory is
// flushed once at its end.
TEST_F(DosFilesTest, ABatchOfReplacesFlushesEachFileOnceAndTheDirectoryOnce) {
    // ASSERT_EQ returns from the function it stands in, so the lambda must return void, and a
    // failure leaves only this one save. The flush comes before the replace, so the data is on
    // disk before the name points to it.
    auto save = [](const std::string& base) {
        DosFile f;
        ASSERT_EQ(DosRewrite(f, base + ".XXX", 1), 0);
        DosWriteText(f, base);
        ASSERT_EQ(DosFlush(f), 0);
        DosClose(f);
        ASSERT_EQ(DosReplaceFile(base + ".XXX", base + ".GX1"), 0);
    };
    uint64_t before = DosSyncCount();
    save("1");
    EXPECT_EQ(DosSyncCount() - before, 2u) << "the file, then its directory";
    before = DosSyncCount();
    {
        // While this object lives, the directory flush is held back: three saves count 3. Leaving
        // the block adds the one flush for the directory, which makes 4.
        DosSyncBatch batch;
        save("1");
        save("YTD");
        save("LIFE");
        EXPECT_EQ(DosSyncCount() - before, 3u);
    }
    EXPECT_EQ(DosSyncCount() - before, 4u);
    EXPECT_EQ(FileBytes("LIFE.GX1"), "LIFE");
}

TEST_F(DosFilesTest, ReplaceFileMakesANewTargetInCapitals) {
    MakeFile("SETUP.XXX", "s");
    EXPECT_EQ(DosReplaceFile("SETUP.XXX", "setup.gx1"), 0);
    EXPECT_EQ(DirectoryNames(), std::vector<std::string>{"SETUP.GX1"});
}

TEST_F(DosFilesTest, WildcardsMatchWithoutCase) {
    struct Case {
        const char* Pattern;
        const char* Name;
        bool Match;
    };
    // The pattern must cover the whole name, so *.GX1 misses A.GX1.BAK. A name without a dot
    // counts as having an empty extension: SK1.* takes sk1 and *.* takes README. A question mark
    // stands for exactly one character, so ?D.GX1 misses D.GX1.
    const Case cases[] = {
        {"*.GX1", "SETUP.GX1", true},  {"*.GX1", "setup.gx1", true}, {"*.GX1", "SETUP.GX2", false},
        {"*.GX1", "GX1", false},       {"*.GX1", "A.GX1.BAK", false}, {"SK1.*", "SK1.GX1", true},
        {"SK1.*", "sk1", true},        {"SK1.*", "SK10.GX1", false},  {"*.V01", "1234.V01", true},
        {"*.V01", "1234.V011", false}, {"*.*", "README", true},       {"*.*", "ID.GX1", true},
        {"*", "ID.GX1", true},         {"?D.GX1", "ID.GX1", true},    {"?D.GX1", "D.GX1", false},
        {"ID.GX1", "id.GX1", true},    {"ID.GX1", "ID.GX", false},    {"A*B*C", "AxxBxxC", true},
        {"A*B*C", "AxxCxxB", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DosWildcardMatch(c.Pattern, c.Name), c.Match) << c.Pattern << " / " << c.Name;
}

// Any code other than 0 ends the loop, so a missing directory and a search without matches both
// give an empty list.
std::vector<std::string> Found(const std::string& pattern, uint8_t attr) {
    std::vector<std::string> names;
    DosSearch s;
    for (int code = DosFindFirst(pattern, attr, s); code == 0; code = DosFindNext(s))
        names.push_back(s.Name);
    DosFindClose(s);
    return names;
}

TEST_F(DosFilesTest, FindFirstAndNextListMatchingEntriesInNameOrder) {
    MakeFile("SK1.GX1", "12345");
    MakeFile("id.gx1", "1");
    MakeFile("README", "r");
    MakeFile(".hidden.gx1", "h");
    fs::create_directory("BACK.GX1");
    // Attribute 0 asks for ordinary files only; the directory and the name with a leading dot stay
    // out. The order ignores case: by bytes, SK1.GX1 would come before id.gx1.
    EXPECT_EQ(Found("*.GX1", 0), (std::vector<std::string>{"id.gx1", "SK1.GX1"}));
    // Attribute bits add kinds of entries to the ordinary files; they do not narrow the search to
    // that kind.
    EXPECT_EQ(Found("*.gx1", DosAttrDirectory), (std::vector<std::string>{"BACK.GX1", "id.gx1", "SK1.GX1"}));
    EXPECT_EQ(Found("*.GX1", DosAttrAny),
              (std::vector<std::string>{".hidden.gx1", "BACK.GX1", "id.gx1", "SK1.GX1"}));
    EXPECT_EQ(Found("*.*", 0), (std::vector<std::string>{"id.gx1", "README", "SK1.GX1"}));

    DosSearch s;
    ASSERT_EQ(DosFindFirst("sk1.*", 0, s), 0);
    EXPECT_EQ(s.Name, "SK1.GX1");
    EXPECT_EQ(s.Size, 5u);
    EXPECT_EQ(s.Attr & DosAttrDirectory, 0);
    EXPECT_EQ(DosFindNext(s), 18);
    DosFindClose(s);
}

TEST_F(DosFilesTest, FindFirstSaysNoFilesOrNoPath) {
    DosSearch s;
    // 18 means that the directory exists but nothing in it matches, against 3 for a directory that
    // is missing.
    EXPECT_EQ(DosFindFirst("*.V01", 0, s), 18);
    EXPECT_EQ(DosFindFirst("NODIR/*.V01", 0, s), 3);
    DosFindClose(s);
    fs::create_directories("Old/Data");
    MakeFile("Old/Data/1.v01", "v");
    EXPECT_EQ(Found("OLD/DATA/*.V01", 0), std::vector<std::string>{"1.v01"});
}

TEST_F(DosFilesTest, DiskFreeIsTheFileSystemsFigureUnlessOverridden) {
    MakeFile("ID.GX1", "x");
    int64_t real = DosDiskFree("ID.GX1");
    EXPECT_GT(real, 0);
    // the file's figure is its directory's; other programs may write in between
    EXPECT_NEAR(static_cast<double>(DosDiskFree(".")), static_cast<double>(real), 64.0 * 1024 * 1024);
    HeadlessSetDiskFree(1000);
    EXPECT_EQ(DosDiskFree("ID.GX1"), 1000);
    // A negative figure lifts the override, and the file system's own figure returns.
    HeadlessSetDiskFree(-1);
    EXPECT_GT(DosDiskFree("ID.GX1"), 0);
    EXPECT_EQ(DosDiskFree("NODIR/NONE"), -1);
}

// Packs a date and time the DOS way: years since 1980, month and day in the high word; hour,
// minute and half the seconds in the low word. 1996-02-29 gives 0x205D and 23:58:46 gives 0xBF57,
// together 0x205DBF57. An odd second is rounded down.
uint32_t Packed(int year, int month, int day, int hour, int minute, int second) {
    uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | month << 5 | day);
    uint32_t time = static_cast<uint32_t>(hour << 11 | minute << 5 | second / 2);
    return date << 16 | time;
}

TEST_F(DosFilesTest, FileTimeRoundTripsAndIsKeptByCopy) {
    // More than 65536 bytes, so a copy that handled only one 64K block or counted in 16 bits would
    // be caught.
    MakeFile("SETUP.GX1", std::string(70000, 's'));
    // The second is even because the format keeps steps of two; 47 would come back as 46.
    uint32_t when = Packed(1996, 2, 29, 23, 58, 46);
    ASSERT_EQ(DosSetFileTime("setup.gx1", when), 0);
    uint32_t back = 0;
    ASSERT_EQ(DosGetFileTime("SETUP.GX1", back), 0);
    EXPECT_EQ(back, when);

    fs::create_directory("BACKUP");
    ASSERT_EQ(DosCopyFile("SETUP.GX1", "backup/setup.gx1"), 0);
    EXPECT_EQ(FileBytes("BACKUP/SETUP.GX1"), std::string(70000, 's'));
    ASSERT_EQ(DosGetFileTime("BACKUP/SETUP.GX1", back), 0);
    EXPECT_EQ(back, when);

    DosSearch s;
    ASSERT_EQ(DosFindFirst("BACKUP/SETUP.GX1", 0, s), 0);
    EXPECT_EQ(s.Time, when);
    DosFindClose(s);
}

TEST_F(DosFilesTest, CopyRefusesToCopyAFileOntoItself) {
    MakeFile("ID.GX1", "keep");
    // Both names lead to the same file. Creating the target first would empty the source before a
    // byte was read.
    EXPECT_EQ(DosCopyFile("ID.GX1", "id.gx1"), 5);
    EXPECT_EQ(FileBytes("ID.GX1"), "keep");
    EXPECT_EQ(DosCopyFile("NONE.GX1", "X.GX1"), 2);
    EXPECT_FALSE(fs::exists("X.GX1"));
}

TEST_F(DosFilesTest, DirectoriesAndTheCurrentDirectory) {
    // A new directory keeps the spelling it was given, unlike a new file, which gets capitals.
    EXPECT_EQ(DosMakeDir("Backup"), 0);
    EXPECT_EQ(DosMakeDir("BACKUP"), 5);
    EXPECT_EQ(DosMakeDir("NODIR/SUB"), 3);
    ASSERT_EQ(DosSetCurrentDir("backup"), 0);
    std::string here;
    ASSERT_EQ(DosGetCurrentDir(here), 0);
    // The path ends in a slash, so its last component is empty; parent_path drops that and leaves
    // Backup as the file name.
    EXPECT_EQ(fs::path(here).parent_path().filename().string(), "Backup");
    EXPECT_EQ(here.back(), '/');
}

TEST_F(DosFilesTest, AHomePathStartsWithTheHomeDirectory) {
    const char* home = getenv("HOME");
    // A copy, because setenv may invalidate the text getenv returned. Afterwards the pointer
    // serves only to tell whether HOME was set at all.
    std::string saved = home ? home : "";
    setenv("HOME", "/home/coach/", 1);
    // HOME ends in a slash here, yet the result must not have two in a row. Only a tilde that is
    // alone or followed by a slash counts; ~coach stays as it is.
    EXPECT_EQ(DosExpandPath("~/TEAM/"), "/home/coach/TEAM/");
    EXPECT_EQ(DosExpandPath("~"), "/home/coach");
    EXPECT_EQ(DosExpandPath("a~/b"), "a~/b");
    EXPECT_EQ(DosExpandPath("~coach/b"), "~coach/b");
    setenv("HOME", Dir.c_str(), 1);
    MakeFile("ID.GX1", "h");
    EXPECT_EQ(DosResolveName("~/id.gx1", false), Dir + "ID.GX1");
    // An unset HOME is removed again rather than left empty. The checks above are all EXPECT,
    // which do not leave the test, so this line is reached even when one fails.
    if (home) setenv("HOME", saved.c_str(), 1); else unsetenv("HOME");
}

}  // namespace
