// The meets of a team: every date and school on which its wrestlers
// wrestled, with the dual-meet team score by the usual high-school values.
//
// A meet is the matches of one date against one school (the school compared
// without case, as the box score does). The winner of a match scores for his
// team: 6 for a fall, forfeit, default or disqualification, 5 for a technical
// fall or superior decision, 4 for a major decision, 3 for a decision; a draw
// gives each team 2. The counts that settle a tied team score stand beside
// it for both sides: matches won, wins of 6, 5 and 4 points, match points.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "database/match_records.h"

// One side of a meet: ours (the roster's wrestlers) or the opponents'.
struct MeetSide {
    int TeamPoints = 0;
    int MatchesWon = 0;
    int SixPointWins = 0;
    int FivePointWins = 0;
    int FourPointWins = 0;
    int MatchPoints = 0;
};

struct Meet {
    std::string Date;     // as stored, "MM/DD/YY"
    std::string School;   // as first met, blanks around it removed
    int Season = 0;       // the season of the first match met
    int Matches = 0;
    int Draws = 0;
    MeetSide Team, Opponents;
};

// The team points the winner of a match earns by its decision (0 when the
// match has no decision yet); a draw is worth 2 to each side.
int TeamPointsFor(uint8_t decision);

// The meets of a team, built match by match.
struct MeetList {
    std::vector<Meet> Meets;
    // each meet's place in Meets by its key (date and upper-case school)
    std::unordered_map<std::string, size_t> Index;
    std::string Key;  // the key being looked up
};

// Count one match into the meet of its date and school.
void AddMeetMatch(MeetList& list, const MatchRecord& match);
// The meets in the order of their dates (season, then year, month, day),
// then by school.
std::vector<Meet> SortedMeets(MeetList& list);
