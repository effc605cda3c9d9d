// A team file read whole, and what is wrong with it.
#include "teamfiles/team_file.h"

namespace {

// Reads one file into memory and puts whatever is wrong with it into a status and then into words.
// ReadTeamFile records the kind of entry, the DOS code and the size; its caller may later replace
// a None with a verdict on the bytes. Unreadable and WasRead sort the resulting problems for
// callers, and ProblemText words them from the fields left in the status.
std::string KindText(DosEntryKind kind) {
    switch (kind) {
        case DosEntryKind::Directory: return "a directory";
        case DosEntryKind::Fifo: return "a FIFO";
        case DosEntryKind::Device: return "a device";
        case DosEntryKind::Socket: return "a socket";
        case DosEntryKind::BrokenLink: return "a link to nothing";
        default: return "not a plain file";
    }
}

// A code without words of its own is shown by its number, so that it can still be looked up.
std::string CodeText(int code) {
    switch (code) {
        case DosAccessDenied: return "permission denied";
        case DosReadFault: return "an input/output error";
        case DosTooManyOpenFiles: return "too many open files";
        case DosNotEnoughMemory: return "not enough memory";
        case DosDriveNotReady: return "the drive is not ready";
        case DosPathNotFound: return "the path is not found";
        default: return "DOS error " + std::to_string(code);
    }
}

}  // namespace

FileStatus ReadTeamFile(const std::string& name, std::string& bytes) {
    FileStatus status;
    status.Name = name;
    bytes.clear();
    int code = 0;
    // The kind is settled before any open, because opening a FIFO could wait for a writer that
    // never comes.
    status.Kind = DosKindOf(name, &code);
    if (status.Kind == DosEntryKind::Missing) {
        status.Problem = FileProblem::Missing;
        return status;
    }
    if (status.Kind == DosEntryKind::CannotTell) {
        status.Problem = FileProblem::CannotRead;
        status.Code = code;
        return status;
    }
    if (status.Kind != DosEntryKind::PlainFile) {
        status.Problem = FileProblem::NotPlainFile;
        return status;
    }
    DosFile file;
    code = DosReset(file, name, 1, false);
    // The file may vanish between the look above and this open; that is reported as Missing, not
    // as a read error.
    if (code == DosFileNotFound) {
        status.Problem = FileProblem::Missing;
        return status;
    }
    if (code == 0) {
        // The read's code is kept across the close, and a file that failed to open is not closed.
        code = DosReadToEnd(file, bytes);
        DosClose(file);
    }
    if (code != 0) {
        // A read that fails midway may have delivered part of the file; it is dropped so that no
        // caller decodes half a file.
        bytes.clear();
        status.Problem = FileProblem::CannotRead;
        status.Code = code;
        return status;
    }
    status.Size = bytes.size();
    return status;
}

// OverLimit and FieldOutOfRange are left out because such records can still be taken, and Missing
// because there is no file to protect.
bool Unreadable(const FileStatus& status) {
    return status.Problem == FileProblem::NotPlainFile || status.Problem == FileProblem::CannotRead ||
           status.Problem == FileProblem::PartialRecord || status.Problem == FileProblem::Damaged ||
           status.Problem == FileProblem::Foreign || status.Problem == FileProblem::Unfinished;
}

// Works by exclusion, so a problem added to the enum counts as read unless it is named here.
// PartialRecord and Damaged satisfy both this and Unreadable.
bool WasRead(const FileStatus& status) {
    return status.Problem != FileProblem::Missing && status.Problem != FileProblem::NotPlainFile &&
           status.Problem != FileProblem::CannotRead;
}

std::string ProblemText(const FileStatus& status) {
    switch (status.Problem) {
        case FileProblem::None: return "";
        case FileProblem::Missing: return "is missing";
        case FileProblem::NotPlainFile: return "is " + KindText(status.Kind) + ", not a plain file";
        case FileProblem::CannotRead: return "cannot be read (" + CodeText(status.Code) + ")";
        case FileProblem::PartialRecord:
            // RecordSize must be set by the caller, as ReadTeamFile leaves it 0. With 1030 bytes
            // and records of 102, ten records fill 1020 and 10 bytes are left over.
            return "holds " + std::to_string(status.Size) + " bytes, not whole records of " +
                   std::to_string(status.RecordSize) + " bytes";
        case FileProblem::OverLimit: return "holds more records than the table takes";
        case FileProblem::FieldOutOfRange: return "holds a field out of range";
        case FileProblem::Damaged: return "is damaged (" + status.Detail + ")";
        case FileProblem::Foreign: return "is not this team's meet store (" + status.Detail + ")";
        case FileProblem::Unfinished: return "holds a save not yet finished (start DAROVOV where the team may be written)";
    }
    return "";
}

// Meant for a status with a problem; with None the line is just the name and a trailing space.
std::string StatusLine(const FileStatus& status) { return status.Name + " " + ProblemText(status); }
