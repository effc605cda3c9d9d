// Database > Backup and Restore: the database files copied to the Backup
// Directory and back, each through a temporary copy that replaces the old
// file only when it is complete.
#include "database/backup_restore.h"

#include "teamfiles/meet_store.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "platform/dos_files.h"
#include "platform/team_lock.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"
#include "teamfiles/meet_store.h"

namespace {

const char* const NoRoomText = "Not enough disk space - no files were copied";

// The database files of a directory and their size together, and the
// entries of their names that are not plain files (links, FIFOs, devices):
// those are never copied.
struct FileSet {
    std::vector<std::string> Names;
    uint64_t Bytes = 0;
    std::vector<std::string> Skipped;
};

// How a run of copies ended: Error is the DOS code of the copy that failed,
// 0 when every file was copied.
struct CopyRun {
    int Copied = 0;
    int Error = 0;
    std::string FailedName;
};

std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

std::string BaseName(const std::string& name) { return name.substr(0, name.rfind('.')); }

std::string FilesText(size_t n) { return n == 1 ? "1 file" : std::to_string(n) + " files"; }

std::string ErrorText(int code) {
    if (code == DosWriteFault) return "Disk write error - is the disk full?";
    std::string text = FileErrorText(code);
    return text.empty() ? "error " + std::to_string(code) : text;
}

bool SameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// dir is "" for the data directory, else a path ending in "/".
FileSet FindDatabaseFiles(const std::string& dir) {
    FileSet files;
    DosSearch search;
    for (const char* pattern : {DatabaseFilePattern, MeetStoreName}) {
        for (int code = DosFindFirst(dir + pattern, DosAttrSpecial, search); code == 0; code = DosFindNext(search)) {
            if (search.Attr & DosAttrSpecial) {
                files.Skipped.push_back(search.Name);
                continue;
            }
            files.Names.push_back(search.Name);
            files.Bytes += search.Size;
        }
        DosFindClose(search);
    }
    return files;
}

// Each entry that is not a plain file is named, and left where it is.
void ReportSkipped(const FileSet& files) {
    for (const std::string& name : files.Skipped) PressAnyKey(name + " is not a plain file: it is not copied");
}

// The DOS code of a look into dir: 0 when it is a directory that can be read.
int LookIntoDirectory(const std::string& dir) {
    DosSearch search;
    int code = DosFindFirst(dir + "*.*", DosAttrAny, search);
    return code == DosNoMoreFiles ? 0 : code;
}

// Whether dir is the directory the program runs in, seen through any path or link.
bool IsDataDirectory(const std::string& dir) {
    std::string here, there;
    if (DosGetCurrentDir(here) != 0 || DosSetCurrentDir(dir) != 0) return false;
    int code = DosGetCurrentDir(there);
    // Every data file is named relative to the data directory: without it the program cannot go on.
    if (DosSetCurrentDir(here) != 0) FatalFileError(DosPathNotFound);
    return code == 0 && there == here;
}

// The Backup Directory with a trailing "/", or "" after telling the user why
// it cannot be used.
std::string UsableBackupDirectory() {
    std::string dir = GetBackupDirectory();
    if (dir.empty()) {
        PressAnyKey("No Backup Directory is set - see Configuration, Options");
        return "";
    }
    dir = WithSlash(dir);
    int code = LookIntoDirectory(dir);
    if (code == DosPathNotFound || code == DosFileNotFound) {
        PressAnyKey("Backup Directory " + dir + " not found");
        return "";
    }
    if (code != 0) {
        PressAnyKey("Backup Directory " + dir + ": " + ErrorText(code));
        return "";
    }
    if (IsDataDirectory(dir)) {
        PressAnyKey("The Backup Directory is the data directory");
        return "";
    }
    return dir;
}

bool RoomFor(const std::string& dir, uint64_t bytes) {
    int64_t free = DosDiskFree(dir.empty() ? "." : dir);
    return free < 0 || static_cast<uint64_t>(free) >= bytes;
}

// One file copied to NAME.XXX in toDir, flushed, then put in place of the
// file of its name there.
int CopyOneFile(const std::string& fromDir, const std::string& toDir, const std::string& name) {
    std::string temp = toDir + BaseName(name) + TempExt;
    int code = DosCopyFile(fromDir + name, temp);
    if (code == 0) code = DosReplaceFile(temp, toDir + name);
    if (code != 0) DosErase(temp);
    return code;
}

// The files in order; the first that fails ends the run.
CopyRun CopyFiles(const FileSet& files, const std::string& fromDir, const std::string& toDir) {
    CopyRun run;
    for (const std::string& name : files.Names) {
        int code = CopyOneFile(fromDir, toDir, name);
        if (code != 0) {
            run.Error = code;
            run.FailedName = name;
            break;
        }
        ++run.Copied;
    }
    return run;
}

CopyRun CopyWithNotice(const std::string& notice, const FileSet& files, const std::string& fromDir,
                       const std::string& toDir) {
    FlashNotice(notice, NoticeAttr());
    CopyRun run = CopyFiles(files, fromDir, toDir);
    CloseWindow();
    return run;
}

void ReportRun(const std::string& what, const CopyRun& run, size_t total) {
    if (run.Error == 0) {
        PressAnyKey(what + " complete: " + FilesText(run.Copied) + " copied");
        return;
    }
    PressAnyKey(run.FailedName + " not copied: " + ErrorText(run.Error));
    PressAnyKey(what + " stopped: " + std::to_string(run.Copied) + " of " + FilesText(total) + " copied");
}

bool SetupFileCopied(const FileSet& files, const CopyRun& run) {
    for (int i = 0; i < run.Copied; ++i)
        if (SameName(files.Names[i], "SetUp" + DataExt)) return true;
    return false;
}

}  // namespace

