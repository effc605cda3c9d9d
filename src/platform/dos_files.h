// DOS file services on Linux.
//
// Names are relative to the current directory as in DOS; look-up ignores case
// ("SetUp.GX1" opens an existing SETUP.GX1) and a new file is created in
// capitals. Results are DOS codes (DosCode).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The result codes of the file services, and the run-time I/O codes of the
// same numbering that the program's own checks give. Their texts are in
// errors/error_texts.h.
enum DosCode : int {
    DosOk = 0,
    DosInvalidFunction = 1,
    DosFileNotFound = 2,
    DosPathNotFound = 3,
    DosTooManyOpenFiles = 4,
    DosAccessDenied = 5,
    DosInvalidHandle = 6,
    DosNotEnoughMemory = 8,
    DosNoMoreFiles = 18,
    DosReadFault = 100,         // read error
    DosWriteFault = 101,        // write error, disk full
    DosFileNotAssigned = 102,
    DosFileNotOpen = 103,
    DosWriteProtected = 150,
    DosDriveNotReady = 152,
};

// An open file has one owner: a DosFile can be moved, not copied, and closes
// its file when it goes.
struct DosFile {
    DosFile() = default;
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;
    DosFile(DosFile&& other) noexcept;
    DosFile& operator=(DosFile&& other) noexcept;
    ~DosFile();

    int Handle = -1;
    std::string Name;       // the name the file was bound to
    std::string Path;       // the name as found on disk
    uint32_t RecSize = 0;   // record size; 0 for a text file
    bool Writable = false;
    // text files: read buffer
    std::string TextIn;
    size_t TextInPos = 0;
    bool TextEof = false;
};

// The name of an existing entry whose name matches without case, else the
// name itself (or, for a new file, its last component in capitals).
std::string DosResolveName(const std::string& name, bool forCreate);
int DosErrnoToCode(int err, bool writing);

// Every open is of a plain file: a FIFO, device or socket of the name is
// refused with DosAccessDenied (and never waited on), and a file opened for
// writing is never reached through a link.
//
// Open an existing file (readWrite false: read only).
int DosReset(DosFile& f, const std::string& name, uint32_t recSize, bool readWrite);
// Create the file anew: whatever had its name (a file, a link; never what a
// link names) is removed first, and the new file is created exclusively. A
// directory or a read-only file of that name is refused. A temporary file
// that is to replace modeOf is created with modeOf's permission bits (a
// private file's copy is never readable by others, not even for a moment).
int DosRewrite(DosFile& f, const std::string& name, uint32_t recSize, const std::string& modeOf = "");
// Open a text file for appending (created when missing).
int DosAppend(DosFile& f, const std::string& name);
int DosClose(DosFile& f);
bool DosIsOpen(const DosFile& f);

// Bytes; *done (when given) receives the count read.
int DosBlockRead(DosFile& f, void* buffer, size_t count, size_t* done = nullptr);
int DosBlockWrite(DosFile& f, const void* buffer, size_t count);
// The rest of the file from its position, read to its end (at most limit
// bytes): the size is never taken on trust, so a size that cannot be had
// is never an empty file. 0 or the code of the read that failed.
int DosReadToEnd(DosFile& f, std::string& bytes, size_t limit = SIZE_MAX);
int DosSeek(DosFile& f, uint64_t bytePos);
uint64_t DosFilePos(const DosFile& f);
uint64_t DosFileSize(const DosFile& f);
int DosTruncate(DosFile& f);  // at the current position
int DosFlush(DosFile& f);     // to the disk (fsync)

// Text files: write a text, write a line (text + CR LF), read a line (CR LF or LF).
int DosWriteText(DosFile& f, const std::string& text);
int DosWriteLine(DosFile& f, const std::string& text);
int DosReadLine(DosFile& f, std::string& line);
bool DosEof(DosFile& f);

