// Scoring rules by season: the rule set of each season, the points of a
// match's moves under each, and the heading of a 3-point near-fall column.
#include <gtest/gtest.h>

#include <cstring>

#include "database/scoring_rules.h"

namespace {

// Builds a record that holds only our side's counts. Each count is cut to one byte, so arguments
// must stay within 0 to 255.
MatchRecord Moves(int takedowns, int reversals, int escapes, int nf2, int nf3, int penalty, int riding) {
    MatchRecord m;
    // A plain local starts with undefined bytes. Zeroing it makes every field not set below count
    // as nothing, so the opponent's points in MovePoints tests come from the extra near falls
    // alone.
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    m.TakedownsScored = static_cast<uint8_t>(takedowns);
    m.ReversalsScored = static_cast<uint8_t>(reversals);
    m.EscapesScored = static_cast<uint8_t>(escapes);
    m.NearFall2Scored = static_cast<uint8_t>(nf2);
    m.NearFall3Scored = static_cast<uint8_t>(nf3);
    m.PenaltyScored = static_cast<uint8_t>(penalty);
    m.RidingScored = static_cast<uint8_t>(riding);
    return m;
}

}  // namespace

TEST(ScoringRulesTest, EachSeasonIsScoredByTheRulesOfItsFirstYearUnlessChosen) {
    // Seasons are two digits: 90 to 99 fall in the 1900s and 0 to 89 in the 2000s, so 89 gives
    // 2089 but 90 gives 1990. The rows 23 and 24 stand on either side of the rule change.
    struct Case {
        int Season;
        int Year;
        const char* Rules;
    } cases[] = {
        {91, 1991, "High school to 2023-24"},   {99, 1999, "High school to 2023-24"},
        {0, 2000, "High school to 2023-24"},    {23, 2023, "High school to 2023-24"},
        {24, 2024, "High school from 2024-25"}, {89, 2089, "High school from 2024-25"},
        {90, 1990, "High school to 2023-24"},
    };
    SeasonRuleChoices none;
    for (const Case& c : cases) {
        EXPECT_EQ(SeasonFirstYear(c.Season), c.Year) << c.Season;
        EXPECT_STREQ(RulesForSeason(none, c.Season).Name, c.Rules) << c.Season;
    }
    SeasonRuleChoices chosen;
    // Chosen is indexed by season number. The default for 23 is the older high school set, so
    // getting the college name proves that the choice wins.
    chosen.Chosen[23] = static_cast<uint8_t>(RuleSet::CollegeFrom2023);
    chosen.Chosen[30] = static_cast<uint8_t>(RuleSet::HighSchoolTo2024);
    chosen.Chosen[31] = 77;  // not a rule set: the default holds
    EXPECT_STREQ(RulesForSeason(chosen, 23).Name, "College from 2023-24");
    EXPECT_STREQ(RulesForSeason(chosen, 30).Name, "High school to 2023-24");
    EXPECT_STREQ(RulesForSeason(chosen, 31).Name, "High school from 2024-25");
}

TEST(ScoringRulesTest, MovesArePointsByTheRules) {
    // 2 takedowns, 1 reversal, 1 escape, a 2- and a 3-point near fall, 1
    // penalty point and the riding-time point; a 4- and a 5-point near fall
    // kept beside the record.
    MatchRecord m = Moves(2, 1, 1, 1, 1, 1, 1);
    ExtraNearFalls x;
    x.NearFall4Scored = 1;
    x.NearFall5Scored = 1;
    x.NearFall4Allowed = 2;
    // The sums run takedowns, reversal, escape, near falls, penalty, riding. The older high school
    // rules leave out the 4- and 5-point near falls (2+3=5), the newer ones count both
    // (2+3+4+5=14), and college counts the 4 but not the 5 (2+3+4=9).
    struct Case {
        RuleSet Rules;
        int Ours, NearFallPoints, NearFalls, ThreePlus, Theirs;
    } cases[] = {
        {RuleSet::HighSchoolTo2024, 4 + 2 + 1 + 5 + 1 + 1, 5, 2, 1, 0},
        {RuleSet::HighSchoolFrom2024, 6 + 2 + 1 + 14 + 1 + 1, 14, 4, 3, 8},
        {RuleSet::CollegeFrom2023, 6 + 2 + 1 + 9 + 1 + 1, 9, 3, 2, 8},
    };
    for (const Case& c : cases) {
        const ScoringRules& rules = RulesOf(c.Rules);
        EXPECT_EQ(MovePoints(m, x, rules, MatchSide::Ours), c.Ours) << rules.Name;
        EXPECT_EQ(NearFallPoints(m, x, rules, MatchSide::Ours), c.NearFallPoints) << rules.Name;
        EXPECT_EQ(NearFallCount(m, x, rules, MatchSide::Ours), c.NearFalls) << rules.Name;
        EXPECT_EQ(NearFall3PlusCount(m, x, rules, MatchSide::Ours), c.ThreePlus) << rules.Name;
        // Only the two allowed 4-point near falls can score here: 2 x 4 = 8, or 0 where the rules
        // have no such near fall.
        EXPECT_EQ(MovePoints(m, x, rules, MatchSide::Theirs), c.Theirs) << rules.Name;
    }
}

TEST(ScoringRulesTest, ThreePointNearFallHeadingsGainAPlusWithoutMovingTheLayout) {
    const ScoringRules& newRules = RulesOf(RuleSet::HighSchoolFrom2024);
    // The plus takes over a blank, so the width stays. Before " Fall" and at the end of the text
    // the name shifts one column left; before the wider gap to "PPt" it stays and the plus follows
    // it.
    struct Case {
        const char* Original;
        const char* New;
    } cases[] = {
        {"  TD  Rev  Esc  NF2  NF3 Fall   TF", "  TD  Rev  Esc  NF2 NF3+ Fall   TF"},
        {"NF2   NF3   PPt", "NF2   NF3+  PPt"},
        {"  NF3", " NF3+"},
        {"no such column", "no such column"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearFall3Heading(c.Original, newRules), c.New);
        EXPECT_EQ(NearFall3Heading(c.Original, newRules).size(), std::string(c.Original).size());
        EXPECT_EQ(NearFall3Heading(c.Original, RulesOf(RuleSet::HighSchoolTo2024)), c.Original);
    }
}

TEST(ScoringRulesTest, ExtraValuesAreFoundByWrestlerAndMatchNumber) {
    TeamExtraValues team;
    ExtraNearFalls x;
    x.NearFall4Scored = 3;
    // Match numbers count from 1, so x in the second place belongs to match 2. A number past the
    // end or an unlisted wrestler gives empty values.
    team.Wrestlers["12"] = {ExtraNearFalls{}, x};
    EXPECT_EQ(team.Of("12", 2), x);
    EXPECT_TRUE(team.Of("12", 1).Empty());
    EXPECT_TRUE(team.Of("12", 3).Empty());
    EXPECT_TRUE(team.Of("7", 2).Empty());
}
