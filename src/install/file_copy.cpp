// The installer's copy of one file, through a temporary file.
#include "install/file_copy.h"

#include <algorithm>
#include <vector>

#include "database/data_files.h"
#include "errors/io_errors.h"
#include "platform/dos_files.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"

CopyStep CopyFailedStep = CopyStep::None;

namespace {

std::vector<uint8_t> CopyBuffer() {
    uint32_t size = std::min(HeapBudget, CopyBufferMax);
    return std::vector<uint8_t>(std::max<uint32_t>(size, 1));
}

// The guarded open, with the prompt shown once more when it still fails:
// R tries again, A gives the code back.
int OpenSource(DosFile& in, const std::string& source) {
    for (;;) {
        int code = CheckedReset(in, source, 1);
        if (code == 0) return 0;
        AskAbortRetry();
        if (!RetryRequested) return code;
    }
}

int CreateTemp(DosFile& out, const std::string& temp) {
    for (;;) {
        int code = CheckedRewrite(out, temp, 1);
        if (code == 0) return 0;
        AskAbortRetry();
        if (!RetryRequested) return code;
    }
}

// Replacing the target is what erasing the old file was: it can fail (a
// directory of that name, a file the user may not replace) and is prompted.
int ReplaceTarget(const std::string& temp, const std::string& target) {
    for (;;) {
        LastIoError = static_cast<uint16_t>(DosReplaceFile(temp, target));
        if (LastIoError == 0 || !IoPromptEnabled) return LastIoError & 0xFF;
        AskAbortRetry();
        if (!RetryRequested) return LastIoError & 0xFF;
    }
}

// An I/O error in the middle of the copy ends the program; the temporary
// file goes first, the target is as it was.
[[noreturn]] void FailMidCopy(DosFile& in, DosFile& out, const std::string& temp, int code) {
    if (DosIsOpen(in)) DosClose(in);
    if (DosIsOpen(out)) DosClose(out);
    DosErase(temp);
    WriteText("Error " + std::to_string(code));
    WriteLineEnd();
    Halt(code);
}

// The bytes in buffer-sized blocks: full buffers while more than one is
// left, then the rest.
int CopyBlocks(DosFile& in, DosFile& out, std::vector<uint8_t>& buffer) {
    uint64_t left = DosFileSize(in);
    while (left > buffer.size()) {
        if (int code = CheckedBlockRead(in, buffer.data(), buffer.size())) return code;
        if (int code = CheckedBlockWrite(out, buffer.data(), buffer.size())) return code;
        left -= buffer.size();
    }
    size_t rest = static_cast<size_t>(left);
    if (int code = CheckedBlockRead(in, buffer.data(), rest)) return code;
    return CheckedBlockWrite(out, buffer.data(), rest);
}

// The completed copy: on the disk, with the source's date, time and
// execute permissions, closed.
int FinishTemp(DosFile& in, DosFile& out, const std::string& source, const std::string& temp) {
    if (int code = DosFlush(out)) return code;
    uint32_t when = 0;
    if (int code = DosGetFileTime(source, when)) return code;
    if (int code = DosSetFileTime(temp, when)) return code;
    if (int code = DosKeepProgramMode(source, temp)) return code;
    if (int code = CheckedClose(out)) return code;
    return CheckedClose(in);
}

}  // namespace

std::string CopyTempName(const std::string& target) {
    size_t slash = target.rfind('/');
    size_t start = slash == std::string::npos ? 0 : slash + 1;
    size_t dot = target.rfind('.');
    std::string base = dot == std::string::npos || dot < start ? target : target.substr(0, dot);
    return base + TempExt;
}

int CopyFile(const std::string& source, const std::string& target) {
    CopyFailedStep = CopyStep::None;
    std::vector<uint8_t> buffer = CopyBuffer();
    DosFile in, out;
    if (int code = OpenSource(in, source)) {
        CopyFailedStep = CopyStep::OpenSource;
        return code;
    }
    std::string temp = CopyTempName(target);
    if (int code = CreateTemp(out, temp)) {
        DosClose(in);
        CopyFailedStep = CopyStep::CreateTarget;
        return code;
    }
    int code = CopyBlocks(in, out, buffer);
    if (code == 0) code = FinishTemp(in, out, source, temp);
    if (code != 0) FailMidCopy(in, out, temp, code);
    if (int refused = ReplaceTarget(temp, target)) {
        DosErase(temp);
        CopyFailedStep = CopyStep::ReplaceTarget;
        return refused;
    }
    return 0;
}
