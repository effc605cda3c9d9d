// The match data sheet: its screen, its fields and how the cursor moves
// between them, the result and decision grids, the score/time box, and the
// edit buffer that carries a field's text to and from the match record.
#include "reports/data_sheet.h"

#include <algorithm>
#include <iterator>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/setup_file.h"
#include "reports/sheet_near_falls.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Each row is field number, column, row, width and kind of input. The positions must agree with
// what is drawn: "School " starts in column 4 and is 7 long, so its cells begin at 11. Fields 18,
// 19 and 22 lie inside the box of DrawScoreBox; 18 and 19 hold the place for an unshifted box.
const SheetField DataSheetFieldTable[SheetFieldCount] = {
    {0, 11, 9, 15, FreeTextInput},  {1, 38, 9, 15, FreeTextInput}, {2, 61, 9, 8, DateInput},
    {3, 75, 9, 3, WeightInput},     {4, 15, 12, 2, NumberInput},   {5, 15, 13, 2, NumberInput},
    {6, 15, 14, 2, NumberInput},    {7, 15, 15, 2, NumberInput},   {8, 15, 16, 2, NumberInput},
    {9, 15, 17, 2, NumberInput},    {10, 16, 19, 1, DigitInput},   {11, 18, 12, 2, NumberInput},
    {12, 18, 13, 2, NumberInput},   {13, 18, 14, 2, NumberInput},  {14, 18, 15, 2, NumberInput},
    {15, 18, 16, 2, NumberInput},   {16, 18, 17, 2, NumberInput},  {17, 19, 19, 1, DigitInput},
    {18, 60, 17, 2, NumberInput},   {19, 60, 19, 2, NumberInput},  {20, 26, 13, 1, GridInput},
    {21, 49, 12, 1, GridInput},     {22, 70, 18, 4, FallTimeInput}, {23, 44, 21, 35, FreeTextInput},
};

// One row per field, one column per key, in the order MoveKeyIndex returns. Small values are field
// numbers: Right on field 0 goes to 1 and Down to 4. The values from 200 up name no field and are
// the codes that the switch in MoveOnKey tests for.
const uint8_t DataSheetMoveTable[SheetFieldCount][SheetMoveKeys] = {
    // Right, Left, Down, Up, Enter, Backspace
    {1, 3, 4, 9, 1, 254},        {2, 0, 201, 201, 2, 0},      {3, 1, 200, 23, 3, 1},
    {4, 2, 200, 23, 4, 2},       {11, 200, 5, 0, 5, 3},       {12, 200, 6, 4, 6, 4},
    {13, 200, 7, 5, 7, 5},       {14, 200, 8, 6, 8, 6},       {15, 200, 9, 7, 9, 7},
    {16, 200, 10, 8, 10, 7},     {17, 200, 0, 9, 11, 7},      {201, 4, 12, 0, 12, 3},
    {201, 5, 13, 11, 13, 11},    {201, 6, 14, 12, 14, 12},    {201, 7, 15, 13, 15, 13},
    {201, 8, 16, 14, 16, 14},    {23, 9, 17, 15, 17, 14},     {201, 10, 0, 16, 201, 16},
    {202, 17, 202, 200, 202, 200}, {23, 17, 23, 203, 23, 203}, {254, 254, 23, 1, 200, 11},
    {254, 254, 254, 254, 254, 201}, {23, 14, 2, 200, 23, 200}, {0, 17, 16, 200, 0, 200},
};

// The field being edited. Its text lives in EditBuffer and reaches the record when EnterField
// moves on or StoreFieldText is called, so until then the record still holds the old value.
int CurrentField = 0;
// Text fields are held padded to their full width, numbers as bare digits, and the time with a
// colon as its second character.
std::string EditBuffer;
// Counted from 1, as are the bounds. The starting values here and below describe the School field:
// 15 characters from column 11 on row 9.
int FieldPosition = 1;
int FieldLowerBound = 1;
int FieldUpperBound = 15;
// The column of the field's first character, or in a grid that of the chosen word. For the points
// fields it includes the shift of the score box.
int SheetCursorX = 11;
int SheetCursorY = 9;

