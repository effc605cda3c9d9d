// GXDATA EXPORT JSON: the team in one JSON document, built with nlohmann's
// JSON library:
//   {"format": "grapplex-team", "version": 3, "school": ..., "current_season": ...,
//    "roster": [...], "matches": [...], "season_stats": [...], "meets": [...],
//    "record_books": [...], "dual_meets": [...], "opponents": [...]}
// Each list holds one object per row of the table of that name, keyed by its
// columns: texts as strings, counts as numbers, percentages as numbers with
// one decimal, "active" as true/false, an empty value as null.
#pragma once
#include <string>

#include "gxdata/team_tables.h"

constexpr const char* JsonFormatName = "grapplex-team";
// Version 2 added the lists "dual_meets" and "opponents"; version 3 the
// meets of the meet store: "meets" gained "kind", "event" and "source" (a
// tournament day is one meet), "dual_meets" gained "source" and the team
// points deducted from each side, and a stored dual's score counts its
// forfeits and deductions. A reader takes this version and the one before.
constexpr int JsonFormatVersion = 3;
constexpr int JsonFormatOldestRead = 2;

// Read the team of the current directory and write the document to path
// ("-": standard output). Returns "" or what went wrong; summary (when given)
// receives the warnings and the rows written.
std::string ExportJson(const std::string& path, TeamSummary* summary = nullptr);