void BackupDatabaseFiles() {
    std::string dir = UsableBackupDirectory();
    if (dir.empty()) return;
    // A Backup Directory that is another team open in a program is that
    // program's alone: a backup would write over the files it works on.
    TeamLockHolder holder;
    if (TeamHeldElsewhere(dir, holder)) {
        holder.Program.resize(std::min<size_t>(holder.Program.size(), 12));
        PressAnyKey("The Backup Directory is in use by " + TeamLockHolderText(holder));
        return;
    }
    FileSet files = FindDatabaseFiles("");
    ReportSkipped(files);
    if (files.Names.empty()) {
        PressAnyKey("No database files to back up");
        return;
    }
    if (!RoomFor(dir, files.Bytes)) {
        PressAnyKey(NoRoomText);
        return;
    }
    CopyRun run = CopyWithNotice("Backing up database files...", files, "", dir);
    ReportRun("Backup", run, files.Names.size());
}

RestoreOutcome RestoreDatabaseFiles() {
    std::string dir = UsableBackupDirectory();
    if (dir.empty()) return RestoreOutcome::Done;
    FileSet files = FindDatabaseFiles(dir);
    ReportSkipped(files);
    if (files.Names.empty()) {
        PressAnyKey("No database files in the Backup Directory");
        return RestoreOutcome::Done;
    }
    AskYesNo("Restore " + FilesText(files.Names.size()) + " from the Backup Directory");
    if (KeyChar != 'Y') return RestoreOutcome::Done;
    if (!RoomFor("", files.Bytes)) {
        PressAnyKey(NoRoomText);
        return RestoreOutcome::Done;
    }
    CopyRun run = CopyWithNotice("Restoring database files...", files, dir, "");
    // Nothing of the old files stays in memory: the roster and match tables
    // are loaded again by whoever needs them next.
    FreeMatchTable();
    FreeRoster();
    ReportRun("Restore", run, files.Names.size());
    return SetupFileCopied(files, run) ? RestoreOutcome::SetupRestored : RestoreOutcome::Done;
}
