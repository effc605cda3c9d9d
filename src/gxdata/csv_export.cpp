// The CSV export.
#include "gxdata/csv_export.h"

#include <string_view>

#include "gxdata/output_files.h"

// Gathers every table of the team in memory and writes the files together at the end, so that a
// team read that stops leaves the folder untouched.
std::string CsvField(const std::string& text) {
    std::string field;
    AppendCsvField(field, text);
    return field;
}

std::string ExportCsv(const std::string& dir, TeamSummary* summary) {
    std::vector<Table> layouts = TeamTableLayouts();
    TableOutput out(OutputFormat::Csv, layouts);
    TeamSummary team = WriteTeamRows(out);
    // Filled before the stop is looked at, so that the caller gets it on failure too.
    if (summary) *summary = team;
    if (!team.Stop.empty()) return team.Stop + ": nothing was written";
    if (std::string problem = MakeOutputFolder(dir); !problem.empty()) return problem;
    std::vector<ReplaceItem> files;
    for (size_t t = 0; t < layouts.size(); ++t)
        files.push_back({dir + "/" + layouts[t].FileName, {{out.Bytes(t), out.ByteCount(t)}}});
    return WriteWholeFiles(files, dir + "/" + ExportManifestName);
}
