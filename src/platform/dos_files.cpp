// DOS file services on Linux: open files, their handles, records and text lines.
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

using namespace dosfiles;

namespace {

// Must run whenever the handle or its offset changes. Bytes left in TextIn would belong to the old
// position, and DosFilePos subtracts them from the system's offset.
void ForgetText(DosFile& f) {
    f.TextIn.clear();
    f.TextInPos = 0;
    f.TextEof = false;
}

// Data files are plain files: a FIFO, device or socket of a file's name is
// refused (it is opened without blocking, so it cannot hang the program), and
// a file opened for writing is never reached through a link.
int OpenPath(DosFile& f, const std::string& name, const std::string& path, uint32_t recSize, int flags,
             bool writable, mode_t mode = 0666) {
    // For writing, Lstat sees a link itself, which is no regular file, so it is refused here. For
    // reading, Stat judges what the link names. A failed look is passed over because a file about
    // to be created is not there yet; the open below reports real errors.
    struct stat there{};
    if ((writable ? sys::Lstat : sys::Stat)(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode)) return DosAccessDenied;
    if (writable) flags |= O_NOFOLLOW;
    int fd = sys::Open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // ENOENT alone does not say whether the file or its directory is missing, so the directory
        // is looked at. ELOOP is what O_NOFOLLOW gives for a link, and LastError would turn it
        // into DosPathNotFound.
        std::string dir = Split(path).Dir;
        if (errno == ENOENT && !dir.empty() && !IsDirectory(dir)) return DosPathNotFound;
        return errno == ELOOP ? DosAccessDenied : LastError(false);
    }
    // The name may have come to stand for something else since the first look, so the opened
    // descriptor is checked as well. The code is taken before Close, which may change errno.
    struct stat st{};
    if (sys::Fstat(fd, &st) != 0) {
        int code = LastError(false);
        sys::Close(fd);
        return code;
    }
    if (!S_ISREG(st.st_mode)) {
        sys::Close(fd);
        return DosAccessDenied;
    }
    // The fields are set only after every check has passed, so a failed open leaves f closed.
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
    // OpenPath overwrites Handle, so a file still open here would never be closed.
    if (DosIsOpen(f)) DosClose(f);
    std::string path = DosResolveName(name, forCreate);
    if (path.empty()) return DosFileNotFound;
    return OpenPath(f, name, path, recSize, flags, writable);
}

