// What the Enter Dual Meet screen reads of the team: every roster
// wrestler's file, and the meet store.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "teamfiles/meet_store.h"
#include "teamfiles/team_file.h"
#include "teamfiles/wrestler_codec.h"

struct WrestlerMatches {
    std::string Number, Name;   // as on the roster
    std::string FileName;       // "12.GX1"
    WrestlerRecords File;       // record 0 his first record, then his matches
    FileStatus Status;
};
struct TeamMatches {
    std::vector<WrestlerMatches> Wrestlers;  // in roster order, those whose file could be read
    std::vector<FileStatus> Unread;          // the files that could not
};

// The files of the roster's wrestlers (the roster must be loaded).
TeamMatches ReadTeamMatches();
// One wrestler's file read again, for a save; false, with the reason shown,
// when it cannot be read.
bool ReadWrestlerForSave(const std::string& number, WrestlerMatches& wrestler);
const WrestlerMatches* FindWrestler(const TeamMatches& team, const std::string& number);
// His matches (after the first record) and their count.
const MatchRecord* MatchesOf(const WrestlerMatches& w);
size_t MatchCountOf(const WrestlerMatches& w);

// Two schools are one meet's when they are equal without the blanks around
// them and without the case of ASCII letters, as the meets of the reports
// are told apart.
bool SameMeetSchool(std::string_view a, std::string_view b);
// A match of the meet of date (as stored) and school.
bool InMeet(const MatchRecord& match, const std::string& date, const std::string& school);

// The meet store read; false, with its status shown in a box, when it is
// there but cannot be used.
bool ReadStoreOrSay(MeetStoreContents& store);
