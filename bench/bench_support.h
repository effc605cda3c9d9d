// What the benchmarks share: a scratch team directory, removed at exit, a
// file written from bytes, a roster entry, a setup file with empty record
// books, and the report programs' state.
#pragma once
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/match_records.h"
#include "database/record_books.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "platform/backend.h"
#include "platform/headless.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "teamfiles/roster_codec.h"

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

// A roster entry of that number (his ID number the same) and name, active;
// every other byte zero.
inline RosterEntry BenchRosterEntry(int number, const std::string& name) {
    RosterEntry e;
    std::memset(static_cast<void*>(&e), 0, sizeof e);
    e.IdNumber.Set(std::to_string(number));
    e.Name.Set(name);
    e.Active = 1;
    return e;
}

// SETUP.GX1 of that season and school (code page 437), every other of its
// 1024 bytes zero, after both record books written empty.
inline void WriteSetupAndEmptyBooks(uint8_t season, const std::string& school = "") {
    WriteEmptyRecordBook(YtdBookKind);
    WriteEmptyRecordBook(LifeBookKind);
    std::vector<uint8_t> setup(1024, 0);
    setup[1] = season;
    setup[25] = static_cast<uint8_t>(school.size());
    std::memcpy(&setup[26], school.data(), school.size());
    WriteBytes("SETUP.GX1", setup.data(), setup.size());
}

// The state a report runs in once the program has started on a team of
// season 24: its windows, the first palette, the setup loaded, and no
// question or beep for a failed file.
inline void StartReportState() {
    InitWindows();
    ApplyPalette(1);
    SetupLoaded = true;
    IoPromptEnabled = false;
    BeepEnabled = false;
    ActiveSeason = 24;
}
