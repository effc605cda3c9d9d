// Every export with each of its file calls failed in turn (the team's files
// read, the outputs written, flushed and put in place): the export says it
// failed, or it did its work; every output is the old one or the new one,
// a set of files whose manifest is there is whole, and no temporary file or
// folder stays beside the outputs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "fault_sweep.h"
#include "gxdata/csv_export.h"
#include "gxdata/html_export.h"
#include "gxdata/json_export.h"
#include "gxdata/team_model.h"
#include "gxdata/xlsx_export.h"
#include "reports/report_fixture.h"

namespace {

namespace fs = std::filesystem;

using ExportFaultsTest = ReportTest;

// Every file under out (a file or a folder) with its bytes.
std::map<std::string, std::string> Outputs(const std::string& out) {
    std::map<std::string, std::string> files;
    if (fs::is_regular_file(out)) files[out] = ReadFile(out);
    if (fs::is_directory(out))
        for (const auto& e : fs::directory_iterator(out)) files[e.path().string()] = ReadFile(e.path());
    return files;
}

struct Export {
    const char* Name;
    std::string Out;  // a file or a folder
    std::function<std::string()> Run;
    bool Set;  // several files with a manifest
};

std::string Workbook(const std::string& path) {
    TeamModel team = ReadTeamModel();
    return team.Stop.empty() ? WriteTeamWorkbook(team, path) : team.Stop;
}

TEST_F(ExportFaultsTest, EveryCallOfEveryExportFailedInTurnLeavesOldOrNewOutputs) {
    TempDir();
    SetDataNames();
    // A small team: every file of it read, and few enough calls for each
    // to fail in turn.
    WriteSetupAndBooks("Central", 92);
    WriteRoster({Entry("12", "Al Berg"), Entry("7", "Bo Cole")});
    WriteMatches("12", {Bout("Avery", ResultWon, DecisionPoints, 5, 2), Bout("Baker", ResultLost, DecisionPoints, 1, 3)});
    WriteMatches("7", {Bout("Cruz", ResultWon, DecisionPoints, 4, 0)});
    const std::vector<Export> exports = {
        {"CSV", "csv", [] { return ExportCsv("csv"); }, true},
        {"JSON", "team.json", [] { return ExportJson("team.json"); }, false},
        {"HTML", "site", [] { return ExportHtml("site", "92-93"); }, true},
        {"XLSX", "team.xlsx", [] { return Workbook("team.xlsx"); }, false},
    };
    for (const Export& e : exports) {
        SCOPED_TRACE(e.Name);
        ASSERT_EQ(e.Run(), "");
        const std::map<std::string, std::string> fresh = Outputs(e.Out);
        std::map<std::string, std::string> old;
        for (const auto& [name, bytes] : fresh) old[name] = "old " + name;
        std::string said;
        auto prepare = [&] {
            fs::remove_all(e.Out);
            if (e.Set) fs::create_directory(e.Out);
            for (const auto& [name, bytes] : old) WriteFile(name, bytes);
        };
        auto command = [&] {
            said = e.Run();
            return said.empty();
        };
        unsigned runs = SweepFileFaults(prepare, command, [&](const FaultStep&, bool succeeded) {
            std::map<std::string, std::string> now = Outputs(e.Out);
            // The manifest may be gone: the set is then not known to be whole.
            std::string manifest = e.Out + "/manifest.txt";
            std::vector<std::string> names, expected;
            for (const auto& [name, bytes] : now)
                if (name != manifest) names.push_back(name);
            for (const auto& [name, bytes] : old)
                if (name != manifest) expected.push_back(name);
            EXPECT_EQ(names, expected) << "no temporary file or folder stays; " << said;
            int renewed = 0;
            for (const auto& [name, bytes] : now) {
                // A workbook holds the time it was written: a new one is a zip archive.
                bool workbook = e.Name == std::string("XLSX") && bytes.rfind("PK\x03\x04", 0) == 0;
                bool isOld = bytes == old.at(name), isNew = bytes == fresh.at(name) || workbook;
                EXPECT_TRUE(isOld || isNew) << name;
                renewed += !isOld;
            }
            EXPECT_TRUE(succeeded ? renewed == static_cast<int>(now.size()) : !said.empty())
                << "done is done whole, and a failure is said";
            bool newManifest = e.Set && now.count(manifest) && now[manifest] != old.at(manifest);
            EXPECT_TRUE(!newManifest || renewed == static_cast<int>(now.size()))
                << "a new manifest stands beside a whole set";
        });
        EXPECT_GT(runs, 20u);
    }
}

}  // namespace
