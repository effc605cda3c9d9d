// The crash screen after a run-time fault, and the CONFIG.SYS writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "shell/config_sys.h"
#include "shell/crash_screen.h"
#include "shell_fixture.h"

namespace {

// The exit steps of a started program: screen utilities, window toolkit, crash screen.
void StartExitSteps() {
    StartToolkitAsTheProgram();
    // Added after the toolkit has started, so a later Halt finds the crash screen among the exit
    // steps and no test has to call it.
    AddExitStep(&CrashScreen);
}

// A run-time fault with this code at a known address.
HaltResult Fault(int code, uint16_t segment, uint16_t offset) {
    // The code and address are stored before Halt, because Halt is given only the code and the
    // crash screen takes the address from these variables.
    return RunUntilHalt([&] {
        RunErrorCode = code;
        ErrorAddrSegment = segment;
        ErrorAddrOffset = offset;
        Halt(code);
    });
}

}  // namespace

// A fault code and the exact text expected for it from column 17 of row 16, including the padding
// of the number.
struct CrashCase {
    int Code;
    std::string CodeLine;
};

// GoogleTest uses this to name the case in its messages; without it the parameter would be printed
// as raw bytes.
void PrintTo(const CrashCase& c, std::ostream* os) { *os << "code " << c.Code; }

class CrashScreenTest : public ShellTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashScreenTest, TheBoxShowsTheCodeAndItsText) {
    StartExitSteps();
    HaltResult result = Fault(GetParam().Code, 0x1A2B, 0x00CD);
    ASSERT_TRUE(result.Halted);
    // The program was halted with the fault's code, yet both variables end at 0: the box has
    // reported the error, so it is not passed on to the system.
    EXPECT_EQ(ExitCode, 0) << "the system receives exit code 0";
    EXPECT_EQ(RunErrorCode, 0);
    const std::string& line = GetParam().CodeLine;
    // The rest of the row up to column 65, just inside the frame, must be blank. For code 7 the
    // line has 13 characters, so columns 30 to 65 are checked and a stray explanation would show.
    EXPECT_EQ(ScreenText(17, 16, static_cast<int>(line.size())), line) << ScreenDump();
    for (int x = 17 + static_cast<int>(line.size()); x <= 65; ++x) EXPECT_EQ(CharAt(x, 16), ' ') << x;
}

// Numbers are right-aligned in three places, so 1, 17 and 106 end in the same column. Codes 2 and
// 3 share one text, and 7, 203 and 999 have none, which leaves out the brackets as well.
INSTANTIATE_TEST_SUITE_P(
    Codes, CrashScreenTest,
    ::testing::Values(CrashCase{1, "Code    =   1 (Invalid function number)"},
                      CrashCase{2, "Code    =   2 (File not found)"},
                      CrashCase{3, "Code    =   3 (File not found)"},
                      CrashCase{17, "Code    =  17 (Cannot rename across drives)"},
                      CrashCase{106, "Code    = 106 (Invalid numeric format)"},
                      CrashCase{150, "Code    = 150 (Disk is write-protected)"},
                      CrashCase{155, "Code    = 155 (Bad drive request structure length)"},
                      CrashCase{162, "Code    = 162 (Hardware failure)"},
                      CrashCase{201, "Code    = 201 (Range-check error)"},
                      CrashCase{7, "Code    =   7"}, CrashCase{203, "Code    = 203"},
                      CrashCase{999, "Code    = 999"}));

TEST_F(ShellTest, TheCrashBoxOfCode4WithItsConfigSysHint) {
    StartExitSteps();
    HaltResult result = Fault(4, 0x1A2B, 0x00CD);
    ASSERT_TRUE(result.Halted);
    // the desktop pattern: blue on light grey
    EXPECT_EQ(CharAt(2, 2), 176);
    EXPECT_EQ(AttrAt(2, 2), 0x71);
    // the box (14,3)-(66,21), white on red, double frame with single dividers
    EXPECT_EQ(CharAt(14, 3), 201) << ScreenDump();
    EXPECT_EQ(CharAt(66, 3), 187);
    EXPECT_EQ(CharAt(14, 21), 200);
    EXPECT_EQ(CharAt(66, 21), 188);
    EXPECT_EQ(CharAt(14, 5), 204);
    EXPECT_EQ(AttrAt(14, 3), 0x4F);
    EXPECT_EQ(AttrAt(40, 12), 0x4F);
    EXPECT_EQ(ScreenText(39, 4, 4), "OOPS");
    EXPECT_EQ(ScreenText(17, 7, 30), "A small problem has developed.");
    EXPECT_EQ(ScreenText(17, 9, 46), "Please jot down the following numbers and call");
    // Only checks that something is written here; the wording of this row can change without
    // breaking the test.
    EXPECT_NE(ScreenText(17, 10, 48), std::string(48, ' '));
    EXPECT_EQ(ScreenText(17, 11, 17), "problem yourself.");
    EXPECT_EQ(ScreenText(17, 13, 13), "Version = 4.0");
    // Segment and offset are each shown as four upper-case hexadecimal digits with leading zeros,
    // so 0x00CD appears as 00CD.
    EXPECT_EQ(ScreenText(17, 14, 19), "Address = 1A2B:00CD");
    EXPECT_EQ(ScreenText(17, 16, 35), "Code    =   4 (Too many open files)");
    EXPECT_EQ(ScreenText(27, 18, 53), " * Your CONFIG.SYS file must have FILES=15 or greater");
    EXPECT_EQ(ScreenText(28, 20, 27), "Thank you for your support!");
}

