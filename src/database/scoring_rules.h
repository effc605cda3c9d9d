// Scoring rules by season: what each scoring move is worth, which near falls
// the data sheet records, and which set of rules scores each season.
//
// A season is scored by one rule set: by default the one in force for its
// first year, changeable per season by the coach (Configuration > Scoring
// Rules, kept in the meet store). A two-digit season 24..89 starts in
// 2024..2089, 90..99 in 1990..1999 and 0..23 in 2000..2023.
//
// The original rules ("High school to 2023-24") record 2- and 3-point near
// falls only. The newer rule sets add near falls of 4 points (and 5 in high
// school: injury or blood time after a 4-point near fall), kept as a match's
// extra values beside the 102 bytes of its record. Wherever the system
// shows a count of 3-point near falls for a season of such rules, it counts
// the near falls of 3 points or more there ("NF3+").
//
// Everything here is pure: no file, no global of the system.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "teamfiles/wrestler_codec.h"

// The rule sets by their code, as the meet store keeps them.
enum class RuleSet : uint8_t {
    HighSchoolTo2024 = 1,    // "High school to 2023-24": takedown 2, near fall 2 or 3
    HighSchoolFrom2024 = 2,  // "High school from 2024-25": takedown 3, near fall 2, 3, 4 or 5
    CollegeFrom2023 = 3,     // "College from 2023-24": takedown 3, near fall 2, 3 or 4
};
constexpr int RuleSetCount = 3;

struct ScoringRules {
    RuleSet Code;
    const char* Name;
    int Takedown, Reversal, Escape;  // points of each move
    bool NearFall4, NearFall5;       // whether near falls of 4 and 5 points are scored
};

// The rule sets in code order (RuleSets[0] has code 1).
extern const ScoringRules RuleSets[RuleSetCount];
// The rules of a code; a code that is not one of them reads as the original
// rules.
const ScoringRules& RulesOf(RuleSet code);
const ScoringRules& RulesOf(int code);

// The year a season starts in (see above).
int SeasonFirstYear(int season);
// The rule set in force for a season's first year.
RuleSet DefaultRuleSet(int season);

// The coach's choice of rules for each season: 0 where the default holds.
struct SeasonRuleChoices {
    uint8_t Chosen[100] = {};
};
// The rules that score a season under those choices (a chosen code that is
// not a rule set counts as no choice).
const ScoringRules& RulesForSeason(const SeasonRuleChoices& choices, int season);

// Whether rules score more than the original's near falls: the data sheet
// then has 4- (and 5-) point rows and the 3-point counts read "NF3+".
inline bool HasNewNearFalls(const ScoringRules& rules) { return rules.NearFall4 || rules.NearFall5; }

// The values of a match that its 102 bytes cannot hold.
struct ExtraNearFalls {
    uint8_t NearFall4Scored = 0, NearFall4Allowed = 0;
    uint8_t NearFall5Scored = 0, NearFall5Allowed = 0;
    bool operator==(const ExtraNearFalls&) const = default;
    bool Empty() const { return *this == ExtraNearFalls{}; }
};
// The extra values a season of these rules counts: near falls its rules do
// not score are 0.
ExtraNearFalls CountedExtras(const ExtraNearFalls& extras, const ScoringRules& rules);

// One side of a match as the rules count it: ours (the Scored column) or the
// opponent's (the Allowed column).
enum class MatchSide { Ours, Theirs };

// Near falls of every kind the rules score.
int NearFallCount(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side);
// Near falls of 3 points or more (only the 3-point ones under the original
// rules): the count a report's NF3 column shows.
int NearFall3PlusCount(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side);
// 2, 3, 4 and 5 points for each near fall of its kind.
int NearFallPoints(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side);
// The points the scoring moves of one side give: takedowns, reversals,
// escapes, near falls, penalty points and the riding-time point.
int MovePoints(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side);

// The heading of a report's column of 3-point near falls for these rules:
// `original` as it stands, or with "+" after its "3" ("NF3" gives "NF3+",
// "NF3 " gives "NF3+", "  NF3" gives " NF3+": a blank before it or after it
// makes the room, so the layout does not move).
std::string NearFall3Heading(const std::string& original, const ScoringRules& rules);

// The extra values of a team's matches, found for each wrestler (by his ID
// number) and each of his matches (by its number, from 1): what the meet
// store holds, resolved to the matches they belong to.
struct TeamExtraValues {
    std::map<std::string, std::vector<ExtraNearFalls>> Wrestlers;
    // The extra values of one match; none when nothing is kept for it.
    ExtraNearFalls Of(const std::string& id, int match) const;
};
