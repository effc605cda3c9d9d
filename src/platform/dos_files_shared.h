// What the sources of the DOS file services share among themselves (paths,
// handles, replace); callers use platform/dos_files.h.
#pragma once
#include <cstddef>
#include <string>

namespace dosfiles {

char Upper(char c);
std::string UpperText(std::string s);

struct SplitPath {
    std::string Dir;   // with its trailing "/", or empty for the current directory
    std::string Last;  // the last component
};
SplitPath Split(const std::string& path);

// Each directory component is looked up without case; a missing one is kept
// as written (the operation then fails with "path not found").
std::string ResolveDir(const std::string& dir);
// The entry of dir whose name equals name without case: the exact name when
// it exists, else the first such entry in name order; empty when none.
std::string MatchInDir(const std::string& dir, const std::string& name);

// The DOS code of errno.
int LastError(bool writing);
bool IsDirectory(const std::string& path);

// What stands under the name of a file about to be created anew goes first:
// a file, or a link (never what it names). A directory stays, and so does a
// read-only file (as on DOS, it cannot be rewritten).
int RemoveLeftover(const std::string& path);
// fd flushed to the disk; a DOS code.
int SyncFd(int fd);
// All of count bytes written to fd, or a DOS code.
int WriteFully(int fd, const char* bytes, size_t count);

}  // namespace dosfiles