namespace {

// False until a field's text is in the buffer: the first EnterField of a
// match then stores nothing, so no text of a match shown before can reach it.
bool FieldLoaded = false;

// The corners are stored left, top, right, bottom, while DrawBox takes left, right, top, bottom.
struct SheetBox {
    uint8_t Left, Top, Right, Bottom, Style;  // style 0 double, 1 single
};
// The outer double frame comes first, since the others are drawn within it.
const SheetBox SheetFrame[5] = {
    {1, 5, 80, 22, 0}, {2, 8, 79, 10, 1}, {24, 12, 42, 14, 1}, {47, 11, 78, 15, 1}, {2, 11, 21, 20, 1},
};

struct SheetLabel {
    int16_t Column, Row;
    const char* Label;
    int16_t Width;  // > 0: that many input cells follow; < 0: drawn in DialogAttr
};
// The input cells start where the label ends, so a longer or moved label must be matched by the
// column in DataSheetFieldTable. The entries without text add the cells of the right-hand column
// of moves.
const SheetLabel SheetLabels[28] = {
    {3, 6, "Name ", 25},          {37, 6, "Season ", 5},       {52, 6, "No. ", 4},
    {63, 6, "Career Match ", 3},  {4, 9, "School ", 15},       {29, 9, "Opponent ", 15},
    {56, 9, "Date ", 8},          {71, 9, "Wt. ", 3},          {15, 11, " S  A ", 0},
    {4, 12, "Takedowns  ", 2},    {4, 13, "Reversals  ", 2},   {4, 14, "Escapes    ", 2},
    {4, 15, "NearFall-2 ", 2},    {4, 16, "NearFall-3 ", 2},   {4, 17, "Penalty Pt ", 2},
    {4, 19, "Riding Time ", 1},   {18, 12, "", 2},             {18, 13, "", 2},
    {18, 14, "", 2},              {18, 15, "", 2},             {18, 16, "", 2},
    {18, 17, "", 2},              {19, 19, "", 1},             {36, 21, "Comment ", 35},
    {26, 13, "Won  Lost  Tied \xB3 by", 0},
    {49, 12, "Decision   Major   Tech Fall", 0},
    {49, 13, "Draw       Fall    Forfeit", 0},
    {49, 14, "Default    Disq    Superior", 0},
};

const KeyBarKey SheetKeys[10] = {
    {1, "F1    ", "Help  "},     {8, "F2    ", "Find  "},   {15, "F3    ", "Save  "},
    {22, "F4    ", "Delete"},    {29, "F5    ", "Next  "},   {36, "F6    ", "Name  "},
    {43, "F7     ", "Season "},  {51, "F8    ", "Match "},   {58, "F9      ", "Key Def "},
    {67, "F10    ", "Roster "},
};

// The same words as in the last three labels, written again by ShowMatch to remove an old
// highlight. Their spacing must fit DecisionColumns: "Major" stands 11 characters in, 49 + 11 =
// 60, and "Tech Fall" 19 in, at 68.
const char* const GridRows[3] = {"Decision   Major   Tech Fall", "Draw       Fall    Forfeit",
                                 "Default    Disq    Superior"};
// Places of the words in "Won  Lost  Tied" written from column 26: offsets 0, 5 and 11.
const uint8_t ResultColumns[3] = {26, 31, 37};
const uint8_t DecisionColumns[3] = {49, 60, 68};

// Where a record stands when CurrentMatch is not a slot of the table.
MatchRecord Scratch;

// Gives a usable record for whatever slot is asked: the table is allocated on demand, and a slot
// outside it gets the shared Scratch. Callers need no null test, but what is written to Scratch
// stays there for the next slot out of range.
MatchRecord& Record(int slot) {
    AllocateMatchTable();
    if (slot < 0 || slot >= MatchTableSlots) return Scratch;
    return MatchTable[slot];
}
MatchRecord& Current() { return Record(CurrentMatch); }

// The extra values of a slot (4- and 5-point near falls).
ExtraNearFalls ScratchExtras;
// Unlike Record, this does not call AllocateMatchTable; FieldByte calls Record before it.
ExtraNearFalls& Extras(int slot) {
    if (slot < 0 || slot >= MatchTableSlots) return ScratchExtras;
    return MatchTableExtras[slot];
}

// Field places depend on the layout on the screen, so code here asks this function and does not
// index DataSheetFieldTable itself.
const SheetField& FieldDef(int field) { return SheetFieldIn(ShownMovesLayout, field); }

// Relies on the four text fields at the top of the sheet having the lowest numbers, up to
// WeightField.
bool IsTextField(int field) { return field <= WeightField || field == CommentField; }
bool IsGridField(int field) { return field == ResultGridField || field == DecisionGridField; }

// Bytes that the console would act on (bell, backspace, line feed, return)
// show as blanks: a text read from a file cannot move the writing.
std::string Shown(std::string text) {
    // One blank for one byte: the length stays the same, which WritePadded counts on for its
    // padding.
    for (char& c : text)
        if (c == 7 || c == 8 || c == 10 || c == 13) c = ' ';
    return text;
}

std::string FieldText(const MatchRecord& m, int field) {
    switch (field) {
        case SchoolField: return m.School.Text();
        case OpponentField: return m.Opponent.Text();
        case DateField: return m.MatchDate.Text();
        case WeightField: return m.Weight.Text();
        case CommentField: return m.Comment.Text();
    }
    return "";
}

void SetFieldText(MatchRecord& m, int field, const std::string& text) {
    switch (field) {
        case SchoolField: m.School.Set(text); break;
        case OpponentField: m.Opponent.Set(text); break;
        case DateField: m.MatchDate.Set(text); break;
        case WeightField: m.Weight.Set(text); break;
        case CommentField: m.Comment.Set(text); break;
    }
}

// The byte of fields 4..21 and 24..27 of a slot.
uint8_t* FieldByte(int slot, int field) {
    // The text fields and the time have no byte here and give null. The callers use the pointer
    // without a test, so they must sort those fields out first.
    MatchRecord& m = Record(slot);
    ExtraNearFalls& x = Extras(slot);
    switch (field) {
        case 4: return &m.TakedownsScored;
        case 5: return &m.ReversalsScored;
        case 6: return &m.EscapesScored;
        case 7: return &m.NearFall2Scored;
        case 8: return &m.NearFall3Scored;
        case 9: return &m.PenaltyScored;
        case 10: return &m.RidingScored;
        case 11: return &m.TakedownsAllowed;
        case 12: return &m.ReversalsAllowed;
        case 13: return &m.EscapesAllowed;
        case 14: return &m.NearFall2Allowed;
        case 15: return &m.NearFall3Allowed;
        case 16: return &m.PenaltyAllowed;
        case 17: return &m.RidingAllowed;
        case 18: return &m.PointsScored;
        case 19: return &m.PointsAllowed;
        case 20: return &m.Result;
        case 21: return &m.Decision;
        case NearFall4ScoredField: return &x.NearFall4Scored;
        case NearFall5ScoredField: return &x.NearFall5Scored;
        case NearFall4AllowedField: return &x.NearFall4Allowed;
        case NearFall5AllowedField: return &x.NearFall5Allowed;
    }
    return nullptr;
}

// A number right-aligned in at least 3 characters with ":" as its second
// character.
std::string WithColon(std::string digits) {
    // Blanks stand for missing digits, so 45 becomes " :45" and 130 becomes "1:30".
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    digits.insert(1, ":");
    return digits;
}

// This and IsTimeDecision choose the box drawn and the field that follows the grid. Forfeit,
// default and disqualification belong to neither and go on to the comment.
bool IsScoreDecision(int d) {
    return d == DecisionPoints || d == DecisionMajor || d == DecisionDraw || d == DecisionSuperior;
}
bool IsTimeDecision(int d) { return d == DecisionTechFall || d == DecisionFall; }

// Moves the score box to the right, towards its decision word. DrawScoreBox and the two GoToPoints
// functions must use the same shift, or the cursor would miss the cells.
int PointsColumnShift(int d) {
    if (d == DecisionMajor) return 8;
    if (d == DecisionSuperior) return 16;
    return 0;
}

void WriteResultWord(int result, uint8_t attr) {
    int column;
    // A code without a word writes nothing, so an unset or damaged result leaves the grid without
    // a highlight.
    if (ResultWordColumn(result, column)) WriteAtColour(column, 13, MatchResultName(result), attr);
}

void WriteDecisionWord(int decision, uint8_t attr) {
    int column, row;
    if (DecisionWordPosition(decision, column, row)) WriteAtColour(column, row, DecisionName(decision), attr);
}

// The box of a score or a time, drawn in the region (left, 14)-(right, 21).
void DrawBoxInRegion(int left, int right) {
    // From here on coordinates count from the region's corner: the box's rows 3 to 7 are screen
    // rows 16 to 20. The two tees at column 9 join it to the frame line above, on screen row 15.
    // The caller has to set the region back.
    SetRegion(left, 14, right, 21);
    TextAttr = DesktopAttr();
    DrawBox(1, 17, 3, 7, 1);
    WriteAt(9, 2, "\xC2");
    WriteAt(9, 3, "\xC1");
}

void DrawScoreBox(const MatchRecord& m) {
    TextAttr = DesktopAttr();
    // The area covers the box in each of its places, because the last decision may have put it
    // elsewhere. The line on row 15 is redrawn to remove the old tee.
    ClearArea(40, 16, 79, 20);
    WriteAt(49, 15, std::string(25, '\xC4'));
    int d = m.Decision;
    if (IsScoreDecision(d)) {
        // A plain decision puts the box at 46 to 63, a major at 54 to 71. Inside it, column 15 on
        // rows 4 and 6 is screen column 60 on rows 17 and 19 when unshifted, as the field table
        // has it.
        int left = 46 + PointsColumnShift(d);
        DrawBoxInRegion(left, left + 17);
        const struct {
            int Row;
            const char* Label;
            int Value;
        } lines[2] = {{4, "Pts. Scored  ", m.PointsScored}, {6, "Pts. Allowed ", m.PointsAllowed}};
        for (const auto& line : lines) {
            WriteAtColour(2, line.Row, line.Label, DesktopAttr());
            TextAttr = BodyAttr();
            // Two blanks lay the input cell in its colour, then the cursor goes back to write the
            // number over them.
            WriteText("  ");
            GotoXY(15, line.Row);
            WriteTwoDigit(line.Value);
        }
    } else if (IsTimeDecision(d)) {
        // Column 10, row 5 of this region is screen column 70, row 18, the place of the time
        // field.
        DrawBoxInRegion(61, 79);
        WriteAtColour(5, 5, "Time ", DesktopAttr());
        TextAttr = BodyAttr();
        WriteText("    ");
        WriteAt(10, 5, ScoreBoxTimeText(m.FallTime));
    }
    // The rest of the sheet is written in whole-screen coordinates, so the region must be restored
    // before returning.
    SetRegion(1, 1, ScreenCols, ScreenRows);
}

// Change the choice of a grid: the old word back to DesktopAttr, the new one
// in BodyAttr with the cursor on it.
void ChooseResult(int result) {
    MatchRecord& m = Current();
    // The old word has to be repainted before m.Result changes, since the record is the sole note
    // of which word is highlighted. The row needs no update, as the three results share row 13.
    WriteResultWord(m.Result, DesktopAttr());
    m.Result = static_cast<uint8_t>(result);
    ResultWordColumn(result, SheetCursorX);
    WriteResultWord(result, BodyAttr());
}

void ChooseDecision(int decision) {
    MatchRecord& m = Current();
    // As in ChooseResult, the old word goes first. The score box is redrawn last because its kind
    // and place follow from the new decision.
    WriteDecisionWord(m.Decision, DesktopAttr());
    m.Decision = static_cast<uint8_t>(decision);
    DecisionWordPosition(decision, SheetCursorX, SheetCursorY);
    WriteDecisionWord(decision, BodyAttr());
    ShowScoreBox();
}

void ResultGridKey(uint8_t key) {
    int r = Current().Result;
    // The results are neighbouring codes, so a step is plus or minus one. At either end the key
    // does nothing; there is no wrap.
    if (key == ScanRight && (r == ResultWon || r == ResultLost)) ChooseResult(r + 1);
    if (key == ScanLeft && (r == ResultLost || r == ResultTied)) ChooseResult(r - 1);
}

void DecisionGridKey(uint8_t key) {
    // The codes 1 to 9 fill the grid row by row, three to a row: up and down change the code by 3,
    // left and right by 1.
    int d = Current().Decision;
    switch (key) {
        case KeyEnter:
            // Enter accepts the decision and goes to what it calls for: points, a time, or
            // straight to the comment. A code outside the grid stays put.
            if (IsScoreDecision(d))
                GoToPointsScored();
            else if (IsTimeDecision(d))
                EnterField(TimeField);
            else if (d >= DecisionForfeit && d <= DecisionDisq)
                EnterField(CommentField);
            break;
        case ScanUp:
            // From the top row, codes 1 to 3, Up leaves the grid for the date. Otherwise 5 goes to
            // 2, the word above it in column 60.
            if (d <= 3)
                EnterField(DateField);
            else
                ChooseDecision(d - 3);
            break;
        case ScanDown:
            // The bottom row starts at 7; Down from there leaves the grid for the comment.
            if (d < 7)
                ChooseDecision(d + 3);
            else
                EnterField(CommentField);
            break;
        case ScanRight:
            // Codes divisible by 3 stand at the right edge and those with remainder 1 at the left.
            // The range test keeps a code without a word from being stepped into the grid.
            if (d >= 1 && d <= 9 && d % 3 != 0) ChooseDecision(d + 1);
            break;
        case ScanLeft:
            if (d >= 1 && d <= 9 && d % 3 != 1) ChooseDecision(d - 1);
            break;
    }
}

// Backspace on the School field: back to the last field before the comment.
void BackFromFirstField() {
    // The decision settles which field that is: the time, the points allowed, or the decision grid
    // itself when no box is shown.
    int d = Current().Decision;
    if (IsTimeDecision(d))
        EnterField(TimeField);
    else if (IsScoreDecision(d))
        GoToPointsAllowed();
    else
        EnterDecisionGrid();
}

// The numbers are the columns of DataSheetMoveTable, so the two orders must change together. -1
// marks a key that does not move between fields.
int MoveKeyIndex(uint8_t key) {
    switch (key) {
        case ScanRight: return 0;
        case ScanLeft: return 1;
        case ScanDown: return 2;
        case ScanUp: return 3;
        case KeyEnter: return 4;
        case KeyBackspace: return 5;
    }
    return -1;
}

}  // namespace

