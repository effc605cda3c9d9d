// The setup file: loading short, long and missing files, the option flags,
// the school name and backup directory, and a save that keeps every byte it
// does not own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "database/data_files.h"
#include "database/setup_file.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// 1024 bytes, each different from its neighbours.
std::string PatternBlock() {
    std::string bytes(SetupSize, '\0');
    // Neighbours differ by 7 modulo 256 (3, 10, 17, 24 and so on), and 7 is odd, so the run
    // repeats only after 256 bytes. A copy that is shifted by less than that cannot match.
    for (int i = 0; i < SetupSize; ++i) bytes[i] = static_cast<char>((i * 7 + 3) & 0xFF);
    return bytes;
}

// A counted string field of width max + 1.
std::string Counted(const std::string& text, int max) {
    // The length byte comes first, then the text, then zeros: Counted("ABCD", 4) gives 4, 'A',
    // 'B', 'C', 'D'. The text must not be longer than max, or replace() makes the field grow past
    // its width.
    std::string field(static_cast<size_t>(max + 1), '\0');
    field[0] = static_cast<char>(text.size());
    field.replace(1, text.size(), text);
    return field;
}

struct SetupFileTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
        ResetDatabaseState();
        // A name no test expects, so an empty or correct name afterwards must have been set by the
        // load.
        SetupFileName = "stale";
    }
};

TEST_F(SetupFileTest, MissingFileSaysSoAndLeavesTheNameEmpty) {
    // No key is queued here, so the run stops at the message and the screen can be examined.
    HaltResult waiting = RunUntilHalt([] { LoadSetup(); });
    ASSERT_FALSE(waiting.Message.empty()) << "waits for a key at the message";
    EXPECT_NE(ScreenDump().find("No setup file"), std::string::npos) << ScreenDump();

    StartHeadless();
    InitWindows();
    SetupLoaded = false;
    // With a key waiting, the same message is passed and ApplySetup returns, which lets the state
    // after a failed load be checked.
    Keys(" ");
    ApplySetup();
    EXPECT_TRUE(SetupFileName.empty());
    EXPECT_FALSE(SetupLoaded);
}

TEST_F(SetupFileTest, ZeroBlockStartsWithColourTwentyFiveLinesAndNoSound) {
    WriteFile("SETUP.GX1", std::string(SetupSize, '\0'));
    // All three flags start opposite to the expected result, so a load that leaves them alone
    // fails.
    BeepEnabled = true;
    ExtendedLines = true;
    ColourMode = false;
    ApplySetup();
    // The name kept is the program's own spelling, though the file on disk is in capitals.
    EXPECT_EQ(SetupFileName, "SetUp.GX1");
    EXPECT_TRUE(SetupLoaded);
    EXPECT_EQ(PaletteNumber, 0);
    EXPECT_EQ(CurrentSeason, 0);
    EXPECT_TRUE(ColourMode);
    EXPECT_FALSE(ExtendedLines);
    EXPECT_FALSE(BeepEnabled);
    EXPECT_EQ(GetSchoolName(), "");
}

TEST_F(SetupFileTest, OptionBitsSetTheThreeFlags) {
    // Bit 0x01 turns colour off, 0x08 turns extended lines on and 0x10 turns the beep on. 0x19
    // sets all three, and 0xE6 is its complement, showing that the other five bits change no flag.
    struct Case {
        uint8_t Options;
        bool Colour, Extended, Beep;
    } cases[] = {{0x01, false, false, false}, {0x08, true, true, false}, {0x10, true, false, true},
                 {0x19, false, true, true},   {0xE6, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.Options));
        std::string block(SetupSize, '\0');
        block[3] = static_cast<char>(c.Options);
        block[1] = 24;
        block[2] = 9;
        block[14] = 5;
        WriteFile("SETUP.GX1", block);
        // Cleared in each round, so that the block just written is read and not the one from the
        // round before.
        SetupLoaded = false;
        ApplySetup();
        EXPECT_EQ(ColourMode, c.Colour);
        EXPECT_EQ(ExtendedLines, c.Extended);
        EXPECT_EQ(BeepEnabled, c.Beep);
        // The whole byte is kept, including the bits that have no flag: a save needs them again.
        EXPECT_EQ(Options, c.Options);
        EXPECT_EQ(CurrentSeason, 24);
        EXPECT_EQ(ExtraSetting, 9);
        EXPECT_EQ(PaletteNumber, 5);
    }
}

