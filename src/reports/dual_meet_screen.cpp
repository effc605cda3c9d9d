// The Enter Dual Meet screen's drawing.
#include "reports/dual_meet_screen.h"

#include <iterator>

#include "database/match_records.h"
#include "platform/screen_memory.h"
#include "reports/data_sheet.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Paints the meet screen at fixed positions and works out the team points that each bout row
// shows. DrawDualMeetScreen comes first, as it opens the window and lays the frames and headings;
// the score, row and help line functions then repaint their own parts as often as needed. They set
// the shared TextAttr again before plain writes instead of relying on what an earlier call left
// there. The entries of DualCells are indexed by DualColumn, so both must keep the same order.
const DualCell DualCells[DualColumnCount] = {{6, 4}, {32, 15}, {48, 4}, {53, 5}};

namespace {

// These interlock with DualCells: the name fills columns 11 to 30 and the opponent cell starts at
// 32; the note fills 69 to 78, short of the box's side at 80.
constexpr int NameColumn = 11, NameWidth = 20, UsColumn = 60, ThemColumn = 65, NoteColumn = 69, NoteWidth = 10;
constexpr int HeaderRow = 2, DeductionRow = 5, HeadingRow = 7;

const KeyBarKey DualKeys[] = {
    {1, "F1    ", "Help  "},  {8, "F3    ", "Save  "},  {15, "F4    ", "Delete"}, {22, "F5    ", "Sheet "},
    {29, "F6    ", "Deduct"}, {36, "F7    ", "First "}, {43, "F10    ", "Roster "},
};

// Bytes that the console would act on show as blanks.
std::string Shown(std::string text) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and would turn
    // into blanks too.
    for (char& c : text)
        if (static_cast<uint8_t>(c) < 32) c = ' ';
    return text;
}

// Cut first and padded after, so the text covers exactly width columns and wipes whatever longer
// text stood there.
std::string Fit(const std::string& text, int width) { return PadRight(Shown(text).substr(0, width), width); }

// Zero gives two blanks, as wide as a padded number, so the columns stay aligned.
std::string PointsText(int points) { return points == 0 ? "  " : PadLeft(std::to_string(points), 2); }

void DrawHeader(const DualHeader& header) {
    TextAttr = DesktopAttr();
    DrawFrame(1, 1, 80, 3, FrameDouble);
    WriteAt(3, 1, " Dual Meet ");
    WriteAt(3, HeaderRow, "Date ");
    WriteAtColour(8, HeaderRow, Fit(header.Date, 8), BodyAttr());
    WriteAtColour(18, HeaderRow, "School ", DesktopAttr());
    WriteAtColour(25, HeaderRow, Fit(TrimText(header.School), 15), BodyAttr());
    WriteAtColour(42, HeaderRow, "Season ", DesktopAttr());
    WriteAtColour(49, HeaderRow, SeasonLabel(header.Season), BodyAttr());
}

void DrawHeadings() {
    TextAttr = DesktopAttr();
    WriteAt(2, HeadingRow, "Wt.");
    WriteAt(DualCells[NumberColumn].Column, HeadingRow, "No.");
    WriteAt(NameColumn, HeadingRow, "Wrestler");
    WriteAt(DualCells[OpponentColumn].Column, HeadingRow, "Opponent");
    WriteAt(DualCells[CodeColumn].Column, HeadingRow, "Code");
    WriteAt(DualCells[ScoreColumn].Column, HeadingRow, "Score");
    WriteAt(UsColumn, HeadingRow, "Us");
    WriteAt(ThemColumn - 1, HeadingRow, "Them");
}

}  // namespace

// ParseRowCode gives OFF no decision, so the forfeit's points are looked up by name for the other
// side. A draw gives both sides the same points; empty, unknown, DFF and NW rows leave both at 0.
void RowTeamPoints(const DualRow& row, int& ours, int& theirs) {
    ours = theirs = 0;
    RowCode code = ParseRowCode(row.Code);
    if (code.Outcome == RowOutcome::ForfeitedByUs) theirs = TeamPointsFor(DecisionForfeit);
    if (code.Outcome != RowOutcome::Bout) return;
    int points = TeamPointsFor(code.Decision);
    if (code.Result == ResultWon) ours = points;
    if (code.Result == ResultLost) theirs = points;
    if (code.Result == ResultTied) ours = theirs = points;
}

