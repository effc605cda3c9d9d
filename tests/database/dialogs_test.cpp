// The pop-up dialog boxes, the season chooser and the paged list viewer.
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// Common ground for the box and list tests: a headless screen, cleared database state and known
// colours.
struct DialogsTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetDatabaseState();
        // Neighbouring palette entries get different values, so a box drawn with the wrong entry
        // fails the attribute checks.
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
    }
};

// A single-line frame: its corners at the rectangle's corners.
void ExpectSingleFrame(int left, int top, int right, int bottom) {
    // 218, 191, 192 and 217 are the single-line corners of the DOS character set. Checking all
    // four fixes both the size and the place of the box.
    EXPECT_EQ(CharAt(left, top), 218) << ScreenDump();
    EXPECT_EQ(CharAt(right, top), 191) << ScreenDump();
    EXPECT_EQ(CharAt(left, bottom), 192) << ScreenDump();
    EXPECT_EQ(CharAt(right, bottom), 217) << ScreenDump();
    // The cells just outside the top corners must not be corners too, as they would be if another
    // frame lay directly beside this one.
    EXPECT_NE(CharAt(left - 1, top), 218);
    EXPECT_NE(CharAt(right + 1, top), 191);
}

// Reads as many cells as the expected text has characters, so the caller need not give a width.
std::string Text(int x, int y, const std::string& like) { return ScreenText(x, y, static_cast<int>(like.size())); }

// ---- boxes ----

struct ErrorBoxCase {
    int Line;
    int Left, Right;
};

// The box is centred on column 40 and the left edge is 38 - (length - 1) / 2 in whole numbers: 21
// characters give 28, 49 give 14. Lengths 31 and 32 both give 23, so the longer text ends right
// against the frame. The right edge is 80 minus the left.
TEST_F(DialogsTest, ErrorBoxWidthFollowsItsLine) {
    // Line 9 has 21 characters, 3 has 31, 10 has 32, 6 has 49.
    for (ErrorBoxCase c : {ErrorBoxCase{9, 28, 52}, {3, 23, 57}, {10, 23, 57}, {6, 14, 66}}) {
        SCOPED_TRACE(c.Line);
        // The first two arguments are the first and last message shown. Giving the same number
        // twice makes a box of one line, rows 5 to 11.
        ShowDialogBox(c.Line, c.Line, ErrorBox, 0);
        ExpectSingleFrame(c.Left, 5, c.Right, 11);
        EXPECT_EQ(Text(c.Left + 2, 8, ValidationMessages[c.Line]), ValidationMessages[c.Line]);
        EXPECT_EQ(AttrAt(c.Left + 2, 8), ErrorAttr());
        EXPECT_EQ(AttrAt(c.Left, 5), ErrorAttr());
        // Each round closes its box, so the next one is drawn without it.
        CloseWindow();
    }
}

TEST_F(DialogsTest, ErrorBoxHasTitleFootAndDividers) {
    ShowDialogBox(0, 1, ErrorBox, 0);
    // Line 0 has 40 characters: columns 19..61, rows 5..12 for two lines.
    ExpectSingleFrame(19, 5, 61, 12);
    // Between the side lines lie 41 columns, so the five letters of the title have 18 blanks on
    // each side.
    EXPECT_EQ(ScreenText(20, 6, 41), std::string(18, ' ') + "Error" + std::string(18, ' '));
    // 195 and 180 are the T-pieces where a divider meets the frame. One divider lies under the
    // title; the other sits below the last message line and moves down as lines are added.
    EXPECT_EQ(CharAt(19, 7), 195);
    EXPECT_EQ(CharAt(19, 10), 195);
    EXPECT_EQ(CharAt(61, 10), 180);
    EXPECT_EQ(Text(21, 8, ValidationMessages[0]), ValidationMessages[0]);
    EXPECT_EQ(Text(21, 9, ValidationMessages[1]), ValidationMessages[1]);
    EXPECT_EQ(ScreenText(34, 11, 13), "Press any key");
    EXPECT_EQ(CurrentWindow, 1);
}

// All positions are screen columns and rows counted from 1. FirstLine to LastLine index
// DialogPrompts, and an empty Mark means that no key mark is checked, so its MarkX is unused.
struct PromptCase {
    int Kind;
    int Left, Top, Right, Bottom;
    std::string Title;
    int TitleX;
    std::string Mark;
    int MarkX;
    std::string Foot;
    int FootX;
    int FirstLine, LastLine;
};

