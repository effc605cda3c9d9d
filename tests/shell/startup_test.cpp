// DAROVOV's start-up, main menu, sub-menus and shut-down, run in process.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "forms/help_file.h"
#include "platform/screen_memory.h"
#include "screen/menus.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell/darovov.h"
#include "shell/module_file.h"
#include "shell_fixture.h"

namespace {

// Text attributes of the palette that the fresh data files select, with the background in the high
// four bits and the foreground in the low four: 0x1F is white on blue, 0x4F white on red and 0x0E
// yellow on black.
const uint8_t DefaultDesktop = 0x1F, DefaultMenu = 0x4F, DefaultBar = 0x0E;

// Checks text and frame but no attributes, so it also holds for runs whose colours or desktop
// pattern differ.
void ExpectMainMenu() {
    EXPECT_EQ(ScreenText(38, 1, 9), " Grapplex") << ScreenDump();
    EXPECT_EQ(ScreenText(76, 1, 4), "v4.0");
    EXPECT_EQ(CharAt(3, 3), 201);
    EXPECT_EQ(CharAt(32, 3), 187);
    EXPECT_EQ(CharAt(3, 13), 200);
    EXPECT_EQ(CharAt(32, 13), 188);
    // 199 and 182 are the left and right ends of a single rule joined to a double frame. The rules
    // on rows 5 and 11 enclose the five items on rows 6 to 10.
    EXPECT_EQ(CharAt(3, 5), 199);
    EXPECT_EQ(CharAt(32, 11), 182);
    EXPECT_EQ(ScreenText(6, 4, 9), "MAIN MENU");
    const char* items[] = {"Database", "View Reports", "Print Reports", "Configuration", "About..."};
    // Thirteen cells are read, the length of the longest name, then cut to the name expected, so
    // whatever follows a shorter name is not compared.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ScreenText(6, 6 + i, 13).substr(0, std::string(items[i]).size()), items[i]);
    EXPECT_EQ(ScreenText(6, 12, 24), "Enter  Esc=Exit  F1=Help");
}

// The main menu's item row highlighted with the bar (checked left of where
// the sub-menus open, the hot letter in column 6 aside).
bool MainItemHighlighted(int item) {
    // Items count from 1, so item 3 is on row 8. The comparison is with DefaultBar, so this helper
    // suits only runs that use the default palette.
    return AttrAt(4, 5 + item) == DefaultBar && AttrAt(5, 5 + item) == DefaultBar &&
           AttrAt(8, 5 + item) == DefaultBar && AttrAt(11, 5 + item) == DefaultBar;
}

}  // namespace

TEST_F(ShellTest, StartsWithTheTitleLineAndTheMainMenu) {
    WriteDataFiles();
    Keys(" ");  // ends the banner's wait
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted);
    ExpectMainMenu();
    // TextAttrAt gives -1 when the cells differ, so this one comparison covers the whole title
    // line.
    EXPECT_EQ(TextAttrAt(1, 1, 80), DefaultDesktop);
    EXPECT_EQ(CharAt(50, 20), 176);
    EXPECT_EQ(AttrAt(50, 20), DefaultDesktop);
    EXPECT_EQ(AttrAt(6, 4), DefaultMenu);
    EXPECT_TRUE(MainItemHighlighted(1));
    EXPECT_EQ(AttrAt(6, 6), 0x0B);  // hot letter D under the bar: light cyan on black
    EXPECT_EQ(AttrAt(6, 7), 0x4B);  // hot letter V: light cyan on red
    EXPECT_EQ(AttrAt(7, 7), DefaultMenu);
    EXPECT_EQ(AttrAt(34, 4), 0x07);  // the menu's shadow over the desktop
    EXPECT_FALSE(QuitRequested);
    EXPECT_EQ(HelpFileName, "Darovov.SOS");
}

TEST_F(ShellTest, TheBannerEndsByItselfWithoutAKey) {
    WriteDataFiles();
    // With no key queued, a plain wait for a key would end the run at the banner. Reaching the
    // main menu shows that the banner's wait has a limit of its own.
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted);
    ExpectMainMenu();
}

