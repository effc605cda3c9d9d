// The consistency check a match passes before it is written to the
// wrestler's file, and the error box of the match data sheet.
#pragma once

// Shared with the match-entry loop: the last check failed / an error box is
// open (the loop closes it before the next key).
extern bool ValidationFailed;
extern bool ErrorBoxShown;

// Test the match in MatchTable slot CurrentMatch against the rules of
// scoring. The first rule that fails shows its message and the answer is
// false, the record unchanged; when all pass, the scores and the time that do
// not apply to the decision are cleared, the date separators are set, and
// the answer is true.
bool CheckMatch();
// The data sheet's field that the first broken rule of the match in slot
// CurrentMatch names (a SheetFieldNumber: the grid, score, date, time or
// riding-time field to correct), or -1 when it breaks none.
int BrokenRuleField();

// The same rules for a match that is not on the data sheet (an import):
// the error number of the first rule it breaks (0 when none), the message
// of that error, and the record as a save stores it once every rule passed.
struct MatchRecord;
int FirstBrokenRule(const MatchRecord& match);
const char* RuleMessage(int error);
void NormaliseMatch(MatchRecord& match);

// Show error n in the error box (left open): 0 the two lines about the
// program's directory, 99 the line about a number not on the roster, any
// other n the message line n + 2.
void ShowSheetError(int n);
