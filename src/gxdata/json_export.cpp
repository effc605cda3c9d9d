// The JSON export.
#include "gxdata/json_export.h"

#include <nlohmann/json.hpp>

#include "gxdata/output_files.h"

// The head is written by the library as a document of its own; the tables
// are large, so their rows are not built as one document: each row's object
// is written as it is read, each key written once by the library and then
// repeated, each text through the library's serializer (its escaping and its
// check of the UTF-8; a text that recurs, a wrestler's name on his matches or
// a season label, is serialized once and repeated), numbers as the library
// writes them.
std::string ExportJson(const std::string& path, TeamSummary* summary) {
    std::vector<Table> layouts = TeamTableLayouts();
    TableOutput out(OutputFormat::Json, layouts);
    TeamSummary team = WriteTeamRows(out);
    if (summary) *summary = team;
    if (!team.Stop.empty()) return team.Stop + ": nothing was written";

    nlohmann::ordered_json head;
    head["format"] = JsonFormatName;
    head["version"] = JsonFormatVersion;
    head["school"] = team.School;
    head["current_season"] = team.CurrentSeason;
    std::string start = head.dump(2);
    start.pop_back();  // the closing brace
    while (!start.empty() && (start.back() == '\n' || start.back() == ' ')) start.pop_back();
    std::vector<std::string> joints;  // what stands before and after each table's rows
    for (size_t t = 0; t < layouts.size(); ++t) {
        std::string& before = t == 0 ? start : joints.back();
        before += ",\n  " + nlohmann::ordered_json(layouts[t].Name).dump() + ": [";
        joints.push_back(out.RowCount(t) == 0 ? "]" : "\n  ]");
    }
    joints.back() += "\n}\n";
    std::vector<std::string_view> pieces = {start};
    for (size_t t = 0; t < layouts.size(); ++t) {
        pieces.emplace_back(out.Bytes(t), out.ByteCount(t));
        pieces.push_back(joints[t]);
    }
    return WriteWholeFile(path, pieces);
}
