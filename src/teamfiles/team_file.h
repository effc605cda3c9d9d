// A team file read whole, and what is wrong with it.
//
// Every file of the team is read the same way: looked up without regard to
// case, opened only when it is a plain file (a FIFO is never waited on) and
// read to its end. The codecs then say whether its bytes make whole records
// within the table's limit. The status names the file and the problem; the
// caller decides what to do about it (a dialog, a warning, a refusal).
#pragma once
#include <cstdint>
#include <string>

#include "platform/dos_files.h"

// The extension of the team's data files.
inline const char* const TeamFileExt = ".GX1";

enum class FileProblem {
    None,             // read, whole records, within the limit
    Missing,          // no file of the name
    NotPlainFile,     // a directory, a FIFO, a device, a socket, a broken link
    CannotRead,       // there, but the open or the read failed (Code says why)
    PartialRecord,    // the size is not a whole number of records
    OverLimit,        // more records than the table holds (the rest is kept as a tail)
    FieldOutOfRange,  // a counted string longer than its field, a code beyond its range
    Damaged,          // the meet store: not an SQLite file, or its tables not as written (Detail)
    Foreign,          // the meet store: another program's database, or a newer schema (Detail)
    Unfinished,       // the meet store holds a save that no program has finished yet
};

struct FileStatus {
    std::string Name;                  // the file as the team names it ("ID.GX1")
    FileProblem Problem = FileProblem::None;
    DosEntryKind Kind = DosEntryKind::Missing;  // what the name stands for
    int Code = 0;                      // DOS code of a failed open or read
    uint64_t Size = 0;                 // bytes read
    uint32_t RecordSize = 0;           // the file's record size, for PartialRecord
    std::string Detail;                // what Damaged and Foreign found
};

// The bytes of a whole file; the status tells Missing, NotPlainFile and
// CannotRead apart, else None with Size set.
FileStatus ReadTeamFile(const std::string& name, std::string& bytes);

// True when the file is there but its records cannot be taken as they stand:
// not a plain file, not readable, or not whole records. The quiet programs
// stop on such a file.
bool Unreadable(const FileStatus& status);
// True when the bytes were read (whatever the codec said of them).
bool WasRead(const FileStatus& status);
// What is wrong, in a few words after the file's name: "is a FIFO, not a
// plain file", "cannot be read (permission denied)", "holds 1030 bytes, not
// whole records of 102 bytes". "" when nothing is.
std::string ProblemText(const FileStatus& status);
// The name and the problem in one line: "ID.GX1 is a FIFO, not a plain file".
std::string StatusLine(const FileStatus& status);
