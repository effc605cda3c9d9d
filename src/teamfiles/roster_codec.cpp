// The roster file ID.GX1.
#include "teamfiles/roster_codec.h"

#include <algorithm>
#include <cctype>

namespace {

// Characters a DOS file name may hold besides letters and digits.
const std::string DosNameMarks = "!#$%&'()-@^_`{}~";

// Base names that are not free for a wrestler: the other data files and the
// DOS device names.
const char* const ReservedNames[] = {"ID",   "YTD",  "LIFE", "CON",  "PRN",  "AUX",
                                     "NUL",  "COM1", "COM2", "COM3", "COM4", "LPT1",
                                     "LPT2", "LPT3", "LPT4", "CLOCK$"};

}  // namespace

FileProblem DecodeRosterFile(const std::string& bytes, RosterFile& roster) {
    FileProblem problem = SplitRecords(bytes, RosterMax, roster);
    if (problem != FileProblem::None) return problem;
    bool inRange = std::all_of(roster.Records.begin(), roster.Records.end(),
                               [](const RosterEntry& e) { return e.IdNumber.InRange() && e.Name.InRange(); });
    return inRange ? FileProblem::None : FileProblem::FieldOutOfRange;
}

std::string EncodeRosterFile(const RosterFile& roster) { return JoinRecords(roster); }

bool ValidIdNumber(const std::string& idNumber) {
    if (idNumber.empty() || idNumber.size() > static_cast<size_t>(IdNumberMax)) return false;
    for (char c : idNumber)
        if (!std::isalnum(static_cast<unsigned char>(c)) && DosNameMarks.find(c) == std::string::npos)
            return false;
    std::string upper = idNumber;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* reserved : ReservedNames)
        if (upper == reserved) return false;
    return true;
}

std::string WrestlerFileNameOf(const std::string& idNumber) {
    return ValidIdNumber(idNumber) ? idNumber + TeamFileExt : "";
}