int DosErase(const std::string& name);
// Erase every entry that matches a DOS wildcard (dir/pattern, as for a
// search), links included and directories left alone. Returns 0 or the
// code of the first erase that failed.
int DosEraseMatching(const std::string& pattern);
int DosRename(const std::string& from, const std::string& to);
// What an existing name stands for, a link followed to what it names: the
// quiet programs name it when a data file is not a plain file. Missing only
// when there is no such entry; a look that fails otherwise (an I/O error, no
// permission to search the directory) is CannotTell, with its DOS code in
// *code.
enum class DosEntryKind { Missing, PlainFile, Directory, Fifo, Device, Socket, BrokenLink, Other, CannotTell };
DosEntryKind DosKindOf(const std::string& name, int* code = nullptr);
// Whether target may be replaced (platform/file_replace.h): 0 when it is
// missing, a plain file its owner may write, or a link or FIFO left under a
// data file's name (replaced itself, never what a link names);
// DosAccessDenied for a directory, a device or a file the user made read-only.
int DosReplaceable(const std::string& target);
// Put a completely written and flushed (DosFlush) temporary file in place of
// target in one step (it takes the permission bits and group of the file it
// replaces), and flush the directory. A target that is not replaceable is
// refused (DosAccessDenied) and the temporary file stays. A directory that
// cannot be flushed gives its code although the new file is in place.
int DosReplaceFile(const std::string& temp, const std::string& target);
// A batch of saves (a match with the record books): between Begin and End
// each replaced file's directory is flushed once, at End, which gives 0 or
// the code of the first directory that could not be flushed. Batches nest.
void DosBeginSyncBatch();
int DosEndSyncBatch();
// A batch for the life of a block; Finish ends it early with its result.
struct DosSyncBatch {
    DosSyncBatch() { DosBeginSyncBatch(); }
    ~DosSyncBatch() { Finish(); }
    DosSyncBatch(const DosSyncBatch&) = delete;
    DosSyncBatch& operator=(const DosSyncBatch&) = delete;
    int Finish();

  private:
    bool finished_ = false;
};
// How many times a file or directory was flushed to the disk so far.
uint64_t DosSyncCount();
int DosMakeDir(const std::string& name);
int DosGetCurrentDir(std::string& dir);  // with a trailing "/"
int DosSetCurrentDir(const std::string& dir);
// Free bytes on the file system that holds path (a file or directory).
int64_t DosDiskFree(const std::string& path);
// The size of the blocks the file system that holds path gives out: a file
// takes whole blocks (4096 when it cannot be told).
int64_t DosDiskBlockSize(const std::string& path);
// Expand a leading "~/" to the home directory.
std::string DosExpandPath(const std::string& path);

// File date and time, packed as DOS does (date << 16 | time).
int DosGetFileTime(const std::string& name, uint32_t& packed);
int DosSetFileTime(const std::string& name, uint32_t packed);
// Copy a plain file (not a link, FIFO or device: DosAccessDenied), keeping
// its date and time: the copy is written into a temporary file beside to,
// flushed, and put in place by the one replace (platform/file_replace.h), so
// that a copy cut short leaves the old file under to, or none.
int DosCopyFile(const std::string& from, const std::string& to);
// A program stays a program when copied: the execute permissions of from are
// given to to as well (DOS runs a file by its name; this platform needs the bit).
int DosKeepProgramMode(const std::string& from, const std::string& to);

// Directory search with DOS wildcards (* and ?), matched without case.
constexpr uint8_t DosAttrReadOnly = 0x01, DosAttrHidden = 0x02, DosAttrSystem = 0x04,
                  DosAttrVolume = 0x08, DosAttrDirectory = 0x10, DosAttrArchive = 0x20,
                  DosAttrAny = 0x3F;
// Not of DOS: asked for, the search also finds what is neither a plain file
// nor a directory (a link, whatever it names, a FIFO, a device), with this as
// its only attribute; otherwise a link is followed and the rest is passed over.
constexpr uint8_t DosAttrSpecial = 0x40;
// A search has one owner, like a file: moved, not copied, its state given
// back when it goes.
struct DosSearch {
    DosSearch() = default;
    DosSearch(const DosSearch&) = delete;
    DosSearch& operator=(const DosSearch&) = delete;
    DosSearch(DosSearch&& other) noexcept;
    DosSearch& operator=(DosSearch&& other) noexcept;
    ~DosSearch();

    std::string Name;      // found entry
    uint32_t Size = 0;
    uint8_t Attr = 0;
    uint32_t Time = 0;     // packed DOS date and time
    // search state
    std::string Dir, Pattern;
    uint8_t WantAttr = 0;
    void* Handle = nullptr;
};
int DosFindFirst(const std::string& pattern, uint8_t attr, DosSearch& s);  // 0, DosNoMoreFiles or DosPathNotFound
int DosFindNext(DosSearch& s);
void DosFindClose(DosSearch& s);
bool DosWildcardMatch(const std::string& pattern, const std::string& name);
