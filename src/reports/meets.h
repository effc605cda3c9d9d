// Meets and opponents: the one place that says what a meet is, how a dual
// meet is scored and its tie broken, and when two matches are against the
// same opponent. DAROVOV's Dual Meets and Opponents reports, GXDATA's tables
// and every export and seeding built on them use these functions, so that
// they all agree.
//
// Everything here is pure: the functions read match records (MatchRecord, as
// stored, texts in code page 437) and return values; they open no file and
// touch no global of the system.
//
// Meets
// -----
// A meet stored in the meet store (teamfiles/meet_store.h) is what the coach
// saved: a dual meet with its weights, forfeits and deductions, a tournament
// or another meet with its name. Every match that no stored meet holds is
// counted into a meet inferred from the bouts alone, as before the store:
// every match of one date against one school, the date as stored
// ("MM/DD/YY") and the school compared as the box score compares it (ASCII
// letters without case; blanks around it do not count); one of
// DualMeetMatches (7) or more matches is a dual meet. The inferred meets of
// one date that are not duals are one event (a tournament's rounds), named
// by the schools met. Events only have their bouts won, lost and drawn.
//
// A stored dual counts each weight: our wrestler's bout as his match says
// (a bout whose match is gone counts nothing), a forfeit by us 6 to the
// opponents, a forfeit by them 6 to us (his forfeit win when he has one on
// file), a double forfeit or a weight not wrestled nothing; the team points
// deducted are then taken off each side's score.
//
// Team points, as in high-school dual meets: the winner of a bout scores 6
// for a fall, forfeit, default or disqualification, 5 for a technical fall
// (and for a superior decision), 4 for a major decision, 3 for a decision; a
// draw gives each team 2. A bout without a result scores nothing.
//
// A tied team score is broken by the high-school criteria in their order, as
// far as the stored matches can tell them (TieBreaks below): fewest team
// points deducted for flagrant misconduct or unsportsmanlike conduct, fewest
// other team points deducted, fewest match points taken for unsportsmanlike
// conduct (the three known only of a stored dual; an inferred one has none
// on either side), most bouts won
// (forfeits included), most 6-point wins (falls, forfeits, defaults,
// disqualifications), most 5-point wins (technical falls), most 4-point wins
// (major decisions), most near-fall points, most takedowns, most reversals,
// most escapes. The criteria the records cannot tell are passed over: first
// points scored (after 4-point wins), stalling penalties and warnings and the
// points for other infractions (after escapes). A score still tied after the
// last of them stays a tie (T).
//
// Typical use, for the meets of one season:
//
//     std::vector<Meet> meets = TeamMeets(store.Meets, wrestlersMatches, season);
//
// and, for the meets inferred from some matches alone:
//
//     MeetList list;
//     for (each wrestler) for (each match m of the season) AddMeetMatch(list, m);
//     for (const Meet& meet : SortedMeets(list))
//         if (IsDualMeet(meet)) { DualMeetScore score = ScoreDualMeet(meet); ... }
//     SeasonMeetRecord record = MeetRecordOf(SortedMeets(list));
//     MeetRecordText(record);      // "Dual meets: 5-2-1"
//
// Opponents
// ---------
// Two matches are against the same opponent when their schools are equal and
// their opponents' names are equal, both compared by their keys
// (OpponentNameKey, OpponentSchoolKey): letters without case (ASCII and the
// code page 437 letters that have both cases, "É" = "é"), accents kept ("é"
// is not "e"), runs of blanks as one blank and blanks around the text not
// counted; a name written "Last, First" is the same as "First Last" ("SMITH,
// JOHN" = "John Smith", "van Dyke, Jan" = "Jan VAN DYKE").
//
//     std::vector<Opponent> all = OpponentsOf(&MatchTable[1], MatchCount);
//     OpponentsLine(CountOpponents(all));  // "Opponents: 12, met more than once: 3"
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>
#include <tuple>
#include <vector>

#include "database/match_records.h"
#include "teamfiles/meet_store.h"

// ---- team points ------------------------------------------------------------------

// The team points the winner of a bout earns by its decision (0 when the
// bout has no decision yet); a draw (DecisionDraw) is worth 2 to each side.
int TeamPointsFor(uint8_t decision);

// ---- the words of a match's outcome -------------------------------------------------
//
// Every output names a win the same way, by the team points it earns:
//   a fall                  a win by fall (6 points);
//   a technical fall        a win worth 5: a technical fall or a superior decision;
//   a major                 a major decision (4);
//   a decision              a decision (3);
//   another win             a forfeit, default or disqualification (6, but no
//                           wrestling to score), or a win with no decision entered;
//   a bonus win             a win worth more than a decision's 3 points: a
//                           major, technical fall, fall, forfeit, default or
//                           disqualification.

enum class WinKind : uint8_t { NotAWin, Fall, TechnicalFall, Major, Decision, Other };
// How a match of that result and decision was won (NotAWin for no win).
WinKind WinKindOf(uint8_t result, uint8_t decision);
bool IsBonusWin(uint8_t result, uint8_t decision);

// ---- meets ------------------------------------------------------------------------