// On false, column is left as it was. The codes run from 1, hence the minus one in the index.
bool ResultWordColumn(int result, int& column) {
    if (result < ResultWon || result > ResultTied) return false;
    column = ResultColumns[result - 1];
    return true;
}

bool DecisionWordPosition(int decision, int& column, int& row) {
    if (decision < DecisionPoints || decision > DecisionSuperior) return false;
    // Decision 6 gives index 5 % 3 = 2, column 68, and row 12 + 5 / 3 = 13.
    column = DecisionColumns[(decision - 1) % 3];
    row = 12 + (decision - 1) / 3;
    return true;
}

// The time is minutes times 100 plus seconds. Zeros fill in front, so 45 shows as "0:45" and 130
// as "1:30"; the edit buffer uses TimeFieldText, which fills with blanks.
std::string ScoreBoxTimeText(int fallTime) {
    std::string digits = std::to_string(fallTime);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    digits.insert(1, ":");
    return digits;
}

std::string TimeFieldText(int fallTime) { return WithColon(std::to_string(fallTime)); }

void WritePadded(const std::string& text, int width) {
    // The cut to width comes before the padding is counted, so a longer text gets no blanks. The
    // blanks overwrite what a longer value left in the field.
    std::string shown = Shown(text.substr(0, static_cast<size_t>(std::max(width, 0))));
    WriteText(shown + std::string(static_cast<size_t>(width) - shown.size(), ' '));
}