TEST_F(ShellTest, WithoutASetupFileTheProgramSaysSoAndEndsWithCode2) {
    // The fixture's directory is fresh and WriteDataFiles is left out on purpose, so no setup file
    // exists. Without a queued key the run stops at the message, where the screen can be examined.
    HaltResult waiting = RunProgram();
    ASSERT_FALSE(waiting.Halted);
    EXPECT_NE(ScreenDump().find("No setup file"), std::string::npos) << ScreenDump();
    EXPECT_NE(ScreenText(38, 1, 9), " Grapplex");

    StartHeadless();
    // This time a key is there to answer the message, so the program goes on to halt with its exit
    // code.
    Keys(" ");
    HaltResult result = RunProgram();
    EXPECT_TRUE(result.Halted);
    EXPECT_EQ(result.Code, 2);
    EXPECT_EQ(ExitCode, 2);
}

TEST_F(ShellTest, WithoutTheModuleFileTheProgramStops) {
    WriteDataFiles();
    UseModuleOperations(nullptr);  // and no DAROVOV.OVR beside the test program
    HaltResult result = RunProgram();
    // The halt comes with code 0, so the message on the screen is what tells this stop from a
    // normal end.
    EXPECT_TRUE(result.Halted);
    EXPECT_EQ(result.Code, 0);
    EXPECT_NE(ScreenDump().find("FATAL ERROR: Cannot load overlays"), std::string::npos) << ScreenDump();
}

// Item is the main menu position counted from 1, HelpPage the page F1 must select, and Items the
// entries in screen order, since the test derives each row from the index.
struct SubMenuCase {
    int Item;
    const char* Title;
    int HelpPage;
    std::vector<std::string> Items;
};

// GoogleTest finds PrintTo by the argument's type and uses it to describe the parameter in its
// output, which would otherwise be a dump of the object's bytes.
void PrintTo(const SubMenuCase& c, std::ostream* os) { *os << c.Title; }

class SubMenuTest : public ShellTest, public ::testing::WithParamInterface<SubMenuCase> {};

TEST_P(SubMenuTest, OpensAtColumn12Row4WithItsItemsAndItsHelpPage) {
    const SubMenuCase& c = GetParam();
    WriteDataFiles();
    Keys(" ");
    // Starting at 1 makes the number of Downs one less than the item: none for Database, three for
    // Configuration.
    for (int i = 1; i < c.Item; ++i) Key(ScanDown);
    PressEnter();
    // F1 is handled before the run ends, so the checks below show both the page it selected and
    // that the sub-menu is on the screen afterwards.
    KeyF(1);
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted) << result.Message;
    EXPECT_EQ(CharAt(12, 4), 201) << ScreenDump();
    EXPECT_EQ(CharAt(12, 6), 199);
    EXPECT_EQ(ScreenText(15, 5, std::string(c.Title).size()), c.Title);
    for (size_t i = 0; i < c.Items.size(); ++i)
        EXPECT_EQ(ScreenText(15, 7 + static_cast<int>(i), static_cast<int>(c.Items[i].size())), c.Items[i]);
    // Besides the items, the window has two borders, a title, two rules and a key line. The bottom
    // row is thus 4 + 5 + the number of items: 14 for Configuration's five, 17 for the eight of
    // Print Reports.
    int bottom = 4 + 5 + static_cast<int>(c.Items.size());
    EXPECT_EQ(CharAt(12, bottom), 200);
    EXPECT_EQ(ScreenText(15, bottom - 1, 24), "Enter  Esc=Exit  F1=Help");
    EXPECT_EQ(HelpPageNo, c.HelpPage);
    EXPECT_TRUE(MainItemHighlighted(c.Item));
}

