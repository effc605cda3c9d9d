// The window toolkit: frames, shadows, the saved screen and the slot stack.
#include "screen/windows.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// The helpers read and write cells straight through ScreenCell, counting columns and rows from 1.
// They cover all MaxScreenRows rows, so a stray write far from the window under test still shows
// up in a comparison.
struct WindowsTest : ToolkitTest {

    // A screen whose every cell differs from its neighbours.
    static void FillPattern() {
        // Codes run from 33 to 122, so a blank never occurs and a cleared cell always stands out.
        // Cell (1,1) gets code 33 + 8 = 41 with attribute 4, and (2,1) gets 48 with attribute 5. A
        // block put back one column or row off therefore differs in both parts.
        for (int y = 1; y <= MaxScreenRows; ++y)
            for (int x = 1; x <= ScreenCols; ++x)
                ScreenCell(x, y) = Cell{static_cast<uint8_t>('!' + (x * 7 + y) % 90),
                                        static_cast<uint8_t>((x + y * 3) % 256)};
    }

    static std::vector<Cell> Snapshot() {
        std::vector<Cell> cells;
        // Row by row, so cell (x, y) lands at index (y - 1) * ScreenCols + x - 1. ExpectScreen
        // inverts this order, and the last-cell test indexes by it directly.
        for (int y = 1; y <= MaxScreenRows; ++y)
            for (int x = 1; x <= ScreenCols; ++x) cells.push_back(ScreenCell(x, y));
        return cells;
    }

    // The argument must come from Snapshot, since both vectors are walked by the same index. A
    // failed ASSERT leaves only this helper, so the calling test carries on with its next
    // statement.
    static void ExpectScreen(const std::vector<Cell>& before) {
        std::vector<Cell> now = Snapshot();
        for (size_t i = 0; i < now.size(); ++i) {
            // With 80 columns, index 81 gives x = 81 % 80 + 1 = 2 and y = 81 / 80 + 1 = 2.
            int x = static_cast<int>(i % ScreenCols) + 1, y = static_cast<int>(i / ScreenCols) + 1;
            ASSERT_EQ(now[i].Char, before[i].Char) << "char at " << x << "," << y << "\n" << ScreenDump();
            ASSERT_EQ(now[i].Attr, before[i].Attr) << "attr at " << x << "," << y;
        }
    }

    static void FillScreen(uint8_t ch, uint8_t attr) {
        for (int y = 1; y <= MaxScreenRows; ++y)
            for (int x = 1; x <= ScreenCols; ++x) ScreenCell(x, y) = Cell{ch, attr};
    }
};

TEST_F(WindowsTest, FramedWindowDrawsItsFrameAndClearsInside) {
    FillScreen('x', 0x07);
    TextAttr = 0x1E;
    OpenFramedWindow(10, 5, 30, 12, FrameSingle);
    EXPECT_EQ(CharAt(10, 5), 218);
    EXPECT_EQ(CharAt(30, 5), 191);
    EXPECT_EQ(CharAt(10, 12), 192);
    EXPECT_EQ(CharAt(30, 12), 217);
    // Between the corners lie 30 - 10 - 1 = 19 columns. The byte 0xC4 is 196, the single
    // horizontal line.
    EXPECT_EQ(ScreenText(11, 5, 19), std::string(19, '\xC4'));
    EXPECT_EQ(ScreenText(11, 12, 19), std::string(19, '\xC4'));
    for (int y = 6; y <= 11; ++y) {
        EXPECT_EQ(CharAt(10, y), 179);
        EXPECT_EQ(CharAt(30, y), 179);
        EXPECT_EQ(ScreenText(11, y, 19), std::string(19, ' '));
    }
    for (int x = 10; x <= 30; ++x) EXPECT_EQ(AttrAt(x, 8), 0x1E);
    EXPECT_EQ(CurrentWindow, 1);
    // The window is the output region; the cursor waits at column 4, row 2.
    EXPECT_EQ(CursorScreenX(), 13);
    // Region coordinates start at 1, so column 4, row 2 is 10 + 4 - 1 = 13 and 5 + 2 - 1 = 6 on
    // the screen.
    EXPECT_EQ(CursorScreenY(), 6);
    const WindowSlot& slot = WindowTable[1];
    EXPECT_EQ(slot.Kind, WindowSaved);
    EXPECT_EQ(slot.Width, 22);
    EXPECT_EQ(slot.Height, 8);
    // The buffer also holds the shadow margin: 8 window rows plus one below, and 21 window columns
    // plus two at the right, 9 * 23 cells. Slot.Width is therefore one less than the columns
    // saved, just as Height is one less than the rows.
    EXPECT_EQ(slot.SaveBuffer.size(), size_t(9 * 23));
}

