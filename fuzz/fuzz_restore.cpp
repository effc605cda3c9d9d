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

std::string PlainName(const std::string& raw) {
    std::string name;
    for (char c : raw.substr(0, 12))
        if (c != '/' && c != '\0') name += c;
    return name == "." || name == ".." ? "" : name;
}

std::map<std::string, std::string> Contents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = FuzzReadFile(e.path().string());
    return files;
}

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
    for (size_t at = 0; at < input.size() && at < 8192;) {
        size_t nameEnd = input.find('\0', at);
        if (nameEnd == std::string::npos) break;
        size_t bytesEnd = input.find('\xFF', nameEnd + 1);
        if (bytesEnd == std::string::npos) bytesEnd = input.size();
        std::string name = PlainName(input.substr(at, nameEnd - at));
        if (!name.empty()) FuzzWriteFile("BACKUP/" + name, input.substr(nameEnd + 1, bytesEnd - nameEnd - 1));
        at = bytesEnd + 1;
    }
    fs::current_path("TEAM");
    FuzzWriteFile("SETUP.GX1", SetupNaming(cwd + "BACKUP/"));
    std::map<std::string, std::string> backup = Contents(cwd + "BACKUP");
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
    if (Contents(cwd + "BACKUP") != backup) __builtin_trap();  // the backup is only read
    return 0;
}