INSTANTIATE_TEST_SUITE_P(
    MainMenu, SubMenuTest,
    ::testing::Values(
        SubMenuCase{1, "DATABASE", 4,
                    {"Enter Match Statistics", "Enter Dual Meet", "Add Wrestler to Roster",
                     "Delete Wrestler from Roster", "View Roster", "Backup and Restore"}},
        SubMenuCase{2, "VIEW REPORTS", 7,
                    {"Year-to-Date Records", "Lifetime Records", "Individual Statistics", "Season Summary",
                     "Dual Meets", "Opponents"}},
        SubMenuCase{3, "PRINT REPORTS", 10,
                    {"Year-to-Date Records", "Lifetime Records", "Individual Statistics", "Match Histories",
                     "Season Summary", "Roster", "Dual Meets", "Opponents"}},
        SubMenuCase{4, "CONFIGURATION", 13,
                    {"Set Current Season", "Options", "Color Palettes", "Printer Selections", "Scoring Rules"}}));

TEST_F(ShellTest, EscInASubMenuReturnsToTheMainMenuWithTheSameItemHighlighted) {
    WriteDataFiles();
    Keys(" ");
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();       // Print Reports
    // This moves the highlight inside the sub-menu only. The main menu must still show item 3
    // after Esc, not a position carried over from the sub-menu.
    Key(ScanDown);
    PressEsc();
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted);
    EXPECT_TRUE(MainItemHighlighted(3)) << ScreenDump();
    EXPECT_EQ(CharAt(40, 8), 176);  // the sub-menu's place shows the desktop again
    EXPECT_EQ(AttrAt(40, 8), DefaultDesktop);
    EXPECT_EQ(CurrentWindow, 1);
}

TEST_F(ShellTest, F1OnTheMainMenuShowsHelpPage1AndComesBack) {
    WriteDataFiles();
    Keys(" ");
    // Item 2 is selected first, yet page 1 is expected: the help page goes with the menu, not with
    // the highlighted item.
    Key(ScanDown);
    KeyF(1);
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted);
    EXPECT_EQ(HelpPageNo, 1);
    ExpectMainMenu();
    EXPECT_TRUE(MainItemHighlighted(2));
    EXPECT_EQ(CurrentWindow, 1);
}

TEST_F(ShellTest, EscOnTheMainMenuShowsTheClosingScreenAndWaitsForAKey) {
    WriteDataFiles();
    Keys(" ");
    PressEsc();
    HaltResult waiting = RunProgram();
    ASSERT_FALSE(waiting.Halted) << "the closing screen waits for a key";
    // The request to quit is already set while the closing screen waits, before the last key is
    // pressed.
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(ScreenText(37, 2, 10), " Grapplex ") << ScreenDump();
    EXPECT_EQ(ScreenText(37, 3, 11), "Version 4.0");
    std::string notice = ScreenRow(4);
    EXPECT_NE(notice.find("school wrestling"), std::string::npos);
    // 56 blanks and the 16 characters of the prompt make 72, so the prompt starts in column 57,
    // where the second run looks for it.
    EXPECT_EQ(ScreenText(1, 6, 72), std::string(56, ' ') + "Press any key...");
    EXPECT_EQ(TextAttrAt(1, 1, 80), 0x07);
    EXPECT_EQ(TextAttrAt(1, 10, 80), 0x07);
    // The main menu's top left corner was here, so a blank shows that the menu has been cleared
    // away.
    EXPECT_EQ(CharAt(3, 3), ' ');

    // Same path again, with one more key to answer the closing screen, so that the program really
    // ends and its exit code can be checked.
    StartHeadless();
    Keys(" ");
    PressEsc();
    Keys("x");
    HaltResult ended = RunProgram();
    EXPECT_TRUE(ended.Halted);
    EXPECT_EQ(ended.Code, 0);
    EXPECT_EQ(ExitCode, 0);
    EXPECT_EQ(CharAt(14, 3), ' ') << "no crash box at a normal end";
    EXPECT_EQ(ScreenText(57, 6, 16), "Press any key...");
}

// Stored is the raw byte in the setup file, and Used is the palette number, counted from 1, that
// must be in force after the start.
struct PaletteNumberCase {
    uint8_t Stored;
    int Used;
};

