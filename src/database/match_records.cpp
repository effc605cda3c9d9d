// Match records: the match table of the current wrestler and the counters the
// reports derive from one match.
#include "database/match_records.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <new>

// Holds the current wrestler's matches in one heap table and turns single records into the
// counters that reports add up. Slot 0 is the file's first record, not a match, so matches start
// at slot 1 and MatchCount is the number of the last one. The table is allocated on first use, and
// readers reach it through Slot, which maps a bad slot number to slot 0. Statistics flow from a
// record and its extra near falls through StatsOfMatch into totals kept by the caller.
MatchRecord* MatchTable = nullptr;
uint16_t MatchCount = 0;
uint16_t CurrentMatch = 0;
uint8_t ActiveSeason = 0;
std::string DefaultSchool;
std::string DefaultDate;
// Runs parallel to MatchTable: entry n belongs to the record in slot n, so code that replaces a
// record must also reset or refill its entry, or the old match's extras would be counted for the
// new one.
ExtraNearFalls MatchTableExtras[MatchTableSlots];
SeasonRuleChoices TeamRuleChoices;

const ScoringRules& RulesOfSeason(int season) { return RulesForSeason(TeamRuleChoices, season); }

// The heading follows the active season, while the counts follow the season stored in each match.
std::string ActiveSeasonHeading(const std::string& heading) {
    return NearFall3Heading(heading, RulesOfSeason(ActiveSeason));
}

const char* const MatchResultNames[4] = {"", "Won", "Lost", "Tied"};
const char* const MatchResultAbbrevs[4] = {"", " W ", " L ", " T "};
const char* const DecisionNames[10] = {"",     "Decision", "Major",   "Tech Fall", "Draw",
                                       "Fall", "Forfeit",  "Default", "Disq",      "Superior"};

std::string MatchResultName(int code) { return code >= 0 && code <= 3 ? MatchResultNames[code] : ""; }
std::string MatchResultAbbrev(int code) { return code >= 0 && code <= 3 ? MatchResultAbbrevs[code] : ""; }
std::string DecisionName(int code) { return code >= 0 && code <= 9 ? DecisionNames[code] : ""; }

// The comparison is exact, including case: "Lost" gives 2, while "lost", " L " and an empty name
// give ResultNone.
MatchResult MatchResultCode(std::string_view name) {
    for (uint8_t code = ResultWon; code <= ResultTied; ++code)
        if (name == MatchResultNames[code]) return static_cast<MatchResult>(code);
    return ResultNone;
}

DecisionKind DecisionCode(std::string_view name) {
    for (uint8_t code = DecisionPoints; code <= DecisionSuperior; ++code)
        if (name == DecisionNames[code]) return static_cast<DecisionKind>(code);
    return DecisionNone;
}

namespace {

// Slots outside the table read as slot 0 and are never written, so a wrong
// slot number cannot reach beyond the table.
int SlotIndex(int slot) { return slot < 0 || slot >= MatchTableSlots ? 0 : slot; }

MatchRecord& Slot(int slot) {
    AllocateMatchTable();
    return MatchTable[SlotIndex(slot)];
}


}  // namespace

int ShownNearFalls3(int slot, MatchSide side) {
    const MatchRecord& m = Slot(slot);
    return NearFall3PlusCount(m, MatchTableExtras[SlotIndex(slot)], RulesOfSeason(m.Season), side);
}

void ClearMatchTableExtras() {
    std::fill(std::begin(MatchTableExtras), std::end(MatchTableExtras), ExtraNearFalls{});
}

// A table already held keeps its contents, so a caller that needs an empty one must clear it
// itself.
void AllocateMatchTable() {
    if (MatchTable) return;
    MatchTable = new MatchRecord[MatchTableSlots];
    std::memset(static_cast<void*>(MatchTable), 0, sizeof(MatchRecord) * MatchTableSlots);
    ClearMatchTableExtras();
}

// References obtained from Slot dangle after this call. MatchCount keeps its value; ForgetMatches
// resets it.
void FreeMatchTable() {
    delete[] MatchTable;
    MatchTable = nullptr;
}

void FillMatchTable(const std::vector<MatchRecord>& records) {
    AllocateMatchTable();
    std::memset(static_cast<void*>(MatchTable), 0, sizeof(MatchRecord) * MatchTableSlots);
    ClearMatchTableExtras();
    size_t n = std::min(records.size(), static_cast<size_t>(MatchTableSlots));
    std::copy(records.begin(), records.begin() + static_cast<std::ptrdiff_t>(n), MatchTable);
    // Slot 0 is not counted: 5 records give 4 matches. The test for zero keeps an empty list from
    // wrapping to 65535.
    MatchCount = static_cast<uint16_t>(n == 0 ? 0 : n - 1);
}

