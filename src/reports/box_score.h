// The box score: the result sheet of one meet.
//
// Every match that a wrestler of the roster wrestled on one date against one
// school, three lines each, and the meet totals at the end: the record of the
// whole roster in that meet and the scoring moves, scored against allowed.
// The user chooses the meet on a line of a wrestler's wide match history
// (Ctrl-B, then Enter); the box score is written into a report file and then
// shown on the screen or printed, by the output device chosen first.
#pragma once
#include <string>
#include <vector>

#include "database/match_records.h"

// The meet of a box score: the date (8 characters) and the school (15
// characters) of a wide match-history line, its characters 6..13 and 15..29.
struct MeetKey {
    std::string Date;
    std::string School;
};
MeetKey MeetOfLine(const std::string& line);
// A match belongs to the meet when its date is the meet's and its school is
// the meet's without regard to case, both compared as the history line shows
// them (so trailing blanks of a stored text do not count).
bool InMeet(const MatchRecord& match, const MeetKey& meet);

// The report file's lines. The title block (printed box scores only): the
// title, the date " Versus " the school centred, a rule of "=". The column
// heading (always): two heading lines and a rule, of "-" when the device menu
// was answered with the key "1", else of "=".
std::vector<std::string> BoxScoreTitle(const MeetKey& meet);
// "NF3" reads "NF3+" when the rules of the meet's season (that of its date:
// from July a season's first year, before July its second) score near falls
// of 4 and 5 points.
std::vector<std::string> BoxScoreHeading(bool dashedRule, const std::string& date = "");
// The three lines of one match of the wrestler named: "name vs.", the
// opponent, weight, result, decision, score or time and six pairs of moves
// scored-allowed, a rule of "-".
// The 3-point near falls of a season of such rules count those of 3 points
// or more (extras: the match's 4- and 5-point near falls).
std::vector<std::string> BoxScoreMatchLines(const std::string& wrestler, const MatchRecord& match,
                                            const ExtraNearFalls& extras = {});
// The five lines of the meet totals.
std::vector<std::string> BoxScoreTotals(const MatchStats& totals);

// The box score of the meet named by a wide match-history line, for the
// roster the calling screen holds (Roster stays loaded). The device menu
// first; Esc there computes nothing. The match table is released at the end,
// so the caller loads its wrestler again.
void MakeBoxScore(const std::string& line);
