// What the database fuzz targets share.
#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "database/data_files.h"
#include "platform/backend.h"
#include "platform/exit_steps.h"
#include "platform/headless.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

std::string ScratchDir;

void RemoveScratchDir() {
    // The error_code overloads keep a failure from throwing at exit, where it would end in
    // std::terminate. The process leaves the directory first, since some systems refuse to remove
    // a current directory.
    std::error_code ignored;
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(ScratchDir, ignored);
}

}  // namespace

void FuzzStart() {
    static bool started = false;
    if (!started) {
        std::string pattern = (std::filesystem::temp_directory_path() / "grapplex-fuzz-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so it needs a writable buffer with its own
        // terminating zero.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!mkdtemp(name.data())) std::abort();
        ScratchDir = name.data();
        std::filesystem::current_path(ScratchDir);
        // Registered after ScratchDir was constructed, so the handler runs before that string is
        // destroyed.
        std::atexit(RemoveScratchDir);
        StartHeadlessPlatform();
        started = true;
    }
    HeadlessReset();
    SetDataNames();
    InitWindows();
    ApplyPalette(1);
}

void FuzzWriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string FuzzReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty file.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

namespace {

std::string PlainName(const std::string& raw) {
    std::string name;
    // The cut comes before the dropping: "ROSTER/01.GX1" becomes "ROSTER01.GX".
    for (char c : raw.substr(0, 12))
        if (c != '/' && c != '\0') name += c;
    // Tested once the slashes are gone, because "./." turns into ".." only then; FuzzPlaceFiles
    // skips an empty name.
    return name == "." || name == ".." ? "" : name;
}

}  // namespace

void FuzzPlaceFiles(const std::string& dir, const std::string& input, size_t limit) {
    for (size_t at = 0; at < input.size() && at < limit;) {
        size_t nameEnd = input.find('\0', at);
        if (nameEnd == std::string::npos) break;
        size_t bytesEnd = input.find('\xFF', nameEnd + 1);
        // The last file needs no closing 0xFF: "A", 0, "xy", 0xFF, "B", 0, "z" gives A holding
        // "xy" and B holding "z". A repeated name overwrites the earlier file.
        if (bytesEnd == std::string::npos) bytesEnd = input.size();
        std::string name = PlainName(input.substr(at, nameEnd - at));
        if (!name.empty()) FuzzWriteFile(dir + "/" + name, input.substr(nameEnd + 1, bytesEnd - nameEnd - 1));
        at = bytesEnd + 1;
    }
}

std::map<std::string, std::string> FuzzContents(const std::string& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) files[e.path().filename().string()] = FuzzReadFile(e.path().string());
    return files;
}

void FuzzQueueKeys(const std::string& chars) { HeadlessQueueText(chars); }

void FuzzQueueRosterKey(uint8_t byte) {
    switch (byte % 8) {
        case 0: HeadlessQueueExtended(72); break;  // Up
        case 1: HeadlessQueueExtended(80); break;  // Down
        case 2: HeadlessQueueText(" "); break;
        case 3: HeadlessQueueKey(13, 0); break;
        case 4: HeadlessQueueKey(27, 0); break;
        case 5: HeadlessQueueExtended(59); break;  // F1
        case 6: HeadlessQueueText("y"); break;
        default: HeadlessQueueText("n"); break;
    }
}

void FuzzRun(const std::function<void()>& body) {
    try {
        // Any other exception escapes and ends the fuzz run. A stop skips the rest of body, so
        // cleanup that must happen belongs after the FuzzRun call.
        body();
    } catch (const HaltSignal&) {
    } catch (const HeadlessOutOfKeys&) {
    }
}
