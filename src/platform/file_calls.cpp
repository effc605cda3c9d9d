// The file system calls in one table, and the faults a test asks for.
#include "platform/file_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Routes file system calls through a replaceable table of function pointers, so that a test can
// count them, make chosen ones fail or swap the functions underneath. A wrapper in sys first asks
// Fails, which counts the call and looks for a matching fault; if one fires, the wrapper returns
// the call's error value with errno set, otherwise it calls through Table. CloseDir alone skips
// that check. Faults, counters and Table are shared by the whole process and last until
// ResetFileCalls. WriteAll and ReadFull build on the wrappers, so every partial transfer counts as
// a call.
int SystemOpen(const char* path, int flags, mode_t mode) { return open(path, flags, mode); }
// RENAME_NOREPLACE makes the kernel refuse an existing target with EEXIST in the same step as the
// rename, so no other process can create the name between a check and the move.
int SystemRenameNew(const char* from, const char* to) {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}
// The flags of 0 make utimensat follow a symbolic link; times holds the access time first, then
// the modification time.
int SystemTimes(const char* path, const struct timespec times[2]) { return utimensat(AT_FDCWD, path, times, 0); }

// Fsync and DirectorySync both lead to fsync, but as separate entries a fault or a replacement can
// hit the flush of a directory without touching that of a file.
constexpr FileCallTable System = {
    .Open = SystemOpen,
    .Close = close,
    .Read = read,
    .Write = write,
    .Pread = pread,
    .Pwrite = pwrite,
    .Seek = lseek,
    .Truncate = ftruncate,
    .Fsync = fsync,
    .DirectorySync = fsync,
    .Syncfs = syncfs,
    .Fchmod = fchmod,
    .Fchown = fchown,
    .Chmod = chmod,
    .SetTimes = SystemTimes,
    .Rename = rename,
    .RenameNew = SystemRenameNew,
    .Link = link,
    .Unlink = unlink,
    .MakeDir = mkdir,
    .RemoveDir = rmdir,
    .Stat = stat,
    .Lstat = lstat,
    .Fstat = fstat,
    .OpenDir = opendir,
    .ReadDir = readdir,
    .CloseDir = closedir,
    .Statvfs = statvfs,
    .Access = access,
    .Flock = flock,
    .GetCwd = getcwd,
    .ChDir = chdir,
    .RealPath = realpath,
};

// A working copy: replacing it leaves System intact for ResetFileCalls to restore.
FileCallTable Table = System;

constexpr size_t Kinds = static_cast<size_t>(FileCall::Count_);
std::array<unsigned, Kinds> Counts{};

struct ArmedFault {
    FileFault Fault;
    unsigned Seen = 0;  // calls of its kind (and path) since it was added
};
std::vector<ArmedFault> Faults;
unsigned Hits = 0;

// A null path, as passed for calls on a descriptor, matches no ending.
bool EndsWith(const char* path, const std::string& end) {
    if (!path) return false;
    std::string text = path;
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Counts the call; true (errno set) when a fault fails it.
bool Fails(FileCall call, const char* path = nullptr) {
    // Counted before any fault is looked at, so failed calls are in the figure too.
    ++Counts[static_cast<size_t>(call)];
    if (Faults.empty()) return false;
    for (ArmedFault& armed : Faults) {
        const FileFault& f = armed.Fault;
        // A fault with a PathEnd skips calls that carry no path, such as Read or Fstat; without
        // one it matches every call of its kind.
        if (f.Call != call || (!f.PathEnd.empty() && !EndsWith(path, f.PathEnd))) continue;
        ++armed.Seen;
        // With Nth 3, the third matching call fails and the fourth passes; with Lasting, the
        // fourth and later ones fail too.
        if (armed.Seen == f.Nth || (f.Lasting && armed.Seen > f.Nth)) {
            ++Hits;
            errno = f.Error;
            // Returning here leaves the faults further down the list unadvanced: two for the same
            // call with Nth 1 and Nth 2 fail the first and third calls, not the first and second.
            return true;
        }
    }
    return false;
}

}  // namespace

const char* FileCallName(FileCall call) {
    // Indexed by the value of FileCall, so the names must stay in the order of the enumerators.
    static const char* const Names[Kinds] = {
        "open",   "close",  "read",   "write", "lseek",  "ftruncate", "fsync",   "directory fsync", "syncfs",
        "fchmod", "fchown", "chmod",  "utimensat", "rename", "link", "unlink", "mkdir", "rmdir", "stat",
        "opendir", "readdir", "statvfs", "access", "flock", "getcwd", "chdir", "realpath"};
    size_t at = static_cast<size_t>(call);
    return at < Kinds ? Names[at] : "?";
}

const FileCallTable& SystemFileCalls() { return System; }
// The table is copied whole, so the caller's may go away, but every entry that will be called must
// be filled in.
void SetFileCallTable(const FileCallTable& table) { Table = table; }

void AddFileFault(const FileFault& fault) { Faults.push_back({fault, 0}); }

void ResetFileCalls() {
    Faults.clear();
    Counts.fill(0);
    Hits = 0;
    Table = System;
}

unsigned FileCallCount(FileCall call) { return Counts[static_cast<size_t>(call)]; }
unsigned FileFaultsHit() { return Hits; }

