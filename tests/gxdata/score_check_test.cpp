// GXDATA CHECK: a team's matches against the points of their moves, in a
// season of the original rules (91-92) and one of the new (24-25).
#include <gtest/gtest.h>

#include "database/match_records.h"
#include "gxdata/score_check.h"
#include "reports/report_fixture.h"

namespace {

using ScoreCheckTest = ReportTest;

struct Moves {
    int Takedowns = 0, Escapes = 0, NearFall3 = 0, Riding = 0;      // ours
    int TakedownsAgainst = 0, EscapesAgainst = 0, Penalty = 0;      // theirs (the penalty point ours)
};

MatchRecord Match(int season, uint8_t result, uint8_t decision, int scored, int allowed, const Moves& mv) {
    MatchRecord m = Bout("Opp", result, decision, scored, allowed);
    m.Season = static_cast<uint8_t>(season);
    m.MatchDate.Set(season == 24 ? "01/11/25" : "01/11/92");
    m.TakedownsScored = static_cast<uint8_t>(mv.Takedowns);
    m.EscapesScored = static_cast<uint8_t>(mv.Escapes);
    m.NearFall3Scored = static_cast<uint8_t>(mv.NearFall3);
    m.RidingScored = static_cast<uint8_t>(mv.Riding);
    m.PenaltyScored = static_cast<uint8_t>(mv.Penalty);
    m.TakedownsAllowed = static_cast<uint8_t>(mv.TakedownsAgainst);
    m.EscapesAllowed = static_cast<uint8_t>(mv.EscapesAgainst);
    if (decision == DecisionFall || decision == DecisionTechFall) m.FallTime = 130;
    return m;
}

}  // namespace

TEST_F(ScoreCheckTest, NamesTheMatchesThatDoNotAddUpOrCannotBeTold) {
    struct Case {
        MatchRecord Match;
        const char* Line;  // "" when the match adds up or is passed over
    } cases[] = {
        // Two takedowns and an escape against one: 5-1 in 91-92, 7-1 in 24-25.
        {Match(91, ResultWon, DecisionPoints, 5, 1, {2, 1, 0, 0, 0, 1, 0}), ""},
        {Match(24, ResultWon, DecisionPoints, 5, 1, {2, 1, 0, 0, 0, 1, 0}),
         "1 Al, match 2 of 01/11/25: the moves give 7-1 under High school from 2024-25, the score is 5-1"},
        {Match(24, ResultWon, DecisionPoints, 7, 1, {2, 1, 0, 0, 0, 1, 0}), ""},
        {Match(91, ResultWon, DecisionPoints, 7, 1, {2, 1, 0, 0, 0, 1, 0}),
         "1 Al, match 4 of 01/11/92: the moves give 5-1 under High school to 2023-24, the score is 7-1"},
        // A lost decision: their takedown each season, our 3-point near fall,
        // riding-time and penalty points.
        {Match(91, ResultLost, DecisionPoints, 5, 6, {0, 0, 1, 1, 3, 0, 1}), ""},
        {Match(24, ResultLost, DecisionPoints, 5, 6, {0, 0, 1, 1, 3, 0, 1}),
         "1 Al, match 6 of 01/11/25: the moves give 5-9 under High school from 2024-25, the score is 5-6"},
        // A draw, a major and a superior decision are checked too.
        {Match(91, ResultTied, DecisionDraw, 2, 2, {1, 0, 0, 0, 1, 0, 0}), ""},
        {Match(24, ResultWon, DecisionMajor, 12, 3, {4, 0, 0, 0, 0, 3, 0}), ""},
        {Match(91, ResultWon, DecisionSuperior, 16, 0, {8, 0, 0, 0, 0, 0, 0}), ""},
        // A fall and a forfeit are passed over; a technical fall, a default
        // and a match without a decision cannot be told.
        {Match(24, ResultWon, DecisionFall, 0, 0, {2, 0, 0, 0, 0, 0, 0}), ""},
        {Match(91, ResultWon, DecisionForfeit, 0, 0, {}), ""},
        {Match(91, ResultWon, DecisionTechFall, 0, 0, {7, 1, 0, 0, 0, 0, 0}),
         "1 Al, match 12 of 01/11/92: cannot tell, a technical fall keeps no score; the moves give 15-0 under "
         "High school to 2023-24"},
        {Match(24, ResultLost, DecisionDefault, 0, 0, {0, 0, 0, 0, 1, 0, 0}),
         "1 Al, match 13 of 01/11/25: cannot tell, a default keeps no score; the moves give 0-3 under "
         "High school from 2024-25"},
        {Match(91, ResultNone, DecisionNone, 3, 0, {1, 0, 0, 0, 0, 0, 0}),
         "1 Al, match 14 of 01/11/92: cannot tell, no result or decision is chosen; the moves give 2-0 under "
         "High school to 2023-24"},
    };
    std::vector<MatchRecord> matches;
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        matches.push_back(c.Match);
        if (*c.Line) expected.push_back(c.Line);
    }
    WriteRoster({Entry("1", "Al"), Entry("2", "Bo")});
    WriteMatches("1", matches);
    WriteMatches("2", {Match(24, ResultWon, DecisionPoints, 3, 0, {1, 0, 0, 0, 0, 0, 0})});

    ScoreCheck all = CheckTeamScores(ReadTeamSnapshot(), SeasonRuleChoices{}, TeamExtraValues{}, -1);
    EXPECT_EQ(all.Lines, expected);
    EXPECT_EQ(ScoreCheckTotalsLine(all.Totals), "15 matches: 7 add up, 3 do not, 3 cannot be told, 2 passed over");

    // One season only; the coach's choice of college rules for 91-92 makes
    // its takedowns 3 points.
    SeasonRuleChoices college;
    college.Chosen[91] = static_cast<uint8_t>(RuleSet::CollegeFrom2023);
    ScoreCheck old = CheckTeamScores(ReadTeamSnapshot(), college, TeamExtraValues{}, 91);
    EXPECT_EQ(ScoreCheckTotalsLine(old.Totals), "8 matches: 1 add up, 4 do not, 2 cannot be told, 1 passed over");
    ASSERT_FALSE(old.Lines.empty());
    EXPECT_EQ(old.Lines[0],
              "1 Al, match 1 of 01/11/92: the moves give 7-1 under College from 2023-24, the score is 5-1");
}

