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

// Keeps the setup block in memory and passes its settings between the file and the program. The
// settings live twice: in SetupBuffer and in the run-time copies below it. ApplySetup fills the
// copies from the buffer and SaveSetup puts them back, so a changed copy reaches the buffer and
// the file only through SaveSetup. The getters read the buffer and load it first if need be.
SetupRecord SetupBuffer;
bool SetupLoaded = false;
std::string SetupFileName;
uint8_t CurrentSeason = 0;
uint16_t ExtraSetting = 0;
uint8_t Options = 0;
uint8_t PaletteNumber = 0;

namespace {

std::string SetupName() { return "SetUp" + DataExt; }

}  // namespace

void LoadSetup() {
    // A second load would overwrite the buffer. The flag is set only at the end, so after a failed
    // load the next call tries again, with the buffer zeroed meanwhile.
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
    std::string bytes;
    DosReadToEnd(f, bytes, sizeof SetupBuffer);
    DosClose(f);
    SetupFile setup;
    DecodeSetupFile(bytes, setup);
    SetupBuffer = setup.Block;
    SetupLoaded = true;
}

void ApplySetup() {
    CurrentSeason = 0;
    ExtraSetting = 0;
    Options = 0;
    PaletteNumber = 0;
    // GetOptions loads the file, so it must come before the lines that read SetupBuffer directly.
    Options = GetOptions();
    PaletteNumber = SetupBuffer.PaletteNumber;
    CurrentSeason = SetupBuffer.CurrentSeason;
    ExtraSetting = SetupBuffer.ExtraSetting;
    ApplyOptionSwitches();
    // A zeroed block therefore gives colour on, with beep and extended lines off.
    ColourMode = (Options & OptionMonochrome) == 0;
}

void ApplyOptionSwitches() {
    BeepEnabled = (Options & OptionBeep) != 0;
    SetExtendedLinesOption((Options & OptionExtendedLines) != 0);
}

void GetSchoolName(std::string& text) {
    LoadSetup();
    text = SchoolNameOf(SetupBuffer);
}

std::string GetSchoolName() {
    std::string text;
    GetSchoolName(text);
    return text;
}

// Gives the buffer's byte, which differs from the run-time Options while a change is unsaved.
uint8_t GetOptions() {
    LoadSetup();
    return SetupBuffer.Options;
}

void GetBackupDirectory(std::string& text) {
    LoadSetup();
    text = BackupDirectoryOf(SetupBuffer);
}

std::string GetBackupDirectory() {
    std::string text;
    GetBackupDirectory(text);
    return text;
}

void SaveSetup() {
    FlashNotice("Saving Data...", NoticeAttr());
    // Only these four fields are replaced; the rest of the block goes back as it was loaded.
    SetupBuffer.Options = Options;
    SetupBuffer.PaletteNumber = PaletteNumber;
    SetupBuffer.CurrentSeason = CurrentSeason;
    // Only the low byte is kept: 300 is stored as 44.
    SetupBuffer.ExtraSetting = static_cast<uint8_t>(ExtraSetting & 0xFF);
    // A save that fails says so; the settings in memory stay in force for
    // this run, the file stays as it was.
    SaveWholeFile(SetupName(), std::string("SetUp") + TempExt, &SetupBuffer, sizeof SetupBuffer);
    CloseWindow();
}
