// The team lock: an exclusive flock on GRAPPLEX.LCK of the team directory,
// held from start-up to the end of the process.
#include "platform/team_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>

#include "platform/dos_files.h"
#include "platform/file_calls.h"

// Lets one process at a time work on a team directory, with the kernel's lock deciding who holds
// it and the text in the lock file serving only for messages. TakeTeamLock opens the file, tries
// the lock without waiting, and on success writes its own line and keeps the descriptor in LockFd;
// on a busy file it reads the other holder's line instead. TakeTeamLockOrRefuse turns that result
// into a yes or no and hands the refusal text to a callback. TeamHeldElsewhere probes through a
// descriptor of its own and leaves the shared state alone.
const char* const TeamLockName = "GRAPPLEX.LCK";

namespace {

// LockFd is 0 or above only while LockDir names the directory it locks; the two are set and
// cleared together.
int LockFd = -1;
std::string LockDir;

std::string WithSlash(const std::string& dir) {
    if (dir.empty() || dir == ".") return "";
    return dir.back() == '/' ? dir : dir + "/";
}

// The directory in full, for messages: "/home/coach/team/".
std::string FullName(const std::string& dir) {
    std::string path = DosExpandPath(WithSlash(dir));
    char full[PATH_MAX];
    std::string name = sys::RealPath(path.empty() ? "." : path.c_str(), full) ? full : (path.empty() ? "." : path);
    // The name is written to the terminal: control bytes show as "?".
    for (char& c : name)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = '?';
    return name.back() == '/' ? name : name + "/";
}

// The lock file, created when missing; never through a link, never a FIFO
// or device (opened without blocking, and checked to be a plain file), never
// a second name of another file (a hard link to ID.GX1 would have the
// team's roster overwritten by the holder's line). Read-only when the
// directory cannot take a new file.
int OpenLockFile(const std::string& path, bool& writable) {
    // Close-on-exec matters for the lock too: a program started from here would otherwise inherit
    // the descriptor and could keep the team locked after this process ends.
    constexpr int Flags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    writable = true;
    int fd = sys::Open(path.c_str(), O_RDWR | O_CREAT | Flags, 0644);
    if (fd < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
        writable = false;
        fd = sys::Open(path.c_str(), O_RDONLY | Flags);
    }
    if (fd < 0) return -1;
    struct stat st{};
    // A link count of 0 is refused as well: the name was removed after the open, so a lock on this
    // file would not stop a program that creates a new one.
    if (sys::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        sys::Close(fd);
        // Set after the close, which may change errno; TakeTeamLock reads it to choose the
        // outcome.
        errno = EACCES;
        return -1;
    }
    return fd;
}

TeamLockHolder ReadHolder(int fd) {
    TeamLockHolder holder;
    char text[128];
    // One byte is kept back for the terminator that strtol needs. "123 DAROVOV.EXE\n" gives Pid
    // 123 and, from behind the space, "DAROVOV.EXE"; an empty or malformed line leaves Pid 0.
    ssize_t got = sys::Pread(fd, text, sizeof text - 1, 0);
    if (got <= 0) return holder;
    text[got] = '\0';
    char* rest = nullptr;
    long pid = std::strtol(text, &rest, 10);
    if (pid <= 0 || rest == text || *rest != ' ') return holder;
    holder.Pid = pid;
    std::string program = rest + 1;
    size_t end = program.find_first_of("\r\n");
    if (end != std::string::npos) program.resize(end);
    // The cast keeps bytes from 0x80 up: as signed chars they would be negative and turn into "?".
    for (char& c : program)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) c = '?';
    holder.Program = program;
    return holder;
}

void WriteHolder(int fd, const std::string& program) {
    std::string text = std::to_string(static_cast<long>(getpid())) + " " + program + "\n";
    struct stat st{};
    if (sys::Fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return;
    // Emptied first, so that a shorter line leaves no tail of a longer old one. A failure here
    // costs only the holder's name, not the lock.
    if (sys::Truncate(fd, 0) != 0) return;
    if (sys::Pwrite(fd, text.data(), text.size(), 0) < 0) return;
}

}  // namespace