TEST_F(SetupFileTest, ShortFileLeavesTheRestZeroAndLongFileIsReadTo1024) {
    std::string pattern = PatternBlock();
    WriteFile("setup.gx1", pattern.substr(0, 30));
    LoadSetup();
    const uint8_t* b = reinterpret_cast<const uint8_t*>(&SetupBuffer);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b), 30), pattern.substr(0, 30));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b) + 30, SetupSize - 30), std::string(SetupSize - 30, '\0'));

    // On a file system that tells case apart, both spellings would exist side by side and the load
    // could find the short one.
    fs::remove("setup.gx1");
    // The file is 4024 bytes long; the filler after byte 1023 must not reach the buffer.
    WriteFile("SETUP.GX1", pattern + std::string(3000, '\xEE'));
    SetupLoaded = false;
    LoadSetup();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&SetupBuffer), SetupSize), pattern);
}

TEST_F(SetupFileTest, SaveKeepsEveryReservedByteAndReplacesTheFile) {
    std::string pattern = PatternBlock();
    WriteFile("SETUP.GX1", pattern);
    // Loading comes first: it fills the buffer with the reserved bytes that the save writes back,
    // and it sets the four settings, so new values must be assigned after it.
    ApplySetup();
    PaletteNumber = 7;
    CurrentSeason = 31;
    Options = 0x10;
    ExtraSetting = 0x1234;
    SaveSetup();
    std::string saved = ReadFile("SETUP.GX1");
    ASSERT_EQ(saved.size(), size_t(SetupSize));
    std::string expected = pattern;
    // Only four bytes may change: 10 becomes 31, 17 becomes 0x34 (the low byte of 0x1234), 24
    // becomes 0x10, and byte 14 goes from 101 to 7.
    expected[1] = 31;
    expected[2] = 0x34;
    expected[3] = 0x10;
    expected[14] = 7;
    EXPECT_EQ(saved, expected);
    EXPECT_FALSE(fs::exists("SETUP.XXX"));
    EXPECT_FALSE(fs::exists("SetUp.XXX"));
    EXPECT_EQ(CurrentWindow, 0) << "the notice is closed";
}

