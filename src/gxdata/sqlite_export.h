// GXDATA EXPORT SQLITE: the whole team as one SQLite database, for the
// sqlite3 shell, DB Browser, Datasette or pandas.
//
// Tables, their columns typed (INTEGER, REAL, TEXT; dates as ISO text
// "2027-01-17", fall times as "m:ss" and as seconds):
//   wrestlers     the roster: roster_number (key), id_number, name, active
//   seasons       every season met: season "26-27" (key), code, first_year, is_current
//   matches       every stored match: match_id (key), roster_number -> wrestlers,
//                 match_number, season -> seasons, the columns of matches.csv, and
//                 school_key and opponent_key (how opponents are told apart)
//   meets         every meet of meets.csv: meet_id (key), its columns, dual (1 for a
//                 dual meet) and a dual meet's result, decided_by and points deducted
//   bouts         which match belongs to which meet (the stored meet that names it,
//                 else the meet inferred from its date and school): match_id ->
//                 matches, meet_id -> meets
//   record_books  both books' shown places: book, category, place (key), title,
//                 standing, id_number, name, count or fall_time and fall_seconds, season
// Indexes on the wrestler, the season, the date and the school of the matches
// and meets. Views with the numbers of the CSV files of the same names:
// season_stats, dual_meets and opponents.
#pragma once
#include <string>

#include "gxdata/team_model.h"

// Fill the empty SQLite file path with the team model's tables. "" or what
// went wrong.
std::string WriteTeamDatabase(const TeamModel& team, const std::string& path);
// The team's tables as the database file, put in place in one step when
// complete. "" or what went wrong.
std::string ExportSqlite(const std::string& file, const TeamModel& team);