// The cast is needed because a stream prints a uint8_t as a character, not as a number.
void PrintTo(const PaletteNumberCase& c, std::ostream* os) { *os << "palette " << int(c.Stored); }

class PaletteNumberTest : public ShellTest, public ::testing::WithParamInterface<PaletteNumberCase> {};

TEST_P(PaletteNumberTest, APaletteNumberOutside1To11StartsWithPalette1) {
    WriteDataFiles();
    WriteSetupFile(GetParam().Stored, 0x10);
    Keys(" ");
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted);
    // Used counts from 1 and the table from 0: a stored 12 falls back to palette 1, which is index
    // 0.
    const uint8_t* expected = ColourPalettes[GetParam().Used - 1];
    for (int i = 0; i < PaletteSize; ++i) EXPECT_EQ(Palette[i], expected[i]) << "entry " << i;
    EXPECT_EQ(TextAttrAt(1, 1, 80), expected[DesktopAttrIx]);
    EXPECT_EQ(AttrAt(6, 4), expected[MenuAttrIx]);
    EXPECT_EQ(PaletteNumber, GetParam().Used);
}

// 0 and 12 lie just outside the range, 1 and 11 are its ends, 5 is inside, and 255 is the largest
// value the byte can hold.
INSTANTIATE_TEST_SUITE_P(Setup, PaletteNumberTest,
                         ::testing::Values(PaletteNumberCase{0, 1}, PaletteNumberCase{12, 1},
                                           PaletteNumberCase{255, 1}, PaletteNumberCase{1, 1},
                                           PaletteNumberCase{5, 5}, PaletteNumberCase{11, 11}));

TEST_F(ShellTest, TheMonochromeOptionStartsWithTheMonochromePalette) {
    WriteDataFiles();
    // A valid colour palette, number 3, is stored as well, so the test shows that the monochrome
    // option overrides it.
    WriteSetupFile(3, 0x01);
    Keys(" ");
    ASSERT_FALSE(RunProgram().Halted);
    for (int i = 0; i < PaletteSize; ++i) EXPECT_EQ(Palette[i], MonoPalette[i]);
    EXPECT_EQ(MessageAttr, 0x70);
    EXPECT_EQ(TextAttrAt(1, 1, 80), 0x07);
}

TEST_F(ShellTest, AMonochromeDisplayUsesTheMonochromePaletteAndPattern) {
    // The display type is set before the run because the program picks its palette while starting.
    // Nothing in the setup file asks for monochrome here.
    HeadlessSetColour(false);
    WriteDataFiles();
    Keys(" ");
    ASSERT_FALSE(RunProgram().Halted);
    for (int i = 0; i < PaletteSize; ++i) EXPECT_EQ(Palette[i], MonoPalette[i]);
    // 177 is the medium shade of code page 437; colour displays get the light shade, 176.
    EXPECT_EQ(CharAt(50, 20), 177);
    EXPECT_EQ(AttrAt(50, 20), 0x0F);
}

struct SwitchCase {
    std::vector<std::string> Args;
    bool ColourDisplayAfter;
    int Rows;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << "DAROVOV";
    // The quotes keep an empty argument visible in the test's output and show where each argument
    // begins and ends.
    for (const std::string& arg : c.Args) *os << " \"" << arg << "\"";
}

