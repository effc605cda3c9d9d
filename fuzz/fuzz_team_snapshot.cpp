// Fuzz target: a team directory of any files (the input is a list of files,
// each a name up to a byte 0 and its bytes up to a byte 0xFF) read whole
// through the team snapshot, every file that was read written back by its
// codec byte for byte, and the record books rebuilt from it. A rebuild that
// refuses must leave every file as it was.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "database/record_book_rebuild.h"
#include "database/record_books.h"
#include "errors/io_errors.h"
#include "fuzz_support.h"
#include "platform/dos_files.h"
#include "teamfiles/team_snapshot.h"

namespace fs = std::filesystem;

namespace {

// The bytes the codec gives back for a file that was read; the file itself
// otherwise (nothing to compare). The file is looked up as the team's files
// are, without case: roster number "Conf" reads CONF.GX1.
void ExpectSameBytes(const FileStatus& status, const std::string& encoded,
                     const std::map<std::string, std::string>& files) {
    if (!WasRead(status)) return;
    auto there = files.find(DosResolveName(status.Name, false));
    if (there == files.end() || there->second != encoded) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    std::error_code ignored;
    fs::remove_all("TEAM", ignored);
    fs::create_directory("TEAM");
    FuzzPlaceFiles("TEAM", std::string(reinterpret_cast<const char*>(data), size), 20000);
    std::string cwd;
    DosGetCurrentDir(cwd);
    if (DosSetCurrentDir(cwd + "TEAM/") != 0) return 0;
    std::map<std::string, std::string> files = FuzzContents(".");
    TeamSnapshot team = ReadTeamSnapshot();
    ExpectSameBytes(team.RosterStatus, EncodeRosterFile(team.Roster), files);
    ExpectSameBytes(team.SetupStatus, EncodeSetupFile(team.Setup), files);
    for (const WrestlerSnapshot& w : team.Wrestlers)
        if (!w.FileName.empty()) ExpectSameBytes(w.Status, EncodeWrestlerFile(w.File), files);
    for (const auto* book : {&team.Ytd, &team.Life}) {
        const FileStatus& status = book == &team.Ytd ? team.YtdStatus : team.LifeStatus;
        if (status.Problem != FileProblem::PartialRecord) ExpectSameBytes(status, EncodeRecordBook(*book), files);
    }
    if (team.Roster.Records.size() > static_cast<size_t>(RosterMax)) __builtin_trap();
    IoPromptEnabled = false;
    FuzzRun([&] {
        RebuildReport report = RebuildRecordBooks(team, 91, true, true);
        if (!report.Written && FuzzContents(".") != files) __builtin_trap();
    });
    CloseRecordBooks();
    DosSetCurrentDir(cwd);
    return 0;
}
