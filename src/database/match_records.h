// Match records: the 102-byte record of one match, its result and decision
// codes, the in-memory table of the current wrestler's file, and the 23
// counters the reports derive from a match.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include "database/data_files.h"
#include "database/scoring_rules.h"
#include "teamfiles/wrestler_codec.h"


// The Result byte.
enum MatchResult : uint8_t { ResultNone = 0, ResultWon = 1, ResultLost = 2, ResultTied = 3 };
// The Decision byte.
enum DecisionKind : uint8_t {
    DecisionNone = 0, DecisionPoints = 1, DecisionMajor = 2, DecisionTechFall = 3,
    DecisionDraw = 4, DecisionFall = 5, DecisionForfeit = 6, DecisionDefault = 7,
    DecisionDisq = 8, DecisionSuperior = 9
};
// Names shown on the data sheet (index = code; 0 is empty) and the result
// abbreviations the match history prints.
extern const char* const MatchResultNames[4];
extern const char* const MatchResultAbbrevs[4];
extern const char* const DecisionNames[10];
// The same for any byte of a file: a code out of range reads as "".
std::string MatchResultName(int code);
std::string MatchResultAbbrev(int code);
std::string DecisionName(int code);
// The codes by their names, as the exported tables hold them ("Won" gives
// ResultWon, "Tech Fall" DecisionTechFall); ResultNone and DecisionNone for
// "" or any other text.
MatchResult MatchResultCode(std::string_view name);
DecisionKind DecisionCode(std::string_view name);

// The 23 counters derived from one match, numbered 1..23 (index 0..22);
// 4..13 are the Scored half and 14..23 the Allowed half.
enum MatchCounter : int {
    Wins = 1, Losses, Ties, Takedowns, Reversals, Escapes, NearFalls2, NearFalls3, Falls,
    TechFalls, PenaltyPoints, Points, RidingPoints, TakedownsAgainst, ReversalsAgainst,
    EscapesAgainst, NearFalls2Against, NearFalls3Against, FallsAgainst, TechFallsAgainst,
    PenaltyPointsAgainst, PointsAgainst, RidingPointsAgainst
};
constexpr int MatchCounterCount = 23;
struct MatchStats {
    int16_t Counters[MatchCounterCount];
    int16_t& operator[](int counter) { return Counters[counter - 1]; }
    int16_t operator[](int counter) const { return Counters[counter - 1]; }
};

// The current wrestler's file in memory: slots 0..175 (slot 0 the first
// record, matches in 1..MatchCount, a new match built in MatchCount + 1);
// nullptr while no table is held.
constexpr int MatchTableSlots = 176;
extern MatchRecord* MatchTable;
extern uint16_t MatchCount;
extern uint16_t CurrentMatch;   // the slot shown on the data sheet; 0 = none
// The values of each slot that its 102 bytes cannot hold (the 4- and 5-point
// near falls), kept in the meet store; all zero for a slot without any. They
// are cleared with the table and follow their slot wherever it goes.
extern ExtraNearFalls MatchTableExtras[MatchTableSlots];
void ClearMatchTableExtras();
// The team's choice of scoring rules for each season, kept in the meet store.
extern SeasonRuleChoices TeamRuleChoices;
// The rules that score a season of the team.
const ScoringRules& RulesOfSeason(int season);
// The count a report's column of 3-point near falls shows for a slot: the
// near falls of 3 points or more in a season whose rules score 4 and 5.
int ShownNearFalls3(int slot, MatchSide side);
// A report heading with its "NF3" read as "NF3+" when the current season's
// rules score near falls of 4 and 5 points (the layout unchanged).
std::string ActiveSeasonHeading(const std::string& heading);
// The season in force while the program runs.
extern uint8_t ActiveSeason;
// The school and date a new match starts with (kept by the data sheet).
extern std::string DefaultSchool;   // at most 15 characters
extern std::string DefaultDate;     // at most 8 characters

// Allocate the table (zero-filled) when none is held.
void AllocateMatchTable();
void FreeMatchTable();
// The table (allocated when none is held) with one wrestler's records: slot 0
// his first record, his matches in 1..n, the other slots zero, MatchCount n.
// At most MatchTableSlots records are taken.
void FillMatchTable(const std::vector<MatchRecord>& records);
// No matches held: MatchCount 0, the slots left as they are.
void ForgetMatches();

void ClearMatchStats(MatchStats& stats);
// The counters of one match (with its extra values), and of slot of the
// match table. In a season whose rules score near falls of 4 and 5 points,
// NearFalls3 and NearFalls3Against count the near falls of 3 points or more.
// The rules are those given, else those of the team's choice (RulesOfSeason).
MatchStats StatsOfMatch(const MatchRecord& match, const ExtraNearFalls& extras = {},
                        const ScoringRules* rules = nullptr);
void BuildMatchStats(int slot, MatchStats& stats);
// Add one vector into a running total: counters 1..3 add 1 only when they
// are exactly 1, counters 4..23 add their value (16-bit arithmetic).
void AddMatchStats(const MatchStats& stats, MatchStats& totals);
uint8_t GetMatchResult(int slot);
uint8_t GetMatchDecision(int slot);
// Slot 0: Weight becomes three blanks; any other slot takes the Weight of
// the slot before it.
void CarryWeight(int slot);
// A new match in slot: zeros, Season = ActiveSeason, School = DefaultSchool,
// MatchDate = DefaultDate, the carried Weight.
void InitMatchRecord(int slot);

// "m:ss" of a fall time (123 -> "1:23", 45 -> "0:45").
std::string FallTimeText(int16_t fallTime);
