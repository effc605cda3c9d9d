// INSTALL: the start, the command line, the destination check, the upgrade
// of an older installation, the copies of the distribution files and the
// closing lines.
#include "install/installer.h"

#include <cstdint>
#include <vector>

#include "database/data_files.h"
#include "errors/io_errors.h"
#include "errors/printer_channel.h"
#include "install/file_copy.h"
#include "install/install_tables.h"
#include "platform/backend.h"
#include "platform/dos_files.h"
#include "platform/exit_steps.h"
#include "platform/screen_memory.h"
#include "platform/team_lock.h"
#include "reports/about_pages.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "teamfiles/meet_store.h"

std::string DestDir;
std::string SourceDir;
bool InstallDocs = true;
bool Upgraded = false;

namespace {

const char* const ProgramName = "DAROVOV";
const char* const SizeTestSwitch = "/T";
const char* const ProbePattern = "*.*";
constexpr uint8_t Bell = 7;
constexpr int ReplacedFromEnd = 4;  // "12.V01" less its last four characters is "12"

void Line(const std::string& text) {
    WriteText(text);
    WriteLineEnd();
}

[[noreturn]] void EndInstall(int code) { Halt(code); }

// The shell's prompt comes on a line of its own.
void EndOpenLine() {
    if (WhereX() > 1) WriteLineEnd();
}

void WriteTitle() {
    ClearRegion();
    Line(UpperCase(ProductTitle) + " v" + ProductVersion + " Installation");
    Line(MakerNotice);
    WriteLineEnd();
}

[[noreturn]] void InvalidDestination() {
    WriteText("Invalid Destination Path");
    EndInstall(InstallFailedCode);
}

bool EndsWithSlash(const std::string& dir) { return !dir.empty() && dir.back() == '/'; }

// A name with control bytes would be written to the terminal as commands;
// no directory is named so.
bool HasControlBytes(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7F) return true;
    return false;
}

// A directory that exists, empty or not (DOS finds the "." entry of an empty
// one; this platform's search leaves it out).
bool ProbeFinds(const std::string& probe) {
    DosSearch search;
    int code = DosFindFirst(probe, DosAttrAny, search);
    return code == 0 || code == DosNoMoreFiles;
}

// The normal files (no directories, no hidden files) that match pattern.
std::vector<std::string> MatchingFiles(const std::string& pattern) {
    std::vector<std::string> names;
    DosSearch search;
    for (int code = DosFindFirst(pattern, 0, search); code == 0; code = DosFindNext(search))
        names.push_back(search.Name);
    return names;
}

// The older files of a pattern, every entry whatever it is: a link, a FIFO
// or a device among them is named as such (DosAttrSpecial), never followed.
std::vector<DosSearch> OldFiles(const std::string& pattern) {
    std::vector<DosSearch> found;
    DosSearch search;
    for (int code = DosFindFirst(pattern, DosAttrSpecial, search); code == 0; code = DosFindNext(search)) {
        DosSearch entry;
        entry.Name = search.Name;
        entry.Attr = search.Attr;
        found.push_back(std::move(entry));
    }
    return found;
}

// An older file is converted only where no current file of its new name is:
// the current file holds the newer data, and both are left as they are. Only
// a plain file is read: a link (whatever it names), a FIFO or a device under
// an older file's name is left alone.
void ConvertOldFile(const std::string& name, const UpgradeEntry& rule) {
    size_t keep = name.size() > ReplacedFromEnd ? name.size() - ReplacedFromEnd : 0;
    std::string newName = name.substr(0, keep) + rule.NewExtension;
    if (FileExists(DestDir + newName)) {
        Line("  " + name + " left as it was: " + newName + " is already there");
        return;
    }
    if (CopyFile(DestDir + name, DestDir + newName) != 0) {
        WriteLineEnd();
        WriteText(std::string("Error copying ") + rule.OldPattern);
        EndInstall(InstallFailedCode);
    }
    Upgraded = true;
    if (CheckedErase(DestDir + name) != 0) {
        WriteLineEnd();
        WriteText(std::string("Error deleting ") + rule.OldPattern);
        EndInstall(InstallFailedCode);
    }
}