int DualScreenRow(size_t i, size_t top) {
    // Testing i < top first keeps the unsigned i - top from wrapping. With top 2, row 5 lands on
    // screen row 8 + 3 = 11, and row 16 is the first one below the view.
    if (i < top || i >= top + BoutRowsShown) return 0;
    return FirstBoutRow + static_cast<int>(i - top);
}

void DrawDualCell(int screenRow, int column, const std::string& text, const std::string& hint) {
    const DualCell& cell = DualCells[column];
    std::string shown = Fit(text, cell.Width);
    WriteAtColour(cell.Column, screenRow, shown, BodyAttr());
    // A full cell has no room for a hint, and the test also keeps the subtraction below from
    // wrapping. After 3 typed letters in the 15-wide opponent cell, up to 12 characters of hint
    // follow.
    if (hint.empty() || text.size() >= static_cast<size_t>(cell.Width)) return;
    std::string rest = Shown(hint).substr(0, static_cast<size_t>(cell.Width) - text.size());
    WriteAtColour(cell.Column + static_cast<int>(text.size()), screenRow, rest, DesktopAttr());
}

void DrawDualRow(const std::vector<DualRow>& rows, size_t i, size_t top, const std::string& note) {
    int y = DualScreenRow(i, top);
    if (y == 0) return;
    TextAttr = DesktopAttr();
    ClearArea(2, y, 79, y);
    // Checked only after the line was cleared, so a position past the last row is blanked.
    if (i >= rows.size()) return;
    const DualRow& row = rows[i];
    WriteAt(2, y, Fit(row.Weight, 3));
    DrawDualCell(y, NumberColumn, row.Number);
    WriteAtColour(NameColumn, y, Fit(row.Name, NameWidth), DesktopAttr());
    DrawDualCell(y, OpponentColumn, row.Opponent);
    DrawDualCell(y, CodeColumn, UpperCase(row.Code));
    DrawDualCell(y, ScoreColumn, row.Score);
    int ours, theirs;
    RowTeamPoints(row, ours, theirs);
    TextAttr = DesktopAttr();
    WriteAt(UsColumn, y, PointsText(ours));
    WriteAt(ThemColumn, y, PointsText(theirs));
    WriteAt(NoteColumn, y, Fit(note, NoteWidth));
}

void DrawDualScore(const DualScoreLine& score) {
    TextAttr = DesktopAttr();
    WriteAt(57, HeaderRow, "Score ");
    std::string result = score.Result == 'W' ? "Won" : score.Result == 'L' ? "Lost" : "Tied";
    std::string text = std::to_string(score.Ours) + "-" + std::to_string(score.Theirs) + " " + result;
    // Padding to 16 fills columns 63 to 78, so a shorter score leaves nothing of a longer one
    // behind.
    WriteAtColour(63, HeaderRow, PadRight(text, 16), BodyAttr());
    TextAttr = DesktopAttr();
    ClearArea(2, DeductionRow, 79, DeductionRow);
    WriteAt(3, DeductionRow, "Deducted: " + (score.Deductions.empty() ? std::string("none") : score.Deductions));
    if (!score.DecidedBy.empty()) {
        std::string line = "tie broken by " + score.DecidedBy;
        // Right-aligned to end in column 78: a line of 24 characters starts at 79 - 24 = 55.
        WriteAt(79 - static_cast<int>(line.size()), DeductionRow, line);
    }
}

void DrawDualHelpLine(const std::string& text) {
    TextAttr = DesktopAttr();
    ClearArea(2, DualHelpRow, 79, DualHelpRow);
    WriteAt(3, DualHelpRow, Shown(text).substr(0, 76));
}

void DrawDualMeetScreen(const DualHeader& header) {
    TextAttr = DesktopAttr();
    OpenSavedWindow(1, 1, ScreenCols, ScreenRows);
    FillDesktop(DesktopAttr(), 176);
    TextAttr = DesktopAttr();
    ClearArea(1, 1, 80, 23);
    DrawHeader(header);
    DrawBox(1, 80, 4, 23, 0);
    // 1 + 78 + 1 characters span all 80 columns. It follows DrawBox because its two ends replace
    // pieces of the box's sides.
    WriteAt(1, 6, "\xCC" + std::string(78, '\xCD') + "\xB9");
    DrawHeadings();
    DrawKeyBar(DualKeys, std::size(DualKeys));
}
