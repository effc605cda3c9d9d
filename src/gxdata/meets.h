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

// What tells one meet from another: the date as stored and the school
// without the blanks around it, upper-cased, each with its length.
struct MeetKey {
    uint64_t Words[4];
    bool operator==(const MeetKey& other) const {
        return Words[0] == other.Words[0] && Words[1] == other.Words[1] && Words[2] == other.Words[2] &&
               Words[3] == other.Words[3];
    }
};

// The meets of a team, built match by match.
struct MeetList {
    std::vector<Meet> Meets;
    std::vector<MeetKey> Keys;  // of each meet
    // The places of the meets in Meets, by the hash of their keys (open
    // addressing, at most half full; -1 is free).
    std::vector<int32_t> Slots;
};

// Count one match into the meet of its date and school.
void AddMeetMatch(MeetList& list, const MatchRecord& match);
// The meets in the order of their dates (season, then year, month, day),
// then by school.
std::vector<Meet> SortedMeets(MeetList& list);
