// The match data sheet: the full-screen form on which one match of one
// wrestler is typed in, reviewed and corrected.
//
// The sheet has 24 input fields (0..23): the meet line (school, opponent,
// date, weight), the Scored and Allowed columns of the scoring moves, the
// result and decision grids, the points scored and allowed of the score box,
// the time of a fall and the comment. The text of the field under the cursor
// is held in an edit buffer; it goes back into the match record (MatchTable
// slot CurrentMatch) when the cursor leaves the field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Input kinds of the field table: what the entry loop's field editor accepts.
enum SheetInputKind : uint8_t {
    FreeTextInput = 1,   // any character
    DateInput = 2,       // "MM/DD/YY"
    NumberInput = 3,     // up to two digits
    WeightInput = 4,     // three characters
    FallTimeInput = 5,   // "M:SS"
    GridInput = 8,       // no typing: arrow keys choose
    DigitInput = 11      // one digit, the riding-time point
};

// The fields by number.
enum SheetFieldNumber : int {
    SchoolField = 0, OpponentField = 1, DateField = 2, WeightField = 3,
    TakedownsScoredField = 4, PenaltyScoredField = 9, RidingScoredField = 10,
    TakedownsAllowedField = 11, PenaltyAllowedField = 16, RidingAllowedField = 17,
    PointsScoredField = 18, PointsAllowedField = 19, ResultGridField = 20,
    DecisionGridField = 21, TimeField = 22, CommentField = 23
};
constexpr int SheetFieldCount = 24;

struct SheetField {
    uint8_t Number;   // equal to its index
    uint8_t Column;
    uint8_t Row;
    uint8_t Width;
    uint8_t Kind;     // SheetInputKind
};
extern const SheetField DataSheetFieldTable[SheetFieldCount];

// Where the six moving keys lead from each field, in the order Right, Left,
// Down, Up, Enter, Backspace: a field number, or one of the actions below.
enum SheetMoveAction : uint8_t {
    MoveToDecisionGrid = 200, MoveToResultGrid = 201, MoveToPointsAllowed = 202,
    MoveToPointsScored = 203, MoveByGrid = 254
};
constexpr int SheetMoveKeys = 6;
extern const uint8_t DataSheetMoveTable[SheetFieldCount][SheetMoveKeys];

// The editing state.
extern int CurrentField;         // 0..23, and 24..27 of the near-fall rows (reports/sheet_near_falls.h)
extern std::string EditBuffer;   // the text of the current field (at most 255 characters)
extern int FieldPosition;        // position in the field, from 1
extern int FieldLowerBound;      // 1
extern int FieldUpperBound;      // the field's width
extern int SheetCursorX;         // where the field (or the grid choice) starts on the screen
extern int SheetCursorY;

// The whole empty sheet: background, frame, boxes, labels, separator, key bar.
void DrawDataSheet();
// The two-line key bar of rows 24 and 25 alone.
void DrawSheetKeyBar();
// A key bar of the same kind: each key's name on row 25 in KeyLabelAttr and
// its caption on row 24 in BodyAttr from its column, then "Esc Quit" at
// column 75.
struct KeyBarKey {
    uint8_t Column;
    const char* Name;
    const char* Caption;
};
void DrawKeyBar(const KeyBarKey* keys, size_t count);
// The header cells: the wrestler's name, the season label, his roster number.
void ShowSheetHeader(const std::string& name, int season, const std::string& number);

// Every value of slot on the sheet, both grids and the score/time box, then
// the cursor to the School field. The edit buffer is loaded afresh from the
// slot: nothing of a field shown before goes into it.
void ShowMatch(int slot);
// The moves box as the rules of slot's season lay it out, with its values,
// when it is not so already; a field that is no longer on the sheet gives
// the cursor to the NearFall-3 field of its column. True when it was drawn.
bool ShowMovesOf(int slot);
// Store the buffer into the record for the field being left, make field
// current and load its text; the hardware cursor is not moved.
void EnterField(int field);
void GoToFirstField();
// Character pos of the buffer becomes ch; outside the grids ch is also
// written at the hardware cursor in BodyAttr.
void PutFieldChar(uint8_t ch, int pos);
// Right, Left, Down, Up (the extended codes 77, 75, 80, 72), Enter (13) and
// Backspace (8) through the move table; then the hardware cursor goes to the
// screen cursor. Other keys do nothing.
void MoveOnKey(uint8_t key);

// The pieces of the sheet's algorithms.
void LoadFieldText(int field);
void StoreFieldText(int field);
void ShowFieldValue(int col, int row, int field, int slot);
void EnterResultGrid();
void EnterDecisionGrid();
void GoToPointsScored();
void GoToPointsAllowed();
void GridKey(uint8_t key);
void ShowScoreBox();
// The hardware cursor to the screen cursor (and the position in the field).
void PlaceSheetCursor();
// Write the stored value of a field again where the sheet shows it.
void ShowStoredValue(int field);

// Writing helpers: text and blanks up to width; a number 0..255 and one
// blank after it when it is below 10.
void WritePadded(const std::string& text, int width);
void WriteTwoDigit(int n);

// The texts of the score/time box and the edit buffer of the time field.
std::string ScoreBoxTimeText(int fallTime);
std::string TimeFieldText(int fallTime);
// The screen position of a result (1..3) or decision (1..9) word; false for
// a code that has no word.
bool ResultWordColumn(int result, int& column);
bool DecisionWordPosition(int decision, int& column, int& row);