void WriteTwoDigit(int n) {
    WriteText(std::to_string(n));
    // The number is left-aligned; the blank removes the second digit of a value shown there
    // before.
    if (n < 10) WriteText(" ");
}

// ---- drawing ------------------------------------------------------------------

void DrawKeyBar(const KeyBarKey* keys, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        WriteAtColour(keys[i].Column, 25, keys[i].Name, KeyLabelAttr());
        WriteAtColour(keys[i].Column, 24, keys[i].Caption, BodyAttr());
    }
    // The Esc entry has a fixed place at the right end and is written after the caller's keys, so
    // those should end before column 75.
    ClearArea(75, ScreenRows - 1, 80, ScreenRows);
    WriteAtColour(75, 25, "Esc  ", KeyLabelAttr());
    WriteAtColour(75, 24, "Quit ", BodyAttr());
}

void DrawSheetKeyBar() { DrawKeyBar(SheetKeys, std::size(SheetKeys)); }

void DrawDataSheet() {
    TextAttr = DesktopAttr();
    // The saved window stays open when this function returns; closing it is left to the code that
    // ends the sheet.
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    FillDesktop(DesktopAttr(), 176);
    TextAttr = DesktopAttr();
    ClearArea(1, 1, 80, 3);
    ClearArea(1, 5, 80, ScreenRows - 3);
    DrawFrame(1, 1, 80, 3, FrameDouble);

    std::string school = GetSchoolName();
    WriteAt(3, 2, school.empty() ? MatchNoun + " Statistics Data Sheet" : Shown(school));
    // The arguments change order here, from the struct's left, top, right, bottom to DrawBox's
    // left, right, top, bottom.
    for (const SheetBox& b : SheetFrame) DrawBox(b.Left, b.Right, b.Top, b.Bottom, b.Style);
    for (const SheetLabel& l : SheetLabels) {
        WriteAtColour(l.Column, l.Row, l.Label, l.Width < 0 ? DialogAttr() : DesktopAttr());
        // The cells follow straight on from the label, because the cursor stands at its end.
        if (l.Width > 0) {
            TextAttr = BodyAttr();
            WriteText(std::string(static_cast<size_t>(l.Width), ' '));
        }
    }
    TextAttr = DesktopAttr();
    // The rule is 1 + 78 + 1 = 80 characters long, and its ends replace two characters of the
    // outer frame drawn above, so it must come after the boxes.
    WriteAt(1, 7, "\xCC" + std::string(78, '\xCD') + "\xB9");
    // The labels just drawn are those of the original layout. ShowMovesOf compares against this
    // value to decide whether to redraw, so it must tell what is on the screen.
    ShownMovesLayout = MovesLayout::Original;
    DrawSheetKeyBar();
}