TEST_F(ShellTest, TheCrashScreenLeavesTheWholeScreenAsRegionAndTheCursorOnRow23) {
    StartToolkitAsTheProgram();
    // With the exit steps removed, CrashScreen runs only through the direct call below, and the
    // region and cursor read afterwards are exactly as it left them.
    ClearExitSteps();
    // No Halt is involved here, so the code the box is to show has to be set by hand.
    RunErrorCode = 5;
    CrashScreen();
    Region region = CurrentRegion();
    EXPECT_EQ(region.Left, 1);
    EXPECT_EQ(region.Top, 1);
    EXPECT_EQ(region.Right, 80);
    EXPECT_EQ(region.Bottom, 25);
    EXPECT_EQ(CursorScreenX(), 1);
    EXPECT_EQ(CursorScreenY(), 23);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
    EXPECT_EQ(ScreenText(17, 16, 34), "Code    =   5 (File access denied)");
}

TEST_F(ShellTest, OnAMonochromeDisplayTheCrashBoxIsWhiteOnBlack) {
    // Colour is switched off before the toolkit starts, so everything after it works on a
    // monochrome display. The box then uses 0x0F where a colour display gets 0x4F.
    HeadlessSetColour(false);
    StartExitSteps();
    ASSERT_TRUE(Fault(100, 0, 0x10).Halted);
    EXPECT_EQ(AttrAt(14, 3), 0x0F);
    EXPECT_EQ(ScreenText(17, 16, 31), "Code    = 100 (Disk read error)");
    EXPECT_EQ(ScreenText(17, 14, 19), "Address = 0000:0010");
}

TEST_F(ShellTest, ARunErrorShowsTheCrashBoxWithTheCallersAddress) {
    StartExitSteps();
    // Unlike Fault, this gives no address. RunError supplies its caller's, which varies between
    // builds, so the test asks only that it is not 0000:0000.
    HaltResult result = RunUntilHalt([] { RunError(201); });
    ASSERT_TRUE(result.Halted);
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(ScreenText(17, 16, 33), "Code    = 201 (Range-check error)") << ScreenDump();
    EXPECT_EQ(ScreenText(17, 14, 10), "Address = ");
    EXPECT_NE(ScreenText(27, 14, 9), "0000:0000");
}

TEST_F(ShellTest, ANormalEndShowsNoCrashBox) {
    StartExitSteps();
    // The exit steps still run on Halt(0), the crash screen among them. This text and the missing
    // corner at (14,3) show that it draws nothing when there was no error.
    WriteAt(1, 10, "left as it was");
    HaltResult result = RunUntilHalt([] { Halt(0); });
    ASSERT_TRUE(result.Halted);
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(ScreenText(1, 10, 14), "left as it was");
    EXPECT_NE(CharAt(14, 3), 201);
}

TEST_F(ShellTest, WriteConfigSysReplacesTheFileAndExplainsIt) {
    StartExitSteps();
    ApplyPalette(1);
    // The old file is longer than the new one, 500 bytes against 23, so any part left over from it
    // would show up in the comparison.
    WriteFileBytes("config.sys", std::vector<uint8_t>(500, 'x'));
    HaltResult result = RunUntilHalt([] { WriteConfigSys(); });
    // WriteConfigSys does not return to its caller: it ends the program itself, with code 0 when
    // the file was written.
    ASSERT_TRUE(result.Halted);
    EXPECT_EQ(result.Code, 0);
    std::string expected = "\r\nBUFFERS=4\r\nFILES=12\r\n";
    EXPECT_EQ(ReadFileBytes("config.sys"), std::vector<uint8_t>(expected.begin(), expected.end()));
    // Each pair is a screen row and its text. The blanks at the ends belong to the texts: they
    // bring the lines to 52 characters, so all of them start at 42 - 26 = 16, while the
    // 18-character heading starts at 33.
    const char* rows[][2] = {
        {"2", "CONFIGURATION HELP"},
        {"4", "A CONFIG.SYS file has been created.  You now need to"},
        {"5", "copy this file to either your DOS diskette, if you  "},
        {"6", "are running on a floppy system, or copy this file to"},
        {"7", "the root directory of your hard drive. (ie C:\\)     "},
        {"9", "Once done, re-boot your computer and your computer  "},
        {"10", "will be configured correctly.                       "},
    };
    for (auto& row : rows) {
        std::string text = row[1];
        int column = 42 - static_cast<int>(text.size()) / 2;
        EXPECT_EQ(ScreenText(column, std::stoi(row[0]), static_cast<int>(text.size())), text) << ScreenDump();
    }
    EXPECT_EQ(ScreenText(1, 3, 80), std::string(80, ' '));
    EXPECT_NE(ScreenText(16, 13, 52), std::string(52, ' '));
    EXPECT_EQ(TextAttrAt(1, 2, 80), 0x1F);
    EXPECT_EQ(TextAttrAt(1, 20, 80), 0x1F);
}

TEST_F(ShellTest, AFailureToWriteConfigSysEndsInTheCrashScreen) {
    StartExitSteps();
    // A directory that already has the file's name makes the write fail without needing special
    // permissions.
    std::filesystem::create_directory("CONFIG.SYS");
    HaltResult result = RunUntilHalt([] { WriteConfigSys(); });
    ASSERT_TRUE(result.Halted);
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(CharAt(14, 3), 201) << ScreenDump();
    EXPECT_EQ(ScreenText(17, 16, 10), "Code    = ");
    // Columns 27 to 29 hold the three-place code. Which error the system reports is left open; it
    // only must not be zero.
    EXPECT_NE(ScreenText(27, 16, 3), "  0");
}
