// GXDATA EXPORT XLSX: the team's tables as one workbook for a spreadsheet
// program, written through libxlsxwriter. Each table is a sheet of its own
// ("season_stats" is the sheet Season Stats) with the columns of the CSV
// files and one header row, frozen and bold, with a filter on its columns;
// columns are as wide as their contents (at most MaxColumnWidth).
//
// Cells keep their type: numbers are numbers, a column named "date" holds
// dates (shown as 2026-01-17), a fall time is a time (shown as 1:05, in the
// "fall_time" column and among a record book's values), a column whose name
// ends in "_pct" holds shares shown as percentages (66.7%; "win_pct" is
// "wins" over "matches" exactly), true/false are booleans, and every text is
// a string, never a formula (a name that starts with "=", "+", "-" or "@"
// stays that text). An empty value leaves its cell empty.
//
// When the team has dual meets, a chart sheet "Dual Meet Scores" shows the
// team points of both sides in each dual meet of the current season (before
// its first, of the last season that had one) as a column chart, each meet
// named by its date and school ("Dec 4 Central"). It is drawn from the sheet
// "Dual Meet Chart" before it, which holds those meets and nothing else.
#pragma once
#include <string>

#include "gxdata/team_tables.h"

constexpr double MaxColumnWidth = 50;
constexpr const char* DualMeetChartSheet = "Dual Meet Scores";

// The sheet of a table: its name in words with capitals ("season_stats":
// "Season Stats").
std::string SheetTitle(const std::string& tableName);

// Write the tables of team as the workbook path, through a temporary file
// beside it that is put in place when complete (only a plain file is
// replaced), or ("-") to the standard output. Returns "" or what went wrong.
std::string WriteTeamWorkbook(const TeamModel& team, const std::string& path);
