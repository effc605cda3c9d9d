// Replacing a file in one step, the one way every file of the system is
// written whole (the team's data files, GXDATA's exports, the PDF jobs):
//
//   1. what stands under the name is looked at: nothing, or a plain file of
//      which the owner has kept the write permission; a link, a FIFO, a
//      device, a directory or a file the user made read-only is left as it is;
//   2. a temporary file beside it is created exclusively, never through a
//      link, with the permission bits of the file it replaces, and written
//      whole (the temporary files a killed run left go first);
//   3. it is flushed to the disk and given the group (where the owner may)
//      and the exact permission bits of the file it replaces;
//   4. it is renamed over the target (or, for a new file only, linked in
//      under a name nobody has taken);
//   5. the directory is flushed, and a failure of that is reported although
//      the new file is already in place.
//
// A reader never sees half a file, and a save cut short leaves the old file.
// Every call to the file system goes through platform/file_calls.h.
#pragma once
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class ReplaceFault {
    None,
    NotPlainFile,   // a link, FIFO, device or directory has the target's name
    ReadOnly,       // the target has no write permission for its owner
    Exists,         // a new file was asked for and the name is taken
    Create,         // the temporary file could not be created
    Write,          // ... written (Error ENOSPC: the disk is full)
    Sync,           // ... flushed to the disk or closed
    Rename,         // ... put in place
    DirectorySync,  // the file is in place, its directory could not be flushed
};

struct ReplaceResult {
    ReplaceFault Fault = ReplaceFault::None;
    int Error = 0;  // errno of the step that failed
    bool Ok() const { return Fault == ReplaceFault::None; }
};

struct ReplaceOptions {
    // The temporary file's name; empty: the target's name + ".tmp" + the
    // process number.
    std::string Temp;
    // A new file only: never over another one.
    bool NewOnly = false;
    // False: the directory is left for the caller to flush (a batch of
    // saves flushes it once at its end).
    bool SyncDirectory = true;
    // The team's data files only: their names are the program's own, and a
    // link or FIFO left under one (which their loaders refuse to read, and
    // the user has been told of) is replaced by the new file, the link
    // itself and never what it names. A directory or a device is still
    // refused, and so is a read-only file.
    bool LeftoverToo = false;
};

// Whether the target may be replaced: missing, or a plain file whose owner
// may write it (or, with leftoverToo, a link or a FIFO).
ReplaceResult CheckReplaceTarget(const std::string& target, bool leftoverToo = false);
// A new temporary file, created exclusively, never through a link, and with
// its final permission bits from the start (mode, less what the umask
// takes); its descriptor, or -1 with errno set.
int CreateTempFile(const std::string& path, mode_t mode);
// The permission bits a new file for target is created with: those of the
// plain file it replaces, else 0666 (the umask then takes its part).
mode_t ReplacedFileMode(const std::string& target);
// The temporary files (target.tmpPID) that a process ended before its
// replace was done left beside these targets, removed: each directory is
// read once. Those of a process still running stay.
void RemoveDeadTemps(const std::vector<std::string>& targets);
// Steps 3 to 5 for a temporary file already written and flushed.
ReplaceResult PutInPlace(const std::string& temp, const std::string& target, const ReplaceOptions& options = {});
// All five steps for bytes given in pieces, written one after the other.
ReplaceResult ReplaceFile(const std::string& target, const std::vector<std::string_view>& pieces,
                          const ReplaceOptions& options = {});
// All five steps for a file that a library writes by name: make is given
// the temporary file's name (created empty, beside target) and writes the
// whole file there, false when it could not (Fault Write).
ReplaceResult ReplaceFileThrough(const std::string& target, const std::function<bool(const std::string& temp)>& make,
                                 const ReplaceOptions& options = {});
// A set of files replaced together, as the files of one export: every
// target is looked at and every temporary file written before the first is
// put in place, each file system they are on is flushed once, then each is
// put in place and each directory flushed once. A fault before the first
// rename leaves every target as it was. failedAt is the item at fault
// (items.size() for the manifest).
//
// With a manifest (a path), a set cut short can be told from a whole one:
// the manifest is removed before the first file is replaced and written
// after the last, one line "NAME SIZE" for each file under a first line
// "Grapplex export, N files, complete".
struct ReplaceItem {
    std::string Target;
    std::vector<std::string_view> Pieces;
};
ReplaceResult ReplaceFiles(const std::vector<ReplaceItem>& items, size_t& failedAt, const std::string& manifest = "");
// Flush an open file to the disk (counted); 0 or the errno. A file that
// cannot be flushed because of what it is (EINVAL) counts as flushed.
int FlushToDisk(int fd);
// Everything written to the file system that holds the file path, flushed
// to the disk at once (counted); 0 or the errno.
int FlushFileSystemOf(const std::string& path);
// Flush the directory that holds path to the disk; 0 or the errno.
int SyncDirectoryOf(const std::string& path);
// What went wrong, for a line of text: "it is not a plain file", "it is
// read-only", "No space left on device", ...
std::string ReplaceFaultText(const ReplaceResult& result);
// How many times a file or directory was flushed to the disk so far.
unsigned long long FileSyncCount();