TEST_F(WindowsTest, FrameStylesUseTheirCharacters) {
    struct Case {
        int Style;
        uint8_t TopLeft, Horizontal, Vertical, BottomRight, DividerLeft, Divider, DividerRight;
    };
    // The last style mixes both sets: a double outer frame as in FrameDouble, but single divider
    // lines whose end pieces, 199 and 182, join a single line to a double side.
    const Case cases[] = {
        {FrameBlank, 32, 32, 32, 32, 32, 32, 32},
        {FrameSingle, 218, 196, 179, 217, 195, 196, 180},
        {FrameDouble, 201, 205, 186, 188, 204, 205, 185},
        {FrameDoubleSingle, 201, 205, 186, 188, 199, 196, 182},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Style);
        FillScreen('x', 0x07);
        TextAttr = 0x4F;
        OpenDividedWindow(5, 3, 20, 14, c.Style);
        EXPECT_EQ(CharAt(5, 3), c.TopLeft);
        EXPECT_EQ(CharAt(6, 3), c.Horizontal);
        EXPECT_EQ(CharAt(5, 4), c.Vertical);
        EXPECT_EQ(CharAt(20, 14), c.BottomRight);
        // The dividers sit two rows inside the frame, at 3 + 2 = 5 and 14 - 2 = 12.
        for (int row : {5, 12}) {
            EXPECT_EQ(CharAt(5, row), c.DividerLeft);
            EXPECT_EQ(ScreenText(6, row, 14), std::string(14, static_cast<char>(c.Divider)));
            EXPECT_EQ(CharAt(20, row), c.DividerRight);
            EXPECT_EQ(AttrAt(12, row), 0x4F);
        }
        // The body starts under the first divider.
        EXPECT_EQ(WhereX(), 4);
        // Row 4 of a region starting at screen row 3 is row 6, just below the divider on row 5.
        EXPECT_EQ(WhereY(), 4);
        CloseWindow();
    }
}

TEST_F(WindowsTest, StyleZeroIsABoxOfBlanksWithAShadow) {
    FillScreen('x', 0x1E);
    TextAttr = 0x30;
    OpenFramedWindow(10, 5, 20, 9, FrameBlank);
    for (int y = 5; y <= 9; ++y)
        for (int x = 10; x <= 20; ++x) {
            EXPECT_EQ(CharAt(x, y), ' ');
            EXPECT_EQ(AttrAt(x, y), 0x30);
        }
    // These three cells are the top of the right shadow, its bottom outer corner and the left end
    // of the lower shadow. The blank frame covers its own cells, but the shadow changes attributes
    // only, so the 'x' below survives.
    EXPECT_EQ(AttrAt(21, 6), 0x06);
    EXPECT_EQ(AttrAt(22, 9), 0x06);
    EXPECT_EQ(AttrAt(12, 10), 0x06);
    EXPECT_EQ(CharAt(12, 10), 'x');
}

TEST_F(WindowsTest, ShadowSitsTwoColumnsRightAndOneRowBelow) {
    struct Case {
        int Left, Top, Right, Bottom;
        bool RightShadow, BottomShadow;
    };
    // The right shadow is drawn only if both its columns fit: a right edge of 78 leaves 79 and 80,
    // while 79 leaves a single column and gets none. The lower shadow does not depend on it.
    const Case cases[] = {
        {10, 5, 30, 12, true, true},
        {50, 5, 78, 12, true, true},   // the right shadow fills columns 79 and 80
        {50, 5, 79, 12, false, true},  // no right shadow from column 79 on
        {50, 5, 80, 12, false, true},
        {10, 18, 30, 25, true, false}, // no bottom shadow on the last row
        {60, 20, 80, 25, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Left << "," << c.Top << "-" << c.Right << "," << c.Bottom);
        FillScreen('x', 0x1E);
        TextAttr = 0x70;
        OpenFramedWindow(c.Left, c.Top, c.Right, c.Bottom, FrameSingle);
        for (int y = 1; y <= 25; ++y)
            for (int x = 1; x <= 80; ++x) {
                bool inside = x >= c.Left && x <= c.Right && y >= c.Top && y <= c.Bottom;
                // The right shadow starts one row below the window's top and ends level with its
                // bottom. The corner under it belongs to the lower strip, so the two never share a
                // cell.
                bool right = c.RightShadow && (x == c.Right + 1 || x == c.Right + 2) && y >= c.Top + 1 &&
                             y <= c.Bottom;
                // For the window ending at column 79 this strip would reach column 81. The loop
                // stops at 80, so the test expects it to be cut at the screen edge.
                bool below = c.BottomShadow && y == c.Bottom + 1 && x >= c.Left + 2 && x <= c.Right + 2;
                uint8_t want = inside ? 0x70 : (right || below) ? 0x06 : 0x1E;
                ASSERT_EQ(AttrAt(x, y), want) << "at " << x << "," << y;
                if (!inside) {
                    ASSERT_EQ(CharAt(x, y), 'x') << "at " << x << "," << y;
                }
            }
        CloseWindow();
    }
}