TeamLockResult TakeTeamLock(const std::string& dir, const std::string& program) {
    TeamLockResult result;
    // A flock belongs to the open file, not the process, so a second open of the same file would
    // be refused by our own lock.
    if (LockFd >= 0 && LockDir == FullName(dir)) {
        result.Outcome = TeamLockOutcome::Taken;  // held already
        return result;
    }
    std::string path = DosExpandPath(WithSlash(dir)) + TeamLockName;
    bool writable = true;
    int fd = OpenLockFile(path, writable);
    if (fd < 0) {
        // ENOENT from the read-only attempt means that the file could not be created and does not
        // exist.
        bool readOnly = !writable && errno == ENOENT;
        result.Outcome = readOnly ? TeamLockOutcome::ReadOnly : TeamLockOutcome::Failed;
        result.Error = readOnly ? 0 : DosErrnoToCode(errno, false);
        return result;
    }
    int locked;
    do {
        locked = sys::Flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        bool busy = errno == EWOULDBLOCK;
        result.Outcome = busy ? TeamLockOutcome::InUse : TeamLockOutcome::Failed;
        result.Error = busy ? 0 : DosAccessDenied;
        if (busy) result.Holder = ReadHolder(fd);
        sys::Close(fd);
        return result;
    }
    if (writable) WriteHolder(fd, program);
    // The old lock goes only once the new one is won, so a failed attempt keeps it. This must
    // precede the assignments below, which it would otherwise undo.
    ReleaseTeamLock();
    LockFd = fd;
    LockDir = FullName(dir);
    result.Outcome = TeamLockOutcome::Taken;
    return result;
}

void ReleaseTeamLock() {
    if (LockFd >= 0) sys::Close(LockFd);
    LockFd = -1;
    LockDir.clear();
}

std::string TeamLockDirectory() { return LockDir; }

bool TeamHeldElsewhere(const std::string& dir, TeamLockHolder& holder) {
    holder = TeamLockHolder{};
    std::string path = DosExpandPath(WithSlash(dir)) + TeamLockName;
    int fd = sys::Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    bool held = false;
    if (sys::Fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        int locked;
        do {
            // A shared lock fails against an exclusive holder, yet two probes at once do not
            // hinder each other.
            locked = sys::Flock(fd, LOCK_SH | LOCK_NB);
        } while (locked != 0 && errno == EINTR);
        held = locked != 0 && errno == EWOULDBLOCK;
        if (held) holder = ReadHolder(fd);
    }
    sys::Close(fd);  // a shared lock taken goes with it
    return held;
}

std::string TeamLockHolderText(const TeamLockHolder& holder) {
    if (holder.Pid <= 0) return "another program";
    return (holder.Program.empty() ? std::string("a program") : holder.Program) + " (process " +
           std::to_string(holder.Pid) + ")";
}

bool TeamLockAllowsRun(const TeamLockResult& result) {
    return result.Outcome == TeamLockOutcome::Taken || result.Outcome == TeamLockOutcome::ReadOnly;
}

std::vector<std::string> TeamLockRefusal(const std::string& dir, const TeamLockResult& result) {
    std::string team = "The team in " + FullName(dir);
    if (result.Outcome == TeamLockOutcome::InUse) {
        return {team + " is in use by " + TeamLockHolderText(result.Holder) + ".",
                "Leave that program first, then start this one again."};
    }
    return {team + " cannot be locked (error " + std::to_string(result.Error) + " on " + TeamLockName + ").",
            "See that the directory exists and that " + std::string(TeamLockName) +
                " there is a plain file, then start again."};
}

void PrintTeamLockRefusal(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

bool TakeTeamLockOrRefuse(const std::string& dir, const std::string& program,
                          void (*refuse)(const std::vector<std::string>& lines)) {
    TeamLockResult lock = TakeTeamLock(dir, program);
    if (TeamLockAllowsRun(lock)) return true;
    refuse(TeamLockRefusal(dir, lock));
    return false;
}
