// The match data sheet: its screen, the move table, the grids, the score and
// time box, and the edit buffer between the screen and the match record.
#include <cstring>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/setup_file.h"
#include "platform/screen_memory.h"
#include "reports/data_sheet.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// These are slots 0, 12 and 13 of the palette that SetUp fills with 0x21 + i. Every slot gets a
// value of its own, so text drawn with the wrong slot fails the attribute checks.
constexpr uint8_t Desktop = 0x21, Body = 0x2D, KeyLabel = 0x2E;

// Gives each test a match table with two slots in use, a palette of known values and a setup that
// counts as loaded. Tests write straight into the table and the setup buffer, draw the sheet and
// then read the headless screen back.
struct DataSheetTest : HeadlessTest {
    void SetUp() override {
        // The base set-up comes first, as the lines below change the state it prepares.
        HeadlessTest::SetUp();
        ResetReportsState();
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        SetupLoaded = true;
        // Must come before any use of MatchTable, since Sample and several tests write into its
        // slots directly.
        AllocateMatchTable();
        MatchCount = 2;
        CurrentMatch = 1;
        ActiveSeason = 92;
    }
    void TearDown() override {
        // The table is freed while the headless environment is still up, the reverse of the order
        // in SetUp.
        FreeMatchTable();
        HeadlessTest::TearDown();
    }
    void SetSchool(const std::string& name) {
        // The setup keeps the name as a length byte followed by the characters, with no
        // terminator. Nothing checks the size here, so a caller must pass a name that fits the
        // field.
        SetupBuffer.SchoolName[0] = static_cast<uint8_t>(name.size());
        std::memcpy(SetupBuffer.SchoolName + 1, name.data(), name.size());
    }
    // Slot 1: a won decision 7-3 against Lee of Central.
    MatchRecord& Sample() {
        MatchRecord& m = MatchTable[1];
        // Wipes what an earlier round left, as the tests that loop over cases call Sample once per
        // round and change the result, decision or time. The returned reference is the live slot,
        // so a test sees at once what the sheet stores.
        std::memset(&m, 0, sizeof m);
        m.School.Set("Central");
        m.Opponent.Set("Lee");
        m.MatchDate.Set("01/15/93");
        m.Weight.Set("119");
        m.TakedownsScored = 3;
        // The one count with two digits, to tell a cell that shows both from one that cuts the
        // second. It is also the value field 5 must load.
        m.ReversalsScored = 12;
        m.EscapesAllowed = 1;
        m.NearFall3Allowed = 4;
        m.RidingScored = 1;
        m.PointsScored = 7;
        m.PointsAllowed = 3;
        m.Result = ResultWon;
        m.Decision = DecisionPoints;
        m.Season = 92;
        m.Comment.Set("Semi-final");
        return m;
    }
    void Show() {
        // The frame and labels go first, because ShowMatch fills the cells inside them. It also
        // makes School the current field and puts the cursor there.
        DrawDataSheet();
        ShowMatch(CurrentMatch);
    }
};

struct TextAt {
    int X, Y;
    std::string Text;
    uint8_t Attr;
};

// Compares the text and then the attribute of every character in it, so a highlight that is one
// column too long or too short is caught. The trace names the entry, as all entries share these
// two lines.
void ExpectTexts(const std::vector<TextAt>& texts) {
    for (const TextAt& t : texts) {
        SCOPED_TRACE("\"" + t.Text + "\" at " + std::to_string(t.X) + "," + std::to_string(t.Y));
        EXPECT_EQ(ScreenText(t.X, t.Y, static_cast<int>(t.Text.size())), t.Text) << ScreenDump();
        for (size_t i = 0; i < t.Text.size(); ++i) EXPECT_EQ(AttrAt(t.X + static_cast<int>(i), t.Y), t.Attr);
    }
}

std::string Repeat(int n, char c) { return std::string(static_cast<size_t>(n), c); }

