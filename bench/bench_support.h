// What the benchmarks share: a scratch team directory, removed at exit, and
// a file written from bytes.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/headless.h"

inline std::string& ScratchTeamDir() {
    static std::string dir;
    return dir;
}

// Make a fresh directory (its name begins with prefix) the current one and
// start the headless platform there; the directory goes when the program ends.
inline void EnterScratchTeamDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!mkdtemp(name.data())) std::abort();
    ScratchTeamDir() = name.data();
    std::filesystem::current_path(ScratchTeamDir());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
        std::filesystem::remove_all(ScratchTeamDir(), ignored);
    });
    StartHeadlessPlatform();
}

inline void WriteBytes(const std::string& name, const void* data, size_t size) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}
