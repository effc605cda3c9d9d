// The JSON export.
#include "gxdata/json_export.h"

#include <nlohmann/json.hpp>

#include "gxdata/output_files.h"

namespace {

// The rows of a table, one compact object to a line. A table holds tens of
// thousands of rows, so they are not built as one document: each key is
// written once by the library and then repeated, each text goes through the
// library's serializer (its escaping and its check of the UTF-8), numbers are
// written as the library would write them.
void AppendRows(std::string& out, const Table& table) {
    std::vector<std::string> keys;
    for (const std::string& column : table.Columns) keys.push_back(nlohmann::json(column).dump() + ":");
    nlohmann::detail::serializer<nlohmann::json> serializer(nlohmann::detail::output_adapter<char, std::string>(out),
                                                            ' ');
    nlohmann::json text = "";
    std::string& textChars = text.get_ref<std::string&>();
    out += "[";
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const auto& row = table.Rows[r];
        out += r == 0 ? "\n    {" : ",\n    {";
        for (size_t i = 0; i < row.size() && i < keys.size(); ++i) {
            if (i > 0) out += ',';
            out += keys[i];
            const TableValue& v = row[i];
            if (v.Type == TableValue::Text) {
                textChars = v.Chars;
                serializer.dump(text, false, false, 0);
            } else if (v.Type == TableValue::Empty) {
                out += "null";
            } else {
                AppendValueText(out, v);
            }
        }
        out += '}';
    }
    out += table.Rows.empty() ? "]" : "\n  ]";
}

}  // namespace

std::string TeamJson(const TeamTables& team) {
    nlohmann::ordered_json head;
    head["format"] = JsonFormatName;
    head["version"] = JsonFormatVersion;
    head["school"] = team.School;
    head["current_season"] = team.CurrentSeason;
    // The head as the library writes it, then each table's rows; the tables
    // are large, so their rows are written one by one.
    std::string out = head.dump(2);
    out.pop_back();  // the closing brace
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    for (const Table& table : team.Tables) {
        out += ",\n  " + nlohmann::ordered_json(table.Name).dump() + ": ";
        AppendRows(out, table);
    }
    return out + "\n}\n";
}

std::string ExportJson(const TeamTables& team, const std::string& path) { return WriteWholeFile(path, TeamJson(team)); }
