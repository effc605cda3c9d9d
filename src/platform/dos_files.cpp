// DOS file services on Linux: names without case, DOS result codes, text
// files with CR LF, directory search with wildcards, packed file times.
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

#include "platform/file_test_seam.h"
#include "platform/fd_write.h"
#include "platform/file_replace.h"

namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperText(std::string s) {
    for (char& c : s) c = Upper(c);
    return s;
}

bool SameWithoutCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

bool Exists(const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals name without case: the exact name when
// it exists, else the first such entry in name order; empty when none.
std::string MatchInDir(const std::string& dir, const std::string& name) {
    std::string prefix = dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
    if (Exists(prefix + name)) return name;
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return "";
    std::string best;
    while (dirent* e = readdir(d)) {
        std::string entry = e->d_name;
        if (SameWithoutCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    closedir(d);
    return best;
}

struct SplitPath {
    std::string Dir;   // with its trailing "/", or empty for the current directory
    std::string Last;  // the last component
};

SplitPath Split(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Each directory component is looked up without case; a missing one is kept
// as written (the operation then fails with "path not found").
std::string ResolveDir(const std::string& dir) {
    std::string out;
    size_t pos = 0;
    if (!dir.empty() && dir[0] == '/') {
        out = "/";
        pos = 1;
    }
    while (pos < dir.size()) {
        size_t slash = dir.find('/', pos);
        if (slash == std::string::npos) slash = dir.size();
        std::string part = dir.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty()) continue;
        if (part != "." && part != "..") {
            std::string found = MatchInDir(out, part);
            if (!found.empty()) part = found;
        }
        out += part + "/";
    }
    return out;
}

int LastError(bool writing) { return DosErrnoToCode(errno, writing); }

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void ForgetText(DosFile& f) {
    f.TextIn.clear();
    f.TextInPos = 0;
    f.TextEof = false;
}

// Data files are plain files: a FIFO, device or socket of a file's name is
// refused (it is opened without blocking, so it cannot hang the program), and
// a file opened for writing is never reached through a link.
int OpenPath(DosFile& f, const std::string& name, const std::string& path, uint32_t recSize, int flags,
             bool writable) {
    struct stat there{};
    if ((writable ? lstat : stat)(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) return DosAccessDenied;
    if (writable) flags |= O_NOFOLLOW;
    int fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        std::string dir = Split(path).Dir;
        if (errno == ENOENT && !dir.empty() && !IsDirectory(dir)) return DosPathNotFound;
        return errno == ELOOP ? DosAccessDenied : LastError(false);
    }
    struct stat st{};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return DosAccessDenied;
    }
    f.Handle = fd;
    f.Name = name;
    f.Path = path;
    f.RecSize = recSize;
    f.Writable = writable;
    ForgetText(f);
    return 0;
}

int OpenAs(DosFile& f, const std::string& name, uint32_t recSize, int flags, bool forCreate,
           bool writable) {
    if (DosIsOpen(f)) DosClose(f);
    std::string path = DosResolveName(name, forCreate);
    if (path.empty()) return DosFileNotFound;
    return OpenPath(f, name, path, recSize, flags, writable);
}

// What stands under the name of a file about to be created anew goes first:
// a file, or a link (never what it names). A directory stays, and so does a
// read-only file (as on DOS, it cannot be rewritten).
int RemoveLeftover(const std::string& path) {
    struct stat st{};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? 0 : LastError(true);
    if (S_ISDIR(st.st_mode)) return DosAccessDenied;
    if (S_ISREG(st.st_mode) && access(path.c_str(), W_OK) != 0) return DosAccessDenied;
    return unlink(path.c_str()) == 0 || errno == ENOENT ? 0 : LastError(true);
}

int SyncFd(int fd) {
    int error = FlushToDisk(fd);
    return error == 0 ? 0 : DosErrnoToCode(error, true);
}

// Text reading: the buffer holds what was read and not yet taken.
bool FillText(DosFile& f, int& code) {
    code = 0;
    if (f.TextEof) return false;
    if (f.TextInPos < f.TextIn.size()) return true;
    char chunk[4096];
    ssize_t got;
    do {
        got = read(f.Handle, chunk, sizeof chunk);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        code = LastError(false);
        return false;
    }
    f.TextIn.assign(chunk, static_cast<size_t>(got));
    f.TextInPos = 0;
    if (got == 0) f.TextEof = true;
    return got > 0;
}

// Ctrl-Z ends a text file, as on DOS.
constexpr char TextEnd = 0x1A;

uint32_t PackTime(time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
    if (year > 2107) year = 2107;
    uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    uint32_t time = static_cast<uint32_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    return date << 16 | time;
}

time_t UnpackTime(uint32_t packed) {
    std::tm tm{};
    tm.tm_year = static_cast<int>(packed >> 25) + 80;
    tm.tm_mon = std::clamp(static_cast<int>(packed >> 21 & 0x0F), 1, 12) - 1;
    tm.tm_mday = std::clamp(static_cast<int>(packed >> 16 & 0x1F), 1, 31);
    tm.tm_hour = static_cast<int>(packed >> 11 & 0x1F);
    tm.tm_min = static_cast<int>(packed >> 5 & 0x3F);
    tm.tm_sec = static_cast<int>(packed & 0x1F) * 2;
    tm.tm_isdst = -1;
    return mktime(&tm);
}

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

int WriteFully(int fd, const char* bytes, size_t count) {
    ssize_t put = WriteAvailable(fd, bytes, count);
    if (put < 0) return LastError(true);
    return static_cast<size_t>(put) == count ? 0 : DosWriteFault;
}

// What a directory search keeps between calls.
struct SearchState {
    std::vector<std::string> Names;
    size_t Next = 0;
};

uint8_t AttributesOf(const std::string& name, const struct stat& st) {
    uint8_t attr = 0;
    if (S_ISDIR(st.st_mode)) attr |= DosAttrDirectory;
    else attr |= DosAttrArchive;
    if (!(st.st_mode & S_IWUSR)) attr |= DosAttrReadOnly;
    if (!name.empty() && name[0] == '.') attr |= DosAttrHidden;
    return attr;
}

// Normal files always qualify; directories, hidden entries and links or
// devices only when asked for.
bool Wanted(uint8_t attr, uint8_t want) {
    uint8_t special = attr & (DosAttrDirectory | DosAttrHidden | DosAttrSystem | DosAttrSpecial);
    return (special & ~want) == 0;
}

}  // namespace

DosFile::DosFile(DosFile&& other) noexcept
    : Handle(std::exchange(other.Handle, -1)),
      Name(std::move(other.Name)),
      Path(std::move(other.Path)),
      RecSize(other.RecSize),
      Writable(std::exchange(other.Writable, false)),
      TextIn(std::move(other.TextIn)),
      TextInPos(std::exchange(other.TextInPos, 0)),
      TextEof(std::exchange(other.TextEof, false)) {}

DosFile& DosFile::operator=(DosFile&& other) noexcept {
    if (this == &other) return *this;
    if (DosIsOpen(*this)) DosClose(*this);
    Handle = std::exchange(other.Handle, -1);
    Name = std::move(other.Name);
    Path = std::move(other.Path);
    RecSize = other.RecSize;
    Writable = std::exchange(other.Writable, false);
    TextIn = std::move(other.TextIn);
    TextInPos = std::exchange(other.TextInPos, 0);
    TextEof = std::exchange(other.TextEof, false);
    return *this;
}

DosFile::~DosFile() {
    if (DosIsOpen(*this)) DosClose(*this);
}

DosSearch::DosSearch(DosSearch&& other) noexcept
    : Name(std::move(other.Name)),
      Size(other.Size),
      Attr(other.Attr),
      Time(other.Time),
      Dir(std::move(other.Dir)),
      Pattern(std::move(other.Pattern)),
      WantAttr(other.WantAttr),
      Handle(std::exchange(other.Handle, nullptr)) {}

DosSearch& DosSearch::operator=(DosSearch&& other) noexcept {
    if (this == &other) return *this;
    DosFindClose(*this);
    Name = std::move(other.Name);
    Size = other.Size;
    Attr = other.Attr;
    Time = other.Time;
    Dir = std::move(other.Dir);
    Pattern = std::move(other.Pattern);
    WantAttr = other.WantAttr;
    Handle = std::exchange(other.Handle, nullptr);
    return *this;
}

DosSearch::~DosSearch() { DosFindClose(*this); }

std::string DosExpandPath(const std::string& path) {
    if (path != "~" && path.rfind("~/", 0) != 0) return path;
    const char* home = std::getenv("HOME");
    std::string dir;
    if (home && *home) {
        dir = home;
    } else if (passwd* pw = getpwuid(getuid())) {
        dir = pw->pw_dir;
    }
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir + path.substr(1);
}

std::string DosResolveName(const std::string& name, bool forCreate) {
    std::string path = DosExpandPath(name);
    if (path.empty()) return path;
    SplitPath parts = Split(path);
    std::string dir = ResolveDir(parts.Dir);
    if (parts.Last.empty() || parts.Last == "." || parts.Last == "..") return dir + parts.Last;
    std::string found = MatchInDir(dir, parts.Last);
    if (!found.empty()) return dir + found;
    return dir + (forCreate ? UpperText(parts.Last) : parts.Last);
}

int DosErrnoToCode(int err, bool writing) {
    switch (err) {
        case 0: return 0;
        case ENOENT: return DosFileNotFound;
        case ENOTDIR: case ENAMETOOLONG: case ELOOP: return DosPathNotFound;
        case EMFILE: case ENFILE: return DosTooManyOpenFiles;
        case EACCES: case EPERM: case EISDIR: case EEXIST: case ENOTEMPTY: case EBUSY:
        case ETXTBSY: case EXDEV: return DosAccessDenied;
        case EBADF: return DosInvalidHandle;
        case ENOMEM: return DosNotEnoughMemory;
        case EROFS: return DosWriteProtected;
        case ENOSPC: case EDQUOT: case EFBIG: return DosWriteFault;
        case EIO: return writing ? DosWriteFault : DosReadFault;
        case ENXIO: case ENODEV: return DosDriveNotReady;
        default: return writing ? DosWriteFault : DosReadFault;
    }
}

DosEntryKind DosKindOf(const std::string& name) {
    std::string path = DosResolveName(name, false);
    struct stat st{};
    if (path.empty() || lstat(path.c_str(), &st) != 0) return DosEntryKind::Missing;
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0) return DosEntryKind::BrokenLink;
    if (S_ISREG(st.st_mode)) return DosEntryKind::PlainFile;
    if (S_ISDIR(st.st_mode)) return DosEntryKind::Directory;
    if (S_ISFIFO(st.st_mode)) return DosEntryKind::Fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return DosEntryKind::Device;
    if (S_ISSOCK(st.st_mode)) return DosEntryKind::Socket;
    return DosEntryKind::Other;
}

