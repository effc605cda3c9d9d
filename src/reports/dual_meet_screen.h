// The Enter Dual Meet screen: what it shows and where.
//
//   row 1-3    the meet's frame: date, school, season, the team score and
//              who won it
//   row 4-23   the bouts' box: the deductions and the tie-break criterion
//              that decided a tied score (row 5), the column headings (row
//              7), one row a weight in bout order (rows 8-21, scrolling when
//              the team has more weights), the help line of the column the
//              cursor is in (row 22)
//   row 24-25  the key bar
#pragma once
#include <string>
#include <vector>

#include "reports/dual_meet_rows.h"

// The columns of a bout row that the coach types into.
enum DualColumn : int { NumberColumn = 0, OpponentColumn = 1, CodeColumn = 2, ScoreColumn = 3 };
constexpr int DualColumnCount = 4;

struct DualCell {
    int Column, Width;
};
extern const DualCell DualCells[DualColumnCount];

constexpr int FirstBoutRow = 8;   // the screen row of the first bout shown
constexpr int BoutRowsShown = 14;
constexpr int DualHelpRow = 22;

// The team score as the top of the screen shows it.
struct DualScoreLine {
    int Ours = 0, Theirs = 0;
    char Result = 'T';           // 'W', 'L' or 'T'
    std::string DecidedBy;       // the tie-break criterion of a tied score, "" otherwise
    std::string Deductions;      // "us 1, them 2" or ""
};

// The team points each side earns from one row (a bout, a forfeit).
void RowTeamPoints(const DualRow& row, int& ours, int& theirs);

// The screen without its rows, in a new window over everything.
void DrawDualMeetScreen(const DualHeader& header);
void DrawDualScore(const DualScoreLine& score);
// Row i of rows where it shows (nothing when it is scrolled away), with
// note in its last column ("gone", "check"...).
void DrawDualRow(const std::vector<DualRow>& rows, size_t i, size_t top, const std::string& note);
// The help line of row 22.
void DrawDualHelpLine(const std::string& text);
// One cell's text in BodyAttr, padded to its width; hint (the rest of an
// offered name) follows it in DesktopAttr.
void DrawDualCell(int screenRow, int column, const std::string& text, const std::string& hint = "");
// The screen row of rows[i] when top is the first shown, or 0.
int DualScreenRow(size_t i, size_t top);
