// The JSON export.
#include "gxdata/json_export.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "gxdata/output_files.h"

namespace {

nlohmann::ordered_json JsonValue(const TableValue& v) {
    switch (v.Type) {
        case TableValue::Text: return v.Chars;
        case TableValue::Integer: return v.Number;
        case TableValue::Decimal: return std::strtod(v.Chars.c_str(), nullptr);
        case TableValue::Boolean: return v.Number != 0;
        case TableValue::Empty: break;
    }
    return nullptr;
}

// The rows of a table, one compact object to a line.
void AppendRows(std::string& out, const Table& table) {
    out += "[";
    for (size_t r = 0; r < table.Rows.size(); ++r) {
        const auto& row = table.Rows[r];
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        // the columns are distinct: each is added without a look for an equal key
        auto& members = static_cast<nlohmann::ordered_json::object_t::Container&>(
            object.get_ref<nlohmann::ordered_json::object_t&>());
        members.reserve(row.size());
        for (size_t i = 0; i < row.size() && i < table.Columns.size(); ++i)
            members.emplace_back(table.Columns[i], JsonValue(row[i]));
        out += r == 0 ? "\n    " : ",\n    ";
        out += object.dump();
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
