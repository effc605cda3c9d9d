// GXDATA CHECK: the scoring moves of each match against its score.
#include "gxdata/score_check.h"

#include "database/match_records.h"
#include "platform/cp437_text.h"

namespace {

// Totals the points of both sides' moves under the season's rules, holds them against the stored
// score and sorts the match into one of four verdicts. CheckTeamScores walks the wrestlers, finds
// the rules and extra near falls of each match in the chosen season and passes them to
// CheckMatchScore, which judges that match alone. Every verdict is counted in the totals, but only
// a match that differs or cannot be told also gets a line of text.
bool ScoreKept(int decision) {
    return decision == DecisionPoints || decision == DecisionMajor || decision == DecisionDraw ||
           decision == DecisionSuperior;
}

// Judged by points, not by entries: moves that earn nothing under these rules count as no moves.
bool HasMoves(const MatchRecord& m, const ExtraNearFalls& x, const ScoringRules& rules) {
    return MovePoints(m, x, rules, MatchSide::Ours) + MovePoints(m, x, rules, MatchSide::Theirs) > 0;
}

std::string NoScoreReason(int decision) {
    switch (decision) {
        case DecisionTechFall: return "a technical fall keeps no score";
        case DecisionForfeit: return "a forfeit keeps no score";
        case DecisionDefault: return "a default keeps no score";
        case DecisionDisq: return "a disqualification keeps no score";
    }
    return "no result or decision is chosen";
}

std::string Pair(int ours, int theirs) { return std::to_string(ours) + "-" + std::to_string(theirs); }

std::string MatchLine(const WrestlerSnapshot& w, int number, const MatchRecord& m, const MatchScoreCheck& c,
                      const ScoringRules& rules) {
    std::string who = Cp437TextToUtf8(w.Entry.IdNumber.Text()) + " " + Cp437TextToUtf8(w.Entry.Name.Text()) +
                      ", match " + std::to_string(number) + " of " + Cp437TextToUtf8(m.MatchDate.Text()) + ": ";
    std::string moves = "the moves give " + Pair(c.Ours, c.Theirs) + " under " + rules.Name;
    if (c.Verdict == ScoreVerdict::CannotTell) return who + "cannot tell, " + c.Reason + "; " + moves;
    return who + moves + ", the score is " + Pair(m.PointsScored, m.PointsAllowed);
}

// Each verdict raises exactly one counter besides Matches, so the four always sum to it; a new
// verdict needs its own case to keep that true.
void Count(ScoreCheckTotals& t, ScoreVerdict verdict) {
    ++t.Matches;
    switch (verdict) {
        case ScoreVerdict::AddsUp: ++t.AddUp; break;
        case ScoreVerdict::DoesNotAddUp: ++t.DoNotAddUp; break;
        case ScoreVerdict::CannotTell: ++t.CannotTell; break;
        case ScoreVerdict::PassedOver: ++t.PassedOver; break;
    }
}

}  // namespace

MatchScoreCheck CheckMatchScore(const MatchRecord& m, const ExtraNearFalls& extras, const ScoringRules& rules) {
    MatchScoreCheck c;
    c.Ours = MovePoints(m, extras, rules, MatchSide::Ours);
    c.Theirs = MovePoints(m, extras, rules, MatchSide::Theirs);
    // Both tests rely on the order of the codes: a decision code added outside DecisionPoints to
    // DecisionSuperior would be taken as no decision.
    bool decided = m.Result >= ResultWon && m.Result <= ResultTied && m.Decision >= DecisionPoints &&
                   m.Decision <= DecisionSuperior;
    if (decided && ScoreKept(m.Decision)) {
        // Both sides must agree: moves of 7-4 against a score of 7-5 do not add up.
        bool same = c.Ours == m.PointsScored && c.Theirs == m.PointsAllowed;
        c.Verdict = same ? ScoreVerdict::AddsUp : ScoreVerdict::DoesNotAddUp;
    } else if (decided && (m.Decision == DecisionFall ||
                           (m.Decision == DecisionForfeit && !HasMoves(m, extras, rules)))) {
        c.Verdict = ScoreVerdict::PassedOver;
    } else {
        // A forfeit that does have moves ends here too, so it is listed instead of passed over.
        c.Verdict = ScoreVerdict::CannotTell;
        // An undecided match is given DecisionNone, so a forfeit code without a result is not
        // explained as a forfeit.
        c.Reason = NoScoreReason(decided ? m.Decision : static_cast<uint8_t>(DecisionNone));
    }
    return c;
}

ScoreCheck CheckTeamScores(const TeamSnapshot& team, const SeasonRuleChoices& choices,
                           const TeamExtraValues& extras, int season) {
    ScoreCheck check;
    for (const WrestlerSnapshot& w : team.Wrestlers) {
        std::vector<MatchRecord> matches = SnapshotMatches(w);
        std::string id = w.Entry.IdNumber.Text();
        for (size_t i = 0; i < matches.size(); ++i) {
            const MatchRecord& m = matches[i];
            if (season >= 0 && m.Season != season) continue;
            // Counted over all seasons, because the extras are looked up by this number: if only a
            // wrestler's second and third matches are of the chosen season, they stay 2 and 3.
            int number = static_cast<int>(i) + 1;
            const ScoringRules& rules = RulesForSeason(choices, m.Season);
            MatchScoreCheck c = CheckMatchScore(m, extras.Of(id, number), rules);
            Count(check.Totals, c.Verdict);
            if (c.Verdict == ScoreVerdict::DoesNotAddUp || c.Verdict == ScoreVerdict::CannotTell)
                check.Lines.push_back(MatchLine(w, number, m, c, rules));
        }
    }
    return check;
}

std::string ScoreCheckTotalsLine(const ScoreCheckTotals& t) {
    return std::to_string(t.Matches) + (t.Matches == 1 ? " match: " : " matches: ") + std::to_string(t.AddUp) +
           " add up, " + std::to_string(t.DoNotAddUp) + " do not, " + std::to_string(t.CannotTell) +
           " cannot be told, " + std::to_string(t.PassedOver) + " passed over";
}
