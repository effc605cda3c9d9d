// The team tables of dual meets and opponents, written through the table
// output from the team model (meets and opponents as the meets module works
// them out):
//   dual-meets.csv  one row per dual meet of every season in date order: date,
//                   school, matches, wins, losses, draws, team_points,
//                   opponent_team_points, result (W, L or T) and decided_by
//                   ("team score", a tie-break criterion such as "most bouts
//                   won", or empty for a tie no criterion broke), source
//                   ("stored" in the meet store, "inferred" from the bouts
//                   alone) and the team points deducted from each side
//   opponents.csv   one row per wrestler and opponent, in roster order, then
//                   by school and opponent: id_number, wrestler, school,
//                   opponent, bouts, wins, losses, draws (every season)
#pragma once
#include <string>
#include <vector>

#include "gxdata/table_output.h"
#include "gxdata/team_model.h"

std::vector<std::string> DualMeetColumns();
// The texts of a meet's source and kind in the tables: "stored",
// "inferred"; "dual", "tournament", "other".
const char* MeetSourceText(MeetSource source);
const char* MeetKindText(MeetKind kind);
std::vector<std::string> OpponentColumns();

// The dual meets among the team's meets (in date order) into table.
void PutDualMeetRows(TableOutput& out, size_t table, const std::vector<TeamMeet>& meets);
// One wrestler's opponents (of every season) into table; id and name are his
// ID number and name made ready for the output.
void PutOpponentRows(TableOutput& out, size_t table, const PreparedValue& id, const PreparedValue& name,
                     const std::vector<TeamOpponent>& opponents);
