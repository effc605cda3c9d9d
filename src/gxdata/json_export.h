// GXDATA EXPORT JSON: the team in one JSON document, built with nlohmann's
// JSON library:
//   {"format": "grapplex-team", "version": 1, "school": ..., "current_season": ...,
//    "roster": [...], "matches": [...], "season_stats": [...], "meets": [...],
//    "record_books": [...]}
// Each list holds one object per row of the table of that name, keyed by its
// columns: texts as strings, counts as numbers, percentages as numbers with
// one decimal, "active" as true/false, an empty value as null.
#pragma once
#include <string>

#include "gxdata/team_tables.h"

constexpr const char* JsonFormatName = "grapplex-team";
constexpr int JsonFormatVersion = 1;

std::string TeamJson(const TeamTables& team);
// Write the document to path ("-": standard output). Returns "" or what went wrong.
std::string ExportJson(const TeamTables& team, const std::string& path);