int DosReset(DosFile& f, const std::string& name, uint32_t recSize, bool readWrite) {
    return OpenAs(f, name, recSize, readWrite ? O_RDWR : O_RDONLY, false, readWrite);
}

int DosRewrite(DosFile& f, const std::string& name, uint32_t recSize) {
    if (DosIsOpen(f)) DosClose(f);
    std::string path = DosResolveName(name, true);
    if (path.empty()) return DosFileNotFound;
    if (int code = RemoveLeftover(path)) return code;
    int code = OpenPath(f, name, path, recSize, O_RDWR | O_CREAT | O_EXCL, true);
    FileStepDone();
    return code;
}

int DosAppend(DosFile& f, const std::string& name) {
    return OpenAs(f, name, 0, O_WRONLY | O_CREAT | O_APPEND, true, true);
}

int DosClose(DosFile& f) {
    if (!DosIsOpen(f)) return DosFileNotOpen;
    int code = close(f.Handle) == 0 || errno == EINTR ? 0 : LastError(f.Writable);
    if (f.Writable) FileStepDone();
    f.Handle = -1;
    f.Writable = false;
    ForgetText(f);
    return code;
}

bool DosIsOpen(const DosFile& f) { return f.Handle >= 0; }

int DosBlockRead(DosFile& f, void* buffer, size_t count, size_t* done) {
    if (done) *done = 0;
    if (!DosIsOpen(f)) return DosFileNotOpen;
    char* out = static_cast<char*>(buffer);
    size_t total = 0;
    while (total < count) {
        ssize_t got = read(f.Handle, out + total, count - total);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return LastError(false);
        if (got == 0) break;
        total += static_cast<size_t>(got);
    }
    if (done) {
        *done = total;
        return 0;
    }
    return total == count ? 0 : DosReadFault;
}

