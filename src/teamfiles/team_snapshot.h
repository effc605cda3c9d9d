// The team of the current directory read once, whole, through the file
// codecs: the setup block, the roster, every roster wrestler's match file,
// both record books and the printer definition, each with its own status.
// Nothing is written and nothing is asked; what a caller makes of a status
// (a warning, a refusal) is its own policy.
#pragma once
#include <string>
#include <vector>

#include "teamfiles/meet_store.h"
#include "teamfiles/printer_codec.h"
#include "teamfiles/record_book_codec.h"
#include "teamfiles/roster_codec.h"
#include "teamfiles/setup_codec.h"
#include "teamfiles/team_file.h"
#include "teamfiles/wrestler_codec.h"

// One roster entry and his match file.
struct WrestlerSnapshot {
    int RosterNumber = 0;     // 1-based place on the roster
    RosterEntry Entry{};      // as stored
    std::string FileName;     // "12.GX1"; "" when his number cannot name a file
    FileStatus Status;        // of his file (Missing when FileName is "")
    WrestlerRecords File;        // his records as stored: the first record, then his matches
};

struct TeamSnapshot {
    FileStatus SetupStatus;
    SetupFile Setup;
    FileStatus RosterStatus;
    RosterFile Roster;
    std::vector<WrestlerSnapshot> Wrestlers;  // in roster order
    FileStatus YtdStatus, LifeStatus;
    RecordBook Ytd, Life;     // empty books when a file could not be read
    FileStatus PrinterStatus;
    PrinterCodeSet PrinterCodes;
    // Data files (*.GX1) in the directory besides the system's own four: the
    // match files of wrestlers, on the roster or not.
    std::vector<std::string> OtherDataFiles;
    // The meet store GRAPPLEX.DB (Missing while nothing has been stored):
    // its meets, settings, rules and extra values.
    FileStatus StoreStatus;
    MeetStoreContents Store;
};

// Read the team of the current directory.
TeamSnapshot ReadTeamSnapshot();
// Only the printer definition PRT.FDF of the current directory.
FileStatus ReadPrinterCodes(PrinterCodeSet& codes);

// Every status of the team's data files, in the order read: setup, roster,
// the wrestlers' files, the year-to-date and the lifetime book, the meet store.
std::vector<const FileStatus*> DataFileStatuses(const TeamSnapshot& team);
// The first data file that is there but cannot be taken as it stands (see
// Unreadable), or nullptr when every one can.
const FileStatus* FirstUnreadable(const TeamSnapshot& team);
// Why a program that asks nothing must not take this team as it stands, in
// one line naming the file, or "": the first file that is there but cannot
// be read, or a roster missing beside wrestler files (taken as an empty
// team, its wrestlers would be lost to an export, an import or the books).
std::string QuietStop(const TeamSnapshot& team);
// A line for each roster wrestler whose ID number names the same file as an
// earlier one's (the same number, in any case): both are the one file's
// wrestler, and its matches stand under each.
std::vector<std::string> SharedFileWarnings(const TeamSnapshot& team);
// A wrestler's matches (his records after the first).
std::vector<MatchRecord> SnapshotMatches(const WrestlerSnapshot& wrestler);
