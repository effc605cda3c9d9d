// The CSV export.
#include "gxdata/csv_export.h"

#include <string_view>

#include "gxdata/output_files.h"

std::string CsvField(const std::string& text) {
    std::string field;
    AppendCsvField(field, text);
    return field;
}

std::string TableCsv(const Table& table) {
    TableOutput out(OutputFormat::Csv, {Table{table.Name, table.FileName, table.Columns, {}}});
    for (const auto& row : table.Rows) {
        out.BeginRow();
        for (const TableValue& value : row) out.Value(value);
        out.EndRow();
    }
    return std::string(out.Bytes(0), out.ByteCount(0));
}

std::string ExportCsv(const std::string& dir, TeamSummary* summary) {
    std::vector<Table> layouts = TeamTableLayouts();
    TableOutput out(OutputFormat::Csv, layouts);
    TeamSummary team = WriteTeamRows(out);
    if (summary) *summary = team;
    if (!team.Stop.empty()) return team.Stop + ": nothing was written";
    if (std::string problem = MakeOutputFolder(dir); !problem.empty()) return problem;
    std::vector<ReplaceItem> files;
    for (size_t t = 0; t < layouts.size(); ++t)
        files.push_back({dir + "/" + layouts[t].FileName, {{out.Bytes(t), out.ByteCount(t)}}});
    return WriteWholeFiles(files, dir + "/" + ExportManifestName);
}
