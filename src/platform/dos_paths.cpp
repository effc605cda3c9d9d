// The DOS file services: names and paths looked up without case, the
// directory, searches, erasing, file times and the disk.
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
#include "platform/file_test_seam.h"

using namespace dosfiles;

namespace {

// Only ASCII letters are folded, through Upper; other bytes must be equal.
bool SameWithoutCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Upper(a[i]) != Upper(b[i])) return false;
    return true;
}

// Lstat, so that a link counts as an entry even when what it names is missing.
bool Exists(const std::string& path) {
    struct stat st{};
    return sys::Lstat(path.c_str(), &st) == 0;
}

// Years since 1980 take the top 7 bits of the date, then 4 bits for the month and 5 for the day;
// the time has 5 bits for hours, 6 for minutes and 5 for seconds in steps of two. 1999-12-31
// 23:59:58 gives the date 19<<9 | 12<<5 | 31 = 10143 and the time 23<<11 | 59<<5 | 29 = 49021. An
// odd second is rounded down.
uint32_t PackTime(time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    int year = tm.tm_year + 1900;
    if (year < 1980) return (1u << 5 | 1u) << 16;  // 1980-01-01 00:00:00
    // 127 years after 1980 is the most that 7 bits hold; a larger year would overflow the field.
    if (year > 2107) year = 2107;
    uint32_t date = static_cast<uint32_t>((year - 1980) << 9 | (tm.tm_mon + 1) << 5 | tm.tm_mday);
    uint32_t time = static_cast<uint32_t>(tm.tm_hour << 11 | tm.tm_min << 5 | tm.tm_sec / 2);
    return date << 16 | time;
}

time_t UnpackTime(uint32_t packed) {
    std::tm tm{};
    // The field counts from 1980 and tm_year from 1900, hence 80.
    tm.tm_year = static_cast<int>(packed >> 25) + 80;
    // A month or day of 0 can stand in a packed value. Unclamped, mktime would carry it back into
    // the previous year or month.
    tm.tm_mon = std::clamp(static_cast<int>(packed >> 21 & 0x0F), 1, 12) - 1;
    tm.tm_mday = std::clamp(static_cast<int>(packed >> 16 & 0x1F), 1, 31);
    tm.tm_hour = static_cast<int>(packed >> 11 & 0x1F);
    tm.tm_min = static_cast<int>(packed >> 5 & 0x3F);
    tm.tm_sec = static_cast<int>(packed & 0x1F) * 2;
    // Leaves it to mktime to find out whether summer time held on that date.
    tm.tm_isdst = -1;
    return mktime(&tm);
}

// What a directory search keeps between calls.
struct SearchState {
    // The matching names are gathered once by DosFindFirst, so a caller may erase or create files
    // between two calls without upsetting the walk.
    std::vector<std::string> Names;
    size_t Next = 0;
};

uint8_t AttributesOf(const std::string& name, const struct stat& st) {
    uint8_t attr = 0;
    if (S_ISDIR(st.st_mode)) attr |= DosAttrDirectory;
    else attr |= DosAttrArchive;
    // Only the owner's write bit counts, not whether this user could in fact write.
    if (!(st.st_mode & S_IWUSR)) attr |= DosAttrReadOnly;
    if (!name.empty() && name[0] == '.') attr |= DosAttrHidden;
    return attr;
}

// Normal files always qualify; directories, hidden entries and links or
// devices only when asked for.
bool Wanted(uint8_t attr, uint8_t want) {
    // Archive and read-only never keep an entry out. A file ".cfg" has hidden and archive, 0x22:
    // with want 0 the hidden bit 0x02 is left over and it is passed over, with DosAttrAny nothing
    // is left and it is found.
    uint8_t special = attr & (DosAttrDirectory | DosAttrHidden | DosAttrSystem | DosAttrSpecial);
    return (special & ~want) == 0;
}

}  // namespace

