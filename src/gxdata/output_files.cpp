// Whole files in and out.
#include "gxdata/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

std::string Failure(const std::string& what, const std::string& path) {
    return "cannot " + what + " " + path + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::vector<std::string_view>& pieces) {
    for (std::string_view piece : pieces)
        if (!WriteAll(fd, piece)) return false;
    return true;
}

// Put the complete temporary file in place of path in one step. A file
// already there is swapped with it and then removed, not replaced by rename:
// ext4 starts writing a file out to the disk at once when it replaces another
// by rename (its guard for programs that do not sync), a wait these copies do
// not need. Where the swap is not to be had, a rename does it.
bool PutInPlace(const std::string& temp, const std::string& path) {
    struct stat there;
    if (lstat(path.c_str(), &there) == 0 && S_ISREG(there.st_mode) &&
        renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) {
        unlink(temp.c_str());  // the file that was there
        return true;
    }
    return rename(temp.c_str(), path.c_str()) == 0;
}

// Only a plain file is replaced: a device, a pipe, a link or a directory
// under that name is left as it is.
std::string RefusedTarget(const std::string& path) {
    struct stat there;
    if (lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
        return "cannot replace " + path + ": it is not a plain file";
    return "";
}

std::string TempName(const std::string& path) { return path + ".tmp" + std::to_string(getpid()); }

int CreateTemp(const std::string& temp) {
    return open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

}  // namespace

std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
    return WriteWholeFile(path, std::vector<std::string_view>{bytes});
}

std::string WriteWholeFile(const std::string& path, const std::vector<std::string_view>& bytes) {
    if (path == "-") return WriteAll(1, bytes) ? "" : Failure("write", "the standard output");
    if (std::string refused = RefusedTarget(path); !refused.empty()) return refused;
    std::string temp = TempName(path);
    int fd = CreateTemp(temp);
    if (fd < 0) return Failure("create", temp);
    bool written = WriteAll(fd, bytes);
    std::string problem = written ? "" : Failure("write", path);
    if (close(fd) != 0 && problem.empty()) problem = Failure("write", path);
    if (problem.empty() && !PutInPlace(temp, path)) problem = Failure("replace", path);
    if (!problem.empty()) unlink(temp.c_str());
    return problem;
}

std::string WriteFileThrough(const std::string& path, const std::function<std::string(const std::string& temp)>& make) {
    if (std::string refused = RefusedTarget(path); !refused.empty()) return refused;
    std::string temp = TempName(path);
    int fd = CreateTemp(temp);
    if (fd < 0) return Failure("create", temp);
    close(fd);
    std::string problem = make(temp);
    if (problem.empty() && !PutInPlace(temp, path)) problem = Failure("replace", path);
    if (!problem.empty()) unlink(temp.c_str());
    return problem;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    int fd = path == "-" ? 0 : open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("open", path);
        return false;
    }
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = Failure("read", path);
            if (fd != 0) close(fd);
            return false;
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    if (fd != 0) close(fd);
    return true;
}
