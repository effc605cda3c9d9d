// Fuzz target: Restore's input, a backup directory of any files (the input is
// a list of files, each a name up to a byte 0 and its bytes up to a byte
// 0xFF), restored into the team and the team then loaded: the roster, the
// setup file, a wrestler's matches and the record books. Nothing outside the
// team's directory may change.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "database/backup_restore.h"
#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "fuzz_support.h"
#include "platform/headless.h"

namespace {

namespace fs = std::filesystem;

// A setup file whose Backup Directory is the given one.
std::string SetupNaming(const std::string& dir) {
    std::string setup(1024, '\0');
    setup[57] = static_cast<char>(dir.size());
    setup.replace(58, dir.size(), dir);
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    std::error_code ignored;
    for (const char* dir : {"TEAM", "BACKUP"}) {
        fs::remove_all(dir, ignored);
        fs::create_directory(dir);
    }
    std::string cwd = fs::current_path().string() + "/";
    const std::string input(reinterpret_cast<const char*>(data), size);
    FuzzPlaceFiles("BACKUP", input, 8192);
    fs::current_path("TEAM");
    FuzzWriteFile("SETUP.GX1", SetupNaming(cwd + "BACKUP/"));
    std::map<std::string, std::string> backup = FuzzContents(cwd + "BACKUP");
    IoPromptEnabled = false;
    HeadlessQueueText("Y");
    for (int i = 0; i < 64; ++i) HeadlessQueueText(" ");  // the messages
    FuzzRun([] {
        SetupLoaded = false;
        ApplySetup();
        RestoreDatabaseFiles();
    });
    FuzzRun([] {
        SetupLoaded = false;
        ApplySetup();
        LoadRoster();
        for (int i = 1; i <= RosterCount && i <= 3; ++i) {
            CurrentWrestler = static_cast<uint16_t>(i);
            std::string name = CurrentWrestlerFileName();
            if (name.empty() || DosReset(WrestlerFile, name, 1, false) != 0) continue;
            uint16_t count = 0;
            LoadWrestlerFile(count);
            DosClose(WrestlerFile);
        }
        LoadRecordBooks();
        CloseRecordBooks();
    });
    FreeMatchTable();
    FreeRoster();
    fs::current_path(cwd);
    if (FuzzContents(cwd + "BACKUP") != backup) __builtin_trap();  // the backup is only read
    return 0;
}
