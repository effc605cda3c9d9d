// What GXDATA SEED reads: the JSON exports the teams of a district send
// (GXDATA EXPORT JSON) and the aliases file of the coaches.
//
// Of an export it keeps the school, the current season, the roster's names
// and each wrestler's matches with the fields seeding looks at; the other
// lists are checked and passed over. Only a document of this GXDATA's format
// and version is taken: anything else (not JSON, a number no double holds,
// nesting deeper than 1024 levels, another format or version, a list or a
// field of the wrong kind or given twice, a match of no roster wrestler) is
// refused with the reason. The texts kept are other teams' (or the coaches'):
// every control character in them is a blank, so that none reaches a terminal.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum class SeedResult : uint8_t { None, Won, Lost, Tied };

struct SeedMatch {
    int64_t MatchNumber = 0;   // the slot of his file; a later slot is a later match on the same date
    std::string Season;        // "26-27"
    std::string Date;          // "2026-01-17", "" when the stored date was not valid
    std::string School;        // the opponent's school, UTF-8, "" when none
    std::string Opponent;      // the opponent's name
    std::string Weight;
    SeedResult Result = SeedResult::None;
    bool Forfeit = false;      // decided by forfeit
};

struct SeedWrestler {
    int64_t RosterNumber = 0;
    std::string Name;
    std::vector<SeedMatch> Matches;  // in the order of his file
};

struct SeedTeam {
    std::string File;           // as named on the command line
    std::string School;         // "" when the team set none
    std::string CurrentSeason;  // "26-27"
    std::vector<SeedWrestler> Roster;
};

// The export in bytes as team (File is left as it is). Returns "" or why the
// bytes are not an export this GXDATA reads ("not JSON (line 3, column 9:
// ill-formed UTF-8)", "it is an export of version 1: ..."). Bytes with room
// for 64 more before their capacity are read in place, others from a copy.
std::string ReadSeedTeam(const std::string& bytes, SeedTeam& team);

// One line of the aliases file: the opponent named (School, Name) in some
// team's matches is the wrestler (SameSchool, SameName).
struct SeedAlias {
    int Line = 0;
    std::string School, Name, SameSchool, SameName;  // UTF-8
};

// The aliases file: CSV with a header row naming the columns school, name,
// same_school and same_name (any case, any order; other columns passed
// over), UTF-8 or Windows-1252. Returns "" or the reason ("line 4: ...").
std::string ReadSeedAliases(const std::string& bytes, std::vector<SeedAlias>& aliases);
