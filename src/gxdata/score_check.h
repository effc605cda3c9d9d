// GXDATA CHECK: every match whose scoring moves do not give its score under
// its season's rules.
//
// A match whose score is kept (a decision, major or superior decision, a
// draw) adds up when the points of its moves, side by side, are its score.
// A fall, and a forfeit with no moves, are passed over: there is nothing to
// compare. A technical fall, default or disqualification keeps no score (it
// is cleared when the match is saved), and a match without a result or a
// decision has none to compare: those cannot be told, and are named too.
#pragma once
#include <string>
#include <vector>

#include "database/scoring_rules.h"
#include "teamfiles/team_snapshot.h"

enum class ScoreVerdict { AddsUp, DoesNotAddUp, CannotTell, PassedOver };

struct MatchScoreCheck {
    ScoreVerdict Verdict = ScoreVerdict::PassedOver;
    int Ours = 0, Theirs = 0;  // the points the moves give each side
    std::string Reason;        // why it cannot be told
};
MatchScoreCheck CheckMatchScore(const MatchRecord& m, const ExtraNearFalls& extras, const ScoringRules& rules);

struct ScoreCheckTotals {
    int Matches = 0, AddUp = 0, DoNotAddUp = 0, CannotTell = 0, PassedOver = 0;
};
struct ScoreCheck {
    std::vector<std::string> Lines;  // UTF-8, one for each match that does not add up or cannot be told
    ScoreCheckTotals Totals;
};
// The roster's matches in roster order, those of one season only when
// season is 0..99 (every season for -1).
ScoreCheck CheckTeamScores(const TeamSnapshot& team, const SeasonRuleChoices& choices,
                           const TeamExtraValues& extras, int season);
// "120 matches: 100 add up, 5 do not, 3 cannot be told, 12 passed over"
std::string ScoreCheckTotalsLine(const ScoreCheckTotals& totals);
