// GXDATA EXPORT CSV: each table of the team as an RFC 4180 file (UTF-8,
// CR LF line ends, one header row; a field holding a comma, a quote or a line
// end is quoted, its quotes doubled).
#pragma once
#include <string>

#include "gxdata/team_tables.h"

// A field as it stands in a CSV line.
std::string CsvField(const std::string& text);
// Read the team of the current directory and write each of its tables into
// dir (made when missing) as its file name, each through a temporary file
// put in place when complete. Returns "" or what went wrong; summary (when
// given) receives the warnings and the rows written.
std::string ExportCsv(const std::string& dir, TeamSummary* summary = nullptr);
