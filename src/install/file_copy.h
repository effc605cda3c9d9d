// The installer's copy of one file.
//
// The copy is written under a temporary name beside the target (the target's
// base name with ".XXX"), flushed to the disk, given the source's date and
// time, and only then put in place of the target in one step, so that a copy
// that fails never leaves a truncated file and an old file stays complete
// until its successor is.
#pragma once
#include <cstdint>
#include <string>

// The largest copy buffer (the buffer is the largest heap block the program
// may take, but no more than this).
constexpr uint32_t CopyBufferMax = 32768;

// Where the last CopyFile that failed gave up.
enum class CopyStep { None, OpenSource, CreateTarget, ReplaceTarget };
extern CopyStep CopyFailedStep;

// The temporary name a copy to target is written under.
std::string CopyTempName(const std::string& target);

// Copy source to target with its date and time. Returns 0, or the error code
// when the source cannot be opened, the temporary file cannot be created or
// the target cannot be replaced and the user gives up (Abort) at the
// "(A)bort, (R)etry?" prompt; nothing has changed then. An I/O error while
// the bytes, the date and time or the flush are written ends the program:
// "Error " and the code, a line end, and that code as exit code; the
// temporary file is removed first and the target is untouched.
int CopyFile(const std::string& source, const std::string& target);