class SwitchTest : public ShellTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchTest, OnlyTheExactLettersAreSwitches) {
    // Every case gets a terminal with 50 rows, so ending with 25 means that the larger screen was
    // not asked for, not that it was unavailable.
    HeadlessSetTerminalRows(50);
    WriteDataFiles();
    Keys(" ");
    HaltResult result = RunProgram(GetParam().Args);
    ASSERT_FALSE(result.Halted) << result.Message;
    EXPECT_EQ(ColourDisplay, GetParam().ColourDisplayAfter);
    EXPECT_EQ(ScreenRows, GetParam().Rows);
    ExpectMainMenu();
    // This matters for "-c", "/C" and "config", which must not be taken for the C switch that
    // writes the file.
    EXPECT_FALSE(FileThere("CONFIG.SYS"));
    // "M" leaves the colour palette in force; the desktop takes the monochrome pattern.
    EXPECT_EQ(TextAttrAt(1, 1, 80), DefaultDesktop);
    EXPECT_EQ(CharAt(50, 20), GetParam().ColourDisplayAfter ? 176 : 177);
    // The last row in use, 25 or 50, is checked too, to show that the desktop fills the whole
    // screen in either size.
    EXPECT_EQ(CharAt(50, GetParam().Rows), GetParam().ColourDisplayAfter ? 176 : 177);
}

// A switch is a single letter in either case, and two may be combined. A prefix, a doubled letter,
// a longer word or an empty argument leaves the defaults: colour and 25 rows.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, SwitchTest,
    ::testing::Values(SwitchCase{{}, true, 25}, SwitchCase{{"M"}, false, 25}, SwitchCase{{"m"}, false, 25},
                      SwitchCase{{"-m"}, true, 25}, SwitchCase{{"/M"}, true, 25}, SwitchCase{{"MM"}, true, 25},
                      SwitchCase{{"A"}, true, 50}, SwitchCase{{"a"}, true, 50}, SwitchCase{{"M", "A"}, false, 50},
                      SwitchCase{{"-a"}, true, 25}, SwitchCase{{"/A"}, true, 25}, SwitchCase{{"-c"}, true, 25},
                      SwitchCase{{"/C"}, true, 25}, SwitchCase{{"config"}, true, 25},
                      SwitchCase{{"x", "y", "z"}, true, 25}, SwitchCase{{""}, true, 25}));

TEST_F(ShellTest, CWritesConfigSysAfterThePaletteAndEndsWithoutTheBanner) {
    WriteDataFiles();
    WriteSetupFile(2, 0x10);  // Ocean: the explanation is drawn in its desktop colours
    // No key is queued, so halting here also shows that this path never waits for one.
    HaltResult result = RunProgram({"c"});
    EXPECT_TRUE(result.Halted) << result.Message;
    EXPECT_EQ(result.Code, 0);
    // The file is compared byte for byte: an empty line comes first, and each line ends with
    // carriage return and line feed.
    std::vector<uint8_t> expected{'\r', '\n', 'B', 'U', 'F', 'F', 'E', 'R', 'S', '=', '4', '\r', '\n',
                                  'F', 'I', 'L', 'E', 'S', '=', '1', '2', '\r', '\n'};
    EXPECT_EQ(ReadFileBytes("CONFIG.SYS"), expected);
    EXPECT_EQ(ScreenText(33, 2, 18), "CONFIGURATION HELP") << ScreenDump();
    EXPECT_EQ(AttrAt(33, 2), 0x1B);
    EXPECT_NE(ScreenText(38, 1, 9), " Grapplex");
    EXPECT_EQ(CharAt(3, 3), ' ');
}

TEST_F(ShellTest, TheCorruptPrinterFileIsReportedBeforeTheCommandLineIsLookedAt) {
    WriteDataFiles();
    // 20 bytes is shorter than the 48 the file has once the program has replaced it, so reading it
    // fails.
    WriteFileBytes("PRT.FDF", std::vector<uint8_t>(20, 254));
    IoPromptEnabled = false;  // the read error's prompt is given up at once
    HaltResult waiting = RunProgram({"C"});
    ASSERT_FALSE(waiting.Halted);
    EXPECT_NE(ScreenDump().find("PRT.FDF corrupted, setting to generic printer..."), std::string::npos);
    // The run stopped at the printer message with C already on the command line. The missing
    // CONFIG.SYS proves that the switch had not been acted on yet.
    EXPECT_FALSE(FileThere("CONFIG.SYS"));

    StartHeadless();
    // The key answers the printer message, after which the same switch is carried out.
    Keys(" ");
    HaltResult result = RunProgram({"C"});
    EXPECT_TRUE(result.Halted);
    EXPECT_TRUE(FileThere("CONFIG.SYS"));
    EXPECT_EQ(ReadFileBytes("PRT.FDF"), std::vector<uint8_t>(48, 254));
}

