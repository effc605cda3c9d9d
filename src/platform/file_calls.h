// The file system calls of the platform's file layer, in one table.
//
// Every call the file layer makes to the file system (the team's data files,
// the exports, the PDF jobs, the lock, the copies of INSTALL and Backup) goes
// through the functions below, never to the C library directly. They behave
// as the POSIX calls of the same name: -1 (nullptr for OpenDir, ReadDir and
// RealPath) with errno set on a failure.
//
// A test can reach in two ways, as SQLite's VFS allows:
//   - put its own function in place of an entry of the table
//     (SetFileCallTable; SystemFileCalls gives the real ones to wrap);
//   - have the Nth call of a kind fail with an errno of its choosing
//     (AddFileFault): the call is then not made at all.
// FileCallCount tells how many calls of a kind were made since the counts
// were reset, so that a test can run a command once and then fail each of
// its calls in turn. SQLite makes its own calls through its own VFS and is
// not counted here.
#pragma once
#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <string>

enum class FileCall {
    Open,
    Close,
    Read,
    Write,
    Seek,
    Truncate,
    Fsync,          // a file's data to the disk
    DirectorySync,  // a directory's entries to the disk (an fsync of the directory)
    Syncfs,         // a whole file system to the disk
    Fchmod,
    Fchown,
    Chmod,
    SetTimes,       // utimensat
    Rename,
    Link,
    Unlink,
    MakeDir,
    RemoveDir,
    Stat,           // stat, lstat and fstat alike
    OpenDir,        // opendir
    ReadDir,        // readdir (nullptr and errno 0 at the end, as readdir)
    Statvfs,
    Access,
    Flock,
    GetCwd,
    ChDir,
    RealPath,
    Count_
};

// The name of a kind, for a test's message: "open", "fsync", "rename".
const char* FileCallName(FileCall call);

struct FileCallTable {
    int (*Open)(const char* path, int flags, mode_t mode);
    int (*Close)(int fd);
    ssize_t (*Read)(int fd, void* buffer, size_t count);
    ssize_t (*Write)(int fd, const void* buffer, size_t count);
    ssize_t (*Pread)(int fd, void* buffer, size_t count, off_t at);     // counted as Read
    ssize_t (*Pwrite)(int fd, const void* buffer, size_t count, off_t at);  // counted as Write
    off_t (*Seek)(int fd, off_t offset, int whence);
    int (*Truncate)(int fd, off_t length);
    int (*Fsync)(int fd);
    int (*DirectorySync)(int fd);
    int (*Syncfs)(int fd);
    int (*Fchmod)(int fd, mode_t mode);
    int (*Fchown)(int fd, uid_t owner, gid_t group);
    int (*Chmod)(const char* path, mode_t mode);
    int (*SetTimes)(const char* path, const struct timespec times[2]);
    int (*Rename)(const char* from, const char* to);
    int (*RenameNew)(const char* from, const char* to);  // never over a name taken; counted as Rename
    int (*Link)(const char* from, const char* to);
    int (*Unlink)(const char* path);
    int (*MakeDir)(const char* path, mode_t mode);
    int (*RemoveDir)(const char* path);
    int (*Stat)(const char* path, struct stat* st);
    int (*Lstat)(const char* path, struct stat* st);
    int (*Fstat)(int fd, struct stat* st);
    DIR* (*OpenDir)(const char* path);
    struct dirent* (*ReadDir)(DIR* dir);
    int (*CloseDir)(DIR* dir);
    int (*Statvfs)(const char* path, struct statvfs* fs);
    int (*Access)(const char* path, int mode);
    int (*Flock)(int fd, int operation);
    char* (*GetCwd)(char* buffer, size_t size);
    int (*ChDir)(const char* path);
    char* (*RealPath)(const char* path, char* resolved);
};

// The C library's own calls.
const FileCallTable& SystemFileCalls();
// The table in use (SystemFileCalls until a test sets another).
void SetFileCallTable(const FileCallTable& table);

// A call that fails: the Nth call of its kind counted from when it is added
// (1: the next one), and with Lasting every one after it too (a disk that is
// full stays full). With PathEnd set, only calls on a path that ends so are
// counted (calls on a descriptor have no path and are never counted then).
struct FileFault {
    FileCall Call = FileCall::Open;
    unsigned Nth = 1;
    int Error = EIO;
    bool Lasting = false;
    std::string PathEnd;
};
void AddFileFault(const FileFault& fault);
// Every fault gone, the counts at zero and the system's table back.
void ResetFileCalls();
// The calls of a kind made since the last reset.
unsigned FileCallCount(FileCall call);
// How many calls failed by a fault since the last reset.
unsigned FileFaultsHit();

// The calls themselves.
namespace sys {
int Open(const char* path, int flags, mode_t mode = 0);
int Close(int fd);
ssize_t Read(int fd, void* buffer, size_t count);
ssize_t Write(int fd, const void* buffer, size_t count);
ssize_t Pread(int fd, void* buffer, size_t count, off_t at);
ssize_t Pwrite(int fd, const void* buffer, size_t count, off_t at);
off_t Seek(int fd, off_t offset, int whence);
int Truncate(int fd, off_t length);
int Fsync(int fd);
int DirectorySync(int fd);
int Syncfs(int fd);
int Fchmod(int fd, mode_t mode);
int Fchown(int fd, uid_t owner, gid_t group);
int Chmod(const char* path, mode_t mode);
int SetTimes(const char* path, const struct timespec times[2]);
int Rename(const char* from, const char* to);
// Rename onto a name nobody has taken (renameat2 with RENAME_NOREPLACE):
// EEXIST when it is taken, EINVAL where the file system cannot.
int RenameNew(const char* from, const char* to);
int Link(const char* from, const char* to);
int Unlink(const char* path);
int MakeDir(const char* path, mode_t mode);
int RemoveDir(const char* path);
int Stat(const char* path, struct stat* st);
int Lstat(const char* path, struct stat* st);
int Fstat(int fd, struct stat* st);
DIR* OpenDir(const char* path);
struct dirent* ReadDir(DIR* dir);
int CloseDir(DIR* dir);
int Statvfs(const char* path, struct statvfs* fs);
int Access(const char* path, int mode);
int Flock(int fd, int operation);
char* GetCwd(char* buffer, size_t size);
int ChDir(const char* path);
char* RealPath(const char* path, char* resolved);

// Write all of count bytes, again after an interruption; false on an error
// (errno set) or when the file takes no more.
bool WriteAll(int fd, const void* bytes, size_t count);
// Read until count bytes or the end; the bytes read, -1 on an error.
ssize_t ReadFull(int fd, void* buffer, size_t count);
}  // namespace sys