TEST_F(DialogsTest, PromptBoxesOfEveryKind) {
    // Height follows the number of prompt lines: Bottom is Top + 5 + lines. One line gives rows 13
    // to 19, the four lines of kind 5 give 13 to 22.
    const std::vector<PromptCase> cases = {
        {0, 27, 13, 53, 19, "Change MATCH", 34, "F8", 49, "Esc-Exit", 36, 1, 1},
        {1, 29, 5, 51, 11, "Verify ", 36, "", 0, "y/n", 39, 3, 3},
        {2, 18, 13, 62, 19, "Change Name", 36, "F6", 60, "Esc-Exit", 37, 4, 4},
        {4, 25, 13, 55, 19, "Find", 38, "F2", 52, "Esc-Exit", 36, 6, 6},
        {5, 22, 13, 58, 22, "Delete MATCH", 35, "F4", 55, "Esc-Exit", 37, 7, 10},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        // Set beforehand so that the check below proves OpenDialog clears an Esc left over from
        // earlier input.
        EscapePressed = true;
        OpenDialog(c.Kind);
        EXPECT_EQ(DialogKind, c.Kind);
        EXPECT_FALSE(EscapePressed);
        ExpectSingleFrame(c.Left, c.Top, c.Right, c.Bottom);
        EXPECT_EQ(Text(c.TitleX, c.Top + 1, c.Title), c.Title) << ScreenDump();
        if (!c.Mark.empty()) {
            EXPECT_EQ(Text(c.MarkX, c.Top + 1, c.Mark), c.Mark) << ScreenDump();
        }
        EXPECT_EQ(Text(c.FootX, c.Bottom - 1, c.Foot), c.Foot) << ScreenDump();
        for (int line = c.FirstLine; line <= c.LastLine; ++line)
            EXPECT_EQ(Text(c.Left + 2, c.Top + 3 + line - c.FirstLine, DialogPrompts[line]), DialogPrompts[line]);
        EXPECT_EQ(AttrAt(c.Left + 2, c.Top + 3), NoticeAttr());
        CloseWindow();
    }
}

TEST_F(DialogsTest, VerifyTitleMovesWithTheColumn) {
    // With 44 as the last argument the title starts in column 40; the verify dialog opened by its
    // kind has it in column 36.
    ShowDialogBox(3, 3, VerifyBox, 44);
    EXPECT_EQ(ScreenText(40, 6, 7), "Verify ") << ScreenDump();
}

TEST_F(DialogsTest, HelpBoxMarksF1) {
    // Width is worked out as for an error box, but the text comes from SheetKeyHelp and the colour
    // is the notice colour.
    ShowDialogBox(5, 5, HelpBox, 0);
    // Line 5 has 50 characters: columns 14..66.
    ExpectSingleFrame(14, 5, 66, 11);
    EXPECT_EQ(ScreenText(39, 6, 4), "Help");
    EXPECT_EQ(ScreenText(63, 6, 2), "F1");
    EXPECT_EQ(ScreenText(35, 10, 13), "Press any key");
    EXPECT_EQ(Text(16, 8, SheetKeyHelp[5]), SheetKeyHelp[5]);
    EXPECT_EQ(AttrAt(16, 8), NoticeAttr());
}

TEST_F(DialogsTest, KeyDefinitionsBoxListsTheKeys) {
    ShowDialogBox(0, 13, KeyDefinitionsBox, 0);
    // This box has a fixed place, columns 5 to 75 and rows 3 to 22. 201 and 188 are double-line
    // corners, and 199 joins a single-line divider to the double side.
    EXPECT_EQ(CharAt(5, 3), 201);
    EXPECT_EQ(CharAt(75, 22), 188);
    EXPECT_EQ(CharAt(5, 5), 199);
    EXPECT_EQ(ScreenText(33, 4, 16), "Key Definitions ");
    EXPECT_EQ(ScreenText(72, 4, 2), "F9");
    for (int line = 0; line <= 13; ++line)
        EXPECT_EQ(Text(7, 6 + line, SheetKeyHelp[line]), SheetKeyHelp[line]);
    // The row above the bottom edge stays blank; this box has no "Press any key" foot there.
    EXPECT_EQ(ScreenText(6, 21, 69), std::string(69, ' '));
}

// ---- the season chooser ----

