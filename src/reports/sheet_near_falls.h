// The data sheet's moves box in a season whose rules score near falls of 4
// (and 5) points: two more rows, NearFall-4 and NearFall-5 (high school) or
// NearFall-4 alone (college), under NearFall-3, with Penalty Pt and Riding
// Time below them and the box one row deeper. A season of the original
// rules keeps the box as it is. The values of the new rows are the match's
// extra values (MatchTableExtras), kept in the meet store.
#pragma once
#include <cstdint>

#include "database/scoring_rules.h"
#include "reports/data_sheet.h"

// The fields of the new rows.
enum : int {
    NearFall4ScoredField = 24, NearFall5ScoredField = 25, NearFall4AllowedField = 26, NearFall5AllowedField = 27
};
constexpr int AllSheetFields = 28;

enum class MovesLayout : uint8_t { Original, NearFall4, NearFall4And5 };
MovesLayout LayoutOf(const ScoringRules& rules);
// The layout the sheet shows: the original's until a match of a season with
// new near falls is shown.
extern MovesLayout ShownMovesLayout;

// Whether a field is on the sheet in a layout.
bool FieldInLayout(MovesLayout layout, int field);
// A field (0..27) where a layout places it (a field not on the sheet: as
// the School field).
const SheetField& SheetFieldIn(MovesLayout layout, int field);
// Where a moving key (index 0..5: Right, Left, Down, Up, Enter, Backspace)
// leads from a field in a layout.
uint8_t SheetMoveIn(MovesLayout layout, int field, int keyIndex);

// Draw the moves box with its labels and empty cells for a layout; nothing
// when that layout is shown already.
void ShowMovesLayout(MovesLayout layout);
// The same, drawn whatever is shown (the sheet has just been drawn).
void DrawMovesLayout(MovesLayout layout);
