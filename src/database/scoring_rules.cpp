// Scoring rules by season.
#include "database/scoring_rules.h"

// Chooses the rules that score a season and turns a match's counts into near-fall counts and
// points. RulesForSeason looks at the coach's choice first and falls back on DefaultRuleSet. The
// counting functions all read a match through CountsOf, which takes one side's columns and drops
// the near falls the rules do not score, so callers may pass the extra values unfiltered. RulesOf
// finds a row by its code less one, so the rows must stay in the order of the RuleSet codes.
const ScoringRules RuleSets[RuleSetCount] = {
    {RuleSet::HighSchoolTo2024, "High school to 2023-24", 2, 2, 1, false, false},
    {RuleSet::HighSchoolFrom2024, "High school from 2024-25", 3, 2, 1, true, true},
    {RuleSet::CollegeFrom2023, "College from 2023-24", 3, 2, 1, true, false},
};

namespace {

constexpr int FirstNewRulesYear = 2024;

// The counts of one side of a match.
struct SideCounts {
    int Takedowns, Reversals, Escapes, NearFall2, NearFall3, NearFall4, NearFall5, Penalty, Riding;
};

// The values fill SideCounts by position, so both lists must keep the order of its fields.
SideCounts CountsOf(const MatchRecord& m, const ExtraNearFalls& extras, const ScoringRules& rules, MatchSide side) {
    ExtraNearFalls x = CountedExtras(extras, rules);
    if (side == MatchSide::Ours)
        return {m.TakedownsScored, m.ReversalsScored, m.EscapesScored,  m.NearFall2Scored,
                m.NearFall3Scored, x.NearFall4Scored, x.NearFall5Scored, m.PenaltyScored,
                m.RidingScored};
    return {m.TakedownsAllowed, m.ReversalsAllowed, m.EscapesAllowed,  m.NearFall2Allowed,
            m.NearFall3Allowed, x.NearFall4Allowed, x.NearFall5Allowed, m.PenaltyAllowed,
            m.RidingAllowed};
}

// A position past the end counts as not blank, so callers may look beyond the text.
bool BlankAt(const std::string& text, size_t at) { return at < text.size() && text[at] == ' '; }

}  // namespace

const ScoringRules& RulesOf(RuleSet code) { return RulesOf(static_cast<int>(code)); }

const ScoringRules& RulesOf(int code) {
    if (code < 1 || code > RuleSetCount) return RuleSets[0];
    return RuleSets[code - 1];
}

int SeasonFirstYear(int season) {
    // Folds any number into 0..99, negative ones too: 124 gives 24 and -1 gives 99.
    season = ((season % 100) + 100) % 100;
    return season >= 90 ? 1900 + season : 2000 + season;
}

// Season 23 gives 2023 and the older rules, 24 gives 2024 and the newer, 95 gives 1995 and the
// older. The college rules are never a default; they must be chosen.
RuleSet DefaultRuleSet(int season) {
    return SeasonFirstYear(season) >= FirstNewRulesYear ? RuleSet::HighSchoolFrom2024 : RuleSet::HighSchoolTo2024;
}

const ScoringRules& RulesForSeason(const SeasonRuleChoices& choices, int season) {
    // The folding also keeps the index inside the 100 entries of Chosen.
    season = ((season % 100) + 100) % 100;
    int chosen = choices.Chosen[season];
    if (chosen >= 1 && chosen <= RuleSetCount) return RulesOf(chosen);
    return RulesOf(DefaultRuleSet(season));
}

ExtraNearFalls CountedExtras(const ExtraNearFalls& extras, const ScoringRules& rules) {
    ExtraNearFalls x;
    if (rules.NearFall4) {
        x.NearFall4Scored = extras.NearFall4Scored;
        x.NearFall4Allowed = extras.NearFall4Allowed;
    }
    if (rules.NearFall5) {
        x.NearFall5Scored = extras.NearFall5Scored;
        x.NearFall5Allowed = extras.NearFall5Allowed;
    }
    return x;
}

int NearFallCount(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side) {
    SideCounts c = CountsOf(m, x, rules, side);
    return c.NearFall2 + c.NearFall3 + c.NearFall4 + c.NearFall5;
}

int NearFall3PlusCount(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side) {
    SideCounts c = CountsOf(m, x, rules, side);
    return c.NearFall3 + c.NearFall4 + c.NearFall5;
}

int NearFallPoints(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side) {
    SideCounts c = CountsOf(m, x, rules, side);
    // One 2-point and two 4-point near falls give 2 + 8 = 10 where fours are scored, but 2 under
    // the first rule set, where CountsOf has zeroed the fours.
    return 2 * c.NearFall2 + 3 * c.NearFall3 + 4 * c.NearFall4 + 5 * c.NearFall5;
}

int MovePoints(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules, MatchSide side) {
    SideCounts c = CountsOf(m, x, rules, side);
    // Penalty and Riding are already points and are added unweighted. Two takedowns, an escape and
    // a 3-point near fall make 6 + 1 + 3 = 10 with takedowns at 3, and 4 + 1 + 3 = 8 at 2.
    return rules.Takedown * c.Takedowns + rules.Reversal * c.Reversals + rules.Escape * c.Escapes +
           NearFallPoints(m, x, rules, side) + c.Penalty + c.Riding;
}

std::string NearFall3Heading(const std::string& original, const ScoringRules& rules) {
    if (!HasNewNearFalls(rules)) return original;
    size_t at = original.find("NF3");
    if (at == std::string::npos) return original;
    size_t after = at + 3;
    std::string heading = original;
    bool roomBefore = at >= 2 && BlankAt(heading, at - 1) && BlankAt(heading, at - 2);
    bool roomAfter = BlankAt(heading, after) && (BlankAt(heading, after + 1) || after + 1 == heading.size());
    // A blank behind the "3" is overwritten if another blank or the end follows it, so the next
    // column keeps its gap. A single blank there is used only when two blanks in front cannot give
    // one up.
    if (roomAfter || (!roomBefore && BlankAt(heading, after))) {
        heading[after] = '+';
    } else if (roomBefore || (at >= 1 && BlankAt(heading, at - 1))) {
        // Erasing the blank in front moves the text one place left, so the place behind the "3" is
        // now after - 1: "  NF3 X" becomes " NF3+ X".
        heading.erase(at - 1, 1);
        heading.insert(after - 1, "+");
    } else {
        // With no blank on either side the heading grows by one character.
        heading.insert(after, "+");
    }
    return heading;
}

ExtraNearFalls TeamExtraValues::Of(const std::string& id, int match) const {
    auto found = Wrestlers.find(id);
    // Match 1 is element 0; an unknown ID, a match below 1 or one past the list gives all zeros.
    if (found == Wrestlers.end() || match < 1 || static_cast<size_t>(match) > found->second.size()) return {};
    return found->second[static_cast<size_t>(match) - 1];
}