TEST_F(DialogsTest, SeasonChooserShowsEverySeason) {
    OpenDialog(SeasonChooserDialog);
    EXPECT_EQ(CharAt(4, 3), 201);
    EXPECT_EQ(CharAt(76, 23), 188);
    EXPECT_EQ(ScreenText(34, 4, 15), " Change Season ");
    // Fifteen seasons fill a column and each column is 10 wide. Season 14 ends the first in row 20
    // and 15 starts the next in row 6; 99 is column 6, place 9, so X is 5 + 60 and Y is 6 + 9. The
    // number is padded to three places, and the second year wraps from 99 to 00.
    struct Place {
        int Season, X, Y;
        std::string Text;
    };
    // Window column 2 row 4 is screen column 5 row 6.
    for (Place p : {Place{0, 5, 6, "  0=00-01"}, {14, 5, 20, " 14=14-15"}, {15, 15, 6, " 15=15-16"},
                    {90, 65, 6, " 90=90-91"}, {92, 65, 8, " 92=92-93"}, {99, 65, 15, " 99=99-00"}}) {
        SCOPED_TRACE(p.Season);
        EXPECT_EQ(Text(p.X, p.Y, p.Text), p.Text);
        // The colour changes right after the "=", the fourth character: the number and sign have
        // one colour, the years another.
        EXPECT_EQ(AttrAt(p.X + 3, p.Y), DialogAttr());
        EXPECT_EQ(AttrAt(p.X + 4, p.Y), DesktopAttr());
    }
    EXPECT_EQ(ScreenText(65, 17, 8), "Esc=Exit");
    // The exit hint follows the same rule, with its "=" in column 68.
    EXPECT_EQ(AttrAt(68, 17), DialogAttr());
    EXPECT_EQ(AttrAt(69, 17), DesktopAttr());
    EXPECT_EQ(ScreenText(28, 22, 20), "Enter Season Number:");
    EXPECT_EQ(AttrAt(28, 22), PromptAttr());
    // The chooser waits for a typed number, so the cursor must be visible.
    EXPECT_NE(CurrentCursorShape(), CursorShape::Hidden);
    EXPECT_EQ(DialogKind, SeasonChooserDialog);
}

TEST_F(DialogsTest, ChangeSeasonKindOpensTheChooserToo) {
    OpenDialog(ChangeSeasonDialog);
    EXPECT_EQ(ScreenText(34, 4, 15), " Change Season ");
    EXPECT_EQ(ScreenText(15, 6, 9), " 15=15-16");
}

// ---- the paged list ----

constexpr uint8_t Body = 0x1E;

// The viewer reads its text and position from shared variables: ListLines, ListHeader,
// HeaderLines, ListTop and ListColumn. Lines resets the position and drops the headings, so a test
// that wants headings must set HeaderLines after calling it.
struct PagedListTest : DialogsTest {
    void Lines(int n) {
        ListLines.clear();
        for (int i = 1; i <= n; ++i) ListLines.push_back("Line " + std::to_string(i));
        HeaderLines = 0;
        ListTop = 1;
        ListColumn = 1;
    }
    // Run the viewer; keys must end it. Returns pickMode.
    bool Run(int pageSize, int total, bool pick) {
        // pickMode works both ways: going in it says whether picking is allowed, coming out it
        // says whether a line was chosen.
        bool pickMode = pick;
        HaltResult r = RunUntilHalt([&] { ShowPagedList(pageSize, total, Body, pickMode); });
        // An empty message means that a key ended the viewer. Running out of keys would leave one,
        // so a test that forgets the closing key fails here.
        EXPECT_EQ(r.Message, "");
        return pickMode;
    }
    // Run until the keys are used up, to look at the screen in the middle.
    void RunOpen(int pageSize, int total, bool pick) {
        // The result is dropped because the viewer is stopped in mid-wait. ListTop and ListColumn
        // keep their values, so a following RunOpen carries on from the same place.
        bool pickMode = pick;
        RunUntilHalt([&] { ShowPagedList(pageSize, total, Body, pickMode); });
    }
    std::string PageNumber() { return ScreenText(5, 25, 12); }
};

TEST_F(PagedListTest, ShortBodyIsOnePage) {
    Lines(5);
    // Five lines fill a page of five, so neither key has anywhere to go and the top stays at 1.
    Key(ScanPgDn);
    Key(ScanEnd);
    RunOpen(5, 5, false);
    EXPECT_EQ(ListTop, 1);
    EXPECT_EQ(PageNumber(), "Page  1 of 1") << ScreenDump();
    EXPECT_EQ(AttrAt(5, 25), KeyLabelAttr());
    EXPECT_EQ(ScreenText(1, 2, 6), "Line 1");
    EXPECT_EQ(ScreenText(1, 6, 6), "Line 5");
    EXPECT_EQ(AttrAt(1, 2), Body);
    // Row 7 is the first below the five lines in rows 2 to 6, and it no longer has the body
    // colour.
    EXPECT_EQ(AttrAt(20, 7), DialogAttr());
}

