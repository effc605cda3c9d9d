// The About pages and the closing screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_memory.h"
#include "reports/about_pages.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "shell_fixture.h"

namespace {

// Brings up the toolkit with the given number of rows. 25 needs nothing more, while any other
// height also sets ExtendedLines and calls SetExtendedLines. Palette 1 goes in last, and the
// attributes expected below (0x70, 0x74, 0x1F) are its colours.
void StartToolkit(int rows) {
    HeadlessSetTerminalRows(rows);
    StartToolkitAsTheProgram();
    if (rows != 25) {
        ExtendedLines = true;
        SetExtendedLines();
    }
    ApplyPalette(1);
}

// The column WriteCentred puts a text at on the full 80-column screen.
int CentreColumn(const std::string& text) { return 42 - static_cast<int>(text.size()) / 2; }

}  // namespace

// The parameter is the number of screen rows. The suite runs with 25 and 50, so expected positions
// are worked out from it and not written as fixed rows.
class AboutSheetTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(AboutSheetTest, TheBinderRingsRunDownTheSheet) {
    int rows = GetParam();
    StartToolkit(rows);
    ASSERT_EQ(ScreenRows, rows);
    DrawAboutSheet();
    // The sheet covers rows 2 to rows - 1, and a ring stands on each even row. With 25 rows that
    // gives rings on 2, 4, ... 24, twelve in all; with 50 rows the last one is on 48.
    for (int y = 2; y <= rows - 1; ++y) {
        EXPECT_EQ(ScreenText(5, y, 3), y % 2 == 0 ? "O |" : "  |") << "row " << y;
        EXPECT_EQ(ScreenText(74, y, 3), y % 2 == 0 ? "| O" : "|  ") << "row " << y;
        EXPECT_EQ(AttrAt(4, y), 0x70);
        EXPECT_EQ(AttrAt(77, y), 0x70);
    }
    // Character 176 is the shaded desktop pattern. Finding it above, below, left and right of the
    // sheet fixes the sheet's edges at columns 4 and 77 and rows 2 and rows - 1.
    EXPECT_EQ(CharAt(4, 1), 176);
    EXPECT_EQ(AttrAt(4, 1), 0x1F);
    EXPECT_EQ(CharAt(40, rows), 176);
    EXPECT_EQ(CharAt(3, 10), 176);
    EXPECT_EQ(CharAt(78, 10), 176);
    EXPECT_EQ(TextAttr, 0x74) << "the page title is written in KeyLabelAttr";
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
}

INSTANTIATE_TEST_SUITE_P(Rows, AboutSheetTest, ::testing::Values(25, 50));

class ProgramPageTest : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(ProgramPageTest, TheProgramPageCentresItsLinesAroundTheMiddleRow) {
    int rows = GetParam();
    StartToolkit(rows);
    // No key is queued, so the page stays open and the run comes back without a halt, leaving the
    // page on the screen to be read.
    HaltResult result = RunUntilHalt([] { ShowProgramPage(" Grapplex", "", MakerNotice, "4.0"); });
    ASSERT_FALSE(result.Halted);  // waiting for the key that closes the page
    // Integer division gives 12 for 25 rows and 25 for 50. The name, version, notice and rights
    // lines then stand on rows 9, 11, 14 and 15, or on 22, 24, 27 and 28.
    int mid = rows / 2;
    EXPECT_EQ(ScreenText(CentreColumn("The Program"), 3, 11), "The Program") << ScreenDump();
    EXPECT_EQ(AttrAt(CentreColumn("The Program"), 3), 0x74);
    // Ten characters centre at 42 - 5 = 37. The nine-character name alone would start at 38, so a
    // trailing blank is part of the centred text even though the second argument is empty.
    EXPECT_EQ(ScreenText(37, mid - 3, 10), " Grapplex ");
    EXPECT_EQ(ScreenText(37, mid - 1, 11), "Version 4.0");
    EXPECT_EQ(AttrAt(37, mid - 1), 0x70);
    std::string notice = MakerNotice;
    EXPECT_EQ(ScreenText(CentreColumn(notice), mid + 2, static_cast<int>(notice.size())), notice);
    std::string rights = MakerRightsLine;
    EXPECT_EQ(ScreenText(CentreColumn(rights), mid + 3, static_cast<int>(rights.size())), rights);
}

INSTANTIATE_TEST_SUITE_P(Rows, ProgramPageTest, ::testing::Values(25, 50));

TEST_F(ShellTest, TheConceptPageHasTwoParagraphsInsideTheSheet) {
    StartToolkit(25);
    ASSERT_FALSE(RunUntilHalt([] { ShowConceptPage(); }).Halted);
    EXPECT_EQ(ScreenText(CentreColumn("The Shareware Concept"), 3, 21), "The Shareware Concept");
    // The first paragraph fills rows 5 to 10 and the second rows 12 to 16, each line starting at
    // column 10. Column 73 has to stay blank because the ring margin begins at 74.
    for (int y = 5; y <= 10; ++y) {
        EXPECT_NE(CharAt(10, y), ' ') << "line " << y << "\n" << ScreenDump();
        EXPECT_EQ(ScreenText(73, y, 1), " ") << "prose stays left of the rings";
    }
    // 63 characters from column 10 reach column 72, the full width of the prose, so the gap
    // between the paragraphs must be empty right across.
    EXPECT_EQ(ScreenText(10, 11, 63), std::string(63, ' '));
    for (int y = 12; y <= 16; ++y) EXPECT_NE(CharAt(10, y), ' ') << "line " << y;
    EXPECT_EQ(ScreenText(10, 17, 63), std::string(63, ' '));
    EXPECT_EQ(AttrAt(10, 5), 0x70);
}

