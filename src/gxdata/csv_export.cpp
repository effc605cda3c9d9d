// The CSV export.
#include "gxdata/csv_export.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "gxdata/output_files.h"

namespace {

bool NeedsQuotes(const std::string& text) {
    for (char c : text)
        if (c == ',' || c == '"' || c == '\r' || c == '\n') return true;
    return false;
}

void AppendField(std::string& out, const std::string& text) {
    if (!NeedsQuotes(text)) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::string CsvField(const std::string& text) {
    std::string field;
    AppendField(field, text);
    return field;
}

std::string TableCsv(const Table& table) {
    std::string out;
    out.reserve(64 * (table.Rows.size() + 1) * table.Columns.size() / 8);
    for (size_t i = 0; i < table.Columns.size(); ++i) {
        if (i > 0) out += ',';
        AppendField(out, table.Columns[i]);
    }
    out += "\r\n";
    for (const auto& row : table.Rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) out += ',';
            if (row[i].Type == TableValue::Text) AppendField(out, row[i].Chars);
            else AppendValueText(out, row[i]);
        }
        out += "\r\n";
    }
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
