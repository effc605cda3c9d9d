// What the pages of the team's site are written from: the season's
// wrestlers with their matches, taken once from the team model, and the
// small writers the pages share.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/match_records.h"

namespace html {

struct Record {
    int Wins = 0, Losses = 0, Draws = 0;
    int Matches() const { return Wins + Losses + Draws; }
};

struct MatchLine {
    std::string Date, FallTime;                                // "2026-01-17", "1:05" ("" for none)
    std::string_view School, Opponent, Weight, Result, Decision;
    int Scored = 0, Allowed = 0;
    char Letter = ' ';             // of the result: 'W', 'L', 'T' or ' '
    uint8_t Code = DecisionNone;   // of the decision
    bool Bonus = false;            // a bonus win
};

struct SeasonLine {
    std::string_view Season;
    Record Tally;
};

struct WrestlerPage {
    std::string_view IdNumber, Name;
    bool Active = false;
    std::string File;
    std::vector<MatchLine> Matches;   // of the season, in date order
    std::vector<SeasonLine> Seasons;  // every season he wrestled, as stored
    Record Season, Career;
    int Falls = 0, TechFalls = 0, Majors = 0, BonusWins = 0, PointsFor = 0, PointsAgainst = 0;
};

// What every page of the site shares.
struct Site {
    std::string School;  // "" when the setup file gave none
    std::string Season;
    std::vector<WrestlerPage> Wrestlers;
};

std::string_view SchoolName(const Site& site);
std::string RecordText(const Record& r);
void WrestlerLink(std::string& out, const WrestlerPage& w);
// How a match was decided: the decision with his score and the opponent's,
// a fall with its time, a technical fall with both; a forfeit, default or
// disqualification by its name alone.
std::string DecidedText(const MatchLine& m);
// A cell of DecidedText, a line never broken inside the decision's name or
// inside a figure ("Major 12-3" may break before "12-3", never within it).
void DecidedCell(std::string& out, const char* cls, const MatchLine& m);
// A decision that keeps no score (a fall, technical fall, forfeit, default
// or disqualification): its mark on the chart ("F", "TF", "FF", "DF", "DQ"),
// else "".
const char* NoScoreMark(uint8_t decision);
// A date cell: the date as people read it ("Fri Dec 4, 2026") in a <time>.
void DateCell(std::string& out, const char* cls, std::string_view iso);

}  // namespace html
