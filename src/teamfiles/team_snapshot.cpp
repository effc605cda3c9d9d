// The team of the current directory read once through the file codecs.
#include "teamfiles/team_snapshot.h"

#include <algorithm>
#include <cctype>

namespace {

// Gathers the current directory's team into one TeamSnapshot and answers questions about it.
// ReadTeamSnapshot passes each codec-read file through ReadAndDecode, which joins the plain read
// to that file's codec, and keeps a status beside each result instead of stopping at a bad file.
// The roster has to come before the wrestlers, since its entries give their file names. The
// functions after it only inspect a finished snapshot.
std::string DataFile(const char* base) { return std::string(base) + TeamFileExt; }

// Read a file and decode it; a file that could not be read keeps its
// status, one that was read gets the codec's verdict.
template <typename Decode>
FileStatus ReadAndDecode(const std::string& name, uint32_t recordSize, Decode decode) {
    std::string bytes;
    FileStatus status = ReadTeamFile(name, bytes);
    // Set whatever the outcome, because ProblemText needs it if the codec answers PartialRecord.
    status.RecordSize = recordSize;
    // The codec runs only on bytes that were read, so after a failed read its target is untouched
    // and the caller must reset it if it needs an empty one.
    if (status.Problem == FileProblem::None) status.Problem = decode(bytes);
    return status;
}

FileStatus ReadBook(int kind, RecordBook& book) {
    FileStatus status = ReadAndDecode(BookFileName(kind), BookBytes(kind),
                                      [&](const std::string& bytes) { return DecodeRecordBook(kind, bytes, book); });
    // A book of broken records counts as read, so it is named here as well; both cases end with an
    // empty book of the right kind. Other verdicts keep what was decoded.
    if (!WasRead(status) || status.Problem == FileProblem::PartialRecord) InitRecordBook(book, kind);
    return status;
}

std::vector<std::string> FindOtherDataFiles() {
    std::vector<std::string> found;
    DosSearch search;
    for (int rc = DosFindFirst(std::string("*") + TeamFileExt, DosAttrAny | DosAttrSpecial, search); rc == 0;
         rc = DosFindNext(search)) {
        std::string upper = search.Name;
        // The cast to unsigned char matters: toupper is undefined for the negative values a plain
        // char can hold.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Compared in capitals, so "id.gx1" is skipped too, while the list keeps each name as the
        // directory spells it.
        if (upper == "ID.GX1" || upper == "YTD.GX1" || upper == "LIFE.GX1" || upper == "SETUP.GX1") continue;
        found.push_back(search.Name);
    }
    DosFindClose(search);
    // A directory search promises no order; sorting keeps the name quoted by QuietStop the same
    // from run to run.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

// When the file cannot be read, codes keeps what the caller put in it.
FileStatus ReadPrinterCodes(PrinterCodeSet& codes) {
    return ReadAndDecode(PrinterFileName, PrinterFileSize,
                         [&](const std::string& bytes) { return DecodePrinterFile(bytes, codes); });
}

TeamSnapshot ReadTeamSnapshot() {
    TeamSnapshot team;
    team.SetupStatus = ReadAndDecode(DataFile(SetupFileBaseName), SetupSize,
                                     [&](const std::string& bytes) { return DecodeSetupFile(bytes, team.Setup); });
    team.RosterStatus = ReadAndDecode(RosterFileName, sizeof(RosterEntry),
                                      [&](const std::string& bytes) { return DecodeRosterFile(bytes, team.Roster); });
    // An unread roster becomes an empty one, so the loop below reads no wrestler files.
    if (!WasRead(team.RosterStatus)) team.Roster = RosterFile{};
    team.Wrestlers.reserve(team.Roster.Records.size());
    for (size_t i = 0; i < team.Roster.Records.size(); ++i) {
        WrestlerSnapshot w;
        w.RosterNumber = static_cast<int>(i) + 1;
        w.Entry = team.Roster.Records[i];
        w.FileName = WrestlerFileNameOf(w.Entry.IdNumber.Text());
        // Without a usable name nothing is opened. The status says Missing under an empty name,
        // and DataFileStatuses and SharedFileWarnings both pass over such an entry.
        if (w.FileName.empty()) {
            w.Status.Name = "";
            w.Status.Problem = FileProblem::Missing;
        } else {
            w.Status = ReadAndDecode(w.FileName, sizeof(MatchRecord),
                                     [&](const std::string& bytes) { return DecodeWrestlerFile(bytes, w.File); });
            if (!WasRead(w.Status)) w.File = WrestlerRecords{};
        }
        team.Wrestlers.push_back(std::move(w));
    }
    team.YtdStatus = ReadBook(YtdBookKind, team.Ytd);
    team.LifeStatus = ReadBook(LifeBookKind, team.Life);
    team.PrinterStatus = ReadPrinterCodes(team.PrinterCodes);
    team.OtherDataFiles = FindOtherDataFiles();
    team.StoreStatus = ReadMeetStore("", team.Store);
    return team;
}

// The pointers lead into the snapshot itself, so it must outlive the list and its Wrestlers must
// not be changed meanwhile. The printer status is left out, so a bad printer file does not make
// FirstUnreadable or QuietStop object.
std::vector<const FileStatus*> DataFileStatuses(const TeamSnapshot& team) {
    std::vector<const FileStatus*> all = {&team.SetupStatus, &team.RosterStatus};
    for (const WrestlerSnapshot& w : team.Wrestlers)
        if (!w.FileName.empty()) all.push_back(&w.Status);
    all.push_back(&team.YtdStatus);
    all.push_back(&team.LifeStatus);
    all.push_back(&team.StoreStatus);
    return all;
}

const FileStatus* FirstUnreadable(const TeamSnapshot& team) {
    for (const FileStatus* status : DataFileStatuses(team))
        if (Unreadable(*status)) return status;
    return nullptr;
}

std::string QuietStop(const TeamSnapshot& team) {
    if (const FileStatus* bad = FirstUnreadable(team)) return StatusLine(*bad);
    // A missing roster alone is accepted as a new team; only other data files beside it make it a
    // reason to stop. With "12.GX1" and "7.GX1" present the line ends in "(12.GX1, ...)".
    if (team.RosterStatus.Problem == FileProblem::Missing && !team.OtherDataFiles.empty())
        return team.RosterStatus.Name + " is missing, but wrestler files are there (" + team.OtherDataFiles[0] +
               (team.OtherDataFiles.size() > 1 ? ", ..." : "") + ")";
    return "";
}

std::vector<std::string> SharedFileWarnings(const TeamSnapshot& team) {
    std::vector<std::string> warnings;
    std::vector<std::pair<std::string, int>> seen;  // a file's name in capitals, its first wrestler
    for (const WrestlerSnapshot& w : team.Wrestlers) {
        // Entries without a file name would otherwise all seem to share one file.
        if (w.FileName.empty()) continue;
        std::string upper = w.FileName;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Only the first wrestler of each file is kept in seen, so later ones are all paired with
        // him: roster numbers 2, 5 and 9 on one file give "2 and 5" and "2 and 9".
        auto first = std::find_if(seen.begin(), seen.end(), [&](const auto& s) { return s.first == upper; });
        if (first == seen.end()) {
            seen.emplace_back(upper, w.RosterNumber);
            continue;
        }
        warnings.push_back("wrestlers " + std::to_string(first->second) + " and " + std::to_string(w.RosterNumber) +
                           " of " + team.RosterStatus.Name + " have the same ID number: both are " + w.FileName +
                           "'s wrestler, and its matches stand under each");
    }
    return warnings;
}

std::vector<MatchRecord> SnapshotMatches(const WrestlerSnapshot& wrestler) {
    const std::vector<MatchRecord>& records = wrestler.File.Records;
    // The first record is not a match, so four records give three matches. The check also covers
    // an empty file, where begin() + 1 would pass the end.
    if (records.size() <= 1) return {};
    return std::vector<MatchRecord>(records.begin() + 1, records.end());
}
