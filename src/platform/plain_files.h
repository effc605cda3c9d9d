// Plain files and folders named by a path exactly as given (GXDATA's inputs
// and outputs, the PDF jobs), through the file layer's calls
// (platform/file_calls.h).
#pragma once
#include <cstddef>
#include <string>

// The bytes of a plain file, or of the standard input ("-"), of at most
// limit bytes; false with errno-style reason in why ("No such file or
// directory", "it is not a plain file", "it is larger than 64 MiB") and
// whether the open (opening true) or the read failed. A device, a FIFO or a
// directory is refused without being read or waited on.
bool ReadPlainFile(const std::string& path, size_t limit, std::string& bytes, std::string& why, bool& opening);
// A folder and the folders above it made where missing (as mkdir -p); ""
// or what went wrong. A name taken by something else than a folder fails.
std::string MakeFolders(const std::string& path);
// A new folder only this user may enter, beside path ("path.tmpdirPID");
// its name, or "" with errno set.
std::string MakePrivateFolder(const std::string& path);
// A folder made by MakePrivateFolder removed with the plain files in it.
void RemovePrivateFolder(const std::string& folder);
