// The files GXDATA writes outside the team's data (exports, PDF files): named
// exactly as given, written completely into a temporary file beside the
// target and put in place in one step, so that a reader never sees half a
// file. (They are copies that can be made again, so they are not forced to
// the disk first.)
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Write bytes as the file path ("-": standard output). Returns "" or what
// went wrong.
std::string WriteWholeFile(const std::string& path, const std::string& bytes);
// The same for a file made of pieces, written one after the other.
std::string WriteWholeFile(const std::string& path, const std::vector<std::string_view>& pieces);
// The same for a file that a library writes by name: make is given the
// temporary file's name (beside path, created empty) and writes the whole
// file there, returning "" or what went wrong; the file is then put in place
// as above. The standard output is not offered.
std::string WriteFileThrough(const std::string& path, const std::function<std::string(const std::string& temp)>& make);
// The bytes of a file ("-": standard input); false with the reason in error.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);
