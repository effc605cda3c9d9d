// What the Enter Dual Meet screen reads of the team.
#include "reports/dual_meet_team.h"

#include "database/data_files.h"
#include "database/roster.h"
#include "screen/formatting.h"
#include "screen/prompts.h"
#include "teamfiles/counted_string.h"

namespace {

// Loads wrestlers' match files through the roster and answers lookups on what was loaded.
// ReadWrestler serves both ReadTeamMatches, which collects failures, and ReadWrestlerForSave,
// which tells the user of one and returns false. The first record of a file is not a match:
// ReadWrestler makes sure that it exists, and MatchesOf and MatchCountOf step over it.
char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// His file read: true when its bytes make records (a damaged tail is kept).
bool ReadWrestler(const std::string& number, const std::string& name, WrestlerMatches& w) {
    // Filled in before anything can fail, because the callers read FileName and Status after a
    // false return: an empty FileName means that the number makes no file name.
    w = WrestlerMatches{};
    w.Number = number;
    w.Name = name;
    w.FileName = WrestlerFileName(number);
    if (w.FileName.empty()) return false;
    std::string bytes;
    w.Status = ReadTeamFile(w.FileName, bytes);
    if (!WasRead(w.Status)) return false;
    w.Status.Problem = DecodeWrestlerFile(bytes, w.File);
    // Without a first record, MatchCountOf would compute 0 - 1 and wrap to a huge count.
    if (w.File.Records.empty()) w.File.Records.push_back(MatchRecord{});
    for (MatchRecord& m : w.File.Records) ClampMatchLengths(m);
    return w.Status.Problem == FileProblem::None || w.Status.Problem == FileProblem::OverLimit ||
           w.Status.Problem == FileProblem::FieldOutOfRange;
}

}  // namespace

TeamMatches ReadTeamMatches() {
    TeamMatches team;
    // Roster entries count from 1. A wrestler whose number makes no file name ends up in neither
    // list.
    for (int entry = 1; entry <= RosterCount; ++entry) {
        WrestlerMatches w;
        if (ReadWrestler(Roster[entry].IdNumber.Text(), Roster[entry].Name.Text(), w))
            team.Wrestlers.push_back(std::move(w));
        else if (!w.FileName.empty())
            team.Unread.push_back(w.Status);
    }
    return team;
}

bool ReadWrestlerForSave(const std::string& number, WrestlerMatches& wrestler) {
    int entry = FindRosterEntry(number);
    // Entry 0 means not on the roster; the file is still read, with an empty name.
    std::string name = entry ? Roster[entry].Name.Text() : "";
    if (ReadWrestler(number, name, wrestler)) return true;
    if (wrestler.FileName.empty())
        PressAnyKey(UnusableNumberText(number));
    else
        PressAnyKey(StatusLine(wrestler.Status) + ": the meet is not saved");
    return false;
}

// The pointer leads into team.Wrestlers, so it holds only while that vector is unchanged; null
// when no number matches.
const WrestlerMatches* FindWrestler(const TeamMatches& team, const std::string& number) {
    for (const WrestlerMatches& w : team.Wrestlers)
        if (UpperCase(w.Number) == UpperCase(number)) return &w;
    return nullptr;
}

// Slot n of the file is therefore element n - 1 here.
const MatchRecord* MatchesOf(const WrestlerMatches& w) { return w.File.Records.data() + 1; }
size_t MatchCountOf(const WrestlerMatches& w) { return w.File.Records.size() - 1; }

// Blanks at the ends do not count, as stored names are padded to their field's width.
bool SameMeetSchool(std::string_view a, std::string_view b) {
    a = TrimmedView(a);
    b = TrimmedView(b);
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Capital(a[i]) != Capital(b[i])) return false;
    return true;
}

bool InMeet(const MatchRecord& match, const std::string& date, const std::string& school) {
    return match.MatchDate.Text() == date && SameMeetSchool(match.School.Text(), school);
}

bool ReadStoreOrSay(MeetStoreContents& store) {
    FileStatus status = ReadMeetStore("", store);
    // A missing store counts as success, so a team without one can go on.
    if (status.Problem == FileProblem::None || status.Problem == FileProblem::Missing) return true;
    PressAnyKey(StatusLine(status));
    return false;
}