// Setup files of any length and content: the program starts.
class HostileSetupTest : public ShellTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(HostileSetupTest, StartsWithASetupFileOfAnyLengthAndContent) {
    WriteDataFiles();
    std::vector<uint8_t> bytes(GetParam());
    // The seed depends on the length, so each case has different content, yet the same content on
    // every run and a failure can be repeated.
    uint32_t seed = 12345u + static_cast<uint32_t>(GetParam());
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        // Bits 16 to 23 are taken because the low bits of such a generator repeat after short
        // periods. The unsigned arithmetic wraps, which is well defined.
        b = static_cast<uint8_t>(seed >> 16);
    }
    WriteFileBytes("SETUP.GX1", bytes);
    Keys(" ");
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted) << ScreenDump();
    // The palette byte may be anything, or absent in a short file, so only the range is checked
    // and not a particular palette.
    EXPECT_GE(PaletteNumber, 1);
    EXPECT_LE(PaletteNumber, 11);
    EXPECT_EQ(ScreenText(6, 4, 9), "MAIN MENU");
}

// The palette number is byte 14, so a file of 14 bytes ends just before it and one of 15 just
// includes it. 1023 to 1025 surround the full size, and 70000 is more than 16 bits can count.
INSTANTIATE_TEST_SUITE_P(Lengths, HostileSetupTest, ::testing::Values(0, 1, 14, 15, 1023, 1024, 1025, 70000));

#ifdef GX_HELP_FILE
// Three runs replay the same keys from the banner: the first records the menu, the second stops in
// the help, and the third leaves the help with Esc and must match the first. The test is built
// only when GX_HELP_FILE names a help file.
TEST_F(ShellTest, F1ShowsTheMenusHelpAndEscBringsTheMenuBackAsItWas) {
    WriteDataFiles();
    std::filesystem::copy_file(GX_HELP_FILE, "DAROVOV.SOS");
    Keys(" ");
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();  // Print Reports
    HaltResult menu = RunProgram();
    ASSERT_FALSE(menu.Halted);
    std::string before = ScreenDump();

    StartHeadless();
    Keys(" ");
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();
    KeyF(1);
    HaltResult help = RunProgram();
    ASSERT_FALSE(help.Halted);
    EXPECT_NE(ScreenDump(), before) << "the help shows";
    EXPECT_EQ(HelpPageNo, 10);

    StartHeadless();
    Keys(" ");
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();
    KeyF(1);
    PressEsc();
    HaltResult back = RunProgram();
    ASSERT_FALSE(back.Halted);
    EXPECT_EQ(ScreenDump(), before);
    EXPECT_EQ(CurrentWindow, 2);
}
#endif

class CorruptHelpFileTest : public ShellTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(CorruptHelpFileTest, F1WithACorruptHelpFileLeavesTheMenuUsable) {
    WriteDataFiles();
    std::vector<uint8_t> bytes(GetParam());
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 37 + 11);
    // From 16 bytes up, the file starts with the genuine 8-byte signature and goes on with filler,
    // so the signature alone does not give it away. The sizes 0 and 7 are too short to hold it.
    if (bytes.size() >= 8) std::copy(HelpFileMagic, HelpFileMagic + 8, bytes.begin());
    WriteFileBytes("DAROVOV.SOS", bytes);
    Keys(" ");
    KeyF(1);
    HaltResult result = RunProgram();
    EXPECT_FALSE(result.Halted) << ScreenDump();
    // Not halting is not enough: the message confirms that the run ended because the program was
    // waiting for input.
    EXPECT_NE(result.Message.find("waited for a key"), std::string::npos) << result.Message;
    EXPECT_GE(CurrentWindow, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CorruptHelpFileTest, ::testing::Values(0, 7, 16, 700, 5000));
