// The CSV export.
#include "gxdata/csv_export.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gxdata/output_files.h"

std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string TableCsv(const Table& table) {
    std::string out;
    auto line = [&out](const auto& cells, auto text) {
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out += ',';
            out += CsvField(text(cells[i]));
        }
        out += "\r\n";
    };
    line(table.Columns, [](const std::string& c) { return c; });
    for (const auto& row : table.Rows) line(row, [](const TableValue& v) { return v.Chars; });
    return out;
}

std::string ExportCsv(const TeamTables& team, const std::string& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) return "cannot make the directory " + dir + ": " + error.message();
    for (const Table& table : team.Tables) {
        std::string problem = WriteWholeFile(dir + "/" + table.FileName, TableCsv(table));
        if (!problem.empty()) return problem;
    }
    return "";
}