namespace sys {

int Open(const char* path, int flags, mode_t mode) {
    return Fails(FileCall::Open, path) ? -1 : Table.Open(path, flags, mode);
}
// A close that fails still lets the descriptor go, as on Linux.
int Close(int fd) {
    bool fails = Fails(FileCall::Close);
    // Table.Close below may overwrite errno, so the fault's error is kept here and put back
    // afterwards.
    int error = errno;
    int closed = Table.Close(fd);
    if (!fails) return closed;
    errno = error;
    return -1;
}
ssize_t Read(int fd, void* buffer, size_t count) {
    return Fails(FileCall::Read) ? -1 : Table.Read(fd, buffer, count);
}
ssize_t Write(int fd, const void* buffer, size_t count) {
    return Fails(FileCall::Write) ? -1 : Table.Write(fd, buffer, count);
}
ssize_t Pread(int fd, void* buffer, size_t count, off_t at) {
    // Shares the Read kind, so a fault's Nth runs over Read and Pread together; Pwrite pairs with
    // Write likewise.
    return Fails(FileCall::Read) ? -1 : Table.Pread(fd, buffer, count, at);
}
ssize_t Pwrite(int fd, const void* buffer, size_t count, off_t at) {
    return Fails(FileCall::Write) ? -1 : Table.Pwrite(fd, buffer, count, at);
}
off_t Seek(int fd, off_t offset, int whence) { return Fails(FileCall::Seek) ? -1 : Table.Seek(fd, offset, whence); }
int Truncate(int fd, off_t length) { return Fails(FileCall::Truncate) ? -1 : Table.Truncate(fd, length); }
int Fsync(int fd) { return Fails(FileCall::Fsync) ? -1 : Table.Fsync(fd); }
int DirectorySync(int fd) { return Fails(FileCall::DirectorySync) ? -1 : Table.DirectorySync(fd); }
int Syncfs(int fd) { return Fails(FileCall::Syncfs) ? -1 : Table.Syncfs(fd); }
int Fchmod(int fd, mode_t mode) { return Fails(FileCall::Fchmod) ? -1 : Table.Fchmod(fd, mode); }
int Fchown(int fd, uid_t owner, gid_t group) { return Fails(FileCall::Fchown) ? -1 : Table.Fchown(fd, owner, group); }
int Chmod(const char* path, mode_t mode) { return Fails(FileCall::Chmod, path) ? -1 : Table.Chmod(path, mode); }
int SetTimes(const char* path, const struct timespec times[2]) {
    return Fails(FileCall::SetTimes, path) ? -1 : Table.SetTimes(path, times);
}
int Rename(const char* from, const char* to) {
    // A fault's PathEnd is compared with the new name, not the old one; RenameNew and Link do the
    // same.
    return Fails(FileCall::Rename, to) ? -1 : Table.Rename(from, to);
}
int RenameNew(const char* from, const char* to) {
    return Fails(FileCall::Rename, to) ? -1 : Table.RenameNew(from, to);
}
int Link(const char* from, const char* to) { return Fails(FileCall::Link, to) ? -1 : Table.Link(from, to); }
int Unlink(const char* path) { return Fails(FileCall::Unlink, path) ? -1 : Table.Unlink(path); }
int MakeDir(const char* path, mode_t mode) { return Fails(FileCall::MakeDir, path) ? -1 : Table.MakeDir(path, mode); }
int RemoveDir(const char* path) { return Fails(FileCall::RemoveDir, path) ? -1 : Table.RemoveDir(path); }
int Stat(const char* path, struct stat* st) { return Fails(FileCall::Stat, path) ? -1 : Table.Stat(path, st); }
int Lstat(const char* path, struct stat* st) { return Fails(FileCall::Stat, path) ? -1 : Table.Lstat(path, st); }
int Fstat(int fd, struct stat* st) { return Fails(FileCall::Stat) ? -1 : Table.Fstat(fd, st); }
DIR* OpenDir(const char* path) { return Fails(FileCall::OpenDir, path) ? nullptr : Table.OpenDir(path); }
struct dirent* ReadDir(DIR* dir) {
    // Null also means the end of the directory, so a caller tells a failure apart by clearing
    // errno before the call.
    return Fails(FileCall::ReadDir) ? nullptr : Table.ReadDir(dir);
}
int CloseDir(DIR* dir) { return Table.CloseDir(dir); }
int Statvfs(const char* path, struct statvfs* fs) {
    return Fails(FileCall::Statvfs, path) ? -1 : Table.Statvfs(path, fs);
}
int Access(const char* path, int mode) { return Fails(FileCall::Access, path) ? -1 : Table.Access(path, mode); }
int Flock(int fd, int operation) { return Fails(FileCall::Flock) ? -1 : Table.Flock(fd, operation); }
char* GetCwd(char* buffer, size_t size) { return Fails(FileCall::GetCwd) ? nullptr : Table.GetCwd(buffer, size); }
int ChDir(const char* path) { return Fails(FileCall::ChDir, path) ? -1 : Table.ChDir(path); }
char* RealPath(const char* path, char* resolved) {
    return Fails(FileCall::RealPath, path) ? nullptr : Table.RealPath(path, resolved);
}

bool WriteAll(int fd, const void* bytes, size_t count) {
    const char* at = static_cast<const char*>(bytes);
    while (count > 0) {
        ssize_t n = Write(fd, at, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so it is reported as a full disk rather
            // than retried forever.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        // After a short write the loop goes on with the rest: 4 of 10 bytes taken leaves 6 to
        // write from offset 4. On a later failure the first bytes stay written.
        at += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

ssize_t ReadFull(int fd, void* buffer, size_t count) {
    char* at = static_cast<char*>(buffer);
    size_t total = 0;
    while (total < count) {
        ssize_t got = Read(fd, at + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        // End of file: the total returned is then less than count, and 0 if nothing was left to
        // read.
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(total);
}

}  // namespace sys
