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

namespace {

namespace fs = std::filesystem;

// A name the file system can hold inside the destination.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzStart();
    std::error_code ignored;
    fs::remove_all("TEAM", ignored);
    fs::create_directory("TEAM");
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at < input.size() && at < 4096;) {
        size_t nameEnd = input.find('\0', at);
        if (nameEnd == std::string::npos) break;
        size_t bytesEnd = input.find('\xFF', nameEnd + 1);
        if (bytesEnd == std::string::npos) bytesEnd = input.size();
        std::string name = PlainName(input.substr(at, nameEnd - at));
        if (!name.empty()) FuzzWriteFile("TEAM/" + name, input.substr(nameEnd + 1, bytesEnd - nameEnd - 1));
        at = bytesEnd + 1;
    }
    std::map<std::string, std::string> before = Contents("TEAM");
    std::map<std::string, std::string> outside = Contents(".");
    IoPromptEnabled = false;
    std::string cwd;
    DosGetCurrentDir(cwd);
    DestDir = cwd + "TEAM/";
    FuzzRun([] { UpgradeOldFiles(); });
    std::map<std::string, std::string> after = Contents("TEAM");
    for (const auto& [name, bytes] : before) {
        bool older = DosWildcardMatch("*.V01", name);
        auto now = after.find(name);
        if (!older && (now == after.end() || now->second != bytes)) __builtin_trap();  // a current file changed
    }
    if (Contents(".") != outside) __builtin_trap();
    return 0;
}