TEST_F(DataSheetTest, EmptySheet) {
    // With no match shown, the entry cells can be told from the frame only by colour: blanks in
    // the Body attribute. A row of the move table has two cells of two columns, scored at 15 and
    // allowed at 18, with column 17 between them in the desktop colour. Riding time has cells of a
    // single column, at 16 and 19.
    DrawDataSheet();
    ExpectTexts({
        {1, 1, "\xC9" + Repeat(78, '\xCD') + "\xBB", Desktop},
        {3, 2, "Match Statistics Data Sheet", Desktop},
        {1, 3, "\xC8" + Repeat(78, '\xCD') + "\xBC", Desktop},
        {1, 4, Repeat(80, '\xB0'), Desktop},
        {1, 23, Repeat(80, '\xB0'), Desktop},
        {1, 5, "\xC9" + Repeat(78, '\xCD') + "\xBB", Desktop},
        {1, 7, "\xCC" + Repeat(78, '\xCD') + "\xB9", Desktop},
        {1, 22, "\xC8" + Repeat(78, '\xCD') + "\xBC", Desktop},
        {2, 8, "\xDA" + Repeat(76, '\xC4') + "\xBF", Desktop},
        {2, 10, "\xC0" + Repeat(76, '\xC4') + "\xD9", Desktop},
        {24, 12, "\xDA" + Repeat(17, '\xC4') + "\xBF", Desktop},
        {24, 14, "\xC0" + Repeat(17, '\xC4') + "\xD9", Desktop},
        {47, 11, "\xDA" + Repeat(30, '\xC4') + "\xBF", Desktop},
        {47, 15, "\xC0" + Repeat(30, '\xC4') + "\xD9", Desktop},
        {2, 11, "\xDA" + Repeat(12, '\xC4'), Desktop},
        {15, 11, " S  A ", Desktop},
        {21, 11, "\xBF", Desktop},
        {2, 20, "\xC0" + Repeat(18, '\xC4') + "\xD9", Desktop},
        {3, 6, "Name ", Desktop},
        {8, 6, Repeat(25, ' '), Body},
        {33, 6, "    Season ", Desktop},
        {44, 6, Repeat(5, ' '), Body},
        {52, 6, "No. ", Desktop},
        {56, 6, Repeat(4, ' '), Body},
        {63, 6, "Career Match ", Desktop},
        {76, 6, Repeat(3, ' '), Body},
        {4, 9, "School ", Desktop},
        {11, 9, Repeat(15, ' '), Body},
        {29, 9, "Opponent ", Desktop},
        {38, 9, Repeat(15, ' '), Body},
        {56, 9, "Date ", Desktop},
        {61, 9, Repeat(8, ' '), Body},
        {71, 9, "Wt. ", Desktop},
        {75, 9, Repeat(3, ' '), Body},
        {4, 12, "Takedowns  ", Desktop},
        {15, 12, "  ", Body},
        {17, 12, " ", Desktop},
        {18, 12, "  ", Body},
        {4, 13, "Reversals  ", Desktop},
        {4, 14, "Escapes    ", Desktop},
        {4, 15, "NearFall-2 ", Desktop},
        {4, 16, "NearFall-3 ", Desktop},
        {4, 17, "Penalty Pt ", Desktop},
        {18, 17, "  ", Body},
        {4, 18, " ", Desktop},
        {4, 19, "Riding Time ", Desktop},
        {16, 19, " ", Body},
        {17, 19, "  ", Desktop},
        {19, 19, " ", Body},
        {36, 21, "Comment ", Desktop},
        {44, 21, Repeat(35, ' '), Body},
        {26, 13, "Won  Lost  Tied \xB3 by", Desktop},
        {49, 12, "Decision   Major   Tech Fall", Desktop},
        {49, 13, "Draw       Fall    Forfeit", Desktop},
        {49, 14, "Default    Disq    Superior", Desktop},
    });
}

TEST_F(DataSheetTest, TitleIsTheSchoolName) {
    SetSchool("  Lincoln High  ");
    DrawDataSheet();
    // Leading blanks are dropped and trailing ones stay: the 16 characters stored come out as 14,
    // starting at column 3.
    EXPECT_EQ(ScreenText(3, 2, 14), "Lincoln High  ");
    EXPECT_EQ(AttrAt(3, 2), Desktop);
}

