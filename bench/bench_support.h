// What the benchmarks share: a scratch team directory, removed at exit, a
// file written from bytes, a roster entry, a setup file with empty record
// books, the report programs' state, and a full team of meets.
#pragma once
#include <cstdio>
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
#include "screen/formatting.h"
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

// A scratch team directory (as above) for DAROVOV's own operations: 25 rows,
// the window table, the data names, a setup in force with sound off, and
// season as the current one.
inline void EnterScratchDarovovTeam(const std::string& prefix, uint8_t season) {
    EnterScratchTeamDir(prefix);
    ScreenRows = 25;
    InitWindows();
    SetDataNames();
    SetupLoaded = true;
    BeepEnabled = false;
    ActiveSeason = season;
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

inline const char* const FullTeamSchools[] = {"Central",   "Lakeview",  "Valley",   "Northside", "East Ridge", "Westfield",
                               "Oak Grove", "Pine Hill", "Millbrook", "Riverside", "St. Mary's", "Lincoln"};
inline const char* const FullTeamFirst[] = {"John", "Mike", "Tom", "Sam", "Ben", "Joe", "Lou", "Carl", "Ed", "Gus"};
inline const char* const FullTeamLast[] = {"Smith", "Lane", "Hart", "Ortiz", "Kim", "Park", "Diaz", "Fox", "Stone", "Hall"};

// The full team of the report benchmarks, written into the current
// directory (ID.GX1 and the wrestler files): 150 wrestlers with 175 matches
// each. A season of matches 0..87 and one of 88..174: a dual meet every week
// against one school, a tournament day every fourth week with rounds against
// three schools; opponents drawn from each school's hundred names, written
// "First Last" or "LAST, FIRST".
inline void WriteFullMeetsTeam() {
    constexpr int Wrestlers = 150, Matches = 175;
    std::vector<RosterEntry> team(Wrestlers);
    std::vector<MatchRecord> file(Matches + 1);
    for (int w = 0; w < Wrestlers; ++w) {
        team[w] = BenchRosterEntry(w + 1, "Wrestler " + std::to_string(w + 1));
        std::memset(static_cast<void*>(file.data()), 0, file.size() * sizeof(MatchRecord));
        file[0].Weight.Set("119");
        for (int m = 1; m <= Matches; ++m) {
            MatchRecord& r = file[m];
            int inSeason = (m - 1) % 88, week = inSeason / 4;
            bool tournament = week % 4 == 3;
            int school = tournament ? (week + inSeason % 3) % 12 : week % 12;
            r.Season = static_cast<uint8_t>(m <= 88 ? 23 : 24);
            int month = 11 + week / 4, day = 1 + (week % 4) * 7 + inSeason % 4;
            int year = month > 12 ? r.Season + 1 : r.Season;
            if (month > 12) month -= 12;
            char date[9];
            std::snprintf(date, sizeof date, "%02d/%02d/%02d", month, day, year % 100);
            r.MatchDate.Set(date);
            r.School.Set(FullTeamSchools[school]);
            int who = (w * 7 + m * 3) % 100;
            std::string first = FullTeamFirst[who % 10], last = FullTeamLast[who / 10];
            r.Opponent.Set(m % 2 ? first + " " + last : UpperCase(last) + ", " + UpperCase(first));
            r.Weight.Set("119");
            r.Result = static_cast<uint8_t>(1 + m % 3);
            r.Decision = static_cast<uint8_t>(r.Result == ResultTied ? int{DecisionDraw} : 1 + (m * 5) % 9);
            if (r.Decision == DecisionDraw && r.Result != ResultTied) r.Decision = DecisionPoints;
            r.PointsScored = static_cast<uint8_t>(5 + m % 9);
            r.PointsAllowed = static_cast<uint8_t>(r.Result == ResultTied ? r.PointsScored : 1 + m % 4);
            r.TakedownsScored = static_cast<uint8_t>(m % 7);
            if (r.Decision == DecisionFall || r.Decision == DecisionTechFall) r.FallTime = 135;
        }
        WriteBytes(std::to_string(w + 1) + ".GX1", file.data(), file.size() * sizeof(MatchRecord));
    }
    WriteBytes("ID.GX1", team.data(), team.size() * sizeof(RosterEntry));
}
