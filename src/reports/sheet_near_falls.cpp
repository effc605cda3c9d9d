// The data sheet's moves box with the rows of 4- and 5-point near falls.
#include "reports/sheet_near_falls.h"

#include <algorithm>

#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Tells for a layout of the moves box which fields it has, where they stand and where the moving
// keys lead, and draws the box. LayoutOf turns a season's scoring rules into the layout that the
// other functions take. The lookups lay small tables of differences over the original sheet's
// tables and fall back to those where nothing differs. The one piece of state is the layout last
// drawn, set by DrawMovesLayout and compared by ShowMovesLayout.
MovesLayout ShownMovesLayout = MovesLayout::Original;

namespace {

constexpr int BoxLeft = 2, BoxRight = 21, BoxTop = 11;

// The new rows' fields, and the penalty and riding-time fields moved down.
const SheetField NearFallFields[4] = {
    {NearFall4ScoredField, 15, 17, 2, NumberInput}, {NearFall5ScoredField, 15, 18, 2, NumberInput},
    {NearFall4AllowedField, 18, 17, 2, NumberInput}, {NearFall5AllowedField, 18, 18, 2, NumberInput}};
// These rows hold for both new layouts: without NearFall-5, row 18 stays blank and nothing below
// it moves up. The table is searched by field number, so its order is free.
const SheetField MovedFields[4] = {{PenaltyScoredField, 15, 19, 2, NumberInput},
                                   {RidingScoredField, 16, 20, 1, DigitInput},
                                   {PenaltyAllowedField, 18, 19, 2, NumberInput},
                                   {RidingAllowedField, 19, 20, 1, DigitInput}};

// Moves that differ from the original table: field, key index, target.
struct MoveChange {
    uint8_t Field, Key, Target;
};
// Down and Enter share their targets here, as do Up and Backspace, so a vertical move is changed
// in two entries. For example, field 8 leads to 24 on keys 2 and 4, and 24 leads back to 8 on keys
// 3 and 5.
const MoveChange NearFall45Moves[] = {
    // NearFall-3 down to NearFall-4; Penalty Pt up and back to NearFall-5.
    {8, 2, 24}, {8, 4, 24}, {9, 3, 25}, {9, 5, 25}, {15, 2, 26}, {15, 4, 26}, {16, 3, 27}, {16, 5, 27},
    // The new fields: Right, Left, Down, Up, Enter, Backspace.
    {24, 0, 26}, {24, 1, MoveToDecisionGrid}, {24, 2, 25}, {24, 3, 8}, {24, 4, 25}, {24, 5, 8},
    {25, 0, 27}, {25, 1, MoveToDecisionGrid}, {25, 2, 9}, {25, 3, 24}, {25, 4, 9}, {25, 5, 24},
    {26, 0, MoveToResultGrid}, {26, 1, 24}, {26, 2, 27}, {26, 3, 15}, {26, 4, 27}, {26, 5, 15},
    {27, 0, MoveToResultGrid}, {27, 1, 25}, {27, 2, 16}, {27, 3, 26}, {27, 4, 16}, {27, 5, 26},
};
// Without NearFall-5: its neighbours meet.
const MoveChange NearFall4Moves[] = {
    {24, 2, 9}, {24, 4, 9}, {9, 3, 24}, {9, 5, 24}, {26, 2, 16}, {26, 4, 16}, {16, 3, 26}, {16, 5, 26},
};

struct RowLabel {
    int Row;
    const char* Label;
    int Width;  // of each of the two cells
};
const RowLabel OriginalRows[] = {{12, "Takedowns  ", 2},  {13, "Reversals  ", 2}, {14, "Escapes    ", 2},
                                 {15, "NearFall-2 ", 2},  {16, "NearFall-3 ", 2}, {17, "Penalty Pt ", 2},
                                 {19, "Riding Time ", 1}};
const RowLabel NewRows[] = {{12, "Takedowns  ", 2},  {13, "Reversals  ", 2}, {14, "Escapes    ", 2},
                            {15, "NearFall-2 ", 2},  {16, "NearFall-3 ", 2}, {17, "NearFall-4 ", 2},
                            {18, "NearFall-5 ", 2},  {19, "Penalty Pt ", 2}, {20, "Riding Time ", 1}};

// The result tells whether an entry was found; target is left untouched otherwise. The first
// matching entry wins.
template <size_t N>
bool Changed(const MoveChange (&changes)[N], int field, int key, uint8_t& target) {
    for (const MoveChange& c : changes)
        if (c.Field == field && c.Key == key) {
            target = c.Target;
            return true;
        }
    return false;
}

void DrawRow(const RowLabel& r) {
    WriteAtColour(4, r.Row, r.Label, DesktopAttr());
    std::string cells(static_cast<size_t>(r.Width), ' ');
    // The label's length places the first cell: 11 characters from column 4 lead to column 15, and
    // the 12 of "Riding Time " to 16. The trailing blanks in the labels therefore keep the cells
    // under their input fields.
    WriteAtColour(4 + static_cast<int>(std::string(r.Label).size()), r.Row, cells, BodyAttr());
    WriteAtColour(r.Width == 1 ? 19 : 18, r.Row, cells, BodyAttr());
}

}  // namespace