TEST_F(WindowsTest, ShadowCellDarkensColours) {
    struct Case {
        uint8_t Before, After;
    };
    // The background and the blink bit always go. A bright foreground drops by 8, as 0x1E goes
    // from 14 to 6, while the dark foregrounds 7 and 0 both become 8.
    const Case cases[] = {
        {0x1E, 0x06},  // yellow on blue: brown on black
        {0x4F, 0x07},  // white: light grey
        {0x9C, 0x04},  // blinking light red: red, no blink
        {0x17, 0x08},  // light grey: dark grey
        {0x70, 0x08},  // black on light grey: dark grey on black
        {0x08, 0x00},  // dark grey: black
    };
    for (const Case& c : cases) {
        ScreenCell(5, 5) = Cell{'A', c.Before};
        ShadowCell(5, 5);
        EXPECT_EQ(AttrAt(5, 5), c.After) << std::hex << int(c.Before);
        EXPECT_EQ(CharAt(5, 5), 'A');
    }
}

TEST_F(WindowsTest, NoShadowShowsOnMonochromeScreenMemory) {
    for (int adapter = 0; adapter <= 8; ++adapter) {
        VideoAdapter = adapter;
        // The cell is set afresh for each adapter, because a darkened 0x06 left by one pass would
        // spoil the check in the next.
        ScreenCell(5, 5) = Cell{'A', 0x1E};
        ShadowCell(5, 5);
        bool colourMemory = adapter == 2 || adapter == 4 || adapter == 6 || adapter == 8;
        EXPECT_EQ(AttrAt(5, 5), colourMemory ? 0x06 : 0x1E) << "adapter " << adapter;
    }
}

TEST_F(WindowsTest, ShadowCellOffTheScreenDoesNothing) {
    FillScreen('x', 0x1E);
    std::vector<Cell> before = Snapshot();
    // Each call lies one step past a different edge. The whole screen is compared because an
    // unchecked column 81 could land on column 1 of the next row in linear screen memory.
    ShadowCell(0, 5);
    ShadowCell(81, 5);
    ShadowCell(5, 0);
    ShadowCell(5, 26);
    ExpectScreen(before);
}

TEST_F(WindowsTest, ClosingRestoresFrameShadowAndMarginExactly) {
    // The rectangles cover both shadows, a right shadow ending at column 80, a right edge with
    // room for one margin column only, the bottom right corner and the full screen, where no
    // margin is left to save.
    const int rects[][4] = {{10, 5, 30, 12}, {50, 5, 78, 12}, {55, 3, 79, 9}, {60, 20, 80, 25}, {1, 1, 80, 25}};
    for (const auto& r : rects) {
        SCOPED_TRACE(testing::Message() << r[0] << "," << r[1] << "-" << r[2] << "," << r[3]);
        FillPattern();
        std::vector<Cell> before = Snapshot();
        TextAttr = 0x4F;
        OpenFramedWindow(r[0], r[1], r[2], r[3], FrameDouble);
        WriteText("some text inside");
        CloseWindow();
        ExpectScreen(before);
        EXPECT_EQ(CurrentWindow, 0);
        EXPECT_TRUE(WindowTable[1].SaveBuffer.empty());
    }
}

TEST_F(WindowsTest, NestedWindowsCloseBackToTheFirstScreen) {
    FillPattern();
    std::vector<Cell> before = Snapshot();
    TextAttr = 0x4F;
    OpenFramedWindow(5, 3, 40, 15, FrameSingle);
    std::vector<Cell> withOne = Snapshot();
    OpenDividedWindow(20, 8, 70, 20, FrameDoubleSingle);
    // This window saves what it covers, including parts of the two windows beneath it. The overlap
    // makes order matter: each buffer is right only once the windows opened later have been
    // closed.
    OpenSavedWindow(30, 10, 60, 22);
    WriteText("over it all");
    CloseWindow();
    CloseWindow();
    // Two closes remove the saved and the divided window, so the screen must match the moment when
    // only the first was open, its shadow included.
    ExpectScreen(withOne);
    CloseWindow();
    ExpectScreen(before);
}

