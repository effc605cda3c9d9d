// Screen memory: the region, writing, wrapping, scrolling and control characters.
#include "platform/screen_memory.h"

#include "platform/headless.h"
#include "support/test_support.h"

namespace {

// These tests write into the text screen's cells and read them back by position, character and
// attribute. Cell access and the read-back helpers use screen coordinates counted from 1, while
// the cursor calls count from the corner of the current region. Region, cursor and TextAttr are
// shared state that each write depends on, so the order of the calls within a test matters. The
// tests with small regions are sized so that a few letters reach an edge.
struct ScreenMemoryTest : HeadlessTest {};

TEST_F(ScreenMemoryTest, StartsBlankInLightGreyWithTheWholeScreenAsRegion) {
    // A cell is dirtied first, so that the blank screen below can only come from the reset.
    ScreenCell(10, 10) = Cell{'X', 0x1E};
    HeadlessReset();
    EXPECT_EQ(CharAt(10, 10), ' ');
    EXPECT_EQ(AttrAt(10, 10), 0x07);
    // The memory reaches down to row 50 although the region after a reset ends at row 25.
    EXPECT_EQ(AttrAt(80, 50), 0x07);
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Top, 1);
    EXPECT_EQ(r.Right, 80);
    EXPECT_EQ(r.Bottom, 25);
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
    EXPECT_EQ(TextAttr, 0x07);
}

TEST_F(ScreenMemoryTest, WritesAtTheCursorInTextAttrRelativeToTheRegion) {
    SetRegion(11, 6, 30, 10);
    TextAttr = 0x1F;
    GotoXY(3, 2);
    WriteText("Roster");
    // Region column 3, row 2 is screen column 11 + 3 - 1 = 13, row 6 + 2 - 1 = 7. Six letters fill
    // columns 13 to 18 and leave the cursor at 19, which is column 9 of the region.
    EXPECT_EQ(ScreenText(13, 7, 6), "Roster");
    EXPECT_EQ(AttrAt(13, 7), 0x1F);
    EXPECT_EQ(AttrAt(18, 7), 0x1F);
    EXPECT_EQ(AttrAt(19, 7), 0x07);
    EXPECT_EQ(WhereX(), 9);
    EXPECT_EQ(CursorScreenX(), 19);
    EXPECT_EQ(CursorScreenY(), 7);
}

TEST_F(ScreenMemoryTest, WrapsAtTheRightEdgeOfTheRegion) {
    SetRegion(11, 6, 15, 10);
    GotoXY(4, 1);
    // The region is five columns wide, so from column 4 only two letters fit and the other three
    // start the next row.
    WriteText("abcde");
    EXPECT_EQ(ScreenText(14, 6, 2), "ab");
    EXPECT_EQ(ScreenText(11, 7, 3), "cde");
    EXPECT_EQ(CharAt(16, 6), ' ');
    EXPECT_EQ(WhereX(), 4);
    EXPECT_EQ(WhereY(), 2);
}

TEST_F(ScreenMemoryTest, WritingTheLastCellScrollsTheRegionUpInTextAttr) {
    SetRegion(11, 6, 13, 7);
    // The scroll happens as soon as the last cell is filled, not when the next character comes.
    // The row "abc" is gone at once and the cursor waits on an empty bottom row.
    WriteText("abcdef");  // fills both rows; the last cell scrolls
    TextAttr = 0x4E;
    EXPECT_EQ(ScreenText(11, 6, 3), "def");
    EXPECT_EQ(ScreenText(11, 7, 3), "   ");
    EXPECT_EQ(AttrAt(11, 7), 0x07);  // cleared in the attribute of the moment
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 2);
    // This fills the bottom row and scrolls again, now with 0x4E set, so the newly blanked row
    // takes that attribute.
    WriteText("ghi");
    EXPECT_EQ(ScreenText(11, 6, 3), "ghi");
    EXPECT_EQ(AttrAt(11, 7), 0x4E);
    // cells outside the region never move
    EXPECT_EQ(CharAt(10, 6), ' ');
    EXPECT_EQ(CharAt(14, 6), ' ');
    EXPECT_EQ(CharAt(11, 5), ' ');
    EXPECT_EQ(CharAt(11, 8), ' ');
}

