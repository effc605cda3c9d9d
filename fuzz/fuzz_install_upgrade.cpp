// Fuzz target: INSTALL's upgrade of the older files of a team. The input is a
// list of files, each a name (up to a byte 0) and its bytes (up to a byte
// 0xFF), placed in the destination; the upgrade then converts every older
// file "*.V01" that has no current file of its name and leaves the others.
// No current file may change, and no file outside the destination may
// appear.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "errors/io_errors.h"
#include "fuzz_support.h"
#include "install/installer.h"
#include "platform/dos_files.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    std::error_code ignored;
    fs::remove_all("TEAM", ignored);
    fs::create_directory("TEAM");
    const std::string input(reinterpret_cast<const char*>(data), size);
    FuzzPlaceFiles("TEAM", input, 4096);
    std::map<std::string, std::string> before = FuzzContents("TEAM");
    std::map<std::string, std::string> outside = FuzzContents(".");
    IoPromptEnabled = false;
    std::string cwd;
    DosGetCurrentDir(cwd);
    DestDir = cwd + "TEAM/";
    FuzzRun([] { UpgradeOldFiles(); });
    std::map<std::string, std::string> after = FuzzContents("TEAM");
    for (const auto& [name, bytes] : before) {
        bool older = DosWildcardMatch("*.V01", name);
        auto now = after.find(name);
        if (!older && (now == after.end() || now->second != bytes)) __builtin_trap();  // a current file changed
    }
    if (FuzzContents(".") != outside) __builtin_trap();
    return 0;
}
