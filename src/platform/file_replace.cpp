// Replacing a file in one step.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/fd_write.h"

namespace {

unsigned long long SyncCalls = 0;

ReplaceResult Failed(ReplaceFault fault, int error = 0) { return {fault, error}; }

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The new file takes the old one's permission bits, and its group where the
// owner may give it (a file shared with a group stays shared; one kept
// private stays private).
bool KeepModeOf(int fd, const struct stat& old) {
    if (fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // a group the process is not in: the directory's usual one stays
    }
    return fchmod(fd, old.st_mode & 07777) == 0;
}

// The temporary file as created by this process: a plain file, not a link.
int OpenTemp(const std::string& temp) {
    int fd = open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

ReplaceResult Install(const std::string& temp, const std::string& target, bool newOnly) {
    if (newOnly) {
        // link() never replaces a name that is taken
        if (link(temp.c_str(), target.c_str()) != 0)
            return Failed(errno == EEXIST ? ReplaceFault::Exists : ReplaceFault::Rename, errno);
        unlink(temp.c_str());
        return {};
    }
    if (rename(temp.c_str(), target.c_str()) != 0) return Failed(ReplaceFault::Rename, errno);
    return {};
}

std::string TempNameFor(const std::string& target, const ReplaceOptions& options) {
    return options.Temp.empty() ? target + ".tmp" + std::to_string(getpid()) : options.Temp;
}

bool WritePieces(int fd, const std::vector<std::string_view>& pieces) {
    for (std::string_view piece : pieces)
        if (!WriteAll(fd, piece.data(), piece.size())) return false;
    return true;
}

// The temporary file of a batch, created and written whole; its name is
// added to temps as soon as it exists.
ReplaceResult WriteTemp(const ReplaceItem& item, std::vector<std::string>& temps) {
    std::string temp = TempNameFor(item.Target, {});
    int fd = CreateTempFile(temp);
    if (fd < 0) return Failed(ReplaceFault::Create, errno);
    temps.push_back(temp);
    bool written = WritePieces(fd, item.Pieces);
    int error = errno;
    if (close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) return Failed(ReplaceFault::Write, error != 0 ? error : EIO);
    return {};
}

void RemoveFrom(const std::vector<std::string>& temps, size_t first) {
    for (size_t i = first; i < temps.size(); ++i) unlink(temps[i].c_str());
}

}  // namespace

// Everything written to the file system that holds path, flushed to the disk.
int FlushFileSystemOf(const std::string& path) {
    int fd = OpenTemp(path);
    if (fd < 0) return errno;
    ++SyncCalls;
    int error = syncfs(fd) == 0 ? 0 : errno;
    close(fd);
    return error;
}

ReplaceResult CheckReplaceTarget(const std::string& target, bool leftoverToo) {
    struct stat there{};
    if (lstat(target.c_str(), &there) != 0) {
        if (errno == ENOENT) return {};
        return Failed(ReplaceFault::Create, errno);
    }
    if (leftoverToo && (S_ISLNK(there.st_mode) || S_ISFIFO(there.st_mode) || S_ISSOCK(there.st_mode))) return {};
    if (!S_ISREG(there.st_mode)) return Failed(ReplaceFault::NotPlainFile);
    if ((there.st_mode & S_IWUSR) == 0) return Failed(ReplaceFault::ReadOnly);
    return {};
}

int CreateTempFile(const std::string& path) {
    return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int FlushToDisk(int fd) {
    ++SyncCalls;
    return fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

int SyncDirectoryOf(const std::string& path) {
    int fd = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = FlushToDisk(fd);
    close(fd);
    return error;
}

unsigned long long FileSyncCount() { return SyncCalls; }

ReplaceResult PutInPlace(const std::string& temp, const std::string& target, const ReplaceOptions& options) {
    struct stat old{};
    bool replacing = false;
    if (options.NewOnly) {
        if (lstat(target.c_str(), &old) == 0) return Failed(ReplaceFault::Exists, EEXIST);
    } else {
        ReplaceResult allowed = CheckReplaceTarget(target, options.LeftoverToo);
        if (!allowed.Ok()) return allowed;
        replacing = lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    }
    if (replacing) {
        int fd = OpenTemp(temp);
        if (fd < 0) return Failed(ReplaceFault::Rename, errno);
        bool kept = KeepModeOf(fd, old);
        int error = errno;
        close(fd);
        if (!kept) return Failed(ReplaceFault::Rename, error);
    }
    ReplaceResult put = Install(temp, target, options.NewOnly);
    if (!put.Ok() || !options.SyncDirectory) return put;
    if (int error = SyncDirectoryOf(target)) return Failed(ReplaceFault::DirectorySync, error);
    return {};
}

ReplaceResult ReplaceFile(const std::string& target, const std::vector<std::string_view>& pieces,
                          const ReplaceOptions& options) {
    int writeError = 0;
    ReplaceResult result = ReplaceFileThrough(
        target,
        [&](const std::string& temp) {
            int fd = open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            bool written = fd >= 0 && WritePieces(fd, pieces);
            if (!written) writeError = errno;
            if (fd >= 0 && close(fd) != 0 && written) {
                writeError = errno;
                written = false;
            }
            return written;
        },
        options);
    if (result.Fault == ReplaceFault::Write) result.Error = writeError != 0 ? writeError : EIO;
    return result;
}

ReplaceResult ReplaceFileThrough(const std::string& target, const std::function<bool(const std::string& temp)>& make,
                                 const ReplaceOptions& options) {
    ReplaceResult allowed = options.NewOnly ? ReplaceResult{} : CheckReplaceTarget(target, options.LeftoverToo);
    if (!allowed.Ok()) return allowed;
    std::string temp = TempNameFor(target, options);
    int fd = CreateTempFile(temp);
    if (fd < 0) return Failed(ReplaceFault::Create, errno);
    close(fd);
    ReplaceResult result;
    if (!make(temp)) result = Failed(ReplaceFault::Write, EIO);
    if (result.Ok()) {
        fd = OpenTemp(temp);
        if (fd < 0) result = Failed(ReplaceFault::Sync, errno);
        else if (int error = FlushToDisk(fd)) result = Failed(ReplaceFault::Sync, error);
        if (fd >= 0) close(fd);
    }
    if (result.Ok()) result = PutInPlace(temp, target, options);
    if (!result.Ok() && result.Fault != ReplaceFault::DirectorySync) unlink(temp.c_str());
    return result;
}

ReplaceResult ReplaceFiles(const std::vector<ReplaceItem>& items, size_t& failedAt) {
    for (failedAt = 0; failedAt < items.size(); ++failedAt)
        if (ReplaceResult allowed = CheckReplaceTarget(items[failedAt].Target); !allowed.Ok()) return allowed;
    std::vector<std::string> temps;
    temps.reserve(items.size());
    for (failedAt = 0; failedAt < items.size(); ++failedAt)
        if (ReplaceResult written = WriteTemp(items[failedAt], temps); !written.Ok()) {
            RemoveFrom(temps, 0);
            return written;
        }
    if (items.empty()) return {};
    failedAt = 0;
    if (int error = FlushFileSystemOf(temps[0])) {
        RemoveFrom(temps, 0);
        return Failed(ReplaceFault::Sync, error);
    }
    ReplaceOptions inPlace;
    inPlace.SyncDirectory = false;
    for (failedAt = 0; failedAt < items.size(); ++failedAt)
        if (ReplaceResult put = PutInPlace(temps[failedAt], items[failedAt].Target, inPlace); !put.Ok()) {
            RemoveFrom(temps, failedAt);
            return put;
        }
    std::vector<std::string> flushed;
    for (failedAt = 0; failedAt < items.size(); ++failedAt) {
        std::string dir = DirectoryOf(items[failedAt].Target);
        if (std::find(flushed.begin(), flushed.end(), dir) != flushed.end()) continue;
        if (int error = SyncDirectoryOf(items[failedAt].Target)) return Failed(ReplaceFault::DirectorySync, error);
        flushed.push_back(dir);
    }
    return {};
}

std::string ReplaceFaultText(const ReplaceResult& result) {
    switch (result.Fault) {
        case ReplaceFault::None: return "";
        case ReplaceFault::NotPlainFile: return "it is not a plain file";
        case ReplaceFault::ReadOnly: return "it is read-only";
        case ReplaceFault::Exists: return "the name is taken";
        case ReplaceFault::DirectorySync:
            return std::string("the new file is in place, but its directory could not be flushed to the disk (") +
                   std::strerror(result.Error) + ")";
        default: return std::strerror(result.Error != 0 ? result.Error : EIO);
    }
}