TEST_F(ScreenMemoryTest, ScrollingLeavesCellsOutsideTheRegionAlone) {
    ScreenCell(10, 6) = Cell{'L', 0x70};
    ScreenCell(14, 7) = Cell{'R', 0x70};
    ScreenCell(11, 8) = Cell{'B', 0x70};
    SetRegion(11, 6, 13, 7);
    // "abc" wraps to row 2, the line feed there scrolls it out, and "xyz" then fills row 2 and
    // scrolls up to row 1.
    WriteText("abc\r\nxyz");  // each full row wraps; the CR LF adds an empty row
    EXPECT_EQ(ScreenText(11, 6, 3), "xyz");
    EXPECT_EQ(CharAt(10, 6), 'L');
    EXPECT_EQ(CharAt(14, 7), 'R');
    EXPECT_EQ(CharAt(11, 8), 'B');
}

TEST_F(ScreenMemoryTest, ControlCharactersActAsOnTheConsole) {
    SetRegion(1, 1, 10, 3);
    WriteText("abc\rX");  // CR: back to column 1
    EXPECT_EQ(ScreenText(1, 1, 3), "Xbc");
    WriteText("\n");      // LF: one row down, same column
    EXPECT_EQ(WhereX(), 2);
    EXPECT_EQ(WhereY(), 2);
    // The cursor is in column 2: the first backspace moves it to column 1 and the second has no
    // effect.
    WriteText("\b\bY");   // BS stops at column 1
    EXPECT_EQ(CharAt(1, 2), 'Y');
    EXPECT_TRUE(HeadlessTones().empty());
    WriteText("\a");      // BEL sounds and writes nothing
    ASSERT_EQ(HeadlessTones().size(), 1u);
    // The bell is recorded as a tone with frequency 0.
    EXPECT_EQ(HeadlessTones()[0].Hz, 0);
    EXPECT_EQ(WhereX(), 2);
    EXPECT_EQ(CharAt(2, 2), ' ');
    // The length is passed because the text starts with a NUL, which would otherwise end it at
    // once.
    WriteText(std::string("\0\x01\x1b", 3));  // other control bytes are glyphs
    EXPECT_EQ(ScreenText(2, 2, 3), std::string("\0\x01\x1b", 3));
}

TEST_F(ScreenMemoryTest, LineFeedOnTheLastRowScrolls) {
    SetRegion(1, 1, 10, 2);
    WriteText("one\r\ntwo\r\nthree");
    EXPECT_EQ(ScreenText(1, 1, 5), "two  ");
    EXPECT_EQ(ScreenText(1, 2, 5), "three");
}

TEST_F(ScreenMemoryTest, RegionIsClampedToTheShownRows) {
    SetRegion(0, 20, 99, 40);
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 1);
    EXPECT_EQ(r.Right, 80);
    EXPECT_EQ(r.Top, 20);
    EXPECT_EQ(r.Bottom, 25);
    SetDisplayRows(50);
    SetRegion(1, 20, 80, 40);
    EXPECT_EQ(CurrentRegion().Bottom, 40);
    SetDisplayRows(43);
    EXPECT_EQ(DisplayRows(), 43);
    // The bottom was 40 before the change to 43 rows, so changing the rows moves the region's
    // bottom to the last row shown.
    EXPECT_EQ(CurrentRegion().Bottom, 43);
}

TEST_F(ScreenMemoryTest, AnEmptyRegionIsRefused) {
    SetRegion(5, 5, 20, 10);
    // Left lies beyond right, so the call changes nothing and the earlier region stays in force.
    SetRegion(30, 5, 20, 10);
    Region r = CurrentRegion();
    EXPECT_EQ(r.Left, 5);
    EXPECT_EQ(r.Right, 20);
}

