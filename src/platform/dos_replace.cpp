// The DOS file services: renames, copies and the one atomic replace of a
// file, with the directory flushes of a batch of saves.
#include "platform/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "platform/dos_files_shared.h"
#include "platform/file_calls.h"
#include "platform/file_replace.h"
#include "platform/file_test_seam.h"

namespace dosfiles {

// What stands under the name of a file about to be created anew goes first:
// a file, or a link (never what it names). A directory stays, and so does a
// read-only file (as on DOS, it cannot be rewritten).
int RemoveLeftover(const std::string& path) {
    struct stat st{};
    if (sys::Lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : LastError(true);
    if (S_ISDIR(st.st_mode)) return DosAccessDenied;
    if (S_ISREG(st.st_mode) && !CheckReplaceTarget(path).Ok()) return DosAccessDenied;
    return sys::Unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : LastError(true);
}

int SyncFd(int fd) {
    int error = FlushToDisk(fd);
    return error == 0 ? 0 : DosErrnoToCode(error, true);
}

int WriteFully(int fd, const char* bytes, size_t count) {
    return sys::WriteAll(fd, bytes, count) ? 0 : LastError(true);
}

}  // namespace dosfiles

using namespace dosfiles;

namespace {

int SyncDirectory(const std::string& dir) {
    int error = SyncDirectoryOf(dir + "*");
    return error == 0 ? 0 : DosErrnoToCode(error, true);
}

// While a batch of saves is open, the directories of the replaced files are
// flushed once when it closes, not after every file.
int SyncBatchDepth = 0;

std::vector<std::string> PendingDirectorySyncs;

void SyncLater(const std::string& path) {
    std::string dir = Split(path).Dir;
    if (std::find(PendingDirectorySyncs.begin(), PendingDirectorySyncs.end(), dir) == PendingDirectorySyncs.end())
        PendingDirectorySyncs.push_back(dir);
}

int ReplaceCode(const ReplaceResult& result) {
    switch (result.Fault) {
        case ReplaceFault::None: return 0;
        case ReplaceFault::NotPlainFile:
        case ReplaceFault::ReadOnly:
        case ReplaceFault::Exists: return DosAccessDenied;
        default: return DosErrnoToCode(result.Error, true);
    }
}

}  // namespace

// As on DOS, renaming onto an existing name is refused (except a change of
// case of the same file).
int DosRename(const std::string& from, const std::string& to) {
    std::string source = DosResolveName(from, false);
    std::string target = DosResolveName(to, true);
    if (source.empty() || target.empty()) return DosFileNotFound;
    struct stat a{}, b{};
    if (sys::Lstat(source.c_str(), &a) != 0) return LastError(false);
    if (sys::Lstat(target.c_str(), &b) == 0) {
        if (a.st_dev != b.st_dev || a.st_ino != b.st_ino) return DosAccessDenied;
        target = ResolveDir(Split(DosExpandPath(to)).Dir) + Split(DosExpandPath(to)).Last;
    }
    return sys::Rename(source.c_str(), target.c_str()) == 0 ? 0 : LastError(true);
}

int DosReplaceable(const std::string& target) {
    std::string path = DosResolveName(target, true);
    if (path.empty()) return DosFileNotFound;
    return ReplaceCode(CheckReplaceTarget(path, true));
}

int DosReplaceFile(const std::string& temp, const std::string& target) {
    std::string source = DosResolveName(temp, false);
    std::string dest = DosResolveName(target, true);
    if (source.empty() || dest.empty()) return DosFileNotFound;
    ReplaceOptions options;
    options.SyncDirectory = SyncBatchDepth == 0;
    options.LeftoverToo = true;
    ReplaceResult result = PutInPlace(source, dest, options);
    if (result.Ok() || result.Fault == ReplaceFault::DirectorySync) FileStepDone();
    if (result.Ok() && SyncBatchDepth > 0) SyncLater(dest);
    return ReplaceCode(result);
}

void DosBeginSyncBatch() { ++SyncBatchDepth; }

int DosEndSyncBatch() {
    if (SyncBatchDepth == 0 || --SyncBatchDepth > 0) return 0;
    int first = 0;
    for (const std::string& dir : PendingDirectorySyncs) {
        int code = SyncDirectory(dir);
        if (first == 0) first = code;
    }
    PendingDirectorySyncs.clear();
    return first;
}

int DosSyncBatch::Finish() {
    if (finished_) return 0;
    finished_ = true;
    return DosEndSyncBatch();
}

uint64_t DosSyncCount() { return FileSyncCount(); }

namespace {

// The source opened: a plain file, not a link, and not the target itself.
int OpenCopySource(const std::string& source, const std::string& target, struct stat& st) {
    int in = sys::Open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno == ELOOP ? -DosAccessDenied : -LastError(false);
    struct stat existing{};
    if (sys::Fstat(in, &st) != 0 || !S_ISREG(st.st_mode) ||
        (sys::Stat(target.c_str(), &existing) == 0 && existing.st_dev == st.st_dev && existing.st_ino == st.st_ino)) {
        sys::Close(in);
        return -DosAccessDenied;
    }
    return in;
}

// The bytes of in written whole to out and flushed; a DOS code.
int CopyBytes(int in, int out) {
    char chunk[65536];
    for (;;) {
        ssize_t got = sys::Read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return LastError(false);
        if (got == 0) return SyncFd(out);
        if (int code = WriteFully(out, chunk, static_cast<size_t>(got))) return code;
    }
}

}  // namespace

int DosCopyFile(const std::string& from, const std::string& to) {
    std::string source = DosResolveName(from, false);
    std::string target = DosResolveName(to, true);
    if (source.empty() || target.empty()) return DosFileNotFound;
    if (int code = ReplaceCode(CheckReplaceTarget(target, true))) return code;
    struct stat st{};
    int in = OpenCopySource(source, target, st);
    if (in < 0) return -in;
    RemoveDeadTemps({target});
    std::string temp = target + ".tmp" + std::to_string(getpid());
    int out = CreateTempFile(temp, ReplacedFileMode(target));
    if (out < 0) {
        int code = LastError(true);
        sys::Close(in);
        return code;
    }
    int code = CopyBytes(in, out);
    if (sys::Close(out) != 0 && code == 0) code = LastError(true);
    sys::Close(in);
    timespec times[2] = {st.st_atim, st.st_mtim};
    if (code == 0 && sys::SetTimes(temp.c_str(), times) != 0) code = LastError(true);
    if (code == 0) code = DosReplaceFile(temp, to);
    if (code != 0) sys::Unlink(temp.c_str());
    return code;
}

int DosKeepProgramMode(const std::string& from, const std::string& to) {
    std::string source = DosResolveName(from, false);
    std::string target = DosResolveName(to, false);
    if (source.empty() || target.empty()) return DosFileNotFound;
    struct stat a{}, b{};
    if (sys::Stat(source.c_str(), &a) != 0 || sys::Stat(target.c_str(), &b) != 0) return LastError(false);
    mode_t execute = a.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH);
    if ((b.st_mode & execute) == execute) return 0;
    return sys::Chmod(target.c_str(), (b.st_mode & 07777) | execute) == 0 ? 0 : LastError(true);
}