TEST_F(PagedListTest, PagesForwardAndEnd) {
    Lines(45);
    struct Step {
        uint8_t Scan;
        int Top;
        std::string Page;
    };
    for (Step s : {Step{ScanPgDn, 21, "Page  2 of 3"}, {ScanPgDn, 41, "Page  3 of 3"},
                   {ScanPgDn, 41, "Page  3 of 3"}, {ScanPgUp, 21, "Page  2 of 3"},
                   {ScanEnd, 26, "Page  3 of 3"}, {ScanUp, 25, "Page  2 of 3"},
                   {ScanHome, 1, "Page  1 of 3"}, {ScanUp, 1, "Page  1 of 3"}}) {
        SCOPED_TRACE(s.Top);
        Key(s.Scan);
        RunOpen(20, 45, false);
        EXPECT_EQ(ListTop, s.Top);
        EXPECT_EQ(PageNumber(), s.Page);
        std::string label = "Line " + std::to_string(s.Top);
        EXPECT_EQ(Text(1, 2, label), label);
    }
}

TEST_F(PagedListTest, LastPageStopsAtTheBody) {
    Lines(45);
    Key(ScanEnd);
    RunOpen(20, 45, false);
    EXPECT_EQ(ScreenText(1, 21, 7), "Line 45");
    EXPECT_EQ(ScreenText(1, 22, 7), std::string(7, ' '));
}

TEST_F(PagedListTest, SidewaysUpTo121AndHomeBack) {
    ListLines.clear();
    std::string wide;
    // The letters repeat every 26 characters, so the text on the screen shows how far the line has
    // been shifted.
    for (int i = 0; i < 140; ++i) wide.push_back(static_cast<char>('A' + i % 26));
    ListLines.push_back(wide);
    ListLines.push_back("second");
    HeaderLines = 1;
    ListHeader[0] = wide;
    ListTop = 1;
    ListColumn = 1;
    // Each press moves 8 columns, so fifteen reach 1 + 15 * 8 = 121 and the sixteenth must change
    // nothing.
    for (int i = 0; i < 16; ++i) Key(ScanRight);
    RunOpen(10, 2, false);
    EXPECT_EQ(ListColumn, 121);
    // Character 121 of the line is 'Q' (120 mod 26 = 16); 20 characters remain.
    EXPECT_EQ(ScreenText(1, 2, 21), wide.substr(120, 20) + " ");
    // Row 2 is the heading and row 3 the body; both shift together, so headings stay above their
    // columns.
    EXPECT_EQ(ScreenText(1, 3, 20), wide.substr(120, 20));
    Key(ScanLeft);
    RunOpen(10, 2, false);
    EXPECT_EQ(ListColumn, 113);
    Key(ScanDown);
    Key(ScanHome);
    RunOpen(10, 2, false);
    EXPECT_EQ(ListColumn, 1);
    EXPECT_EQ(ListTop, 1);
    // A line shows at most 79 characters, and column 80 stays blank even when the text goes on.
    EXPECT_EQ(ScreenText(1, 3, 79), wide.substr(0, 79));
    EXPECT_EQ(CharAt(80, 3), ' ');
}

TEST_F(PagedListTest, KeyBarWithoutPicking) {
    Lines(3);
    PressEsc();
    EXPECT_FALSE(Run(10, 3, false));
    // 0x18, 0x19, 0x1B and 0x1A are the up, down, left and right arrows of the DOS character set.
    const std::string bar = "Home  End  PgUp  PgDn  \x18 \x19 \x1B \x1A   Esc-Exit";
    EXPECT_EQ(ScreenText(30, 25, 41), bar) << ScreenDump();
    EXPECT_EQ(AttrAt(30, 25), BodyAttr());
}

TEST_F(PagedListTest, CtrlBIgnoredWhenNotAllowed) {
    Lines(3);
    // 0x02 is what Ctrl-B sends. With picking not allowed it neither beeps nor marks a line, and
    // the Enter after it has no choice to confirm.
    Keys("\x02");
    PressEnter();
    PressEsc();
    EXPECT_FALSE(Run(10, 3, false));
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_EQ(AttrAt(1, 2), Body);
}

