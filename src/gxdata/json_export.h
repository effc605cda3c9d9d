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

// Read the team of the current directory and write the document to path
// ("-": standard output). Returns "" or what went wrong; summary (when given)
// receives the warnings and the rows written.
std::string ExportJson(const std::string& path, TeamSummary* summary = nullptr);