TEST_F(DataSheetTest, MonochromeBackground) {
    // Without colour the background uses character 177 in place of 0xB0, and a fixed attribute 15
    // in place of a palette slot.
    ColourDisplay = false;
    DrawDataSheet();
    EXPECT_EQ(CharAt(1, 4), 177);
    EXPECT_EQ(AttrAt(1, 4), 15);
    EXPECT_EQ(CharAt(40, 23), 177);
}

TEST_F(DataSheetTest, KeyBar) {
    DrawDataSheet();
    struct KeyCell {
        int Column;
        std::string Name, Caption;
    };
    const std::vector<KeyCell> keys = {
        {1, "F1    ", "Help  "},    {8, "F2    ", "Find  "},  {15, "F3    ", "Save  "},
        {22, "F4    ", "Delete"},   {29, "F5    ", "Next  "},  {36, "F6    ", "Name  "},
        {43, "F7     ", "Season "}, {51, "F8    ", "Match "},  {58, "F9      ", "Key Def "},
        {67, "F10    ", "Roster "}, {75, "Esc  ", "Quit "},
    };
    // The key name stands on row 25 and its caption above it on row 24, both padded to the same
    // width. One column separates neighbours: F1 fills columns 1 to 6 and F2 begins at 8.
    for (const KeyCell& k : keys) ExpectTexts({{k.Column, 25, k.Name, KeyLabel}, {k.Column, 24, k.Caption, Body}});
    // The gaps between the keys keep the background; the corner is cleared.
    EXPECT_EQ(CharAt(7, 25), 0xB0);
    // Column 74 lies between F10, which fills 67 to 73, and Esc, which starts at 75 and ends at
    // 79.
    EXPECT_EQ(CharAt(74, 24), 0xB0);
    EXPECT_EQ(CharAt(80, 25), ' ');
    EXPECT_EQ(CharAt(80, 24), ' ');
}

TEST_F(DataSheetTest, ShownMatch) {
    Sample();
    Show();
    // Counts are left aligned in their two columns, while the match number is right aligned in
    // three. The chosen result and decision words take the Body colour and the rest of the grid
    // stays in the desktop colour. The score box is 17 columns wide from 46, and its joint at 46 +
    // 8 = 54 meets the one in the grid's lower border.
    ExpectTexts({
        {76, 6, "  1", Body},
        {11, 9, "Central        ", Body},
        {38, 9, "Lee            ", Body},
        {61, 9, "01/15/93", Body},
        {75, 9, "119", Body},
        {15, 12, "3 ", Body},
        {15, 13, "12", Body},
        {15, 14, "0 ", Body},
        {18, 14, "1 ", Body},
        {18, 16, "4 ", Body},
        {16, 19, "1", Body},
        {19, 19, "0", Body},
        {44, 21, "Semi-final" + Repeat(25, ' '), Body},
        {26, 13, "Won", Body},
        {29, 13, "  Lost  Tied", Desktop},
        {49, 12, "Decision", Body},
        {57, 12, "   Major   Tech Fall", Desktop},
        // The score box under the first decision column.
        {46, 16, "\xDA" + Repeat(7, '\xC4') + "\xC1" + Repeat(7, '\xC4') + "\xBF", Desktop},
        {54, 15, "\xC2", Desktop},
        {47, 17, "Pts. Scored  ", Desktop},
        {60, 17, "7 ", Body},
        {47, 19, "Pts. Allowed ", Desktop},
        {60, 19, "3 ", Body},
        {46, 20, "\xC0" + Repeat(15, '\xC4') + "\xD9", Desktop},
    });
    // The season is written only when the match was chosen with F8.
    EXPECT_EQ(ScreenText(44, 6, 5), "     ");
    // Showing a match always starts editing at School, so the cursor must stand on the first
    // column of that cell.
    EXPECT_EQ(CurrentField, SchoolField);
    EXPECT_EQ(CursorScreenX(), 11);
    EXPECT_EQ(CursorScreenY(), 9);
}