// Text reading: the buffer holds what was read and not yet taken.
bool FillText(DosFile& f, int& code) {
    // True means that at least one unread byte stands at TextInPos. False with code 0 is the end
    // of the text, false with another code a failed read. TextEof holds until ForgetText clears
    // it.
    code = 0;
    if (f.TextEof) return false;
    if (f.TextInPos < f.TextIn.size()) return true;
    char chunk[4096];
    ssize_t got;
    do {
        got = sys::Read(f.Handle, chunk, sizeof chunk);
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

}  // namespace

// The source gives up its handle (-1), so its destructor does not close the file that now belongs
// here.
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
    // The file held so far has no other owner and is closed before its handle is overwritten.
    // Without the test for self-assignment above, this would close the very file being moved.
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

int DosReset(DosFile& f, const std::string& name, uint32_t recSize, bool readWrite) {
    return OpenAs(f, name, recSize, readWrite ? O_RDWR : O_RDONLY, false, readWrite);
}

int DosRewrite(DosFile& f, const std::string& name, uint32_t recSize, const std::string& modeOf) {
    if (DosIsOpen(f)) DosClose(f);
    std::string path = DosResolveName(name, true);
    if (path.empty()) return DosFileNotFound;
    if (int code = RemoveLeftover(path)) return code;
    mode_t mode = modeOf.empty() ? 0666 : ReplacedFileMode(DosResolveName(modeOf, false));
    // O_EXCL makes the open fail if the name has come back since RemoveLeftover, so nothing is
    // written into a file that was not created here. The mode is given at creation, not set
    // afterwards.
    int code = OpenPath(f, name, path, recSize, O_RDWR | O_CREAT | O_EXCL, true, mode);
    FileStepDone();
    return code;
}

int DosAppend(DosFile& f, const std::string& name) {
    return OpenAs(f, name, 0, O_WRONLY | O_CREAT | O_APPEND, true, true);
}

int DosClose(DosFile& f) {
    if (!DosIsOpen(f)) return DosFileNotOpen;
    // On Linux the descriptor is gone even when close is interrupted. Trying again could close a
    // file opened meanwhile under the same number, so EINTR counts as success.
    int code = sys::Close(f.Handle) == 0 || errno == EINTR ? 0 : LastError(f.Writable);
    if (f.Writable) FileStepDone();
    f.Handle = -1;
    f.Writable = false;
    ForgetText(f);
    return code;
}

bool DosIsOpen(const DosFile& f) { return f.Handle >= 0; }

// Reads on until count bytes have come or the file ends. With 100 bytes left and 128 asked for, a
// caller that passes done gets 0 and *done 100; one that does not gets DosReadFault.
int DosBlockRead(DosFile& f, void* buffer, size_t count, size_t* done) {
    if (done) *done = 0;
    if (!DosIsOpen(f)) return DosFileNotOpen;
    char* out = static_cast<char*>(buffer);
    size_t total = 0;
    while (total < count) {
        ssize_t got = sys::Read(f.Handle, out + total, count - total);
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

// With a limit of 100000 the first round asks for 65536 bytes and the second for 34464. A round
// that brings less than it wanted has met the end. When a read fails, the bytes of earlier rounds
// stay.
int DosReadToEnd(DosFile& f, std::string& bytes, size_t limit) {
    constexpr size_t Chunk = 64 * 1024;
    bytes.clear();
    while (bytes.size() < limit) {
        size_t at = bytes.size(), want = std::min(Chunk, limit - at), done = 0;
        bytes.resize(at + want);
        int code = DosBlockRead(f, bytes.data() + at, want, &done);
        bytes.resize(at + done);
        if (code != 0 || done < want) return code;
    }
    return 0;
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
    if (sys::Seek(f.Handle, static_cast<off_t>(bytePos), SEEK_SET) < 0) return LastError(false);
    return 0;
}

uint64_t DosFilePos(const DosFile& f) {
    if (!DosIsOpen(f)) return 0;
    off_t at = sys::Seek(f.Handle, 0, SEEK_CUR);
    if (at < 0) return 0;
    // The system's offset is ahead by what was buffered but not taken. After one fill of 4096
    // bytes with 100 taken, 3996 are unread and the position is 100.
    uint64_t unread = f.TextIn.size() - std::min(f.TextInPos, f.TextIn.size());
    return static_cast<uint64_t>(at) - unread;
}

uint64_t DosFileSize(const DosFile& f) {
    struct stat st{};
    if (!DosIsOpen(f) || sys::Fstat(f.Handle, &st) != 0) return 0;
    return static_cast<uint64_t>(st.st_size);
}

int DosTruncate(DosFile& f) {
    if (!DosIsOpen(f)) return DosFileNotOpen;
    if (!f.Writable) return DosAccessDenied;
    // Cuts at the position the caller sees, without the read-ahead.
    off_t at = static_cast<off_t>(DosFilePos(f));
    if (sys::Truncate(f.Handle, at) != 0) return LastError(true);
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
        // No end of line in this buffer: its rest is kept and the next fill goes on with the same
        // line, so a line may be longer than one chunk.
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
    // Done after the loop because CR and LF may fall into two chunks; the CR is then already in
    // line.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return code;
}

bool DosEof(DosFile& f) {
    if (!DosIsOpen(f)) return true;
    // Files with records compare position and size. Text files need a look at the next byte, which
    // may fill the buffer but takes nothing from it.
    if (f.RecSize != 0) return DosFilePos(f) >= DosFileSize(f);
    int code = 0;
    if (!FillText(f, code)) return true;
    return f.TextIn[f.TextInPos] == TextEnd;
}