TEST_F(WindowsTest, SavedWindowLeavesTheScreenAsItIs) {
    FillPattern();
    std::vector<Cell> before = Snapshot();
    OpenSavedWindow(10, 5, 30, 12);
    ExpectScreen(before);
    EXPECT_EQ(CursorScreenX(), 13);
    EXPECT_EQ(CursorScreenY(), 6);
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Bottom, 12);
}

TEST_F(WindowsTest, PlainWindowSavesNothing) {
    FillScreen('x', 0x07);
    OpenPlainWindow(10, 5, 30, 12);
    EXPECT_EQ(WindowTable[1].Kind, WindowPlain);
    // The cursor starts in the region's first cell here, not at column 4, row 2 as in framed and
    // saved windows.
    EXPECT_EQ(CursorScreenX(), 10);
    EXPECT_EQ(CursorScreenY(), 5);
    TextAttr = 0x1E;
    ClearRegion();
    CloseWindow();
    // Without a saved copy, closing only frees the slot, and what ClearRegion wrote stays on the
    // screen.
    EXPECT_EQ(CharAt(10, 5), ' ');
    EXPECT_EQ(AttrAt(30, 12), 0x1E);
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(WindowsTest, ClosingTheLastWindowRestoresCursorAndAttribute) {
    GotoXY(7, 9);
    TextAttr = 0x4F;
    OpenFramedWindow(10, 5, 30, 12, FrameSingle);
    TextAttr = 0x1E;
    CloseWindow();
    // Neither the 0x4F in force at opening nor the 0x1E set inside the window comes back. The
    // cursor, by contrast, returns to where it stood before the first window opened.
    EXPECT_EQ(TextAttr, 0x07);  // the attribute in force when the toolkit started
    EXPECT_EQ(CursorScreenX(), 7);
    EXPECT_EQ(CursorScreenY(), 9);
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Top, 1);
    EXPECT_EQ(r.Right, 80);
    EXPECT_EQ(r.Bottom, 25);
}

TEST_F(WindowsTest, ClosingAWindowAboveAnotherKeepsTheAttribute) {
    TextAttr = 0x4F;
    OpenFramedWindow(10, 5, 40, 15, FrameSingle);
    GotoXY(6, 3);
    TextAttr = 0x1E;
    OpenFramedWindow(20, 8, 60, 20, FrameSingle);
    TextAttr = 0x30;
    CloseWindow();
    // Window 1 is still open, so the attribute set last stays in force. Only its region and cursor
    // return: column 6, row 3 of that window is 15, 7 on the screen.
    EXPECT_EQ(TextAttr, 0x30);
    EXPECT_EQ(CurrentWindow, 1);
    EXPECT_EQ(CursorScreenX(), 15);
    EXPECT_EQ(CursorScreenY(), 7);
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 10);
    EXPECT_EQ(r.Top, 5);
    EXPECT_EQ(r.Right, 40);
    EXPECT_EQ(r.Bottom, 15);
}

TEST_F(WindowsTest, GotoWindowReturnsToAWindowWithoutRedrawing) {
    TextAttr = 0x4F;
    OpenFramedWindow(10, 5, 40, 15, FrameSingle);
    GotoXY(5, 6);
    OpenFramedWindow(50, 5, 70, 15, FrameSingle);
    std::vector<Cell> before = Snapshot();
    TextAttr = 0x1E;
    // Opening the second window kept the first one's cursor at column 5, row 6, which is 14, 10 on
    // the screen. The attribute is not kept per window, so 0x1E stays.
    GotoWindow(1);
    ExpectScreen(before);
    EXPECT_EQ(CurrentWindow, 1);
    EXPECT_EQ(TextAttr, 0x1E);
    EXPECT_EQ(CursorScreenX(), 14);
    EXPECT_EQ(CursorScreenY(), 10);
}