TEST_F(DataSheetTest, SeasonShownAfterF8) {
    // Differs from the active season 92, so the text 90-91 can come only from the match itself.
    Sample().Season = 90;
    DrawDataSheet();
    // ShowMatch looks at the last key pressed, so KeyCode must be set before the call.
    KeyCode = ScanF8;
    ShowMatch(1);
    EXPECT_EQ(ScreenText(44, 6, 5), "90-91");
    EXPECT_EQ(AttrAt(44, 6), Body);
}

TEST_F(DataSheetTest, HeaderCells) {
    DrawDataSheet();
    // The name is padded to 25 columns and the number to 4, which wipes a longer text shown
    // before. The season is given by its first year, and 92 becomes 92-93.
    ShowSheetHeader("Jones, Bob", 92, "17");
    ExpectTexts({{8, 6, "Jones, Bob" + Repeat(15, ' '), Body}, {44, 6, "92-93", Body}, {56, 6, "17  ", Body}});
}

TEST_F(DataSheetTest, ScoreBoxFollowsTheDecision) {
    struct BoxCase {
        int Decision;
        int Left;          // the box's left edge; 0: no box
        bool Time;
    };
    // Wherever the box stands, its joint is 8 columns right of its left edge: 54, 62 or 70 for the
    // points boxes and 69 for the time box. Fall and tech fall share one place for the time,
    // whatever the column of their word.
    const std::vector<BoxCase> cases = {
        {DecisionPoints, 46, false}, {DecisionMajor, 54, false}, {DecisionDraw, 46, false},
        {DecisionSuperior, 62, false}, {DecisionTechFall, 61, true}, {DecisionFall, 61, true},
        {DecisionForfeit, 0, false}, {DecisionDefault, 0, false}, {DecisionDisq, 0, false},
        {DecisionNone, 0, false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE("decision " + std::to_string(c.Decision));
        MatchRecord& m = Sample();
        m.Decision = static_cast<uint8_t>(c.Decision);
        m.FallTime = 5;
        Show();
        // With Left at 0 the joint would be at column 8, outside this range, so the same loop then
        // demands an unbroken border.
        for (int x = 49; x <= 73; ++x)
            EXPECT_EQ(CharAt(x, 15), x == c.Left + 8 ? 0xC2 : 0xC4) << "column " << x;
        if (c.Left == 0) {
            EXPECT_EQ(ScreenText(40, 16, 40), Repeat(40, ' '));
            EXPECT_EQ(ScreenText(40, 20, 40), Repeat(40, ' '));
        } else {
            EXPECT_EQ(CharAt(c.Left, 16), 0xDA);
            EXPECT_EQ(CharAt(c.Left + 8, 16), 0xC1);
            EXPECT_EQ(CharAt(c.Left + 16, 20), 0xD9);
        }
        if (c.Time) {
            ExpectTexts({{65, 18, "Time ", Desktop}, {70, 18, "0:05", Body}});
        } else if (c.Left != 0) {
            ExpectTexts({{c.Left + 1, 17, "Pts. Scored  ", Desktop}, {c.Left + 14, 17, "7 ", Body},
                         {c.Left + 14, 19, "3 ", Body}});
        }
        // Show opens the sheet's window again in each round, so the window of this round is closed
        // first and they do not pile up.
        CloseWindow();
    }
}

TEST_F(DataSheetTest, TimeTexts) {
    // Times are minutes times 100 plus seconds: 135 is 1:35, not 135 seconds. The box fills with
    // zeros, while the text for editing leaves blanks, so 5 is 0:05 in the one and " : 5" in the
    // other.
    EXPECT_EQ(ScoreBoxTimeText(0), "0:00");
    EXPECT_EQ(ScoreBoxTimeText(5), "0:05");
    EXPECT_EQ(ScoreBoxTimeText(135), "1:35");
    EXPECT_EQ(TimeFieldText(135), "1:35");
    EXPECT_EQ(TimeFieldText(5), " : 5");
    EXPECT_EQ(TimeFieldText(0), " : 0");
}

TEST_F(DataSheetTest, EditBufferOfEachKind) {
    MatchRecord& m = Sample();
    m.FallTime = 135;
    Show();
    struct LoadCase {
        int Field;
        std::string Text;
    };
    for (const LoadCase& c : std::vector<LoadCase>{{SchoolField, "Central        "},
                                                   {WeightField, "119"},
                                                   {TakedownsScoredField, "3"},
                                                   {5, "12"},
                                                   {RidingAllowedField, "0"},
                                                   {ResultGridField, "1"},
                                                   {TimeField, "1:35"},
                                                   {CommentField, "Semi-final" + Repeat(25, ' ')}}) {
        // EnterField stores the buffer into the field being left and then loads the new one. The
        // loop therefore also writes each text back unchanged, and the values checked in later
        // rounds must survive that. A grid field loads the number of the chosen word, 1 for Won.
        EnterField(c.Field);
        EXPECT_EQ(EditBuffer, c.Text) << "field " << c.Field;
        // The limit for typing is the width in the field table, not the length of the text loaded,
        // so a field holding "3" can still take a second digit.
        EXPECT_EQ(FieldUpperBound, DataSheetFieldTable[c.Field].Width);
        EXPECT_EQ(FieldPosition, 1);
    }
    // Storing: text as wide as the field, numbers by the number reader, the
    // time as minutes and seconds.
    EnterField(OpponentField);
    EditBuffer = "Smith          ";
    // Nothing reaches the record while the buffer is being changed. Entering the next field is
    // what stores the name, so each check here follows a move to another field.
    EnterField(TakedownsScoredField);
    EXPECT_EQ(m.Opponent.Text(), "Smith          ");
    // The blank after the digit stands for the unused second column and must not spoil the number.
    EditBuffer = "5 ";
    EnterField(RidingScoredField);
    EXPECT_EQ(m.TakedownsScored, 5);
    EditBuffer = "0";
    EnterField(TimeField);
    EXPECT_EQ(m.RidingScored, 0);
    // The digits on both sides of the colon join into 207, and a blank minute, as in " : 9" below,
    // counts as zero.
    EditBuffer = "2:07";
    EnterField(CommentField);
    EXPECT_EQ(static_cast<int>(m.FallTime), 207);
    EnterField(TimeField);
    EditBuffer = " : 9";
    EnterField(0);
    EXPECT_EQ(static_cast<int>(m.FallTime), 9);
}

TEST_F(DataSheetTest, ANewMatchTakesNothingOfTheFieldShownBefore) {
    Sample();
    Show();
    EnterField(5);
    // Leaves an edit that has not been stored when another match is shown.
    EditBuffer = "9";
    std::memset(&MatchTable[2], 0, sizeof(MatchRecord));
    // CurrentMatch already names slot 2, so a late store of the buffer would put the 9 into the
    // new match. The checks want the 9 in neither slot, and the buffer reloaded with the blank
    // school name.
    CurrentMatch = 2;
    ShowMatch(2);
    EXPECT_EQ(MatchTable[2].ReversalsScored, 0);
    EXPECT_EQ(MatchTable[1].ReversalsScored, 12);
    EXPECT_EQ(EditBuffer, Repeat(15, ' '));
}

TEST_F(DataSheetTest, PutFieldCharWritesOutsideTheGrids) {
    Sample();
    Show();
    EnterField(OpponentField);
    PlaceSheetCursor();
    // Position 1 replaces the first letter, so Lee becomes Kee in the buffer and on the screen
    // alike.
    PutFieldChar('K', 1);
    EXPECT_EQ(EditBuffer.substr(0, 3), "Kee");
    EXPECT_EQ(CharAt(38, 9), 'K');
    EXPECT_EQ(AttrAt(38, 9), Body);
    EnterField(ResultGridField);
    PlaceSheetCursor();
    // In a grid the words are fixed text, so the character must not be drawn and Won keeps its W.
    PutFieldChar('X', 1);
    EXPECT_EQ(CharAt(26, 13), 'W');
}

// The fields visited by Enter from the School field, back to it.
std::vector<int> EnterTour() {
    // Lists the fields reached and not the starting one, so a full tour ends in School, field 0.
    // The longest expected tour has 23 steps, and the limit of 40 ends the loop even if the moves
    // never return to School.
    std::vector<int> fields;
    GoToFirstField();
    for (int i = 0; i < 40; ++i) {
        MoveOnKey(KeyEnter);
        fields.push_back(CurrentField);
        if (CurrentField == SchoolField) break;
    }
    return fields;
}

TEST_F(DataSheetTest, EnterVisitsTheFieldsInOrder) {
    // The numbers do not follow the tour: after the last count, 17, come the result grid 20 and
    // the decision grid 21, and only then the points fields 18 and 19 or the time field 22. The
    // decision chooses the tail, and a forfeit or a disqualification goes straight to the comment,
    // 23.
    const std::vector<int> common = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21};
    struct TourCase {
        int Decision;
        std::vector<int> Tail;
    };
    for (const TourCase& c : std::vector<TourCase>{{DecisionPoints, {18, 19, 23, 0}},
                                                   {DecisionSuperior, {18, 19, 23, 0}},
                                                   {DecisionFall, {22, 23, 0}},
                                                   {DecisionTechFall, {22, 23, 0}},
                                                   {DecisionForfeit, {23, 0}},
                                                   {DecisionDisq, {23, 0}}}) {
        SCOPED_TRACE("decision " + std::to_string(c.Decision));
        // Set before Show, since the decision settles which score box is drawn and with it the
        // fields the tour can visit.
        Sample().Decision = static_cast<uint8_t>(c.Decision);
        Show();
        std::vector<int> expected = common;
        expected.insert(expected.end(), c.Tail.begin(), c.Tail.end());
        EXPECT_EQ(EnterTour(), expected);
        CloseWindow();
    }
}