namespace dosfiles {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperText(std::string s) {
    for (char& c : s) c = Upper(c);
    return s;
}

// Dir and Last joined give the path back unchanged. "DATA/" has the directory "DATA/" and an empty
// Last.
SplitPath Split(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Each directory component is looked up without case; a missing one is kept
// as written (the operation then fails with "path not found").
std::string ResolveDir(const std::string& dir) {
    // Built from left to right, each part being looked up in the directory resolved so far. With
    // DATA and OLD on disk, "data//old" becomes "DATA/OLD/". The result is empty or ends in "/",
    // so callers can put a name straight after it.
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

// The entry of dir whose name equals name without case: the exact name when
// it exists, else the first such entry in name order; empty when none.
std::string MatchInDir(const std::string& dir, const std::string& name) {
    std::string prefix = dir.empty() ? "" : (dir.back() == '/' ? dir : dir + "/");
    // The exact name wins even where other spellings exist, and the directory need not be read.
    if (Exists(prefix + name)) return name;
    DIR* d = sys::OpenDir(dir.empty() ? "." : dir.c_str());
    if (!d) return "";
    std::string best;
    while (dirent* e = sys::ReadDir(d)) {
        std::string entry = e->d_name;
        // A directory is read in no fixed order; taking the smallest name gives the same answer
        // each time. For "setup" among "Setup" and "SETUP" that is "SETUP".
        if (SameWithoutCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    sys::CloseDir(d);
    return best;
}

// To be called straight after the call that failed, before another one changes errno.
int LastError(bool writing) { return DosErrnoToCode(errno, writing); }

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return sys::Stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace dosfiles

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
    // The search state held here must be freed before Handle is overwritten.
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
    // Only "~" alone or before a "/" is expanded; "~name" stays as it is.
    if (path != "~" && path.rfind("~/", 0) != 0) return path;
    const char* home = std::getenv("HOME");
    std::string dir;
    if (home && *home) {
        dir = home;
    } else if (passwd* pw = getpwuid(getuid())) {
        dir = pw->pw_dir;
    }
    // What follows the "~" brings its own slash, so with HOME "/home/" the path "~/A" becomes
    // "/home/A".
    if (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir + path.substr(1);
}

// With DATA on disk and no such file in it, "data/setup.gx1" becomes "DATA/SETUP.GX1" for creating
// and "DATA/setup.gx1" otherwise. The second form lets the caller's own system call report that
// the file is missing.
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
        // ENOENT does not tell a missing file from a missing directory. Callers that must tell
        // them apart test errno themselves before they come here.
        case ENOENT: return DosFileNotFound;
        case ENOTDIR: case ENAMETOOLONG: case ELOOP: return DosPathNotFound;
        case EMFILE: case ENFILE: return DosTooManyOpenFiles;
        case EACCES: case EPERM: case EISDIR: case EEXIST: case ENOTEMPTY: case EBUSY:
        case ETXTBSY: case EXDEV: return DosAccessDenied;
        case EBADF: return DosInvalidHandle;
        case ENOMEM: return DosNotEnoughMemory;
        case EROFS: return DosWriteProtected;
        case ENOSPC: case EDQUOT: case EFBIG: return DosWriteFault;
        // The system gives one code for both directions, so writing decides which fault it is.
        case EIO: return writing ? DosWriteFault : DosReadFault;
        case ENXIO: case ENODEV: return DosDriveNotReady;
        default: return writing ? DosWriteFault : DosReadFault;
    }
}

DosEntryKind DosKindOf(const std::string& name, int* code) {
    std::string path = DosResolveName(name, false);
    struct stat st{};
    if (code) *code = 0;
    // Only "no such entry" is missing; any other failure is not knowing.
    auto failed = [&] {
        if (errno == ENOENT || errno == ENOTDIR) return DosEntryKind::Missing;
        if (code) *code = LastError(false);
        return DosEntryKind::CannotTell;
    };
    if (path.empty()) return DosEntryKind::Missing;
    // Lstat comes first because Stat would report a broken link as a missing entry. For a link,
    // the second look replaces st, and the tests below judge what the link names.
    if (sys::Lstat(path.c_str(), &st) != 0) return failed();
    if (S_ISLNK(st.st_mode) && sys::Stat(path.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? DosEntryKind::BrokenLink : failed();
    if (S_ISREG(st.st_mode)) return DosEntryKind::PlainFile;
    if (S_ISDIR(st.st_mode)) return DosEntryKind::Directory;
    if (S_ISFIFO(st.st_mode)) return DosEntryKind::Fifo;
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return DosEntryKind::Device;
    if (S_ISSOCK(st.st_mode)) return DosEntryKind::Socket;
    return DosEntryKind::Other;
}

int DosErase(const std::string& name) {
    std::string path = DosResolveName(name, false);
    if (path.empty()) return DosFileNotFound;
    // IsDirectory follows links, so a link to a directory is refused as well.
    if (IsDirectory(path)) return DosAccessDenied;
    int code = sys::Unlink(path.c_str()) == 0 ? 0 : LastError(true);
    FileStepDone();
    return code;
}

int DosEraseMatching(const std::string& pattern) {
    SplitPath parts = Split(DosExpandPath(pattern));
    std::string dir = ResolveDir(parts.Dir);
    DIR* d = sys::OpenDir(dir.empty() ? "." : dir.c_str());
    if (!d) return errno == ENOENT || errno == ENOTDIR ? DosPathNotFound : LastError(false);
    // The names are collected before anything is erased, since removing entries during the reading
    // makes it uncertain which others ReadDir still returns.
    std::vector<std::string> names;
    while (dirent* e = sys::ReadDir(d)) {
        std::string entry = e->d_name;
        if (entry != "." && entry != ".." && DosWildcardMatch(parts.Last, entry)) names.push_back(entry);
    }
    sys::CloseDir(d);
    int first = 0;
    // One failure does not stop the rest; only its code is kept. An entry that has gone meanwhile
    // is skipped. When nothing matches, the result is 0.
    for (const std::string& entry : names) {
        struct stat st{};
        std::string path = dir + entry;
        if (sys::Lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (sys::Unlink(path.c_str()) != 0 && first == 0) first = LastError(true);
    }
    return first;
}

// A new directory keeps the name as written: directories are named by the user.
int DosMakeDir(const std::string& name) {
    std::string path = DosExpandPath(name);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty()) return DosPathNotFound;
    SplitPath parts = Split(path);
    std::string dir = ResolveDir(parts.Dir);
    // A name that differs only in case counts as taken: "Data" is refused beside "DATA", because a
    // look-up without case could confuse the two.
    if (!MatchInDir(dir, parts.Last).empty()) return DosAccessDenied;
    if (sys::MakeDir((dir + parts.Last).c_str(), 0777) != 0) {
        // The new name need not exist, so ENOENT here means that the directory above it is
        // missing.
        return errno == ENOENT ? DosPathNotFound : LastError(true);
    }
    return 0;
}

int DosGetCurrentDir(std::string& dir) {
    std::vector<char> buffer(4096);
    // ERANGE alone means that the buffer is too small, and it is doubled until the path fits.
    while (!sys::GetCwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE) return LastError(false);
        buffer.resize(buffer.size() * 2);
    }
    dir = buffer.data();
    // The root already ends in a slash and must not get a second.
    if (dir.empty() || dir.back() != '/') dir += "/";
    return 0;
}

int DosSetCurrentDir(const std::string& dir) {
    std::string path = DosResolveName(dir, false);
    if (path.empty()) return DosPathNotFound;
    if (sys::ChDir(path.c_str()) != 0) return errno == ENOENT ? DosPathNotFound : LastError(false);
    return 0;
}

int64_t DosDiskBlockSize(const std::string& path) {
    std::string where = DosResolveName(path, false);
    struct statvfs vfs{};
    if (where.empty() || sys::Statvfs(where.c_str(), &vfs) != 0) {
        // The path may name a file not yet created; its directory then answers for the file
        // system.
        std::string dir = where.empty() ? "" : Split(where).Dir;
        if (sys::Statvfs(dir.empty() ? "." : dir.c_str(), &vfs) != 0 || vfs.f_frsize == 0) return 4096;
    }
    return vfs.f_frsize > 0 ? static_cast<int64_t>(vfs.f_frsize) : 4096;
}

int64_t DosDiskFree(const std::string& path) {
    // A forced value of 0 or more stands in for the real figure; a negative one means that the
    // disk is asked.
    int64_t forced = SeamDiskFree();
    if (forced >= 0) return forced;
    std::string where = DosResolveName(path, false);
    if (where.empty()) where = ".";
    struct statvfs vfs{};
    if (sys::Statvfs(where.c_str(), &vfs) != 0) {
        std::string dir = Split(where).Dir;
        if (sys::Statvfs(dir.empty() ? "." : dir.c_str(), &vfs) != 0) return -1;
    }
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are widened
    // before multiplying, so that large disks do not overflow. The result is -1 when neither the
    // path nor its directory can be asked.
    return static_cast<int64_t>(vfs.f_bavail) * static_cast<int64_t>(vfs.f_frsize);
}

int DosGetFileTime(const std::string& name, uint32_t& packed) {
    struct stat st{};
    std::string path = DosResolveName(name, false);
    if (path.empty() || sys::Stat(path.c_str(), &st) != 0) return LastError(false);
    packed = PackTime(st.st_mtim.tv_sec);
    return 0;
}

int DosSetFileTime(const std::string& name, uint32_t packed) {
    std::string path = DosResolveName(name, false);
    if (path.empty()) return DosFileNotFound;
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
    // modification time.
    timespec times[2] = {{0, UTIME_OMIT}, {UnpackTime(packed), 0}};
    return sys::SetTimes(path.c_str(), times) == 0 ? 0 : LastError(true);
}

bool DosWildcardMatch(const std::string& pattern, const std::string& name) {
    // "NAME.*" also matches NAME without an extension, as on DOS.
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos &&
        DosWildcardMatch(pattern.substr(0, pattern.size() - 2), name))
        return true;
    // starP is the last star met and starN the place in the name where its run ends. On a mismatch
    // the star takes one character more and matching resumes behind it. For "*.GX1" and "A.B.GX1",
    // the first dot matches but B is not G, so the star grows until it covers "A.B".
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
    // The name is used up, so only stars may be left: "AB*" matches "AB", "AB?" does not.
    return p == pattern.size();
}

int DosFindFirst(const std::string& pattern, uint8_t attr, DosSearch& s) {
    // Frees what an earlier search left in s, so one DosSearch can serve again without being
    // closed first.
    DosFindClose(s);
    std::string path = DosExpandPath(pattern);
    SplitPath parts = Split(path);
    s.Dir = ResolveDir(parts.Dir);
    s.Pattern = parts.Last;
    s.WantAttr = attr;
    DIR* d = sys::OpenDir(s.Dir.empty() ? "." : s.Dir.c_str());
    if (!d) return errno == ENOENT || errno == ENOTDIR ? DosPathNotFound : LastError(false);
    auto* state = new SearchState;
    while (dirent* e = sys::ReadDir(d)) {
        std::string entry = e->d_name;
        if (entry == "." || entry == "..") continue;
        if (DosWildcardMatch(s.Pattern, entry)) state->Names.push_back(entry);
    }
    sys::CloseDir(d);
    // Sorted without case, with the exact bytes deciding between names equal but for case, so that
    // the order does not depend on how the directory is stored.
    std::sort(state->Names.begin(), state->Names.end(), [](const std::string& a, const std::string& b) {
        return UpperText(a) < UpperText(b) || (UpperText(a) == UpperText(b) && a < b);
    });
    // From here s owns the state. DosFindNext frees it when the names run out, so a search that
    // finds nothing leaves none behind.
    s.Handle = state;
    return DosFindNext(s);
}

int DosFindNext(DosSearch& s) {
    auto* state = static_cast<SearchState*>(s.Handle);
    // Also the case after the last entry was given out, so further calls repeat the same answer.
    if (!state) return DosNoMoreFiles;
    while (state->Next < state->Names.size()) {
        const std::string& entry = state->Names[state->Next++];
        struct stat st{};
        bool specials = (s.WantAttr & DosAttrSpecial) != 0;
        // With specials asked for, a link is seen as itself. Otherwise it is followed, and a
        // broken one fails here and is skipped, like an entry erased since the names were
        // gathered.
        if ((specials ? sys::Lstat : sys::Stat)((s.Dir + entry).c_str(), &st) != 0) continue;
        bool plain = S_ISDIR(st.st_mode) || S_ISREG(st.st_mode);
        if (!plain && !specials) continue;
        uint8_t attr = plain ? AttributesOf(entry, st) : DosAttrSpecial;
        if (!Wanted(attr, s.WantAttr)) continue;
        s.Name = entry;
        // The field has 32 bits: a file of 5 GB shows 0xFFFFFFFF instead of a size wrapped round
        // to something small.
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
    // Deleting null does nothing, so with this a second close, or the destructor after one, does
    // no harm.
    s.Handle = nullptr;
}