TEST_F(WindowsTest, AFrameAtTheLastCellDoesNotScroll) {
    FillPattern();
    std::vector<Cell> before = Snapshot();
    TextAttr = 0x4F;
    OpenFramedWindow(60, 20, 80, 25, FrameSingle);
    EXPECT_EQ(CharAt(80, 25), 217);
    EXPECT_EQ(CharAt(80, 20), 191);
    EXPECT_EQ(CharAt(60, 25), 192);
    // Writing the last cell through ordinary output could scroll the screen up a row. The window
    // starts at row 20 and has no shadow above it, so rows 1 to 19 must keep their characters.
    for (int y = 1; y < 20; ++y)
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(CharAt(x, y), before[(y - 1) * 80 + x - 1].Char) << x << "," << y;
    CloseWindow();
    ExpectScreen(before);
}

TEST_F(WindowsTest, NineWindowsOpenAndTheTenthOverflows) {
    FillScreen(' ', 0x07);
    HaltResult r = RunUntilHalt([] {
        TextAttr = 0x4F;
        // The only window here that saves anything lies in the top left corner. Putting it back on
        // exit touches rows 1 to 4 and columns 1 to 12, well clear of the message on row 15.
        OpenFramedWindow(1, 1, 10, 3, FrameSingle);
        for (int i = 2; i <= 9; ++i) OpenPlainWindow(2 * i, 5 + i, 60, 24);
        EXPECT_EQ(CurrentWindow, 9);
        TextAttr = 0x1E;
        // The ninth window starts at 2 * 9 = 18, 5 + 9 = 14, so the cursor stands at screen column
        // 20, row 15.
        GotoXY(3, 2);
        OpenFramedWindow(30, 5, 50, 10, FrameSingle);
    });
    ASSERT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 1);
    // Written at the cursor of the ninth window, which the exit step leaves alone.
    EXPECT_EQ(ScreenText(20, 15, 15), "Window Overflow");
    EXPECT_EQ(AttrAt(20, 15), 0x1E);
    EXPECT_GE(HeadlessElapsedMs(), 3000u);
}

TEST_F(WindowsTest, ReusingASlotStops) {
    HaltResult r = RunUntilHalt([] {
        OpenPlainWindow(10, 5, 70, 12);
        // SetWindow is called directly while window 1 is current, so it meets a slot already in
        // use. The message appears at 10, 5, the first window's cursor, so the new rectangle was
        // not applied. That window is 61 columns wide, enough for the 36 characters on one line.
        SetWindow(40, 5, 60, 12, WindowPlain);
    });
    ASSERT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ScreenText(10, 5, 36), "SetWindow - Tried to re-use Window 1");
}

TEST_F(WindowsTest, GotoAFreeWindowStops) {
    HaltResult r = RunUntilHalt([] {
        GotoXY(1, 3);
        GotoWindow(5);
    });
    ASSERT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 1);
    EXPECT_EQ(ScreenText(1, 3, 36), "GotoWindow - Invalid Window Number 5");
    EXPECT_GE(HeadlessElapsedMs(), 3000u);
}

TEST_F(WindowsTest, ShutdownPutsBackTheScreenUnderTheWindows) {
    FillPattern();
    std::vector<Cell> before = Snapshot();
    GotoXY(4, 20);
    TextAttr = 0x4F;
    OpenFramedWindow(5, 3, 60, 20, FrameSingle);
    OpenFramedWindow(10, 5, 40, 15, FrameDouble);
    OpenPlainWindow(12, 6, 30, 10);
    // Halt is caught by RunUntilHalt, so the checks below see the state the exit step left. The
    // second window's saved cells hold parts of the first, so the windows must be undone newest
    // first for the pattern to return.
    HaltResult r = RunUntilHalt([] { Halt(0); });
    EXPECT_TRUE(r.Halted);
    ExpectScreen(before);
    EXPECT_EQ(TextAttr, 0x07);
    EXPECT_EQ(CursorScreenX(), 4);
    EXPECT_EQ(CursorScreenY(), 20);
}

TEST_F(WindowsTest, ARectangleBeyondTheScreenIsCutAtItsEdges) {
    FillPattern();
    std::vector<Cell> before = Snapshot();
    TextAttr = 0x4F;
    // The edges are cut to 1 and 80 before drawing, so the corners move to the screen edge instead
    // of being lost. The slot records the cut values, which closing relies on to match the saved
    // cells.
    OpenFramedWindow(-4, 6, 83, 10, FrameSingle);
    EXPECT_EQ(CharAt(1, 6), 218);
    EXPECT_EQ(CharAt(80, 6), 191);
    EXPECT_EQ(CharAt(80, 10), 217);
    EXPECT_EQ(WindowTable[1].Left, 1);
    EXPECT_EQ(WindowTable[1].Right, 80);
    CloseWindow();
    ExpectScreen(before);
}

}  // namespace
