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

nlohmann::ordered_json JsonRows(const Table& table) {
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& row : table.Rows) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (size_t i = 0; i < row.size() && i < table.Columns.size(); ++i) object[table.Columns[i]] = JsonValue(row[i]);
        rows.push_back(std::move(object));
    }
    return rows;
}

}  // namespace

std::string TeamJson(const TeamTables& team) {
    nlohmann::ordered_json doc;
    doc["format"] = JsonFormatName;
    doc["version"] = JsonFormatVersion;
    doc["school"] = team.School;
    doc["current_season"] = team.CurrentSeason;
    for (const Table& table : team.Tables) doc[table.Name] = JsonRows(table);
    return doc.dump(2) + "\n";
}

std::string ExportJson(const TeamTables& team, const std::string& path) { return WriteWholeFile(path, TeamJson(team)); }
