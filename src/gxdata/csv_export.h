// GXDATA EXPORT CSV: each table of the team as an RFC 4180 file (UTF-8,
// CR LF line ends, one header row; a field holding a comma, a quote or a line
// end is quoted, its quotes doubled).
#pragma once
#include <string>

#include "gxdata/team_tables.h"

// One table as CSV text.
std::string TableCsv(const Table& table);
// A field as it stands in a CSV line.
std::string CsvField(const std::string& text);
// Write every table into dir (made when missing) as Table.FileName, each
// through a temporary file put in place when complete. Returns "" or what
// went wrong.
std::string ExportCsv(const TeamTables& team, const std::string& dir);