int DosBlockWrite(DosFile& f, const void* buffer, size_t count) {
    if (!DosIsOpen(f)) return DosFileNotOpen;
    if (!f.Writable) return DosAccessDenied;
    int code = WriteFully(f.Handle, static_cast<const char*>(buffer), count);
    FileStepDone();
    return code;
}

int DosSeek(DosFile& f, uint64_t bytePos) {
    if (!DosIsOpen(f)) return DosFileNotOpen;
    ForgetText(f);
    if (lseek(f.Handle, static_cast<off_t>(bytePos), SEEK_SET) < 0) return LastError(false);
    return 0;
}

uint64_t DosFilePos(const DosFile& f) {
    if (!DosIsOpen(f)) return 0;
    off_t at = lseek(f.Handle, 0, SEEK_CUR);
    if (at < 0) return 0;
    uint64_t unread = f.TextIn.size() - std::min(f.TextInPos, f.TextIn.size());
    return static_cast<uint64_t>(at) - unread;
}

uint64_t DosFileSize(const DosFile& f) {
    struct stat st{};
    if (!DosIsOpen(f) || fstat(f.Handle, &st) != 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

int DosTruncate(DosFile& f) {
    if (!DosIsOpen(f)) return DosFileNotOpen;
    if (!f.Writable) return DosAccessDenied;
    off_t at = static_cast<off_t>(DosFilePos(f));
    if (ftruncate(f.Handle, at) != 0) return LastError(true);
    return 0;
}

int DosFlush(DosFile& f) {
    if (!DosIsOpen(f)) return DosFileNotOpen;
    int code = SyncFd(f.Handle);
    FileStepDone();
    return code;
}

int DosWriteText(DosFile& f, const std::string& text) {
    return DosBlockWrite(f, text.data(), text.size());
}

int DosWriteLine(DosFile& f, const std::string& text) { return DosWriteText(f, text + "\r\n"); }

int DosReadLine(DosFile& f, std::string& line) {
    line.clear();
    if (!DosIsOpen(f)) return DosFileNotOpen;
    int code = 0;
    while (FillText(f, code)) {
        size_t start = f.TextInPos;
        size_t end = f.TextIn.find_first_of(std::string("\n\x1A", 2), start);
        if (end == std::string::npos) {
            line.append(f.TextIn, start, std::string::npos);
            f.TextInPos = f.TextIn.size();
            continue;
        }
        line.append(f.TextIn, start, end - start);
        if (f.TextIn[end] == TextEnd) {
            f.TextInPos = end;  // stays at the end mark
            f.TextEof = true;
        } else {
            f.TextInPos = end + 1;
        }
        break;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return code;
}

bool DosEof(DosFile& f) {
    if (!DosIsOpen(f)) return true;
    if (f.RecSize != 0) return DosFilePos(f) >= DosFileSize(f);
    int code = 0;
    if (!FillText(f, code)) return true;
    return f.TextIn[f.TextInPos] == TextEnd;
}

int DosErase(const std::string& name) {
    std::string path = DosResolveName(name, false);
    if (path.empty()) return DosFileNotFound;
    if (IsDirectory(path)) return DosAccessDenied;
    int code = unlink(path.c_str()) == 0 ? 0 : LastError(true);
    FileStepDone();
    return code;
}

int DosEraseMatching(const std::string& pattern) {
    SplitPath parts = Split(DosExpandPath(pattern));
    std::string dir = ResolveDir(parts.Dir);
    DIR* d = opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return errno == ENOENT || errno == ENOTDIR ? DosPathNotFound : LastError(false);
    std::vector<std::string> names;
    while (dirent* e = readdir(d)) {
        std::string entry = e->d_name;
        if (entry != "." && entry != ".." && DosWildcardMatch(parts.Last, entry)) names.push_back(entry);
    }
    closedir(d);
    int first = 0;
    for (const std::string& entry : names) {
        struct stat st{};
        std::string path = dir + entry;
        if (lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (unlink(path.c_str()) != 0 && first == 0) first = LastError(true);
    }
    return first;
}

// As on DOS, renaming onto an existing name is refused (except a change of
// case of the same file).
int DosRename(const std::string& from, const std::string& to) {
    std::string source = DosResolveName(from, false);
    std::string target = DosResolveName(to, true);
    if (source.empty() || target.empty()) return DosFileNotFound;
    struct stat a{}, b{};
    if (lstat(source.c_str(), &a) != 0) return LastError(false);
    if (lstat(target.c_str(), &b) == 0) {
        if (a.st_dev != b.st_dev || a.st_ino != b.st_ino) return DosAccessDenied;
        target = ResolveDir(Split(DosExpandPath(to)).Dir) + Split(DosExpandPath(to)).Last;
    }
    return rename(source.c_str(), target.c_str()) == 0 ? 0 : LastError(true);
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

// A new directory keeps the name as written: directories are named by the user.
int DosMakeDir(const std::string& name) {
    std::string path = DosExpandPath(name);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return DosPathNotFound;
    SplitPath parts = Split(path);
    std::string dir = ResolveDir(parts.Dir);
    if (!MatchInDir(dir, parts.Last).empty()) return DosAccessDenied;
    if (mkdir((dir + parts.Last).c_str(), 0777) != 0) {
        return errno == ENOENT ? DosPathNotFound : LastError(true);
    }
    return 0;
}

int DosGetCurrentDir(std::string& dir) {
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return LastError(false);
        buffer.resize(buffer.size() * 2);
    }
    dir = buffer.data();
    if (dir.empty() || dir.back() != '/') dir += "/";
    return 0;
}

int DosSetCurrentDir(const std::string& dir) {
    std::string path = DosResolveName(dir, false);
    if (path.empty()) return DosPathNotFound;
    if (chdir(path.c_str()) != 0) return errno == ENOENT ? DosPathNotFound : LastError(false);
    return 0;
}

int64_t DosDiskBlockSize(const std::string& path) {
    std::string where = DosResolveName(path, false);
    struct statvfs fs{};
    if (where.empty() || statvfs(where.c_str(), &fs) != 0) {
        std::string dir = where.empty() ? "" : Split(where).Dir;
        if (statvfs(dir.empty() ? "." : dir.c_str(), &fs) != 0 || fs.f_frsize == 0) return 4096;
    }
    return fs.f_frsize > 0 ? static_cast<int64_t>(fs.f_frsize) : 4096;
}

int64_t DosDiskFree(const std::string& path) {
    int64_t forced = SeamDiskFree();
    if (forced >= 0) return forced;
    std::string where = DosResolveName(path, false);
    if (where.empty()) where = ".";
    struct statvfs fs{};
    if (statvfs(where.c_str(), &fs) != 0) {
        std::string dir = Split(where).Dir;
        if (statvfs(dir.empty() ? "." : dir.c_str(), &fs) != 0) return -1;
    }
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize);
}

int DosGetFileTime(const std::string& name, uint32_t& packed) {
    struct stat st{};
    std::string path = DosResolveName(name, false);
    if (path.empty() || stat(path.c_str(), &st) != 0) return LastError(false);
    packed = PackTime(st.st_mtim.tv_sec);
    return 0;
}

int DosSetFileTime(const std::string& name, uint32_t packed) {
    std::string path = DosResolveName(name, false);
    if (path.empty()) return DosFileNotFound;
    timespec times[2] = {{0, UTIME_OMIT}, {UnpackTime(packed), 0}};
    return utimensat(AT_FDCWD, path.c_str(), times, 0) == 0 ? 0 : LastError(true);
}

// The copy keeps the source's modification time. A copy that fails part way
// is removed, so no truncated file is left under the target's name; a file
// cannot be copied onto itself.
int DosCopyFile(const std::string& from, const std::string& to) {
    std::string source = DosResolveName(from, false);
    std::string target = DosResolveName(to, true);
    if (source.empty() || target.empty()) return DosFileNotFound;
    int in = open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return errno == ELOOP ? DosAccessDenied : LastError(false);
    struct stat st{}, existing{};
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(in);
        return DosAccessDenied;
    }
    if (stat(target.c_str(), &existing) == 0 && existing.st_dev == st.st_dev &&
        existing.st_ino == st.st_ino) {
        close(in);
        return DosAccessDenied;
    }
    int code = RemoveLeftover(target);
    int out = code == 0 ? open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666) : -1;
    if (out < 0) {
        if (code == 0) code = LastError(true);
        close(in);
        return code;
    }
    char chunk[65536];
    for (;;) {
        ssize_t got = read(in, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) code = LastError(false);
        if (got <= 0) break;
        code = WriteFully(out, chunk, static_cast<size_t>(got));
        if (code != 0) break;
    }
    if (code == 0) code = SyncFd(out);
    if (close(out) != 0 && code == 0) code = LastError(true);
    close(in);
    if (code != 0) {
        unlink(target.c_str());
        return code;
    }
    timespec times[2] = {st.st_atim, st.st_mtim};
    if (utimensat(AT_FDCWD, target.c_str(), times, 0) != 0) return LastError(true);
    FileStepDone();
    return 0;
}

int DosKeepProgramMode(const std::string& from, const std::string& to) {
    std::string source = DosResolveName(from, false);
    std::string target = DosResolveName(to, false);
    if (source.empty() || target.empty()) return DosFileNotFound;
    struct stat a{}, b{};
    if (stat(source.c_str(), &a) != 0 || stat(target.c_str(), &b) != 0) return LastError(false);
    mode_t execute = a.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH);
    if ((b.st_mode & execute) == execute) return 0;
    return chmod(target.c_str(), (b.st_mode & 07777) | execute) == 0 ? 0 : LastError(true);
}

