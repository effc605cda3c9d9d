// Dual Meets and Opponents: the two reports on the team's meets and on the
// opponents of a wrestler, on the screen (View Reports) and on paper (Print
// Reports). What a meet, a dual meet, its score and its tie-break are, and
// when two matches are against one opponent, is the meets module's
// (reports/meets.h); this module lays them out.
//
// Dual Meets, the meets of the current season (ActiveSeason) in date order:
//
//   Date     School         Bouts  W-L-D     Score  Result
//   12/05/92 Central           8  5-2-1     26-11  W
//   12/12/92 Lakeview          7  4-2-1     14-14  W on most bouts won
//
//   Other meets
//   01/09/93 Valley            2  2-0-0
//
//   Dual meets: 2-0-0
//   Other meets: 1, bouts won-lost-drawn 2-0-0
//
// Columns: the date [1-8], the school as first met [10-24], the bouts in
// width 3 [26-28], won-lost-drawn padded to 8 [31-38], the team score ours in
// width 3, "-", theirs padded to 3 [40-46], the result [48] and, for a tied
// score, " on " and the criterion that broke it. A section without meets
// says "None.".
//
// Opponents, every opponent a wrestler has met in all seasons, by school and
// then by opponent (a blank line before each school):
//
//   Opponents: 3, met more than once: 1
//
//   School          Opponent      Bouts  W-L-D
//                   Date     Season Wt.   Outcome
//   Central         John Smith        3  2-1-0
//                   01/15/92 91-92  103 W  4-2
//
// The opponent's line: the school [1-15] and the name [17-31] as first met,
// the bouts in width 3 [33-35], won-lost-drawn [38-]; under it one line per
// match in date order: the date [17-24], the season [26-30], the weight
// [33-35], the result and the outcome as the match history writes them
// [36-46]. The viewed report keeps the two heading lines and a rule fixed
// above the body; the printed one prints them under the wrestler's name and
// the title on every page.
//
// A roster entry whose file cannot be opened is named in a press-any-key box
// and left out.
#pragma once
#include <string>
#include <vector>

#include "reports/meets.h"

// ---- the lines ------------------------------------------------------------------

extern const char* const DualMeetHeading;        // "Date     School ..."
std::string DualMeetLine(const Meet& meet);     // a dual meet, with its score and result
std::string OtherMeetLine(const Meet& meet);    // another meet: bouts and won-lost-drawn
// "Other meets: 1, bouts won-lost-drawn 2-0-0".
std::string OtherMeetsText(const SeasonMeetRecord& record);

extern const char* const OpponentHeadings[2];
// The opponent's line, and the line of one of his matches under it.
std::string OpponentLine(const Opponent& opponent);
std::string OpponentMatchLine(const MatchRecord& match);

// The meets of the current season over the whole roster (which is loaded);
// the matches of a roster entry whose file cannot be opened are left out.
std::vector<Meet> SeasonMeets();

// The body lines of the two reports (without the fixed headings): the Dual
// Meets report of meets (sorted), the Opponents report of the wrestler loaded
// last (MatchTable 1..MatchCount).
std::vector<std::string> DualMeetsBody(const std::vector<Meet>& meets);
std::vector<std::string> OpponentsBody();

// ---- the reports ------------------------------------------------------------------

// View Reports > Dual Meets: the season's meets in the report viewer (on 43
// or 50 rows when that option is on), under the heading and a rule.
void ViewDualMeets();
// View Reports > Opponents: one wrestler chosen on the roster, his opponents
// in the report viewer.
void ViewOpponents();
// Print Reports > Dual Meets: to the output device chosen, the heading again
// on every page, the footer at the end.
void PrintDualMeets();
// Print Reports > Opponents: all wrestlers or one (the "SELECT WRESTLERS"
// menu), each on a page of his own, to the device chosen; an opponent and his
// matches are never split over two pages.
void PrintOpponents();