constexpr int DualMeetMatches = 7;  // a meet of this many matches or more is a dual meet

// One side of a meet: ours (the roster's wrestlers) or the opponents'. The
// counts beside the team points are those the tie-break criteria compare.
struct MeetSide {
    int TeamPoints = 0;
    int MatchesWon = 0;
    int SixPointWins = 0;   // falls, forfeits, defaults, disqualifications
    int FivePointWins = 0;  // technical falls, superior decisions
    int FourPointWins = 0;  // major decisions
    int MatchPoints = 0;    // the bouts' final scores summed
    int NearFallPoints = 0; // 2, 3, 4 and 5 for each near fall of that many points
    int Takedowns = 0;
    int Reversals = 0;
    int Escapes = 0;
    // A stored dual's deductions (TeamPoints has the first two taken off).
    int ConductDeducted = 0;      // team points, flagrant misconduct or unsportsmanlike conduct
    int OtherDeducted = 0;        // team points, any other reason
    int ConductMatchPoints = 0;   // match points taken for unsportsmanlike conduct
};

// Where a meet comes from: the meet store, or the bouts alone.
enum class MeetSource : uint8_t { Inferred, Stored };

struct Meet {
    std::string Date;     // as stored, "MM/DD/YY"
    std::string School;   // a dual's opponent; an inferred event's first school met
    int Season = 0;       // the stored meet's, or that of the first match met
    int Matches = 0;      // bouts with a result, forfeits included
    int Draws = 0;
    MeetSide Team, Opponents;
    MeetSource Source = MeetSource::Inferred;
    MeetKind Kind = MeetKind::Other;  // of an inferred meet: Dual for DualMeetMatches or more
    // A stored tournament's or other meet's name; an inferred event's schools
    // met, ", " between them.
    std::string Event;
    int SchoolsMet = 0;            // an inferred event: how many schools its Event names
    int Place = 0;                 // a stored tournament: our place (0: not given)
    std::optional<double> Points;  // ... and our team's points
    int GoneBouts = 0;             // a stored meet's bouts whose match is gone
    int64_t StoreId = 0;           // the stored meet's number
    // The matches it counts, of the team given to TeamMeets: the wrestler's
    // place there and the match's index among his matches (from 0).
    std::vector<std::pair<uint32_t, uint32_t>> Held;
};

// What tells one meet from another: the date as stored and the school
// without the blanks around it, upper-cased, each with its length.
struct MeetListKey {
    uint64_t Words[4];
    bool operator==(const MeetListKey& other) const {
        return Words[0] == other.Words[0] && Words[1] == other.Words[1] && Words[2] == other.Words[2] &&
               Words[3] == other.Words[3];
    }
};

// The meets of a team, built match by match.
struct MeetList {
    std::vector<Meet> Meets;
    std::vector<MeetListKey> Keys;  // of each meet
    // The places of the meets in Meets, by the hash of their keys (open
    // addressing, at most half full; -1 is free).
    std::vector<int32_t> Slots;
};

// Count one match into the meet of its date and school. counted holds the
// match's 4- and 5-point near falls that its season's rules score
// (CountedExtras), worth 4 and 5 near-fall points.
void AddMeetMatch(MeetList& list, const MatchRecord& match, const ExtraNearFalls& counted = {});
// Count one match into a meet: a bout, its result, its moves.
void CountMeetMatch(Meet& meet, const MatchRecord& match, const ExtraNearFalls& counted = {});
// A weight won by forfeit with no match on file (ours, or the opponents'
// when we forfeited it): a bout, 6 team points, a 6-point win.
void CountForfeitWin(Meet& meet, bool ours);
// A dual's deductions: team points taken off each side's score, and every
// kind kept for the tie-break criteria.
void CountDeductions(Meet& meet, const std::vector<Deduction>& deductions);
// The meets in the order of their dates (season, then year, month, day),
// then by school.
std::vector<Meet> SortedMeets(const MeetList& list);

// The meets of a team: the stored meets (of season, or of every season when
// season is -1) counted from their bouts, and the team's other matches of
// that season inferred into meets; in date order, then by school or name.
// Each meet lists the matches it counts (Held).
struct MatchesOfWrestler {
    std::string IdNumber;        // as stored on the roster
    const MatchRecord* Matches;  // his matches (his records after the first)
    size_t Count;
    // Their 4- and 5-point near falls that their seasons' rules score, one
    // for each match (CountedExtras); nullptr when he has none.
    const ExtraNearFalls* Counted = nullptr;
};
std::vector<Meet> TeamMeets(const std::vector<StoredMeet>& stored, const std::vector<MatchesOfWrestler>& team,
                            int season);
// The name a meet is listed by: a dual's school, an event's name.
const std::string& MeetName(const Meet& meet);

// Where a stored date stands in date order: the season, then the year within
// it (0 for the season's first year), month and day. A date that is not
// "MM/DD/YY" counts its missing numbers as 0.
std::tuple<int, int, int, int> DateOrder(int season, std::string_view date);

// A stored dual, or an inferred meet of DualMeetMatches or more matches.
bool IsDualMeet(const Meet& meet);

