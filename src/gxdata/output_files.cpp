// Whole files in and out.
#include "gxdata/output_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/fd_write.h"
#include "platform/file_replace.h"

namespace {

std::string Failure(const std::string& what, const std::string& path, const std::string& why) {
    return "cannot " + what + " " + path + ": " + why;
}

std::string Failure(const std::string& what, const std::string& path) {
    return Failure(what, path, std::strerror(errno));
}

std::string ReplaceProblem(const std::string& path, const ReplaceResult& result) {
    std::string why = ReplaceFaultText(result);
    switch (result.Fault) {
        case ReplaceFault::None: return "";
        case ReplaceFault::Create: return Failure("create", path, why);
        case ReplaceFault::Write:
        case ReplaceFault::Sync: return Failure("write", path, why);
        default: return Failure("replace", path, why);
    }
}

std::string LimitText() { return std::to_string(InputFileLimit >> 20) + " MiB"; }

}  // namespace

std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
    return WriteWholeFile(path, std::vector<std::string_view>{bytes});
}

std::string WriteWholeFile(const std::string& path, const std::vector<std::string_view>& pieces) {
    if (path == "-") {
        for (std::string_view piece : pieces)
            if (!WriteAll(1, piece.data(), piece.size())) return Failure("write", "the standard output");
        return "";
    }
    return ReplaceProblem(path, ReplaceFile(path, pieces));
}

std::string WriteWholeFiles(const std::vector<ReplaceItem>& files) {
    size_t failedAt = 0;
    ReplaceResult result = ReplaceFiles(files, failedAt);
    return result.Ok() ? "" : ReplaceProblem(files[failedAt].Target, result);
}

std::string WriteFileThrough(const std::string& path, const std::function<std::string(const std::string& temp)>& make) {
    std::string problem;
    ReplaceResult result = ReplaceFileThrough(path, [&](const std::string& temp) {
        problem = make(temp);
        return problem.empty();
    });
    return problem.empty() ? ReplaceProblem(path, result) : problem;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    bool standardInput = path == "-";
    std::string name = standardInput ? std::string("the standard input") : path;
    int fd = standardInput ? 0 : open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = Failure("open", path);
        return false;
    }
    auto fail = [&](const std::string& why) {
        error = Failure("read", name, why);
        if (!standardInput) close(fd);
        return false;
    };
    struct stat st{};
    if (fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (!standardInput) {
        if (!S_ISREG(st.st_mode)) return fail("it is not a plain file (give a file, or - for the standard input)");
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    if (S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) > InputFileLimit)
        return fail("it is larger than " + LimitText());
    bytes.clear();
    char buffer[65536];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(std::strerror(errno));
        if (got == 0) break;
        if (bytes.size() + static_cast<size_t>(got) > InputFileLimit) return fail("it is larger than " + LimitText());
        bytes.append(buffer, static_cast<size_t>(got));
    }
    if (!standardInput) close(fd);
    return true;
}
