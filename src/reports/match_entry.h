// Database > Enter Match Statistics: the match-entry loop on the data sheet.
//
// The sheet comes up with the first active wrestler of the roster and a new
// match begun after his last one. The user types the match in field by field
// and saves it with F3 (after the consistency check); the other keys of the
// key bar find, step to and rename wrestlers, delete or review his matches,
// change the match's season, and show help, the key definitions and the
// roster. Esc goes back to the menu.
#pragma once
#include <string>

#include "database/scoring_rules.h"
#include "teamfiles/wrestler_codec.h"

void EnterMatchStatistics();

// F3 on the sheet: the match of slot CurrentMatch (with the field being
// typed) is tested by the consistency check, the wrestler's file is written
// through the safe save, and his marks replace his places in both record
// books. False, with the reason shown, when nothing was written.
bool SaveCurrentMatch();

// What is wrong with a date of the sheet ("MM/DD/YY"), or "" when it is a
// real date.
std::string MatchDateProblem(const std::string& date);
// The help page F1 shows for a field of the sheet.
int FieldHelpPage(int field);

// One match of a wrestler on the full data sheet, for a screen that saves
// it itself (Enter Dual Meet): the sheet shows match and its extra values in
// his slot (0: after his last match) and F3 takes both back after the
// consistency check, Esc leaves them as they were. Nothing is written. True
// when they come back changed.
bool EditMatchOnSheet(int rosterEntry, int slot, MatchRecord& match, ExtraNearFalls& extras);
