// A dual meet of the Enter Dual Meet screen and the team's files: opening
// it (stored in the meet store, found in the wrestlers' files, or new),
// saving it as a stored meet together with its wrestlers' files in one
// journalled batch, and deleting it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "reports/dual_meet_rows.h"
#include "reports/dual_meet_screen.h"
#include "teamfiles/meet_store.h"

struct DualMeet {
    DualHeader Header;
    std::vector<DualRow> Rows;          // one a weight, in bout order
    std::vector<std::string> Notes;     // of each row: "gone", "found" or ""
    std::vector<Deduction> Deductions;
    int64_t MeetId = 0;                 // the stored meet's number; 0 when not stored
    // The names of the school's wrestlers that our wrestlers met before, in
    // the order of their keys (blanks around them removed).
    std::vector<std::string> OpponentNames;
};

// The dual of a date ("MM/DD/YY") and school: the stored meet when there is
// one; else every match of the roster's wrestlers on that date against that
// school, each in the row of its weight; else a new meet with the team's
// weight classes. The roster must be loaded. False, with the reason shown,
// when the store cannot be read.
bool OpenDualMeet(const std::string& date, const std::string& school, uint8_t season, DualMeet& meet);

// The duals a coach can reopen: stored ones and those the files hold (seven
// bouts or more against one school on one date), newest first.
struct KnownDual {
    std::string Date, School;
    bool Stored = false;
};
std::vector<KnownDual> KnownDualMeets();

// The meet as the store keeps it: its bouts' outcomes in bout order (the
// references to their matches are the save's to fill in), its deductions.
StoredMeet StoredMeetOf(const DualMeet& meet);
// The team score of the meet as the screen shows it, counted as the meets
// module counts a stored dual: forfeits 6, double forfeits nothing, team
// points deducted, a tie broken by its criteria.
DualScoreLine DualTeamScore(const DualMeet& meet);

// The meet saved: every changed bout's match written into its wrestler's
// file (the origin of a bout moved to another wrestler or turned into a
// forfeit is taken out of his file), the meet put into the store, the
// files and the store in one batch; then the record books are offered the
// wrestlers' marks. The rows' origins then name the matches as saved.
// False, with the reason shown, when nothing was written; row is then the
// row at fault (or -1).
bool SaveDualMeet(DualMeet& meet, int& row);

// The stored meet taken out of the store; with deleteMatches its bouts'
// matches leave their wrestlers' files in the same batch. False, with the
// reason shown, when nothing changed.
bool DeleteDualMeet(const DualMeet& meet, bool deleteMatches);

// The first problem of a row that stops a save ("" when none): a bout
// without our wrestler, an unknown code, a wrestler in two rows.
std::string RowProblem(const DualMeet& meet, size_t row);