void StopOnEsc() {
    if (KeyCheck() && KeyChar == KeyEsc && !ExtendedKey) {
        WriteLineEnd();
        Line("Aborted...");
        EndInstall(InstallFailedCode);
    }
}

void AskAboutDocs() {
    WriteLineEnd();
    WriteLineEnd();
    Line(" Install Documentation Files?  (y/n) ");
    for (;;) {
        ReadKeyEx();
        if (ExtendedKey) continue;
        uint8_t key = KeyChar >= 'a' && KeyChar <= 'z' ? static_cast<uint8_t>(KeyChar - 32) : KeyChar;
        if (key == 'Y') return;
        if (key == 'N') {
            InstallDocs = false;
            return;
        }
    }
}

bool IsDoc(uint8_t category) { return category == FirstDocFile || category == FurtherDocFile; }

// One distribution file. A program file, and a documentation file when the
// documentation is wanted, replaces the one there; a data file is copied
// only when there is none. The old file stays in place until its successor
// is complete; when the user gives up replacing it (Abort), it stays and
// nothing more is said.
void InstallOne(const DistributionEntry& file) {
    std::string source = SourceDir + file.DistName;
    std::string target = DestDir + file.DistName;
    bool exists = FileExists(target);
    if (file.InstallCategory == FirstDocFile) AskAboutDocs();
    bool replaces = exists && (file.InstallCategory == ProgramFile || (IsDoc(file.InstallCategory) && InstallDocs));
    bool copies = exists ? replaces : !IsDoc(file.InstallCategory) || InstallDocs;
    if (!copies) return;
    WriteLineEnd();
    WriteText(" Copying " + source + " to " + target);
    int code = CopyFile(source, target);
    if (code == 0 || (replaces && CopyFailedStep == CopyStep::ReplaceTarget)) return;
    WriteLineEnd();
    Line(" Error " + std::to_string(code) + " copying " + source);
    EndInstall(InstallFailedCode);
}

}  // namespace

std::string FullDirectoryName(const std::string& dir, const std::string& cwd) {
    std::string path = DosExpandPath(dir);
    if (path.empty() || path[0] != '/') path = cwd + path;
    bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    size_t pos = 0;
    while (pos < path.size()) {
        size_t slash = path.find('/', pos);
        if (slash == std::string::npos) slash = path.size();
        std::string part = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            parts.push_back(part);
        } else if (!parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (!absolute) {
            parts.push_back(part);
        }
    }
    std::string full = absolute ? "/" : "";
    for (const std::string& part : parts) full += part + "/";
    return full.empty() ? "./" : full;
}

void StartInstall(int argc, char** argv) {
    InitScreen(argc, argv);
    InitWindows();
    OpenPrinterDevice();
    SetDataNames();
    IoPromptEnabled = true;
    SetBreakEnabled(true);
    LastIoError = 0;
    FileSizeReportsError = true;
    AddExitStep(&EndOpenLine);
    DestDir.clear();
    SourceDir.clear();
    InstallDocs = true;
    Upgraded = false;
    WriteTitle();
}

void ShowUsage() {
    WriteLineEnd();
    WriteLineEnd();
    Line("TO INSTALL:");
    WriteLineEnd();
    Line("1. Insert distribution diskette in drive A: (or any other diskette drive)");
    WriteLineEnd();
    Line("2. Go to the diskette drive by typing \"A:\" and pressing Enter");
    WriteLineEnd();
    Line("3. Type \"INSTALL\" followed by the drive and directory to which you wish to");
    Line(std::string("   install the package (ex: \"INSTALL C:\\") + ProgramName + "\")");
    WriteLineEnd();
    WriteLineEnd();
    Line("NOTE: If you are installing from drive B:, or any drive other than A:,");
    Line("      substitute the drive letter of the drive you are using for A: above.");
    WriteLineEnd();
    WriteLineEnd();
}

// The 32-bit total of the sizes, as it is told to the disk maker.
void SizeTest() {
    uint32_t total = 0;
    for (const DistributionEntry& file : DistributionFile) {
        uint32_t size = FileSizeOf(file.DistName);
        if (LastIoError != 0) {
            WriteText("Error " + std::to_string(LastIoError) + " on " + file.DistName + ", aborting test...");
            EndInstall(InstallFailedCode);
        }
        total += size;
    }
    WriteText("Disk 1: " + std::to_string(total));
}