TEST_F(ShellTest, TheAuthorPageRightAlignsItsCaptions) {
    StartToolkit(25);
    ASSERT_FALSE(RunUntilHalt([] { ShowAuthorPage(); }).Halted);
    EXPECT_EQ(ScreenText(CentreColumn("The Author"), 3, 10), "The Author");
    // The caption takes columns 10 to 20 with its leading blank, and the value starts at 22.
    // Captions and values differ in attribute: 0x74 against 0x70.
    EXPECT_EQ(ScreenText(10, 5, 11), " Written by") << ScreenDump();
    EXPECT_EQ(AttrAt(11, 5), 0x74);
    EXPECT_NE(CharAt(22, 5), ' ');
    EXPECT_EQ(AttrAt(22, 5), 0x70);
    EXPECT_EQ(CharAt(20, 5), 'y');  // the caption ends in column 20
}

TEST_F(ShellTest, TheAboutMenuOpensItsPagesAndEscReturnsToTheMainMenu) {
    WriteDataFiles();
    Keys(" ");
    Keys("a");  // About... by its hot letter
    HaltResult result = RunProgram();
    ASSERT_FALSE(result.Halted);
    EXPECT_EQ(CharAt(12, 4), 201) << ScreenDump();
    EXPECT_EQ(ScreenText(15, 5, 12), "ABOUT THE...");
    EXPECT_EQ(ScreenText(15, 7, 17), "Shareware Concept");
    EXPECT_EQ(ScreenText(15, 8, 6), "Author");
    EXPECT_EQ(ScreenText(15, 9, 7), "Program");
    EXPECT_EQ(ScreenText(15, 11, 15), "Enter  Esc=Exit");

    // Each further run starts again from the banner, with the data files written at the top. F1
    // must neither open anything nor move the bar, or the single Down would not land on Author.
    StartHeadless();
    Keys(" a");
    KeyF(1);  // does nothing here
    Key(ScanDown);
    PressEnter();  // Author
    HaltResult page = RunProgram();
    ASSERT_FALSE(page.Halted);
    EXPECT_EQ(ScreenText(CentreColumn("The Author"), 3, 10), "The Author") << ScreenDump();

    StartHeadless();
    Keys(" a");
    Key(ScanDown);
    PressEnter();
    Keys("x");  // closes the page: the About menu again, Author highlighted
    HaltResult back = RunProgram();
    ASSERT_FALSE(back.Halted);
    EXPECT_EQ(ScreenText(15, 5, 12), "ABOUT THE...") << ScreenDump();
    EXPECT_EQ(AttrAt(20, 8), 0x0E);

    // Esc closes the About menu and the program waits in the main menu, where the desktop pattern
    // shows at column 36 and the bar is still on row 10.
    StartHeadless();
    Keys(" a");
    PressEsc();
    HaltResult main = RunProgram();
    ASSERT_FALSE(main.Halted);
    EXPECT_EQ(CharAt(36, 5), 176) << ScreenDump();
    EXPECT_EQ(AttrAt(8, 10), 0x0E) << "About... stays highlighted";
}

TEST_F(ShellTest, TheClosingScreenIsDrawnInTheStartAttribute) {
    StartToolkit(25);
    // The last argument is the attribute the screen had at the start. It must fill the screen from
    // row 1 to row 25 in place of the palette's colours.
    ShowExitScreen(" Grapplex", "", "the notice line", "4.0", 0x1E);
    EXPECT_EQ(TextAttrAt(1, 1, 80), 0x1E);
    EXPECT_EQ(TextAttrAt(1, 25, 80), 0x1E);
    EXPECT_EQ(ScreenText(37, 2, 10), " Grapplex ");
    EXPECT_EQ(ScreenText(37, 3, 11), "Version 4.0");
    // Fifteen characters centre at 42 - 7 = 35, by the same rule that puts the eleven-character
    // version line at 37.
    EXPECT_EQ(ScreenText(35, 4, 15), "the notice line");
    EXPECT_EQ(CursorScreenY(), 6);
    EXPECT_EQ(CursorScreenX(), 1);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
}

TEST_F(ShellTest, TheClosingScreenGoesBackTo25Rows) {
    StartToolkit(50);
    // Makes sure the display really is in 50 rows first; otherwise the checks for 25 below would
    // pass without any switch back.
    ASSERT_EQ(DisplayRows(), 50);
    ShowExitScreen(" Grapplex", "", "notice", "4.0", 0x07);
    EXPECT_EQ(DisplayRows(), 25);
    EXPECT_EQ(ScreenRows, 25);
}