bool DosWildcardMatch(const std::string& pattern, const std::string& name) {
    // "NAME.*" also matches NAME without an extension, as on DOS.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos &&
        DosWildcardMatch(pattern.substr(0, pattern.size() - 2), name))
        return true;
    size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Upper(pattern[p]) == Upper(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int DosFindFirst(const std::string& pattern, uint8_t attr, DosSearch& s) {
    DosFindClose(s);
    std::string path = DosExpandPath(pattern);
    SplitPath parts = Split(path);
    s.Dir = ResolveDir(parts.Dir);
    s.Pattern = parts.Last;
    s.WantAttr = attr;
    DIR* d = opendir(s.Dir.empty() ? "." : s.Dir.c_str());
    if (!d) return errno == ENOENT || errno == ENOTDIR ? DosPathNotFound : LastError(false);
    auto* state = new SearchState;
    while (dirent* e = readdir(d)) {
        std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        if (DosWildcardMatch(s.Pattern, entry)) state->Names.push_back(entry);
    }
    closedir(d);
    std::sort(state->Names.begin(), state->Names.end(), [](const std::string& a, const std::string& b) {
        return UpperText(a) < UpperText(b) || (UpperText(a) == UpperText(b) && a < b);
    });
    s.Handle = state;
    return DosFindNext(s);
}

int DosFindNext(DosSearch& s) {
    auto* state = static_cast<SearchState*>(s.Handle);
    if (!state) return DosNoMoreFiles;
    while (state->Next < state->Names.size()) {
        const std::string& entry = state->Names[state->Next++];
        struct stat st{};
        bool specials = (s.WantAttr & DosAttrSpecial) != 0;
        if ((specials ? lstat : stat)((s.Dir + entry).c_str(), &st) != 0) continue;
        bool plain = S_ISDIR(st.st_mode) || S_ISREG(st.st_mode);
        if (!plain && !specials) continue;
        uint8_t attr = plain ? AttributesOf(entry, st) : DosAttrSpecial;
        if (!Wanted(attr, s.WantAttr)) continue;
        s.Name = entry;
        s.Size = static_cast<uint32_t>(std::min<off_t>(st.st_size, 0xFFFFFFFF));
        s.Attr = attr;
        s.Time = PackTime(st.st_mtim.tv_sec);
        return 0;
    }
    DosFindClose(s);
    return DosNoMoreFiles;
}

void DosFindClose(DosSearch& s) {
    delete static_cast<SearchState*>(s.Handle);
    s.Handle = nullptr;
}
