// The setup file "SETUP.GX1": one block of 1024 bytes holding the current
// season, the options, the palette, the school name and the backup
// directory. It is loaded once and written back whole, so every byte this
// system does not interpret survives a save.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "teamfiles/setup_codec.h"


// The block in memory.
extern SetupRecord SetupBuffer;
// True once the file has been read.
extern bool SetupLoaded;
// Empty when no setup file was found, else "SetUp" + DataExt.
extern std::string SetupFileName;
// Run-time copies, taken at start-up and stored back by every save.
extern uint8_t CurrentSeason;
extern uint16_t ExtraSetting;
extern uint8_t Options;
extern uint8_t PaletteNumber;

// Read the file into SetupBuffer unless SetupLoaded ("No setup file" when
// there is none; only the first 1024 bytes are read, a shorter file leaves
// the rest zero).
void LoadSetup();
// Start-up: load, take the run-time copies, set BeepEnabled, ColourMode and
// ExtendedLines from Options.
void ApplySetup();
// BeepEnabled and ExtendedLines as Options says.
void ApplyOptionSwitches();
// SchoolName trimmed of NUL, TAB and blanks ("" when none is set).
void GetSchoolName(std::string& text);
std::string GetSchoolName();
// The Options byte of the buffer.
uint8_t GetOptions();
// BackupDirectory: "" unless it begins with a letter (or, on this platform,
// "/" or "~"); cut before the first NUL.
void GetBackupDirectory(std::string& text);
std::string GetBackupDirectory();
// Store the run-time copies into the buffer and write it through the safe
// replace ("Saving Data..." meanwhile; errors are not reported).
void SaveSetup();
