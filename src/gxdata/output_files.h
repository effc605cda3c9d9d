// The files GXDATA writes outside the team's data (exports, PDF files) and
// the files it is handed: named exactly as given. An output is replaced in
// one step (platform/file_replace.h), so that a reader never sees half a
// file; only a plain file is replaced, and never one the user made read-only.
#pragma once
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_replace.h"
#include "teamfiles/team_batch.h"

// GXDATA's own lines: one on the standard output; one on the standard error
// with "GXDATA: " before it; and that line with the exit code it ends with:
// RefuseWords 2 (words GXDATA does not take), FailWork 1 (nothing written).
void Say(const std::string& line);
void Tell(const std::string& line);
int TellAndEnd(const std::string& line, int code);
inline int RefuseWords(const std::string& line) { return TellAndEnd(line, 2); }
inline int FailWork(const std::string& line) { return TellAndEnd(line, 1); }

// The words after a command such as IMPORT MEET: one file, "--dry-run", and
// each option of valueOptions with its value, at most once. "" or why the
// words are not taken ("IMPORT MEET takes one file", "--date needs a value").
struct CommandWords {
    std::string File;
    bool DryRun = false;
    std::map<std::string, std::string> Given;  // option -> value
};
std::string ReadCommandWords(const std::vector<std::string>& args, const std::string& command,
                             std::initializer_list<std::string_view> valueOptions, CommandWords& words);

// The manifest of an export of several files, written last.
inline const char* const ExportManifestName = "manifest.txt";

// The largest file GXDATA reads (a print job, a roster sheet): 64 MiB.
constexpr size_t InputFileLimit = size_t{64} << 20;

// Write bytes as the file path ("-": standard output). Returns "" or what
// went wrong.
std::string WriteWholeFile(const std::string& path, const std::string& bytes);
// The same for a file made of pieces, written one after the other.
std::string WriteWholeFile(const std::string& path, const std::vector<std::string_view>& pieces);
// Several files written as one, as the files of an export: every one is
// checked and written before the first replaces its old file, and all are
// flushed to the disk together. "" or what went wrong with the file at fault.
// With a manifest (a path), it is removed before the first file is replaced
// and written after the last (platform/file_replace.h): a reader who finds
// it finds a whole set.
std::string WriteWholeFiles(const std::vector<ReplaceItem>& files, const std::string& manifest = "");
// The folder of an export made, with the folders above it; "" or what went
// wrong.
std::string MakeOutputFolder(const std::string& dir);
// The same for a file that a library writes by name: make is given the
// temporary file's name temp (created empty; on the file system of path, in
// a folder nobody else may write) and writes the whole file there,
// returning "" or what went wrong; the file is then put in place as above.
// The standard output is not offered.
std::string WriteFileThrough(const std::string& path, const std::string& temp,
                             const std::function<std::string(const std::string& temp)>& make);
// A count with its noun, as GXDATA's lines say it: "1 wrestler", "2 wrestlers".
std::string CountText(size_t n, const char* one, const char* many);
// The bytes of a plain file, or of the standard input ("-"), of at most
// InputFileLimit bytes; false with the reason in error. A device, a FIFO or a
// directory is refused without being read or waited on.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);
// What a team batch of an import that failed did, for a line of GXDATA, or
// "": nothing was written, or the import is recorded and the next program to
// open the team finishes it.
std::string BatchProblem(const BatchResult& result);