TEST_F(ScoreCheckTest, FourAndFivePointNearFallsCountWhereTheRulesHaveThem) {
    // Our 4-point near fall and their 5-point one, kept beside the record:
    // 4-5 under the high-school rules of 2024-25, 4-0 under college rules
    // (no 5-point near fall), 0-0 in a season of the original rules.
    MatchRecord m = Match(24, ResultLost, DecisionPoints, 4, 5, {});
    ExtraNearFalls x;
    x.NearFall4Scored = 1;
    x.NearFall5Allowed = 1;
    struct Case {
        RuleSet Rules;
        ScoreVerdict Verdict;
        int Ours, Theirs;
    } cases[] = {
        {RuleSet::HighSchoolFrom2024, ScoreVerdict::AddsUp, 4, 5},
        {RuleSet::CollegeFrom2023, ScoreVerdict::DoesNotAddUp, 4, 0},
        {RuleSet::HighSchoolTo2024, ScoreVerdict::DoesNotAddUp, 0, 0},
    };
    for (const Case& c : cases) {
        MatchScoreCheck check = CheckMatchScore(m, x, RulesOf(c.Rules));
        EXPECT_EQ(check.Verdict, c.Verdict) << RulesOf(c.Rules).Name;
        EXPECT_EQ(check.Ours, c.Ours) << RulesOf(c.Rules).Name;
        EXPECT_EQ(check.Theirs, c.Theirs) << RulesOf(c.Rules).Name;
    }
    TeamExtraValues extras;
    extras.Wrestlers["1"] = {x};
    WriteRoster({Entry("1", "Al")});
    WriteMatches("1", {m});
    EXPECT_TRUE(CheckTeamScores(ReadTeamSnapshot(), SeasonRuleChoices{}, extras, -1).Lines.empty());
}
