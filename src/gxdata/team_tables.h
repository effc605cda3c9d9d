// The team model (gxdata/team_model.h) flattened into tables: the roster,
// every stored match, each wrestler's figures per season, the meets with
// their team scores, the places of both record books, the dual meets with
// their results and each wrestler's opponents (gxdata/meet_tables.h). The
// CSV, JSON and workbook exports write the same tables, so they always hold
// the same data.
//
// Texts are UTF-8 as the model holds them; a text with no character is
// empty; dates are ISO 8601 ("2026-01-17"; a date that is not a valid
// MM/DD/YY is empty).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gxdata/table_output.h"
#include "gxdata/team_model.h"

// The tables in their order.
enum TeamTable : size_t {
    RosterTable, MatchesTable, SeasonStatsTable, MeetsTable, RecordBooksTable, DualMeetsTable, OpponentsTable,
    TeamTableCount
};

// What a pass over the team found besides its rows.
struct TeamSummary {
    std::string School;
    std::string CurrentSeason;
    std::vector<std::string> Warnings;
    std::string Stop;  // as in TeamModel: no row was written
    size_t Rows[TeamTableCount] = {};  // the rows written, by TeamTable
};

// The tables by name, file and columns, without rows, in TeamTable order.
std::vector<Table> TeamTableLayouts();

// Write the team into out, whose tables are those of TeamTableLayouts. A
// model that stopped (Stop) writes no row.
TeamSummary WriteTeamRows(const TeamModel& team, TableOutput& out);
// The same for the team of the current directory, read once.
TeamSummary WriteTeamRows(TableOutput& out);
