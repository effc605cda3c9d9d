// The scoring rules and a match's extra values as the meet store keeps
// them: the choices read back as they were given, and the values found by
// their match wherever it stands in the wrestler's file.
#include <gtest/gtest.h>

#include <cstring>

#include "database/rules_store.h"

namespace {

MatchRecord Numbered(int n) {
    MatchRecord m;
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    m.Opponent.Set("Opponent " + std::to_string(n));
    m.Season = 24;
    return m;
}

}  // namespace

TEST(RulesStoreTest, ChoicesOfTheSeasonsReadBackByTheirNames) {
    std::vector<StoredRules> stored = {StoredRulesOf(24, RuleSet::CollegeFrom2023),
                                       StoredRulesOf(91, RuleSet::HighSchoolFrom2024),
                                       {30, "Freestyle", {}},  // not a rule set of ours
                                       {120, "College from 2023-24", {}}};
    SeasonRuleChoices choices = ChoicesOf(stored);
    EXPECT_STREQ(RulesForSeason(choices, 24).Name, "College from 2023-24");
    EXPECT_STREQ(RulesForSeason(choices, 91).Name, "High school from 2024-25");
    EXPECT_STREQ(RulesForSeason(choices, 30).Name, "High school from 2024-25");  // the default
    EXPECT_EQ(choices.Chosen[30], 0);
    EXPECT_EQ(stored[0].RuleSet, "College from 2023-24");
    EXPECT_EQ(stored[0].Values[0], (NamedValue{"takedown", "3"}));
}

TEST(RulesStoreTest, NearFallValuesReadBackAndNothingIsStoredForNone) {
    ExtraNearFalls x;
    x.NearFall4Scored = 2;
    x.NearFall5Allowed = 1;
    EXPECT_EQ(ValuesOf(x), (std::vector<NamedValue>{{"nearfall4_scored", "2"}, {"nearfall5_allowed", "1"}}));
    EXPECT_EQ(NearFallsOf(ValuesOf(x)), x);
    EXPECT_TRUE(ValuesOf(ExtraNearFalls{}).empty());
    // Values that are no small number count as 0.
    EXPECT_TRUE(NearFallsOf({{"nearfall4_scored", "-1"}, {"nearfall4_allowed", "256"}, {"nearfall5_scored", "x"}})
                    .Empty());
}

TEST(RulesStoreTest, ExtraValuesFollowTheirMatchAndLeaveAGoneOne) {
    // The values were stored for his matches 2 and 3; match 1 was deleted
    // since, so they stand at 1 and 2 now, and a value of a match that is no
    // longer there is left out.
    std::vector<MatchRecord> before = {Numbered(1), Numbered(2), Numbered(3)};
    ExtraNearFalls two, three;
    two.NearFall4Scored = 2;
    three.NearFall5Scored = 1;
    std::vector<StoredExtras> stored = {{RefOf("12", before.data(), 2), ValuesOf(two)},
                                       {RefOf("12", before.data(), 3), ValuesOf(three)},
                                       {RefOf("12", before.data(), 1), ValuesOf(three)}};
    TeamSnapshot team;
    WrestlerSnapshot w;
    w.Entry.IdNumber.Set("12");
    w.File.Records = {Numbered(0), Numbered(2), Numbered(3)};
    team.Wrestlers.push_back(w);
    TeamExtraValues found = ResolveExtras(team, stored);
    EXPECT_EQ(found.Of("12", 1), two);
    EXPECT_EQ(found.Of("12", 2), three);
    EXPECT_TRUE(found.Of("12", 3).Empty());
}
