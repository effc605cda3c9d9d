// GXDATA IMPORT MEET: one meet from a sheet, as a table worker or a scoring
// app writes it, into the wrestlers' files and the meet store.
//
// The sheet (read as IMPORT ROSTER reads sheets) has a header row naming
// the columns weight, id (ours; empty for a weight forfeited by us, a double
// forfeit or a weight not wrestled), opponent, school (a tournament's bout;
// a dual's school is --school), result (W, L, T, forfeit-us, forfeit-them,
// double-forfeit, not-wrestled), decision (the codes the data sheet and the
// results sheets know: Dec, MD, TF, SD, F, FF, Def, DQ, Draw ...), score
// ("7-3", ours first), time ("3:45") and, optionally, deduction_us and
// deduction_them: team points taken from that side, "1" or "1 conduct"
// (flagrant or unsportsmanlike conduct; "other" is the default, "match" for
// match points taken for unsportsmanlike conduct).
//
// Each W, L or T row is a match of our wrestler, checked as the data sheet
// checks it; a forfeit-them row is his forfeit win. A bout his file holds
// already (same date, opponent and school) is taken as it stands, not
// added again. A bout's season is the current season when the date lies in
// it, else --season. All or nothing: one bad row (an unknown wrestler, a
// bout that fails the check, a weight twice in a dual) is named with its
// line and nothing is written; otherwise the wrestlers' files, the record
// books (rebuilt) and the meet go in as one team batch. A meet stored
// already on that date (a dual against that school, an event of that name)
// is replaced.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "teamfiles/team_snapshot.h"

struct MeetImportOptions {
    std::string Date;     // "MM/DD/YY"
    MeetKind Kind = MeetKind::Dual;
    std::string School;   // the opponent of a dual, UTF-8
    std::string Event;    // a tournament's or other meet's name, UTF-8
    std::string Season;   // "YY-YY" for a date outside the current season
    bool DryRun = false;
};

// One row of the sheet as it will be stored.
struct MeetImportRow {
    int Line = 0;
    MeetBout Bout;               // its match named once the files are known
    long Wrestler = -1;          // index in the snapshot's Wrestlers; -1 for none
    MatchRecord Match{};         // of a row with a wrestler
    int ExistingSlot = 0;        // the match his file holds already (0: added)
};

struct MeetImportPlan {
    std::vector<MeetImportRow> Rows;
    std::vector<Deduction> Deductions;
    std::vector<std::string> Problems;  // "line 4: ...": then nothing may be written
};

// What the sheet comes to for the team: every problem, or the meet's rows.
MeetImportPlan PlanMeetImport(const TeamSnapshot& team, const std::string& bytes, const MeetImportOptions& options);

// Run the command with the words after IMPORT MEET (as IMPORT MATCHES runs):
// 0 done, 1 nothing written, 2 a command line it does not take.
int ImportMeetCommand(const std::vector<std::string>& args, const std::function<bool(bool settle)>& lockTeam);