TEST_F(DataSheetTest, MovesOfTheTable) {
    Sample();
    Show();
    struct MoveCase {
        int From;
        uint8_t Key;
        int To;
    };
    for (const MoveCase& c : std::vector<MoveCase>{{0, ScanRight, 1},  {0, ScanLeft, 3},   {0, ScanUp, 9},
                                                   {4, ScanRight, 11}, {4, ScanLeft, 21},  {9, KeyBackspace, 7},
                                                   {10, ScanDown, 0},  {16, ScanRight, 23}, {17, KeyEnter, 20},
                                                   {1, ScanDown, 20},  {23, ScanDown, 16}, {23, KeyEnter, 0},
                                                   {2, ScanUp, 23},    {11, ScanRight, 20}, {20, KeyBackspace, 11},
                                                   {21, KeyBackspace, 20}, {20, ScanUp, 1}}) {
        // Enters the starting field directly, so each row tests a single move. A move back need
        // not mirror the move forward: Enter leads from 17 to 20, but Backspace leads from 20 to
        // 11.
        EnterField(c.From);
        MoveOnKey(c.Key);
        EXPECT_EQ(CurrentField, c.To) << "from " << c.From << " key " << int(c.Key);
    }
    // The hardware cursor goes with the field.
    EnterField(12);
    // From reversals allowed to escapes allowed, one row down in the same column 18.
    MoveOnKey(ScanDown);
    EXPECT_EQ(CursorScreenX(), 18);
    EXPECT_EQ(CursorScreenY(), 14);
}