TEST_F(ScreenMemoryTest, GotoOutsideTheRegionIsIgnored) {
    SetRegion(5, 5, 20, 10);
    GotoXY(3, 4);
    // The region is 16 columns by 6 rows, so column 17 and row 7 are each one too far, and column
    // 0 is one too low. None of the three calls moves the cursor from (3, 4).
    GotoXY(17, 1);
    GotoXY(1, 7);
    GotoXY(0, 1);
    EXPECT_EQ(WhereX(), 3);
    EXPECT_EQ(WhereY(), 4);
}

TEST_F(ScreenMemoryTest, ClearRegionAndClearToLineEndUseTextAttr) {
    FillScreenMemory('#', 0x07);
    SetRegion(3, 3, 6, 4);
    TextAttr = 0x30;
    // This is screen cell (4, 4). Clearing to the line end blanks columns 4 to 6 and spares column
    // 3 before the cursor and column 7 outside the region. The cursor stays put, whereas
    // ClearRegion sends it home.
    GotoXY(2, 2);
    ClearToLineEnd();
    EXPECT_EQ(ScreenText(3, 4, 5), "#   #");
    EXPECT_EQ(AttrAt(4, 4), 0x30);
    EXPECT_EQ(AttrAt(3, 4), 0x07);
    EXPECT_EQ(WhereX(), 2);
    ClearRegion();
    EXPECT_EQ(ScreenText(2, 3, 6), "#    #");
    EXPECT_EQ(ScreenText(2, 5, 6), "######");
    EXPECT_EQ(AttrAt(3, 3), 0x30);
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
}

TEST_F(ScreenMemoryTest, InsertAndDeleteLineMoveTheRowsBelowTheCursor) {
    SetRegion(1, 1, 3, 4);
    // Nine letters fill three rows of the four, so nothing has scrolled yet.
    WriteText("aaa" "bbb" "ccc");
    GotoXY(2, 2);
    TextAttr = 0x17;
    InsertLine();
    EXPECT_EQ(ScreenText(1, 1, 3), "aaa");
    EXPECT_EQ(ScreenText(1, 2, 3), "   ");
    EXPECT_EQ(AttrAt(1, 2), 0x17);
    EXPECT_EQ(ScreenText(1, 3, 3), "bbb");
    EXPECT_EQ(ScreenText(1, 4, 3), "ccc");
    EXPECT_EQ(CharAt(1, 5), ' ');  // the bottom row leaves the region, nothing spills
    // The first call removes the inserted blank row and the second removes "bbb", which brings
    // "ccc" up to row 2. Whole rows move although the cursor stands in column 2.
    DeleteLine();
    DeleteLine();
    EXPECT_EQ(ScreenText(1, 2, 3), "ccc");
    EXPECT_EQ(ScreenText(1, 3, 3), "   ");
    EXPECT_EQ(AttrAt(1, 4), 0x17);
    EXPECT_EQ(WhereX(), 2);
    EXPECT_EQ(WhereY(), 2);
}

TEST_F(ScreenMemoryTest, OutOfRangeCellAccessStaysInsideTheScreen) {
    // Coordinates are clamped to the nearest edge, so (0, 0) reaches (1, 1) and (81, 51) reaches
    // (80, 50).
    ScreenCell(0, 0) = Cell{'A', 0x70};
    ScreenCell(81, 51) = Cell{'Z', 0x70};
    EXPECT_EQ(CharAt(1, 1), 'A');
    EXPECT_EQ(CharAt(80, 50), 'Z');
}

TEST_F(ScreenMemoryTest, CursorShapeIsKept) {
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
    SetCursorShape(CursorShape::Hidden);
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
    HeadlessReset();
    EXPECT_EQ(CurrentCursorShape(), CursorShape::Normal);
}

}  // namespace