void ForgetMatches() { MatchCount = 0; }

void ClearMatchStats(MatchStats& stats) {
    for (int16_t& c : stats.Counters) c = 0;
}

// Without given rules, the match's own season decides how its near falls count, so matches of
// different seasons can be added together. A decision other than a fall or tech fall adds only to
// the win or loss.
MatchStats StatsOfMatch(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules* given) {
    MatchStats stats;
    ClearMatchStats(stats);
    switch (m.Result) {
        case ResultWon:
            stats[Wins] = 1;
            if (m.Decision == DecisionFall)
                stats[Falls] = 1;
            else if (m.Decision == DecisionTechFall)
                stats[TechFalls] = 1;
            break;
        case ResultLost:
            stats[Losses] = 1;
            if (m.Decision == DecisionFall)
                stats[FallsAgainst] = 1;
            else if (m.Decision == DecisionTechFall)
                stats[TechFallsAgainst] = 1;
            break;
        case ResultTied: stats[Ties] = 1; break;
        default: break;
    }
    stats[Takedowns] = m.TakedownsScored;
    stats[Reversals] = m.ReversalsScored;
    stats[Escapes] = m.EscapesScored;
    stats[NearFalls2] = m.NearFall2Scored;
    const ScoringRules& rules = given != nullptr ? *given : RulesOfSeason(m.Season);
    stats[NearFalls3] = static_cast<int16_t>(NearFall3PlusCount(m, x, rules, MatchSide::Ours));
    stats[PenaltyPoints] = m.PenaltyScored;
    stats[Points] = m.PointsScored;
    stats[RidingPoints] = m.RidingScored;
    stats[TakedownsAgainst] = m.TakedownsAllowed;
    stats[ReversalsAgainst] = m.ReversalsAllowed;
    stats[EscapesAgainst] = m.EscapesAllowed;
    stats[NearFalls2Against] = m.NearFall2Allowed;
    stats[NearFalls3Against] = static_cast<int16_t>(NearFall3PlusCount(m, x, rules, MatchSide::Theirs));
    stats[PenaltyPointsAgainst] = m.PenaltyAllowed;
    stats[PointsAgainst] = m.PointsAllowed;
    stats[RidingPointsAgainst] = m.RidingAllowed;
    return stats;
}

void BuildMatchStats(int slot, MatchStats& stats) {
    stats = StatsOfMatch(Slot(slot), MatchTableExtras[SlotIndex(slot)]);
}

// Both loops rely on the order of the counter enum: Wins to Ties, then Takedowns to
// RidingPointsAgainst. A counter placed outside these ranges would not be totalled.
void AddMatchStats(const MatchStats& stats, MatchStats& totals) {
    for (int c = Wins; c <= Ties; ++c)
        if (stats[c] == 1) totals[c] = static_cast<int16_t>(totals[c] + 1);
    // 16-bit arithmetic: a total wraps as the 16-bit counter would.
    for (int c = Takedowns; c <= RidingPointsAgainst; ++c)
        totals[c] = static_cast<int16_t>(static_cast<uint16_t>(totals[c]) + static_cast<uint16_t>(stats[c]));
}

uint8_t GetMatchResult(int slot) { return Slot(slot).Result; }

uint8_t GetMatchDecision(int slot) { return Slot(slot).Decision; }

// Slot 1 takes the weight in the file's first record, and each later slot that of the match before
// it, so the preceding slot must be filled first.
void CarryWeight(int slot) {
    if (slot < 0 || slot >= MatchTableSlots) return;
    AllocateMatchTable();
    if (slot == 0)
        MatchTable[0].Weight.Set("   ");
    else
        MatchTable[slot].Weight.Set(MatchTable[slot - 1].Weight.Text());
}

// Leaves MatchCount alone, so counting the new match is up to the caller.
void InitMatchRecord(int slot) {
    if (slot < 0 || slot >= MatchTableSlots) return;
    AllocateMatchTable();
    MatchRecord& m = MatchTable[slot];
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    MatchTableExtras[slot] = {};
    m.Season = ActiveSeason;
    m.School.Set(DefaultSchool);
    m.MatchDate.Set(DefaultDate);
    // Must follow the memset, which would otherwise wipe the carried weight.
    CarryWeight(slot);
}

// The time is packed as minutes times 100 plus seconds: 205 gives 2 and 5, shown as "2:05".
std::string FallTimeText(int16_t fallTime) {
    int minutes = fallTime / 100, seconds = fallTime % 100;
    // The remainder takes the sign of the time, so -130 gives -1 and -30; dropping the second sign
    // yields "-1:30".
    if (seconds < 0) seconds = -seconds;
    std::string text = std::to_string(minutes) + ":";
    if (seconds <= 9) text += "0";
    return text + std::to_string(seconds);
}