TEST_F(DataSheetTest, EnteringTheGridsChoosesTheFirstWord) {
    MatchRecord& m = MatchTable[2];
    // A record with no result or decision yet. Entering a grid must then choose its first word,
    // store it in the record and highlight it, so plain Enter keys give Won and Decision.
    InitMatchRecord(2);
    CurrentMatch = 2;
    Show();
    EnterField(RidingAllowedField);
    MoveOnKey(KeyEnter);
    EXPECT_EQ(m.Result, ResultWon);
    EXPECT_EQ(AttrAt(26, 13), Body);
    EXPECT_EQ(CursorScreenX(), 26);
    MoveOnKey(KeyEnter);
    EXPECT_EQ(m.Decision, DecisionPoints);
    EXPECT_EQ(AttrAt(49, 12), Body);
    EXPECT_EQ(CursorScreenX(), 49);
    EXPECT_EQ(CursorScreenY(), 12);
    // Choosing the decision has to draw its score box at once, without the match being shown
    // again.
    EXPECT_EQ(CharAt(54, 15), 0xC2) << "the score box appears";
}

TEST_F(DataSheetTest, ResultGridKeys) {
    MatchRecord& m = Sample();
    Show();
    EnterResultGrid();
    // The row does not wrap: Left stays on Won and, below, Right stays on Tied. Each move changes
    // the record immediately, without waiting for the field to be left.
    MoveOnKey(ScanLeft);
    EXPECT_EQ(m.Result, ResultWon) << "Left on Won";
    MoveOnKey(ScanRight);
    EXPECT_EQ(m.Result, ResultLost);
    ExpectTexts({{26, 13, "Won", Desktop}, {31, 13, "Lost", Body}});
    EXPECT_EQ(CursorScreenX(), 31);
    MoveOnKey(ScanRight);
    MoveOnKey(ScanRight);
    EXPECT_EQ(m.Result, ResultTied) << "Right on Tied";
    ExpectTexts({{31, 13, "Lost", Desktop}, {37, 13, "Tied", Body}});
}