// The columns are those where the header labels end, such as 3 + 5 = 8 for "Name ". Padding to the
// full cell width wipes a longer name shown before.
void ShowSheetHeader(const std::string& name, int season, const std::string& number) {
    TextAttr = BodyAttr();
    GotoXY(8, 6);
    WritePadded(name, 25);
    GotoXY(44, 6);
    WritePadded(SeasonLabel(season), 5);
    GotoXY(56, 6);
    WritePadded(number, 4);
}

// Writes in the colour the caller has put in TextAttr. Points, time and the two grids show nothing
// here; they are drawn by DrawScoreBox and the word functions.
void ShowFieldValue(int col, int row, int field, int slot) {
    const MatchRecord& m = Record(slot);
    GotoXY(col, row);
    if (IsTextField(field)) {
        WritePadded(FieldText(m, field), FieldDef(field).Width);
    } else if ((field >= 4 && field <= 9) || (field >= 11 && field <= 16) || field >= SheetFieldCount) {
        WriteTwoDigit(*FieldByte(slot, field));
    } else if (field == RidingScoredField || field == RidingAllowedField) {
        WriteText(std::to_string(*FieldByte(slot, field)));
    }
}

// The values shown come from slot, but the edit buffer filled at the end comes from CurrentMatch,
// so the caller should have both on the same match.
void ShowMatch(int slot) {
    const MatchRecord& m = Record(slot);
    TextAttr = BodyAttr();
    if (KeyCode == ScanF8) WriteAt(44, 6, SeasonLabel(CurrentMatch > 0 ? m.Season : ActiveSeason));
    std::string number = std::to_string(slot);
    // Right-aligned in three characters: slot 7 shows as two blanks and a 7.
    WriteAt(76, 6, std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') + number);
    // This comes before the values, because FieldDef places them by the layout shown.
    ShowMovesLayout(LayoutOf(RulesOfSeason(m.Season)));
    for (int f = 0; f < AllSheetFields; ++f) {
        // Points, grids and time, fields 18 to 22, are left out here and drawn below; fields that
        // the layout does not have are passed over.
        if ((f > RidingAllowedField && f < SheetFieldCount && f != CommentField) || !FieldInLayout(ShownMovesLayout, f))
            continue;
        TextAttr = BodyAttr();
        ShowFieldValue(FieldDef(f).Column, FieldDef(f).Row, f, slot);
    }
    // The full row is written in the plain colour first, which removes the highlight of the match
    // shown before.
    WriteAtColour(26, 13, "Won  Lost  Tied", DesktopAttr());
    WriteResultWord(m.Result, BodyAttr());
    for (int r = 0; r < 3; ++r) WriteAtColour(49, 12 + r, GridRows[r], DesktopAttr());
    WriteDecisionWord(m.Decision, BodyAttr());
    DrawScoreBox(m);
    // Must be cleared before GoToFirstField, whose EnterField would otherwise store the old buffer
    // into CurrentMatch.
    FieldLoaded = false;
    GoToFirstField();
}

void ShowScoreBox() { DrawScoreBox(Current()); }

// Returns true when the moves were redrawn, false when the right layout was already there and
// nothing was touched.
bool ShowMovesOf(int slot) {
    MovesLayout layout = LayoutOf(RulesOfSeason(Record(slot).Season));
    if (layout == ShownMovesLayout) return false;
    int field = CurrentField;
    // The typed text is stored while the old layout still holds: its width comes from that layout,
    // and the redraw below reads the values from the record.
    if (FieldLoaded) StoreFieldText(field);
    DrawMovesLayout(layout);
    for (int f = TakedownsScoredField; f < AllSheetFields; ++f)
        if ((f <= RidingAllowedField || f >= SheetFieldCount) && FieldInLayout(layout, f)) {
            TextAttr = BodyAttr();
            ShowFieldValue(FieldDef(f).Column, FieldDef(f).Row, f, slot);
        }
    // A near-fall field of 4 or 5 points that the new layout lacks gives way to the 3-point field
    // of its own side, 8 for scored and 15 for allowed.
    if (!FieldInLayout(layout, field)) field = field == NearFall4ScoredField || field == NearFall5ScoredField ? 8 : 15;
    // The text is already stored, so EnterField must not store it a second time. It loads the
    // field afresh at its new place, with the position back at 1.
    FieldLoaded = false;
    EnterField(field);
    PlaceSheetCursor();
    return true;
}

void ShowStoredValue(int field) {
    // These values are part of the score box, whose place depends on the decision, so the whole
    // box is redrawn.
    if (field == PointsScoredField || field == PointsAllowedField || field == TimeField) {
        ShowScoreBox();
    } else if (!IsGridField(field)) {
        TextAttr = BodyAttr();
        ShowFieldValue(FieldDef(field).Column, FieldDef(field).Row, field, CurrentMatch);
    }
}

// ---- the edit buffer ----------------------------------------------------------

void LoadFieldText(int field) {
    // Reads from CurrentMatch. For a grid field the buffer gets the code as digits, which
    // StoreFieldText does not write back.
    const MatchRecord& m = Current();
    if (IsTextField(field)) {
        EditBuffer = PadRight(FieldText(m, field), FieldDef(field).Width);
    } else if (field == TimeField) {
        EditBuffer = TimeFieldText(m.FallTime);
    } else {
        EditBuffer = std::to_string(*FieldByte(CurrentMatch, field));
    }
}

// Grid fields are passed over: ChooseResult and ChooseDecision write the record directly, and the
// buffer still holds the code from when the grid was entered, so storing it would undo the choice.
// Numbers are held to 0..255 to fit their byte.
void StoreFieldText(int field) {
    MatchRecord& m = Current();
    int width = FieldDef(field).Width;
    if (IsTextField(field)) {
        SetFieldText(m, field, EditBuffer.substr(0, static_cast<size_t>(width)));
    } else if (field == TimeField) {
        // Position 1 is the minute and positions 3 and 4 the seconds, with the colon between them
        // passed over: "1:30" gives 1 * 100 + 30 = 130.
        int minutes = ParseNumberField(EditBuffer, 1, 1);
        // Two digits at most, so the seconds cannot run over into the hundreds that hold the
        // minutes.
        int seconds = std::clamp(ParseNumberField(EditBuffer, 3, 2), 0, 99);
        m.FallTime = static_cast<int16_t>(minutes * 100 + seconds);
    } else if (!IsGridField(field)) {
        *FieldByte(CurrentMatch, field) =
            static_cast<uint8_t>(std::clamp(ParseNumberField(EditBuffer, 1, width), 0, 255));
    }
}

void EnterField(int field) {
    // The field being left is stored first, while CurrentField still names it and before
    // LoadFieldText replaces the buffer.
    if (FieldLoaded) StoreFieldText(CurrentField);
    // A field that the shown layout lacks has no place on the screen, so the School field is taken
    // instead.
    CurrentField = FieldInLayout(ShownMovesLayout, field) ? field : SchoolField;
    const SheetField& f = FieldDef(CurrentField);
    FieldPosition = 1;
    FieldLowerBound = 1;
    FieldUpperBound = f.Width;
    // This is the place from the field table. The grids and the points fields correct it after
    // this call, and the screen cursor moves when PlaceSheetCursor runs.
    SheetCursorX = f.Column;
    SheetCursorY = f.Row;
    LoadFieldText(CurrentField);
    FieldLoaded = true;
}

void GoToFirstField() {
    EnterField(SchoolField);
    GotoXY(SheetCursorX, SheetCursorY);
}

void PutFieldChar(uint8_t ch, int pos) {
    if (pos < 1 || pos > 255) return;
    // Bare numbers are shorter than their field, so the buffer grows with blanks: "7" with a
    // character put at position 3 becomes "7", a blank and the character.
    if (EditBuffer.size() < static_cast<size_t>(pos)) EditBuffer.resize(static_cast<size_t>(pos), ' ');
    EditBuffer[static_cast<size_t>(pos) - 1] = static_cast<char>(ch);
    if (IsGridField(CurrentField)) return;
    TextAttr = BodyAttr();
    // Writes where the screen cursor stands, which the caller must have placed at pos. The buffer
    // keeps the byte itself even when a blank is shown for it.
    WriteChar(Shown(std::string(1, static_cast<char>(ch)))[0]);
}

// In a grid SheetCursorX is already the column of the chosen word. Elsewhere the position counts
// from 1, so position 4 of the opponent at column 38 is column 41.
void PlaceSheetCursor() {
    if (IsGridField(CurrentField))
        GotoXY(SheetCursorX, SheetCursorY);
    else
        GotoXY(SheetCursorX + FieldPosition - 1, SheetCursorY);
}

// ---- moving -------------------------------------------------------------------

void EnterResultGrid() {
    MatchRecord& m = Current();
    // A code that has no word (from a damaged file) counts as none chosen.
    if (m.Result < ResultWon || m.Result > ResultTied) m.Result = ResultWon;
    // EnterField puts the cursor on the grid's first word, so the column of the chosen result has
    // to be set after it.
    EnterField(ResultGridField);
    WriteResultWord(m.Result, BodyAttr());
    ResultWordColumn(m.Result, SheetCursorX);
}

void EnterDecisionGrid() {
    MatchRecord& m = Current();
    // Merely entering the grid puts a decision into the record if it had none, so that the arrow
    // keys have a word to start from.
    if (m.Decision < DecisionPoints || m.Decision > DecisionSuperior) m.Decision = DecisionPoints;
    EnterField(DecisionGridField);
    WriteDecisionWord(m.Decision, BodyAttr());
    DecisionWordPosition(m.Decision, SheetCursorX, SheetCursorY);
    // The decision may just have been set above, and then its box is not on the screen yet.
    ShowScoreBox();
}

void GoToPointsScored() {
    EnterField(PointsScoredField);
    // Added after EnterField, which resets the column to the table's: for a major decision 60 + 8
    // = 68.
    SheetCursorX += PointsColumnShift(Current().Decision);
}

void GoToPointsAllowed() {
    EnterField(PointsAllowedField);
    // The same correction as in GoToPointsScored, since both rows are in the same shifted box.
    SheetCursorX += PointsColumnShift(Current().Decision);
}

// Takes the moves that depend on the match and so cannot stand in the table: steps within the
// grids, and Backspace on the School field, whose target follows from the decision.
void GridKey(uint8_t key) {
    if (CurrentField == ResultGridField)
        ResultGridKey(key);
    else if (CurrentField == DecisionGridField)
        DecisionGridKey(key);
    else if (CurrentField == SchoolField && key == KeyBackspace)
        BackFromFirstField();
}

void MoveOnKey(uint8_t key) {
    int index = MoveKeyIndex(key);
    if (index < 0) return;
    // The table row is that of the current field, so this must be read before one of the calls
    // below changes CurrentField.
    uint8_t target = SheetMoveIn(ShownMovesLayout, CurrentField, index);
    switch (target) {
        case MoveToDecisionGrid: EnterDecisionGrid(); break;
        case MoveToResultGrid: EnterResultGrid(); break;
        case MoveToPointsAllowed: GoToPointsAllowed(); break;
        case MoveToPointsScored: GoToPointsScored(); break;
        case MoveByGrid: GridKey(key); break;
        default: EnterField(target); break;
    }
    // The calls above set SheetCursorX, SheetCursorY and FieldPosition; the screen cursor is moved
    // here, once for whichever target was taken.
    PlaceSheetCursor();
}
