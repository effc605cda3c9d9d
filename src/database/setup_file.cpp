// The setup file "SETUP.GX1": loaded once, written back whole.
#include "database/setup_file.h"

#include <algorithm>
#include <cstring>

#include "database/data_files.h"
#include "errors/io_errors.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

SetupRecord SetupBuffer;
bool SetupLoaded = false;
std::string SetupFileName;
uint8_t CurrentSeason = 0;
uint16_t ExtraSetting = 0;
uint8_t Options = 0;
uint8_t PaletteNumber = 0;

namespace {

std::string SetupName() { return "SetUp" + DataExt; }

// The counted string of a field of width max + 1, its length kept within max.
std::string FieldText(const uint8_t* field, int max) {
    int n = std::min<int>(field[0], max);
    return std::string(reinterpret_cast<const char*>(field + 1), static_cast<size_t>(n));
}

bool Trimmable(char c) { return c == '\0' || c == '\t' || c == ' '; }

bool IsLetter(char c) {
    char u = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return u >= 'A' && u <= 'Z';
}

}  // namespace

void LoadSetup() {
    if (SetupLoaded) return;
    SetupFileName.clear();
    std::memset(&SetupBuffer, 0, sizeof SetupBuffer);
    if (FileExists(SetupName())) SetupFileName = SetupName();
    if (SetupFileName.empty()) {
        PressAnyKey("No setup file");
        return;
    }
    DosFile f;
    if (CheckedReset(f, SetupFileName, 1) != 0) {
        PressAnyKey("Error opening setup file");
        return;
    }
    // Only the first 1024 bytes mean anything; a shorter file leaves the rest zero.
    size_t size = static_cast<size_t>(std::min<uint64_t>(DosFileSize(f), sizeof SetupBuffer));
    size_t done = 0;
    if (size > 0) DosBlockRead(f, &SetupBuffer, size, &done);
    if (done < sizeof SetupBuffer)
        std::memset(reinterpret_cast<uint8_t*>(&SetupBuffer) + done, 0, sizeof SetupBuffer - done);
    DosClose(f);
    SetupLoaded = true;
}

void ApplySetup() {
    CurrentSeason = 0;
    ExtraSetting = 0;
    Options = 0;
    PaletteNumber = 0;
    Options = GetOptions();
    PaletteNumber = SetupBuffer.PaletteNumber;
    CurrentSeason = SetupBuffer.CurrentSeason;
    ExtraSetting = SetupBuffer.ExtraSetting;
    ApplyOptionSwitches();
    ColourMode = (Options & OptionMonochrome) == 0;
}

void ApplyOptionSwitches() {
    BeepEnabled = (Options & OptionBeep) != 0;
    SetExtendedLinesOption((Options & OptionExtendedLines) != 0);
}

void GetSchoolName(std::string& text) {
    LoadSetup();
    text = FieldText(SetupBuffer.SchoolName, SchoolNameMax);
    size_t first = 0, last = text.size();
    while (first < last && Trimmable(text[first])) ++first;
    while (last > first && Trimmable(text[last - 1])) --last;
    text = text.substr(first, last - first);
}

std::string GetSchoolName() {
    std::string text;
    GetSchoolName(text);
    return text;
}

uint8_t GetOptions() {
    LoadSetup();
    return SetupBuffer.Options;
}

void GetBackupDirectory(std::string& text) {
    LoadSetup();
    text = FieldText(SetupBuffer.BackupDirectory, BackupDirectoryMax);
    // A directory begins with a drive letter, or here with "/" or "~".
    if (text.empty() || !(IsLetter(text[0]) || text[0] == '/' || text[0] == '~')) {
        text.clear();
        return;
    }
    size_t nul = text.find('\0');
    if (nul != std::string::npos) text.resize(nul);
}

std::string GetBackupDirectory() {
    std::string text;
    GetBackupDirectory(text);
    return text;
}

void SaveSetup() {
    FlashNotice("Saving Data...", NoticeAttr());
    SetupBuffer.Options = Options;
    SetupBuffer.PaletteNumber = PaletteNumber;
    SetupBuffer.CurrentSeason = CurrentSeason;
    SetupBuffer.ExtraSetting = static_cast<uint8_t>(ExtraSetting & 0xFF);
    // A save that fails says so; the settings in memory stay in force for
    // this run, the file stays as it was.
    SaveWholeFile(SetupName(), std::string("SetUp") + TempExt, &SetupBuffer, sizeof SetupBuffer);
    CloseWindow();
}