TEST_F(DataSheetTest, DecisionGridKeys) {
    struct GridCase {
        int From;
        uint8_t Key;
        int Decision;  // after the key
        int Field;     // the field after the key
    };
    // The decisions form three rows of three: 1 to 3, 4 to 6 and 7 to 9. Up from 5 gives 2 and
    // Down from 4 gives 7. Up from the top row leaves for the date and Down from the bottom row
    // for the comment, both keeping the decision, while Left and Right stop at the ends of a row.
    // Enter goes to the points, the time or the comment, as the decision needs.
    const std::vector<GridCase> cases = {
        {1, ScanUp, 1, DateField},       {2, ScanUp, 2, DateField},      {3, ScanUp, 3, DateField},
        {5, ScanUp, 2, DecisionGridField}, {7, ScanDown, 7, CommentField}, {8, ScanDown, 8, CommentField},
        {9, ScanDown, 9, CommentField},  {4, ScanDown, 7, DecisionGridField},
        {3, ScanRight, 3, DecisionGridField}, {6, ScanRight, 6, DecisionGridField},
        {9, ScanRight, 9, DecisionGridField}, {1, ScanLeft, 1, DecisionGridField},
        {4, ScanLeft, 4, DecisionGridField},  {7, ScanLeft, 7, DecisionGridField},
        {5, ScanRight, 6, DecisionGridField}, {8, ScanLeft, 7, DecisionGridField},
        {1, KeyEnter, 1, PointsScoredField},  {4, KeyEnter, 4, PointsScoredField},
        {3, KeyEnter, 3, TimeField},          {5, KeyEnter, 5, TimeField},
        {6, KeyEnter, 6, CommentField},       {8, KeyEnter, 8, CommentField},
        {2, KeyBackspace, 2, ResultGridField},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.From) + " key " + std::to_string(c.Key));
        MatchRecord& m = Sample();
        m.Decision = static_cast<uint8_t>(c.From);
        Show();
        EnterDecisionGrid();
        MoveOnKey(c.Key);
        EXPECT_EQ(m.Decision, c.Decision);
        EXPECT_EQ(CurrentField, c.Field);
        int col = 0, row = 0;
        // Gives the cell of a decision's word and fails for a number without one. The ASSERT keeps
        // the colour check from reading column 0.
        ASSERT_TRUE(DecisionWordPosition(c.Decision, col, row));
        EXPECT_EQ(AttrAt(col, row), Body);
        // After a move inside the grid the old word must lose its highlight, or two words would
        // seem chosen.
        if (c.Decision != c.From) {
            ASSERT_TRUE(DecisionWordPosition(c.From, col, row));
            EXPECT_EQ(AttrAt(col, row), Desktop);
        }
        CloseWindow();
    }
}

