// The boxes of the Enter Dual Meet screen: the date and school of the meet
// (with the list of duals on file), the team points deducted, the question
// of a deletion, and a bout shown on the full data sheet.
#pragma once
#include <cstddef>
#include <vector>

#include "reports/dual_meet_files.h"

// Help pages: the screen, then one for each column the coach types into.
constexpr int DualMeetScreenHelp = 56;
constexpr int DualMeetHelpPage = 58;

// The date and school of the meet to open, typed or picked from the list of
// duals on file (F10), and the season its new bouts belong to. False after
// Esc, or when the team has no roster to enter a meet for (said so).
bool AskDualMeet(DualHeader& header);

// The team points deducted from each side, by kind, with the reasons. True
// when they changed.
bool EditDeductions(std::vector<Deduction>& deductions);

// Asks whether the stored meet is to be deleted and whether its matches go
// too, and deletes it. True when it was deleted.
bool AskDeleteMeet(const DualMeet& meet);

// Row row's bout on the full data sheet of its wrestler; what is changed
// there comes back into the row (nothing is written until the meet is
// saved). True when the bout changed.
bool ShowBoutOnSheet(DualMeet& meet, size_t row);