// A save that cannot be written says so: the file stays whole and as it
// was, the settings stay in force for this run.
TEST_F(SetupFileTest, ASaveThatFailsSaysSoAndLeavesTheFileAsItWas) {
    const std::string pattern = PatternBlock();
    struct Case {
        const char* What;
        int64_t Free;       // -1: the real figure
        bool ReadOnlyDir;
        const char* Shown;
    } cases[] = {
        {"full disk", 100, false, "Disk Full!  Cannot save data, press a key"},
        {"write error", -1, false, "SETUP.GX1 was not saved: Disk write error"},
        {"read-only directory", -1, true, "SETUP.GX1 was not saved: File access denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        StartHeadless();
        InitWindows();
        WriteFile("SETUP.GX1", pattern);
        SetupLoaded = false;
        ApplySetup();
        PaletteNumber = 7;
        HeadlessSetDiskFree(c.Free);
        // Only the write error case gets a limit of 0. It is set after WriteFile, which has to
        // succeed first.
        FileSizeLimit limit(c.Free == -1 && !c.ReadOnlyDir ? 0 : UINT64_MAX);
        if (c.ReadOnlyDir) fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
        // As root the permission bits do not stop a write: the save then runs
        // as nobody in a child.
        bool asNobody = c.ReadOnlyDir && geteuid() == 0;
        // The child is neither owner nor group, so it needs these bits to enter the directory and
        // find the file.
        if (asNobody) fs::permissions(".", fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
        // Without a fork, child is 0 as well, so the same branch runs the save in this process.
        pid_t child = asNobody ? fork() : 0;
        if (child == 0) {
            // The group goes first, because a process that has given up root may no longer change
            // it. Code 99 means the switch was refused, and the parent then skips the message
            // check.
            if (asNobody && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
            HaltResult r = RunUntilHalt([] { SaveSetup(); });
            bool shown = ScreenDump().find(c.Shown) != std::string::npos;
            // A failed EXPECT in the child would not reach the parent's test result, so the exit
            // code carries the verdict; _exit also skips the test runner's own shutdown.
            if (asNobody) _exit(shown && !r.Message.empty() ? 0 : 1);
            EXPECT_TRUE(shown) << ScreenDump();
        } else {
            int status = 0;
            waitpid(child, &status, 0);
            if (WEXITSTATUS(status) != 99) {
                EXPECT_EQ(WEXITSTATUS(status), 0) << "the child saw the message";
            }
        }
        // Write permission must be back before the next round writes its file.
        fs::permissions(".", fs::perms::owner_all);
        EXPECT_EQ(ReadFile("SETUP.GX1"), pattern);
        EXPECT_FALSE(fs::exists("SETUP.XXX"));
        EXPECT_FALSE(fs::exists("SetUp.XXX"));
        // The file still holds 101 at byte 14, so 7 shows that the failed save did not reload the
        // old settings.
        EXPECT_EQ(PaletteNumber, 7);
    }
    // The simulated figure outlives the loop, so the real one is restored for later tests.
    HeadlessSetDiskFree(-1);
}

TEST_F(SetupFileTest, SaveAfterAFailedLoadWritesAValidFile) {
    Keys(" ");
    // The key queued above answers the message; the save must then start from a block of zeros and
    // create the file itself.
    LoadSetup();  // no file
    PaletteNumber = 2;
    CurrentSeason = 5;
    Options = 0x08;
    ExtraSetting = 0;
    SaveSetup();
    std::string saved = ReadFile("SETUP.GX1");
    ASSERT_EQ(saved.size(), size_t(SetupSize));
    std::string expected(SetupSize, '\0');
    expected[1] = 5;
    expected[3] = 0x08;
    expected[14] = 2;
    EXPECT_EQ(saved, expected);
}

TEST_F(SetupFileTest, SchoolNameIsTrimmedAndKeptInsideItsField) {
    struct Case {
        std::string Field;
        const char* Shown;
    } cases[] = {
        {Counted("  Lincoln High  ", 30), "Lincoln High"},
        {Counted(std::string("\t\0Central\0\t", 11), 30), "Central"},
        {Counted("", 30), ""},
        // A length above 30 reads only the field's 30 characters.
        {std::string(1, char(255)) + std::string(30, 'S'), "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},
    };
    for (const Case& c : cases) {
        std::string block(SetupSize, '\0');
        // The field takes bytes 25 to 55: one length byte and 30 characters.
        block.replace(25, 31, c.Field);
        // Letters right behind the field, in byte 56 and in the backup directory's field from 57,
        // would show up in the name if a length of 255 were followed.
        block[56] = 'X';
        block.replace(57, 5, Counted("ABCD", 4));
        WriteFile("SETUP.GX1", block);
        SetupLoaded = false;
        EXPECT_EQ(GetSchoolName(), c.Shown);
    }
}

TEST_F(SetupFileTest, BackupDirectoryMustBeginWithADriveOrAPath) {
    // A drive letter, "/" or "~" is accepted as the start; a digit or a blank gives an empty
    // result, so this text is not trimmed first as the school name is. A zero byte ends the text:
    // "D:\x", zero, "junk" has length 9 but yields 4 characters.
    struct Case {
        std::string Text;
        const char* Shown;
    } cases[] = {{"c:\\backup", "c:\\backup"},   {"A:", "A:"},     {"1backup", ""},        {"", ""},
                 {"/media/usb/team", "/media/usb/team"},          {"~/grapplex", "~/grapplex"},
                 {std::string("D:\\x\0junk", 9), "D:\\x"},       {" C:", ""}};
    for (const Case& c : cases) {
        std::string block(SetupSize, '\0');
        block.replace(57, 41, Counted(c.Text, 40));
        WriteFile("SETUP.GX1", block);
        SetupLoaded = false;
        EXPECT_EQ(GetBackupDirectory(), c.Shown) << c.Text;
    }
}

}  // namespace