TEST_F(PagedListTest, PickModeEnterChoosesTheTopLine) {
    Lines(30);
    Keys("\x02");
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();
    EXPECT_TRUE(Run(10, 30, true));
    EXPECT_EQ(ListTop, 3);
    EXPECT_EQ(ScreenText(1, 2, 6), "Line 3");
    // The mark is the top bit of the attribute added to the body colour, 0x1E becoming 0x9E; the
    // row below keeps the plain colour.
    EXPECT_EQ(AttrAt(1, 2), Body | 0x80);
    EXPECT_EQ(AttrAt(1, 3), Body);
    const std::string bar = "Home End  PgUp PgDn  \x18\x19\x1B\x1A  \x11\xBC to select   Esc-Exit";
    EXPECT_EQ(ScreenText(25, 25, 50), bar) << ScreenDump();
    EXPECT_EQ(ScreenText(18, 1, 48), "Select DATE and SCHOOL for Box Score to generate");
    EXPECT_EQ(AttrAt(18, 1), BodyAttr());
    // One tone for the whole run: the moves and the Enter add none.
    ASSERT_EQ(HeadlessTones().size(), 1u);
    EXPECT_EQ(HeadlessTones()[0].Hz, 1200);
}

TEST_F(PagedListTest, PickModeEscChoosesNothing) {
    Lines(30);
    Keys("\x02");
    PressEsc();
    // True went in and false comes out, so Esc cancels the choice even after pick mode was
    // entered.
    EXPECT_FALSE(Run(10, 30, true));
}

TEST_F(PagedListTest, EnterBeforeCtrlBDoesNotPick) {
    Lines(30);
    // Permission to pick is not enough: until Ctrl-B is pressed Enter chooses nothing, and the key
    // bar still offers Ctrl-B.
    PressEnter();
    PressEsc();
    EXPECT_FALSE(Run(10, 30, true));
    const std::string bar = "Home End  PgUp PgDn  \x18 \x19 \x1B \x1A  CtrlB-Box Score  Esc-Exit";
    EXPECT_EQ(ScreenText(23, 25, 55), bar) << ScreenDump();
}

TEST_F(PagedListTest, EmptyBodySaysSo) {
    Lines(0);
    HeaderLines = 1;
    ListHeader[0] = "HEADING";
    Keys("x");
    // Picking is allowed, but an empty list has nothing to choose, so the result is false. An
    // ordinary key ends the viewer here, not just Esc.
    EXPECT_FALSE(Run(20, 0, true));
    EXPECT_EQ(ScreenText(1, 2, 7), "HEADING");
    EXPECT_EQ(ScreenText(31, 13, 23), "-- No Data available --") << ScreenDump();
    EXPECT_EQ(AttrAt(31, 13), Body);
    EXPECT_EQ(ScreenText(36, 25, 13), "Press any key");
    EXPECT_EQ(AttrAt(36, 25), BodyAttr());
    // The key was taken from the queue and cannot leak into whatever reads the keyboard next.
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

TEST_F(PagedListTest, HeadingsStayWhileTheBodyScrolls) {
    Lines(50);
    HeaderLines = 2;
    ListHeader[0] = "Name            W  L";
    ListHeader[1] = "----";
    Key(ScanDown);
    RunOpen(20, 50, false);
    EXPECT_EQ(ScreenText(1, 2, 20), "Name            W  L");
    EXPECT_EQ(AttrAt(1, 2), DialogAttr());
    EXPECT_EQ(ScreenText(1, 3, 4), "----");
    EXPECT_EQ(ScreenText(1, 4, 6), "Line 2");
    EXPECT_EQ(ScreenText(1, 23, 7), "Line 21");
    EXPECT_EQ(ScreenText(1, 24, 7), std::string(7, ' '));
}

TEST_F(PagedListTest, ControlBytesOfALineShowAsBlanksAndTheRegionKeepsItsLines) {
    Lines(30);
    HeaderLines = 1;
    ListHeader[0] = "Head\ring";
    // Each control byte becomes one blank, so the characters after it keep their columns and the
    // final h stands in column 12.
    ListLines[0] = "Ab\ncd\ref\bg\ah";
    ListLines[21] = "Last\n";
    RunOpen(22, 30, false);
    EXPECT_EQ(ScreenText(1, 2, 8), "Head ing") << ScreenDump();
    EXPECT_EQ(ScreenText(1, 3, 11), "Ab cd ef g ");
    EXPECT_EQ(ScreenText(12, 3, 1), "h");
    EXPECT_EQ(ScreenText(1, 4, 6), "Line 2");
    EXPECT_EQ(ScreenText(1, 24, 5), "Last ");
    // The line also contains a bell byte, which must be drawn as a blank and not sounded.
    EXPECT_TRUE(HeadlessTones().empty());
}

}  // namespace
