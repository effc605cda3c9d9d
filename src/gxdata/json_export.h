// GXDATA EXPORT JSON: the team in one JSON document, built with nlohmann's
// JSON library:
//   {"format": "grapplex-team", "version": 2, "school": ..., "current_season": ...,
//    "roster": [...], "matches": [...], "season_stats": [...], "meets": [...],
//    "record_books": [...], "dual_meets": [...], "opponents": [...]}
// Each list holds one object per row of the table of that name, keyed by its
// columns: texts as strings, counts as numbers, percentages as numbers with
// one decimal, "active" as true/false, an empty value as null.
#pragma once
#include <string>

#include "gxdata/team_tables.h"

constexpr const char* JsonFormatName = "grapplex-team";
// Version 2 added the lists "dual_meets" and "opponents"; a reader of the
// document takes exactly this version.
constexpr int JsonFormatVersion = 2;

// Read the team of the current directory and write the document to path
// ("-": standard output). Returns "" or what went wrong; summary (when given)
// receives the warnings and the rows written.
std::string ExportJson(const std::string& path, TeamSummary* summary = nullptr);
