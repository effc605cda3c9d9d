// Replacing a file in one step.
#include "platform/file_replace.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file_calls.h"
#include "platform/plain_files.h"

namespace {

// Raised before the call is made, so a flush that fails counts as well, and so does a syncfs of a
// whole file system.
unsigned long long SyncCalls = 0;

// Error stays 0 for faults found by looking at the file's mode, where no call failed and errno
// means nothing.
ReplaceResult Failed(ReplaceFault fault, int error = 0) { return {fault, error}; }

// "roster.csv" gives ".", "data/roster.csv" gives "data" and "/roster.csv" gives "/". Without the
// case for slash 0 the last would give an empty name, which cannot be opened as a directory.
std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string LastPartOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The new file takes the old one's permission bits (it was created with
// them, less what the umask takes), and its group where the owner may give
// it (a file shared with a group stays shared; one kept private stays
// private).
bool KeepModeOf(int fd, const struct stat& old) {
    // The owner -1 leaves the owner alone. The group goes first because a chown may clear the
    // set-user-ID and set-group-ID bits; the fchmod below then puts them back.
    if (sys::Fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // a group the process is not in: the directory's usual one stays
    }
    // fchmod does not apply the umask, so the bits come out exact: an old file of 0664 under umask
    // 022 has a temporary file of 0644 until this call.
    return sys::Fchmod(fd, old.st_mode & 07777) == 0;
}

// The temporary file as created by this process: a plain file, not a link.
int OpenTemp(const std::string& temp) {
    // Without O_NONBLOCK, opening a FIFO that has this name would wait for a writer before the
    // type could be looked at. Reading rights are enough for the fstat, fchmod, fsync and syncfs
    // that callers make on the descriptor.
    int fd = sys::Open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st{};
    if (sys::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        sys::Close(fd);
        // Set after the close, which may change errno itself; callers report errno as the reason.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

ReplaceResult Install(const std::string& temp, const std::string& target, bool newOnly) {
    if (newOnly) {
        // Never over a name that is taken: renamed only onto a free name, or
        // where the file system cannot, linked there (link() never replaces
        // a name) and the temporary name let go.
        if (sys::RenameNew(temp.c_str(), target.c_str()) == 0) return {};
        // These two mean that the kernel or the file system does not know the no-replace rename,
        // so the link below is tried. Another errno is a real answer and ends here.
        if (errno != EINVAL && errno != ENOSYS)
            return Failed(errno == EEXIST ? ReplaceFault::Exists : ReplaceFault::Rename, errno);
        if (sys::Link(temp.c_str(), target.c_str()) != 0)
            return Failed(errno == EEXIST ? ReplaceFault::Exists : ReplaceFault::Rename, errno);
        // The result is not looked at: the target already names the whole file, and the temporary
        // name is only a second link to it.
        sys::Unlink(temp.c_str());
        return {};
    }
    if (sys::Rename(temp.c_str(), target.c_str()) != 0) return Failed(ReplaceFault::Rename, errno);
    return {};
}

// TempNameFor writes this mark and TempOwner looks for it; should the two differ, RemoveDeadTemps
// would no longer know the files of a killed run.
constexpr const char* TempMark = ".tmp";

// "roster.csv" in process 4711 gives "roster.csv.tmp4711". The number keeps two processes saving
// the same target apart and lets a later run ask whether the maker still lives.
std::string TempNameFor(const std::string& target, const ReplaceOptions& options) {
    return options.Temp.empty() ? target + TempMark + std::to_string(getpid()) : options.Temp;
}

bool WritePieces(int fd, const std::vector<std::string_view>& pieces) {
    for (std::string_view piece : pieces)
        if (!sys::WriteAll(fd, piece.data(), piece.size())) return false;
    return true;
}

// The temporary file of a batch, created and written whole; its name is
// added to temps as soon as it exists.
ReplaceResult WriteTemp(const ReplaceItem& item, std::vector<std::string>& temps) {
    std::string temp = TempNameFor(item.Target, {});
    int fd = CreateTempFile(temp, ReplacedFileMode(item.Target));
    if (fd < 0) return Failed(ReplaceFault::Create, errno);
    // Noted before the first byte is written, so that ReplaceFiles also removes a file whose
    // writing failed halfway.
    temps.push_back(temp);
    bool written = WritePieces(fd, item.Pieces);
    // Kept before the close can change it. An error of the close counts only when the writing went
    // well, so the first failure is the one reported.
    int error = errno;
    if (sys::Close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (!written) return Failed(ReplaceFault::Write, error != 0 ? error : EIO);
    return {};
}

// Everything written to each file system that holds one of paths, flushed
// to the disk: once for each file system.
int FlushFileSystemsOf(const std::vector<std::string>& paths) {
    std::vector<dev_t> flushed;
    for (const std::string& path : paths) {
        int fd = OpenTemp(path);
        if (fd < 0) return errno;
        struct stat st{};
        int error = sys::Fstat(fd, &st) == 0 ? 0 : errno;
        // The device number stands for the file system: three files on devices A, A and B make two
        // syncfs calls.
        if (error == 0 && std::find(flushed.begin(), flushed.end(), st.st_dev) == flushed.end()) {
            ++SyncCalls;
            error = sys::Syncfs(fd) == 0 ? 0 : errno;
            flushed.push_back(st.st_dev);
        }
        sys::Close(fd);
        if (error != 0) return error;
    }
    return 0;
}

// ReplaceFiles passes 0 while nothing has been renamed, and later the index of the item that
// failed: the names before it have become targets.
void RemoveFrom(const std::vector<std::string>& temps, size_t first) {
    for (size_t i = first; i < temps.size(); ++i) sys::Unlink(temps[i].c_str());
}

// The process number of a temporary file's name ("roster.csv.tmp4711" for
// the target roster.csv, or its folder "team.xlsx.tmpdir4711"), or 0 when
// the name is not one.
long TempOwner(const std::string& name, const std::string& target) {
    std::string prefix = target + TempMark;
    // A bare "roster.csv.tmp" with no number after it is turned away here.
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t digits = prefix.size();
    if (name.compare(digits, 3, "dir") == 0) digits += 3;  // a private folder (platform/plain_files.h)
    long pid = 0;
    for (size_t i = digits; i < name.size(); ++i) {
        // One character that is no digit disqualifies the name, so "roster.csv.tmp4711.bak" gives
        // 0 and is left alone.
        if (name[i] < '0' || name[i] > '9' || pid > 1L << 30) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    return pid;
}

// Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone means that it is
// gone; a refusal such as EPERM comes from a running process of another user, whose files must
// stay.
bool Alive(long pid) { return pid == getpid() || kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH; }

ReplaceResult WriteManifest(const std::vector<ReplaceItem>& items, const std::string& manifest) {
    // An item data/a.csv with pieces of 3 and 4 bytes gives the line "a.csv 7": the directory is
    // dropped and the sizes are added up.
    std::string text = "Grapplex export, " + std::to_string(items.size()) + " files, complete\n";
    for (const ReplaceItem& item : items) {
        size_t size = 0;
        for (std::string_view piece : item.Pieces) size += piece.size();
        text += LastPartOf(item.Target) + " " + std::to_string(size) + "\n";
    }
    ReplaceOptions options;
    options.SyncDirectory = false;
    return ReplaceFile(manifest, {text}, options);
}

ReplaceResult SyncDirectoriesOf(const std::vector<ReplaceItem>& items, size_t& failedAt) {
    std::vector<std::string> flushed;
    for (failedAt = 0; failedAt < items.size(); ++failedAt) {
        std::string dir = DirectoryOf(items[failedAt].Target);
        // Directories are compared as text, so "data" and "./data" are flushed once each. On
        // success failedAt ends at items.size().
        if (std::find(flushed.begin(), flushed.end(), dir) != flushed.end()) continue;
        if (int error = SyncDirectoryOf(items[failedAt].Target)) return Failed(ReplaceFault::DirectorySync, error);
        flushed.push_back(dir);
    }
    return {};
}

}  // namespace

// The path is opened through OpenTemp, so it must name a plain file; a directory or a link gives
// an error.
int FlushFileSystemOf(const std::string& path) { return FlushFileSystemsOf({path}); }

ReplaceResult CheckReplaceTarget(const std::string& target, bool leftoverToo) {
    struct stat there{};
    // lstat looks at the name itself: a link is judged as a link, not by the file it leads to.
    if (sys::Lstat(target.c_str(), &there) != 0) {
        if (errno == ENOENT) return {};
        return Failed(ReplaceFault::Create, errno);
    }
    if (leftoverToo && (S_ISLNK(there.st_mode) || S_ISFIFO(there.st_mode) || S_ISSOCK(there.st_mode))) return {};
    if (!S_ISREG(there.st_mode)) return Failed(ReplaceFault::NotPlainFile);
    // A rename needs write permission on the directory only, so the system would replace a
    // read-only file without complaint. The mode bit is tested rather than access(), so the
    // refusal holds for root too.
    if ((there.st_mode & S_IWUSR) == 0) return Failed(ReplaceFault::ReadOnly);
    return {};
}

mode_t ReplacedFileMode(const std::string& target) {
    struct stat old{};
    if (sys::Lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) return old.st_mode & 07777;
    return 0666;
}

int CreateTempFile(const std::string& path, mode_t mode) {
    return sys::Open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int FlushToDisk(int fd) {
    ++SyncCalls;
    return sys::Fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

int SyncDirectoryOf(const std::string& path) {
    int fd = sys::Open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    ++SyncCalls;
    // EINVAL comes from a file system that cannot flush a directory, and counts as done. The errno
    // is taken before the close.
    int error = sys::DirectorySync(fd) == 0 || errno == EINVAL ? 0 : errno;
    sys::Close(fd);
    return error;
}

unsigned long long FileSyncCount() { return SyncCalls; }

void RemoveDeadTemps(const std::vector<std::string>& targets) {
    std::vector<std::string> dirs;
    for (const std::string& target : targets)
        if (std::find(dirs.begin(), dirs.end(), DirectoryOf(target)) == dirs.end()) dirs.push_back(DirectoryOf(target));
    for (const std::string& dir : dirs) {
        DIR* d = sys::OpenDir(dir.c_str());
        if (!d) continue;
        // The names are gathered first and removed after CloseDir, because POSIX does not say what
        // readdir returns for entries removed during the reading.
        std::vector<std::string> dead;
        while (dirent* e = sys::ReadDir(d))
            for (const std::string& target : targets) {
                long owner = DirectoryOf(target) == dir ? TempOwner(e->d_name, LastPartOf(target)) : 0;
                // The test for 0 must come first: kill with process number 0 addresses the
                // caller's own process group. A number since given to another process counts as
                // alive, so that file stays for a later run.
                if (owner > 0 && !Alive(owner)) dead.push_back(dir + "/" + e->d_name);
            }
        sys::CloseDir(d);
        for (const std::string& path : dead) {
            struct stat st{};
            // A target listed twice puts the same path in dead twice; the second time it is
            // already gone and is passed over.
            if (sys::Lstat(path.c_str(), &st) != 0) continue;
            if (S_ISREG(st.st_mode)) sys::Unlink(path.c_str());
            else if (S_ISDIR(st.st_mode)) RemovePrivateFolder(path);
        }
    }
}

ReplaceResult PutInPlace(const std::string& temp, const std::string& target, const ReplaceOptions& options) {
    struct stat old{};
    bool replacing = false;
    if (options.NewOnly) {
        // An early answer only. A name taken after this look is still caught by Install, which
        // never renames over it.
        if (sys::Lstat(target.c_str(), &old) == 0) return Failed(ReplaceFault::Exists, EEXIST);
    } else {
        // Looked at again although ReplaceFileThrough and ReplaceFiles did so before: the target
        // may have changed while the temporary file was being written.
        ReplaceResult allowed = CheckReplaceTarget(target, options.LeftoverToo);
        if (!allowed.Ok()) return allowed;
        // False for a link or FIFO let through by LeftoverToo: its mode and group are not carried
        // over to the new file.
        replacing = sys::Lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    }
    if (replacing) {
        int fd = OpenTemp(temp);
        if (fd < 0) return Failed(ReplaceFault::Rename, errno);
        bool kept = KeepModeOf(fd, old);
        int error = errno;
        sys::Close(fd);
        if (!kept) return Failed(ReplaceFault::Rename, error);
    }
    ReplaceResult put = Install(temp, target, options.NewOnly);
    if (!put.Ok() || !options.SyncDirectory) return put;
    if (int error = SyncDirectoryOf(target)) return Failed(ReplaceFault::DirectorySync, error);
    return {};
}

ReplaceResult ReplaceFile(const std::string& target, const std::vector<std::string_view>& pieces,
                          const ReplaceOptions& options) {
    // The callback can only answer true or false, so the errno travels out through this variable
    // and takes the place of the general EIO that ReplaceFileThrough sets.
    int writeError = 0;
    ReplaceResult result = ReplaceFileThrough(
        target,
        [&](const std::string& temp) {
            // No O_CREAT: ReplaceFileThrough has already created the file exclusively, and this
            // must open that one or fail.
            int fd = sys::Open(temp.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
            bool written = fd >= 0 && WritePieces(fd, pieces);
            if (!written) writeError = errno;
            if (fd >= 0 && sys::Close(fd) != 0 && written) {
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
    // For a new file the name is not looked at here but in PutInPlace, so a taken name is reported
    // only after make has run.
    ReplaceResult allowed = options.NewOnly ? ReplaceResult{} : CheckReplaceTarget(target, options.LeftoverToo);
    if (!allowed.Ok()) return allowed;
    // Only names of the usual pattern can be traced to a process; a caller that chose its own name
    // clears up its own leftovers.
    if (options.Temp.empty()) RemoveDeadTemps({target});
    std::string temp = TempNameFor(target, options);
    int fd = CreateTempFile(temp, options.NewOnly ? 0666 : ReplacedFileMode(target));
    if (fd < 0) return Failed(ReplaceFault::Create, errno);
    sys::Close(fd);
    ReplaceResult result;
    if (!make(temp)) result = Failed(ReplaceFault::Write, EIO);
    if (result.Ok()) {
        // make wrote through a descriptor of its own, so the file is opened again by name. An
        // fsync flushes the file's data whichever descriptor wrote it, and OpenTemp refuses if the
        // name no longer holds a plain file.
        fd = OpenTemp(temp);
        if (fd < 0) result = Failed(ReplaceFault::Sync, errno);
        else if (int error = FlushToDisk(fd)) result = Failed(ReplaceFault::Sync, error);
        if (fd >= 0) sys::Close(fd);
    }
    if (result.Ok()) result = PutInPlace(temp, target, options);
    // After a DirectorySync fault the file already stands under the target's name and there is no
    // temporary one left to remove.
    if (!result.Ok() && result.Fault != ReplaceFault::DirectorySync) sys::Unlink(temp.c_str());
    return result;
}

ReplaceResult ReplaceFiles(const std::vector<ReplaceItem>& items, size_t& failedAt, const std::string& manifest) {
    for (failedAt = 0; failedAt < items.size(); ++failedAt)
        if (ReplaceResult allowed = CheckReplaceTarget(items[failedAt].Target); !allowed.Ok()) return allowed;
    // The loop has left failedAt at items.size(), which is how a fault of the manifest is told to
    // the caller.
    if (ReplaceResult allowed = manifest.empty() ? ReplaceResult{} : CheckReplaceTarget(manifest); !allowed.Ok())
        return allowed;
    // An empty set leaves an existing manifest untouched.
    if (items.empty()) return {};
    std::vector<std::string> targets;
    for (const ReplaceItem& item : items) targets.push_back(item.Target);
    if (!manifest.empty()) targets.push_back(manifest);
    RemoveDeadTemps(targets);
    std::vector<std::string> temps;
    temps.reserve(items.size());
    for (failedAt = 0; failedAt < items.size(); ++failedAt)
        if (ReplaceResult written = WriteTemp(items[failedAt], temps); !written.Ok()) {
            RemoveFrom(temps, 0);
            return written;
        }
    // A failed flush concerns a file system rather than one item, so the first item is named.
    failedAt = 0;
    if (int error = FlushFileSystemsOf(temps)) {
        RemoveFrom(temps, 0);
        return Failed(ReplaceFault::Sync, error);
    }
    // The manifest goes before the first file is replaced and comes back
    // after the last: a reader who finds it finds a whole set.
    if (!manifest.empty() && sys::Unlink(manifest.c_str()) == 0) {
        // The removal must reach the disk before the first rename; otherwise a power cut could
        // bring the old manifest back beside a mixture of old and new files.
        if (int error = SyncDirectoryOf(manifest)) {
            RemoveFrom(temps, 0);
            // Reported as Rename, not DirectorySync, because the latter tells the user that the
            // new file is in place, and here none is.
            return Failed(ReplaceFault::Rename, error);
        }
    }
    ReplaceOptions inPlace;
    inPlace.SyncDirectory = false;
    for (failedAt = 0; failedAt < items.size(); ++failedAt)
        if (ReplaceResult put = PutInPlace(temps[failedAt], items[failedAt].Target, inPlace); !put.Ok()) {
            // Items before failedAt keep their new files; nothing is rolled back. With the
            // manifest gone, the set can be seen to be incomplete.
            RemoveFrom(temps, failedAt);
            return put;
        }
    if (!manifest.empty()) {
        failedAt = items.size();
        if (ReplaceResult written = WriteManifest(items, manifest); !written.Ok()) return written;
    }
    return SyncDirectoriesOf(items, failedAt);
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
        // Create, Write, Sync and Rename end here. EIO stands in for 0, for which strerror would
        // give a text such as "Success".
        default: return std::strerror(result.Error != 0 ? result.Error : EIO);
    }
}