// The destination is the parameter in capitals (names are found without
// case, and a directory made new is named in capitals); a name longer than
// 45 characters, or one with control bytes, is refused, not cut. A directory that does not exist is
// created; the destination is then taken in full, spelt as on the disk, and
// installing into the current directory only shows the usage text.
void CheckDestination(const std::string& parameter) {
    DestDir = UpperCase(parameter);
    if (DestDir.size() > DestDirMax || HasControlBytes(DestDir)) InvalidDestination();
    bool open = DestDir.empty() || EndsWithSlash(DestDir);
    if (!ProbeFinds(DestDir + (open ? "" : "/") + ProbePattern) && DosMakeDir(DestDir) != 0)
        InvalidDestination();
    if (!open) DestDir += "/";
    std::string cwd;
    if (DosGetCurrentDir(cwd) != 0) cwd.clear();
    DestDir = DosResolveName(FullDirectoryName(DestDir, cwd), false);
    SourceDir = cwd;
    if (DestDir == SourceDir) {
        ShowUsage();
        EndInstall(0);
    }
}

// The destination is INSTALL's alone while it works there: a program that
// has the team open is named and nothing is written.
namespace {

void RefuseDestination(const std::vector<std::string>& lines) {
    WriteChar(Bell);
    for (const std::string& line : lines) Line(line);
    EndInstall(InstallFailedCode);
}

}  // namespace

void LockDestination() {
    TakeTeamLockOrRefuse(DestDir, "INSTALL.EXE", RefuseDestination);
    if (std::string line = SettleTeamDirectory(DestDir); !line.empty()) Line(" " + line);
}

// The meet store's schema brought up to date with the programs; a store
// that cannot be is named and left as it was.
void UpgradeStore() {
    FileStatus status = UpgradeMeetStore(DestDir);
    if (status.Problem != FileProblem::None && status.Problem != FileProblem::Missing)
        Line("  " + StatusLine(status) + ": left as it was");
}

void UpgradeOldFiles() {
    Line(" Searching for older software version...");
    for (const UpgradeEntry& rule : UpgradeRule) {
        if (*rule.OldPattern == '\0' || !FileExists(DestDir + rule.OldPattern)) continue;
        for (const DosSearch& old : OldFiles(DestDir + rule.OldPattern)) {
            if (old.Attr == DosAttrSpecial) Line("  " + old.Name + " left as it was: it is not a plain file");
            else ConvertOldFile(old.Name, rule);
        }
    }
}

void RemoveObsoleteFiles() {
    for (const char* pattern : ObsoletePattern) {
        if (*pattern == '\0' || !FileExists(DestDir + pattern)) continue;
        for (const std::string& name : MatchingFiles(DestDir + pattern)) {
            if (CheckedErase(DestDir + name) != 0) {
                WriteLineEnd();
                WriteText(std::string("Error erasing ") + pattern);
                EndInstall(InstallFailedCode);
            }
        }
    }
}

void InstallFiles() {
    for (const DistributionEntry& file : DistributionFile) {
        StopOnEsc();
        InstallOne(file);
    }
}

void ShowCompletion() {
    WriteLineEnd();
    WriteLineEnd();
    Line(" Installation Complete");
    if (!Upgraded) return;
    WriteLineEnd();
    WriteChar(Bell);
    Line(" NOTE: You have been upgraded with a new program!!");
    Line(std::string("       To run, you now must type: ") + ProgramName);
    WriteLineEnd();
}

void RunInstall(int argc, char** argv) {
    StartInstall(argc, argv);
    int count = argc - 1;
    if (count == 0 || (count == 1 && argv[1][0] == '\0')) {
        ShowUsage();
        EndInstall(0);
    }
    if (count >= 2) {
        WriteChar(Bell);
        Line("Invalid number of parameters");
        ShowUsage();
        EndInstall(0);
    }
    std::string parameter = argv[1];
    if (parameter == SizeTestSwitch) {
        SizeTest();
        EndInstall(0);
    }
    CheckDestination(parameter);
    LockDestination();
    UpgradeOldFiles();
    UpgradeStore();
    RemoveObsoleteFiles();
    InstallFiles();
    ShowCompletion();
    EndInstall(0);
}