TEST_F(DataSheetTest, PointsMoveWithMajorAndSuperior) {
    struct ShiftCase {
        int Decision;
        int Column;
    };
    // The cells lie 14 columns right of the box's left edge: 46, 54 and 62 give 60, 68 and 76. The
    // cursor has to follow, although the fields are the same two in all three cases.
    for (const ShiftCase& c : std::vector<ShiftCase>{{DecisionPoints, 60}, {DecisionMajor, 68}, {DecisionSuperior, 76}}) {
        SCOPED_TRACE("decision " + std::to_string(c.Decision));
        MatchRecord& m = Sample();
        m.Decision = static_cast<uint8_t>(c.Decision);
        Show();
        EnterDecisionGrid();
        MoveOnKey(KeyEnter);
        EXPECT_EQ(CurrentField, PointsScoredField);
        EXPECT_EQ(CursorScreenX(), c.Column);
        EXPECT_EQ(CursorScreenY(), 17);
        EXPECT_EQ(ScreenText(c.Column, 17, 2), "7 ");
        MoveOnKey(KeyEnter);
        EXPECT_EQ(CurrentField, PointsAllowedField);
        EXPECT_EQ(CursorScreenX(), c.Column);
        EXPECT_EQ(CursorScreenY(), 19);
        CloseWindow();
    }
}

TEST_F(DataSheetTest, BackspaceOnTheSchoolField) {
    struct BackCase {
        int Decision;
        int Field;
        int Column;
    };
    // Backspace from the first field goes round to the last field that the decision uses before
    // the comment: the points allowed, the time, or the decision grid when there is no box.
    for (const BackCase& c : std::vector<BackCase>{{DecisionNone, DecisionGridField, 49},
                                                   {DecisionDefault, DecisionGridField, 49},
                                                   {DecisionFall, TimeField, 70},
                                                   {DecisionTechFall, TimeField, 70},
                                                   {DecisionPoints, PointsAllowedField, 60},
                                                   {DecisionMajor, PointsAllowedField, 68}}) {
        SCOPED_TRACE("decision " + std::to_string(c.Decision));
        MatchRecord& m = Sample();
        m.Decision = static_cast<uint8_t>(c.Decision);
        Show();
        MoveOnKey(KeyBackspace);
        EXPECT_EQ(CurrentField, c.Field);
        // The column is checked only for fields of the score box, whose place depends on the
        // decision.
        if (c.Field != DecisionGridField) {
            EXPECT_EQ(CursorScreenX(), c.Column);
        }
        // Coming back into the grid chooses its first word just as coming forward does.
        if (c.Decision == DecisionNone) {
            EXPECT_EQ(m.Decision, DecisionPoints);
        }
        CloseWindow();
    }
}

TEST_F(DataSheetTest, HostileValuesStayInTheirCells) {
    MatchRecord& m = Sample();
    m.School.Length = 200;  // the reader clamps; the sheet shows at most the width
    // The literal is split because C and D are hex digits and would otherwise be read as part of
    // the \x0D escape.
    std::memcpy(m.School.Chars, "AB\x07\x08\x0A\x0D" "CD", 8);
    // Neither 9 nor 40 names a word in its grid. No word may be highlighted for them, and entering
    // the grids below replaces them with the first choices.
    m.Result = 9;
    m.Decision = 40;
    Show();
    // The four control characters appear as blanks and do not ring, step back or break the line,
    // which the cursor row below confirms. Only the cell's 15 characters are shown in spite of the
    // length 200. The explicit 15 is needed because the expected text contains zero bytes.
    EXPECT_EQ(ScreenText(11, 9, 15), std::string("AB    CD\0\0\0\0\0\0\0", 15));
    EXPECT_EQ(CursorScreenY(), 9);
    EXPECT_EQ(ScreenText(26, 13, 15), "Won  Lost  Tied");
    EXPECT_EQ(AttrAt(26, 13), Desktop);
    EnterResultGrid();
    EXPECT_EQ(m.Result, ResultWon);
    EnterDecisionGrid();
    EXPECT_EQ(m.Decision, DecisionPoints);
}

TEST_F(DataSheetTest, WritingHelpers) {
    GotoXY(1, 1);
    WriteTwoDigit(5);
    WriteTwoDigit(12);
    WritePadded("ab", 4);
    // The bar marks where the padding ends: 2 + 2 + 4 columns put it in the ninth.
    WriteText("|");
    EXPECT_EQ(ScreenText(1, 1, 9), "5 12ab  |");
}

}  // namespace
