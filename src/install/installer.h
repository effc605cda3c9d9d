// INSTALL: copies the distribution from the current directory into the
// destination directory named on its command line; on an older installation
// it converts the old data files, removes obsolete files, replaces every
// program file, keeps the user's data files and asks whether the
// documentation is to be installed. It writes plain lines, no windows.
//
// Exit codes: 0 when the installation is complete (or the usage text or the
// size test's total was shown); the code of an I/O error that stopped a copy
// in the middle of a file; 1 for any other failure that leaves the work
// undone (a bad destination, a file that could not be converted, erased or
// copied, Esc between two files, a size test that missed a file). Ctrl-C
// ends the program at once.
#pragma once
#include <string>

// The destination directory (ending in "/") and the current directory (with
// exactly one "/" at the end) once the destination has been checked.
extern std::string DestDir;
extern std::string SourceDir;
// Whether the documentation files are installed (the answer to the question).
extern bool InstallDocs;
// Set when an older data file was converted.
extern bool Upgraded;

// The longest destination the command line may name.
constexpr size_t DestDirMax = 45;
// The exit code of a failure that leaves the installation undone.
constexpr int InstallFailedCode = 1;

// The whole program: ends by Halt with its exit code.
[[noreturn]] void RunInstall(int argc, char** argv);

// The parts of RunInstall, in their order.
void StartInstall(int argc, char** argv);  // the shared start-up, prompts and Ctrl-C on, the title
void ShowUsage();                          // the usage text
void SizeTest();                           // "/T": the total size of the distribution files here
void CheckDestination(const std::string& parameter);
void LockDestination();  // the team lock of DestDir; refused when held elsewhere
void UpgradeOldFiles();
void UpgradeStore();  // the meet store's schema brought up to date
void RemoveObsoleteFiles();
void InstallFiles();
void ShowCompletion();

// The full form of a directory name that ends in "/" (or is empty): "~/"
// is the home directory, a relative name is taken from cwd (which ends in
// "/"), "." and ".." are resolved. The result ends in exactly one "/".
std::string FullDirectoryName(const std::string& dir, const std::string& cwd);
