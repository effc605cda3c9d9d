// The team as tables, read through the database layer: the roster, every
// stored match, each wrestler's figures per season, the meets with their team
// scores, the places of both record books, the dual meets with their results
// and each wrestler's opponents (gxdata/meet_tables.h). The CSV and JSON exports write
// the same tables, so the two always hold the same data.
//
// Texts are UTF-8 (the files hold code page 437) with the blanks around them
// removed; dates are ISO 8601 ("2026-01-17"; a year 70..99 is of the 1900s,
// 00..69 of the 2000s; a date that is not a valid MM/DD/YY is empty).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gxdata/table_output.h"
#include "reports/meets.h"
#include "teamfiles/team_snapshot.h"

// The tables in their order.
enum TeamTable : size_t {
    RosterTable, MatchesTable, SeasonStatsTable, MeetsTable, RecordBooksTable, DualMeetsTable, OpponentsTable,
    TeamTableCount
};

struct TeamTables {
    std::string School;        // the school name of the setup file
    std::string CurrentSeason; // its label, "26-27"
    std::vector<Table> Tables; // in TeamTable order
    std::vector<std::string> Warnings;  // files that are missing: their data is left out
    // A data file that is there but cannot be read, named with the reason
    // ("ID.GX1 is a FIFO, not a plain file"): then the tables hold no rows
    // and nothing may be written from them.
    std::string Stop;
};

// What a pass over the team found besides its rows.
struct TeamSummary {
    std::string School;
    std::string CurrentSeason;
    std::vector<std::string> Warnings;
    std::string Stop;  // as in TeamTables: no row was written
    size_t Rows[TeamTableCount] = {};  // the rows written, by TeamTable
};

// The tables by name, file and columns, without rows, in TeamTable order.
std::vector<Table> TeamTableLayouts();

// Write the team into out, whose tables are those of TeamTableLayouts,
// straight from its records. Files that are missing are named in Warnings and
// read as empty (a wrestler without matches, a book without places); a data
// file that is there but cannot be read stops it before the first row (Stop).
TeamSummary WriteTeamRows(const TeamSnapshot& team, TableOutput& out);
// The same for the team of the current directory, read once.
TeamSummary WriteTeamRows(TableOutput& out);

// The team of the current directory (or of a snapshot) as tables of values.
TeamTables ReadTeamTables();
TeamTables ReadTeamTables(const TeamSnapshot& team);
// The table of that name ("dual_meets"), nullptr when the team has none.
const Table* TableNamed(const TeamTables& team, std::string_view name);

// A stored "MM/DD/YY" as "YYYY-MM-DD", or "" when it is not a valid date.
std::string IsoDate(const std::string& matchDate);

// Every roster wrestler's matches as his file holds them, for the meets
// (reports/meets.h): the wrestlers whose file was read.
std::vector<WrestlerMatches> SnapshotMatchesOf(const TeamSnapshot& snapshot);