MovesLayout LayoutOf(const ScoringRules& rules) {
    // NearFall5 is tested first and brings both rows, whatever NearFall4 says.
    if (rules.NearFall5) return MovesLayout::NearFall4And5;
    return rules.NearFall4 ? MovesLayout::NearFall4 : MovesLayout::Original;
}

bool FieldInLayout(MovesLayout layout, int field) {
    if (field < 0 || field >= AllSheetFields) return false;
    if (field < SheetFieldCount) return true;
    if (layout == MovesLayout::Original) return false;
    return layout == MovesLayout::NearFall4And5 || field == NearFall4ScoredField || field == NearFall4AllowedField;
}

const SheetField& SheetFieldIn(MovesLayout layout, int field) {
    if (!FieldInLayout(layout, field)) return DataSheetFieldTable[SchoolField];
    // Indexed by field number, so NearFallFields must stay in the order 24 to 27.
    if (field >= SheetFieldCount) return NearFallFields[field - SheetFieldCount];
    if (layout != MovesLayout::Original)
        for (const SheetField& f : MovedFields)
            if (f.Number == field) return f;
    return DataSheetFieldTable[field];
}

uint8_t SheetMoveIn(MovesLayout layout, int field, int keyIndex) {
    uint8_t target = 0;
    // The exceptions for the layout without NearFall-5 must be searched first. Down from field 24
    // gives 9 there, while the common table would lead to 25, which that layout lacks.
    if (layout == MovesLayout::NearFall4 && Changed(NearFall4Moves, field, keyIndex, target)) return target;
    if (layout != MovesLayout::Original && Changed(NearFall45Moves, field, keyIndex, target)) return target;
    // The clamp keeps the row inside the original table, which has no rows for the new fields;
    // keyIndex must be 0..5.
    return DataSheetMoveTable[std::clamp(field, 0, SheetFieldCount - 1)][keyIndex];
}

void DrawMovesLayout(MovesLayout layout) {
    bool original = layout == MovesLayout::Original;
    TextAttr = DesktopAttr();
    // Cleared down to row 21 for every layout, since the deeper box may have stood here and its
    // bottom line would remain under the shorter one.
    ClearArea(BoxLeft, BoxTop, BoxRight, 21);
    DrawBox(BoxLeft, BoxRight, BoxTop, original ? 20 : 21, 1);
    WriteAtColour(15, 11, " S  A ", DesktopAttr());
    if (original) {
        for (const RowLabel& r : OriginalRows) DrawRow(r);
    } else {
        for (const RowLabel& r : NewRows)
            if (r.Row != 18 || layout == MovesLayout::NearFall4And5) DrawRow(r);
    }
    ShownMovesLayout = layout;
}

void ShowMovesLayout(MovesLayout layout) {
    // A redraw empties the cells, so the values have to be written after it; when the layout is
    // unchanged, the cells keep what they show.
    if (layout != ShownMovesLayout) DrawMovesLayout(layout);
}
