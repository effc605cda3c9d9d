// Plain files and folders by their paths.
#include "platform/plain_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/file_calls.h"

namespace {

// Reads a whole file, or the standard input, up to a size limit, and makes and removes folders,
// all through the sys calls. ReadPlainFile opens, then CheckOpened judges the descriptor before
// ReadAll takes the bytes. Mind the results: MakeFolders returns an empty string on success,
// MakePrivateFolder on failure.
std::string LimitText(size_t limit) { return std::to_string(limit >> 20) + " MiB"; }

// Refuses what is not a plain file (the standard input may be a pipe).
bool CheckOpened(int fd, bool standardInput, size_t limit, std::string& why) {
    struct stat st{};
    if (sys::Fstat(fd, &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!standardInput) {
        if (!S_ISREG(st.st_mode)) {
            why = "it is not a plain file (give a file, or - for the standard input)";
            return false;
        }
        // The file was opened non-blocking so that opening a pipe with no writer could not hang;
        // now known to be plain, it goes back to ordinary reads.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > limit) {
        why = "it is larger than " + LimitText(limit);
        return false;
    }
    return true;
}

bool ReadAll(int fd, size_t limit, std::string& bytes, std::string& why) {
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = sys::Read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = std::strerror(errno);
            return false;
        }
        if (got == 0) return true;
        // Checked again while reading, because a pipe has no size to check beforehand and a file
        // may grow. Exactly limit bytes are still accepted.
        if (bytes.size() + static_cast<size_t>(got) > limit) {
            why = "it is larger than " + LimitText(limit);
            return false;
        }
        bytes.append(buffer, static_cast<size_t>(got));
    }
}

}  // namespace

bool ReadPlainFile(const std::string& path, size_t limit, std::string& bytes, std::string& why, bool& opening) {
    bool standardInput = path == "-";
    // Stays true only when the open itself fails, so the caller can tell that from a failure after
    // it.
    opening = true;
    int fd = standardInput ? 0 : sys::Open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    opening = false;
    bool read = CheckOpened(fd, standardInput, limit, why) && ReadAll(fd, limit, bytes, why);
    if (!standardInput) sys::Close(fd);
    return read;
}

std::string MakeFolders(const std::string& path) {
    std::string done;
    size_t at = 0;
    while (at <= path.size()) {
        size_t slash = path.find('/', at);
        if (slash == std::string::npos) slash = path.size();
        // For "a/b/c" this is "a", then "a/b", then "a/b/c"; a leading or doubled slash gives
        // nothing new to make.
        done = path.substr(0, slash);
        at = slash + 1;
        if (done.empty() || done == "." || done == "..") continue;
        struct stat st{};
        if (sys::Stat(done.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return done + " is not a folder";
            continue;
        }
        // EEXIST is no failure: another process may have made the folder since the Stat.
        if (errno != ENOENT || (sys::MakeDir(done.c_str(), 0777) != 0 && errno != EEXIST)) return std::strerror(errno);
    }
    return "";
}

std::string MakePrivateFolder(const std::string& path) {
    std::string folder = path + ".tmpdir" + std::to_string(getpid());
    // Clears what an earlier process with the same number may have left, since MakeDir fails on an
    // existing folder.
    RemovePrivateFolder(folder);
    return sys::MakeDir(folder.c_str(), 0700) == 0 ? folder : "";
}

void RemovePrivateFolder(const std::string& folder) {
    DIR* d = sys::OpenDir(folder.c_str());
    if (!d) return;
    // The names are gathered first, so that nothing is erased while the folder is being read.
    std::vector<std::string> names;
    while (dirent* e = sys::ReadDir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    sys::CloseDir(d);
    for (const std::string& name : names) sys::Unlink((folder + "/" + name).c_str());
    sys::RemoveDir(folder.c_str());
}