// What settled a dual meet: the team score, one of the tie-break criteria
// that the stored matches can tell (in the order they are applied), or
// nothing (the score and every criterion tied).
enum class TieBreak : uint8_t {
    TeamScore,
    ConductDeductions,
    OtherDeductions,
    ConductMatchPoints,
    BoutsWon,
    SixPointWins,
    FivePointWins,
    FourPointWins,
    NearFallPoints,
    Takedowns,
    Reversals,
    Escapes,
    NotBroken
};

// The criterion as the reports name it: "fewest conduct deductions",
// "fewest other deductions", "fewest conduct match points", "most bouts won", "most 6-point
// wins", "most 5-point wins", "most 4-point wins", "most near-fall points",
// "most takedowns", "most reversals", "most escapes"; "team score" for
// TeamScore and "" for NotBroken.
const char* TieBreakText(TieBreak criterion);

// The result of a dual meet for our team: 'W', 'L' or 'T', and what decided it.
struct DualMeetScore {
    char Result = 'T';
    TieBreak DecidedBy = TieBreak::NotBroken;
};
// The score of a meet as a dual meet (whatever its number of matches).
DualMeetScore ScoreDualMeet(const Meet& meet);

// A season's meets added up: the dual meets won, lost and tied, and the
// other meets with their bouts won, lost and drawn.
struct SeasonMeetRecord {
    int DualMeets = 0, DualWon = 0, DualLost = 0, DualTied = 0;
    int OtherMeets = 0, OtherWins = 0, OtherLosses = 0, OtherDraws = 0;
};
SeasonMeetRecord MeetRecordOf(const std::vector<Meet>& meets);
// "Dual meets: 5-2-1" (won-lost-tied).
std::string MeetRecordText(const SeasonMeetRecord& record);
// A record as every output writes it: "12-3-1" (won-lost-drawn or -tied).
std::string WonLostText(int won, int lost, int drawn);

// ---- opponents --------------------------------------------------------------------

// The key of an opponent's name (code page 437): letters folded to capitals
// (ASCII and the code page's letters with both cases; accented letters
// without a capital form stay as they are), control bytes as blanks, runs of
// blanks as one, no blanks around it, and "Last, First" turned to "First
// Last" at the first comma. "SMITH,  john" and " John Smith" both give
// "JOHN SMITH"; "José" gives "JOSé" (no capital é in the code page: "JOSÉ"
// with É, 0x90, gives the same key).
std::string OpponentNameKey(std::string_view cp437Name);
// The key of an opponent's school: as the name's, without the comma rule.
std::string OpponentSchoolKey(std::string_view cp437School);
// One code page 437 letter as a capital (other bytes as they are).
uint8_t Cp437Capital(uint8_t c);

// Every match of one wrestler against one opponent.
struct Opponent {
    std::string School;      // as in the first match met, blanks around it removed
    std::string Name;        // likewise
    std::string SchoolKey;   // OpponentSchoolKey
    std::string NameKey;     // OpponentNameKey
    int Bouts = 0, Wins = 0, Losses = 0, Draws = 0;
    // The matches, as indexes into the records given to OpponentsOf, in date
    // order (DateOrder; matches of one date in their stored order).
    std::vector<size_t> Matches;
};

// The opponents of one wrestler's matches (count records from matches, of
// every season), ordered by school key and then by name key.
std::vector<Opponent> OpponentsOf(const MatchRecord* matches, size_t count);

// The same opponents as groups of matches, without texts of their own: for
// a pass over a whole team, which keeps one OpponentGroups for wrestler
// after wrestler so that it allocates only while it grows.
//
// The keys of a match's opponent: his school's key in the first 16 bytes
// and his name's in the next 16, each padded with zero bytes. A stored text
// has at most 15 characters and a key holds no zero byte, so comparing the
// 32 bytes orders the keys as texts, school first.
struct OpponentKey {
    static constexpr size_t KeyBytes = 16;
    char Bytes[2 * KeyBytes];
    std::string_view School() const;
    std::string_view Name() const;
};
struct OpponentMatch {
    OpponentKey Key;
    std::tuple<int, int, int, int> Date;  // DateOrder
    uint32_t At;                          // its index in the records given
};
// One opponent: his matches, Matches[Begin] to Matches[End - 1].
struct OpponentGroup {
    size_t Begin, End;
    int Wins, Losses, Draws;
};
struct OpponentGroups {
    std::vector<OpponentMatch> Matches;  // by school key, name key, date order, index
    std::vector<OpponentGroup> Groups;   // in that order
};
void GroupOpponents(OpponentGroups& groups, const MatchRecord* matches, size_t count);
// A match's school and opponent as an Opponent shows them (blanks around removed).
std::string_view OpponentSchoolOf(const MatchRecord& match);
std::string_view OpponentNameOf(const MatchRecord& match);

struct OpponentCounts {
    int Opponents = 0;
    int MetMoreThanOnce = 0;
};
OpponentCounts CountOpponents(const std::vector<Opponent>& opponents);
// "Opponents: 12, met more than once: 3".
std::string OpponentsLine(const OpponentCounts& counts);
