// The consistency check of a match and the data sheet's error box.
#include "reports/match_check.h"

#include <cstdlib>

#include "database/dialogs.h"
#include "database/match_records.h"
#include "reports/data_sheet.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"

// Tests a match against the scoring rules in a fixed order and reports the first one broken, by
// number. That number selects the message and the field to correct; only a match that passes is
// normalised. CheckMatch resets ValidationFailed at each call, ShowSheetError raises both flags,
// and the entry loop lowers ErrorBoxShown once a key has closed the box.
bool ValidationFailed = false;
bool ErrorBoxShown = false;

namespace {

// Error numbers of the rules.
enum CheckError {
    // The numbers also select the message (line number + 2), so renumbering a rule changes its
    // text. 7 is not used.
    NoResult = 1, NoDecision = 2, TieNotDraw = 3, MajorMargin = 4, SuperiorMargin = 5,
    DrawScores = 6, DrawNotTie = 8, WinScores = 9, LossScores = 10, DateSeason = 11,
    TimeSeconds = 12, TimeZero = 13, RidingBoth = 14
};
// 0 is also FirstBrokenRule's answer for "no rule broken", so a caller must test for it before
// showing an error.
constexpr int DirectoryError = 0, RosterError = 99;

bool IsTimedDecision(int d) { return d == DecisionTechFall || d == DecisionFall; }

// A decision, major or superior: decided on points, so the winner has more.
bool IsPointsDecision(int d) { return d == DecisionPoints || d == DecisionMajor || d == DecisionSuperior; }

// The year of the date (characters 7..8) is one of the season's two years.
bool DateInSeason(const MatchRecord& m) {
    int year = ParseNumberField(m.MatchDate.Text(), 7, 2);
    // A season is stored as its first year in two digits: season 99 accepts 99 and, through the %
    // 100, 00.
    return year == m.Season || year == (m.Season + 1) % 100;
}

}  // namespace

int FirstBrokenRule(const MatchRecord& m) {
    int r = m.Result, d = m.Decision, s = m.PointsScored, a = m.PointsAllowed, t = m.FallTime;
    // The margin has no sign, so a major win entered as 2 to 12 passes the margin rule with 10 and
    // is caught later by WinScores.
    int margin = std::abs(s - a);
    if (r == ResultNone) return NoResult;
    if (d == DecisionNone) return NoDecision;
    if (r == ResultTied && d != DecisionDraw) return TieNotDraw;
    if (d == DecisionMajor && margin < 8) return MajorMargin;
    if (d == DecisionSuperior && margin < 15) return SuperiorMargin;
    // A tie that gets this far is already known to have the decision draw, so only its scores
    // remain to be compared.
    if (r == ResultTied && s != a) return DrawScores;
    if (d == DecisionDraw && r != ResultTied) return DrawNotTie;
    if (r == ResultWon && IsPointsDecision(d) && s <= a) return WinScores;
    if (r == ResultLost && IsPointsDecision(d) && s >= a) return LossScores;
    if (!DateInSeason(m)) return DateSeason;
    if (m.RidingScored == 1 && m.RidingAllowed == 1) return RidingBoth;
    // A time of 275 fails here, as its seconds are 75. A time of 0 passes this test and is caught
    // by the next one.
    if (IsTimedDecision(d) && t % 100 >= 60) return TimeSeconds;
    if (IsTimedDecision(d) && t == 0) return TimeZero;
    return 0;
}

const char* RuleMessage(int error) { return error > 0 && error <= 14 ? ValidationMessages[error + 2] : ""; }

// Clear what the decision does not use; the date separators become "/".
void NormaliseMatch(MatchRecord& m) {
    // A decision can appear in both switches: a forfeit loses scores and time, while a fall
    // entered with 6-2 and 145 becomes 0-0 and keeps 145.
    switch (m.Decision) {
        case DecisionTechFall:
        case DecisionFall:
        case DecisionForfeit:
        case DecisionDefault:
        case DecisionDisq:
            m.PointsScored = 0;
            m.PointsAllowed = 0;
            break;
    }
    switch (m.Decision) {
        case DecisionPoints:
        case DecisionMajor:
        case DecisionDraw:
        case DecisionForfeit:
        case DecisionDefault:
        case DecisionDisq:
            m.FallTime = 0;
            break;
    }
    m.MatchDate.Chars[2] = '/';
    m.MatchDate.Chars[5] = '/';
}

namespace {

// The field where the user corrects what the rule found.
int RuleField(int rule) {
    switch (rule) {
        case NoResult:
        case DrawNotTie: return ResultGridField;
        case NoDecision:
        case TieNotDraw: return DecisionGridField;
        case MajorMargin:
        case SuperiorMargin:
        case DrawScores:
        case WinScores:
        // Score errors lead to the scored points even when the allowed points are the wrong ones.
        case LossScores: return PointsScoredField;
        case DateSeason: return DateField;
        case TimeSeconds:
        case TimeZero: return TimeField;
        case RidingBoth: return RidingScoredField;
    }
    return -1;
}

}  // namespace

// Only looks: no message, no flag and no change to the record. -1 also stands for a missing table
// or slot.
int BrokenRuleField() {
    if (MatchTable == nullptr || CurrentMatch >= MatchTableSlots) return -1;
    return RuleField(FirstBrokenRule(MatchTable[CurrentMatch]));
}

bool CheckMatch() {
    ValidationFailed = false;
    if (MatchTable == nullptr || CurrentMatch >= MatchTableSlots) return false;
    MatchRecord& m = MatchTable[CurrentMatch];
    int error = FirstBrokenRule(m);
    if (error != 0) {
        ShowSheetError(error);
        return false;
    }
    // Done only after every rule has passed, so a refused match keeps what the user typed for
    // correction.
    NormaliseMatch(m);
    return true;
}

void ShowSheetError(int n) {
    ValidationFailed = true;
    HideCursor();
    if (n == DirectoryError)
        ShowDialogBox(0, 1, ErrorBox, 0);
    else if (n == RosterError)
        ShowDialogBox(2, 2, ErrorBox, 0);
    else
        ShowDialogBox(n + 2, n + 2, ErrorBox, 0);
    SoundSweep(440, 440, 1, 25, 2, 75);
    // The box stays open on return; this flag makes the entry loop wait for a key and close it.
    ErrorBoxShown = true;
}
