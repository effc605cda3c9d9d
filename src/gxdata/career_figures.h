// One wrestler's career, figured from the team model (his roster entry and
// his matches): what the career report shows.
//
// Wins are counted by how they were won, in the words every output uses
// (WinKindOf in reports/meets.h): falls, technical falls (superior decisions
// with them), major decisions, decisions, and the others (forfeits,
// defaults, disqualifications). The bonus-point rate is the share of bonus
// wins (IsBonusWin) of all wins.
// Near falls are counted, 2- and 3-point ones together.
//
// Seasons stand in time order ("99-00" before "00-01": a label's first year
// 70..99 is of the 1900s, 00..69 of the 2000s), his matches of a season in
// the order they are stored.
#pragma once
#include <string>
#include <vector>

#include "gxdata/team_model.h"
#include "teamfiles/team_snapshot.h"

// A season's figures, or the career's.
struct CareerRecord {
    std::string Season;  // "92-93"; "Career" for the whole
    int Matches = 0, Wins = 0, Losses = 0, Draws = 0;
    // The wins by how they were won.
    int Falls = 0, TechFalls = 0, Majors = 0, Decisions = 0, OtherWins = 0;
    int BonusWins = 0;
    // Scored by him, and by his opponents.
    int Takedowns = 0, Escapes = 0, Reversals = 0, NearFalls = 0;
    int TakedownsAllowed = 0, EscapesAllowed = 0, ReversalsAllowed = 0, NearFallsAllowed = 0;
};

// A match won, as the report lists it.
struct CareerWin {
    std::string Date;  // "2026-01-17", or "" when the stored date is not valid
    std::string Season, Opponent, School, Weight;
    std::string How;   // "12-3 MD", "17-2 SD", "8-3"; for a fall "F 1:05"
    std::string Time;  // of a fall, "1:05"
    int Margin = 0;    // points scored less points allowed
};

// A match of his last season, for the chart of points per match.
struct CareerBout {
    int Scored = 0, Allowed = 0;
    char Result = ' ';  // 'W', 'L', 'T' (' ' when none is stored)
    std::string Mark;   // how it ended when its score was not kept: "F", "TF", "FF", "DF", "DQ"
};

struct Career {
    std::string Name, IdNumber, School;
    std::vector<std::string> Seasons;  // in time order
    std::vector<std::string> Weights;  // as he first wrestled each
    std::vector<CareerRecord> BySeason;
    CareerRecord Total;
    std::vector<CareerWin> BestWins;  // the five largest margins (of wins with a score), largest first
    std::vector<CareerWin> Falls;     // every fall he won, in the order stored
    std::string LastSeason;
    std::vector<CareerBout> LastSeasonBouts;
};

constexpr size_t BestWinsShown = 5;

// Whether a stored ID number (UTF-8) is the one asked for: blanks around
// either do not count.
bool SameIdNumber(const std::string& stored, const std::string& wanted);

// The team a career is figured from: the wrestlers of the roster whose ID
// number is idNumber (kept at their places), and the rest of the team as it
// was read; the tables of the other wrestlers are not made.
TeamSnapshot CareerTeam(TeamSnapshot team, const std::string& idNumber);

// The career of the wrestler of the roster whose ID number is idNumber;
// false when there is none.
bool FindCareer(const TeamModel& team, const std::string& idNumber, Career& career);

// part of whole as a percentage with one decimal ("62.5%"; a half rounded away
// from zero, as RealToText rounds), "-" when whole is 0.
std::string ShareText(int part, int whole);
// count / matches with one decimal ("2.4"), "-" when matches is 0.
std::string PerMatchText(int count, int matches);
// The bonus wins of all wins.
int BonusWins(const CareerRecord& r);
// "12-3-1" (won, lost, drawn).
std::string RecordText(const CareerRecord& r);
