// Whole files in and out.
#include "gxdata/output_files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/file_calls.h"
#include "platform/file_replace.h"
#include "platform/plain_files.h"

namespace {

std::string Failure(const std::string& what, const std::string& path, const std::string& why) {
    return "cannot " + what + " " + path + ": " + why;
}

// Callers may pass any result: a success gives "", so no separate test is needed. A failed flush
// to disk is reported as a failed write, and faults without a case of their own read "cannot
// replace".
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

}  // namespace

std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
    return WriteWholeFile(path, std::vector<std::string_view>{bytes});
}

std::string WriteWholeFile(const std::string& path, const std::vector<std::string_view>& pieces) {
    if (path == "-") {
        // The standard output is written piece by piece with no temporary file, so pieces sent
        // before a failure stay sent.
        for (std::string_view piece : pieces)
            if (!sys::WriteAll(1, piece.data(), piece.size()))
                return Failure("write", "the standard output", std::strerror(errno));
        return "";
    }
    return ReplaceProblem(path, ReplaceFile(path, pieces));
}

std::string WriteWholeFiles(const std::vector<ReplaceItem>& files, const std::string& manifest) {
    size_t failedAt = 0;
    ReplaceResult result = ReplaceFiles(files, failedAt, manifest);
    if (result.Ok()) return "";
    // An index past the last file means the fault lies with the manifest. With 3 files, 0 to 2
    // name a file and 3 names the manifest.
    return ReplaceProblem(failedAt < files.size() ? files[failedAt].Target : manifest, result);
}

std::string WriteFileThrough(const std::string& path, const std::string& temp,
                             const std::function<std::string(const std::string& temp)>& make) {
    std::string problem;
    ReplaceOptions options;
    options.Temp = temp;
    // The callback keeps the text from make in problem and returns false when there is one, which
    // tells the replacement that the file was not made.
    ReplaceResult result = ReplaceFileThrough(path, [&](const std::string& t) {
        problem = make(t);
        return problem.empty();
    }, options);
    // The message from make goes first, because the replacement's result knows only that the
    // callback failed, not why.
    return problem.empty() ? ReplaceProblem(path, result) : problem;
}

// The flag opening tells a file that could not be opened from one that failed while being read,
// and so picks the verb of the message.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    std::string why;
    bool opening = false;
    if (ReadPlainFile(path, InputFileLimit, bytes, why, opening)) return true;
    error = opening ? Failure("open", path, why) : Failure("read", path == "-" ? "the standard input" : path, why);
    return false;
}

std::string MakeOutputFolder(const std::string& dir) {
    std::string problem = MakeFolders(dir);
    return problem.empty() ? "" : "cannot make the directory " + dir + ": " + problem;
}

std::string CountText(size_t n, const char* one, const char* many) {
    // Only 1 takes the singular, so 0 gives "0 wrestlers".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

void Say(const std::string& line) { std::fprintf(stdout, "%s\n", line.c_str()); }
void Tell(const std::string& line) { std::fprintf(stderr, "GXDATA: %s\n", line.c_str()); }
int TellAndEnd(const std::string& line, int code) {
    Tell(line);
    return code;
}

// Stops at the first word it cannot take, leaving in words what it had read until then. A missing
// file is no error here: File just stays empty, and the caller has to look.
std::string ReadCommandWords(const std::vector<std::string>& args, const std::string& command,
                             std::initializer_list<std::string_view> valueOptions, CommandWords& words) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word == "--dry-run") {
            words.DryRun = true;
        } else if (word.rfind("--", 0) != 0) {
            // A lone "-" does not start with "--", so it counts as the file.
            if (!words.File.empty()) return command + " takes one file";
            words.File = word;
        } else if (std::find(valueOptions.begin(), valueOptions.end(), word) != valueOptions.end()) {
            if (i + 1 >= args.size()) return word + " needs a value";
            // The next word is taken as the value whatever it looks like: in "--date --dry-run"
            // the second word becomes the date and DryRun stays false. The increment also keeps
            // the loop from reading the value again as a word of its own.
            if (!words.Given.emplace(word, args[++i]).second) return word + " is given twice";
        } else {
            return command + " has no option " + word;
        }
    }
    return "";
}

std::string BatchProblem(const BatchResult& result) {
    std::string detail = result.Detail.empty() ? "" : " (" + result.Detail + ")";
    switch (result.Fault) {
        case BatchFault::None: return "";
        case BatchFault::Store:
            return "cannot write the meet store " + std::string(MeetStoreName) + detail + ": nothing was written";
        case BatchFault::File: return "cannot write " + result.FailedFile + detail + ": nothing was written";
        // Unlike the faults above, this one comes after the batch was recorded, so the text must
        // not say that nothing was written.
        case BatchFault::PutInPlace:
            return "cannot put " + result.FailedFile + " in place" + detail +
                   ": the import is recorded, and the next program to open the team finishes it";
    }
    return "";
}
