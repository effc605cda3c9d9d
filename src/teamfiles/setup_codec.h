// The setup file SETUP.GX1: one block of 1024 bytes holding the current
// season, the options, the palette, the school name and the backup
// directory. Every byte this system does not interpret is kept as it is.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "teamfiles/team_file.h"

constexpr int SetupSize = 1024;
#pragma pack(push, 1)
struct SetupRecord {
    uint8_t Reserved0;
    uint8_t CurrentSeason;      // SeasonCode 0..99
    uint8_t ExtraSetting;
    uint8_t Options;            // option bits (below)
    uint8_t Reserved4[10];
    uint8_t PaletteNumber;      // 1..11
    uint8_t Reserved15[10];
    uint8_t SchoolName[31];     // counted string of at most 30 characters
    uint8_t Reserved56;
    uint8_t BackupDirectory[41];  // counted string of at most 40 characters
    uint8_t Reserved98[926];
};
#pragma pack(pop)
static_assert(sizeof(SetupRecord) == SetupSize);
static_assert(offsetof(SetupRecord, PaletteNumber) == 14);
static_assert(offsetof(SetupRecord, SchoolName) == 25);
static_assert(offsetof(SetupRecord, BackupDirectory) == 57);

// Option bits of the Options byte.
constexpr uint8_t OptionMonochrome = 0x01;   // bit 0 "Use Monochrome Display"
constexpr uint8_t OptionExtendedLines = 0x08;  // bit 3 "Use 43/50 Line Display"
constexpr uint8_t OptionBeep = 0x10;         // bit 4 "Beep on Errors"
constexpr int SchoolNameMax = 30;
constexpr int BackupDirectoryMax = 40;
constexpr int SeasonCodeMax = 99;
constexpr int SetupPaletteCount = 11;

inline const char* const SetupFileBaseName = "SETUP";

struct SetupFile {
    SetupRecord Block{};      // a shorter file leaves the rest zero
    size_t Stored = SetupSize;  // bytes of the block the file held
    std::string Tail;         // bytes after the block
};

// The block of a setup file (an empty file reads as a block of zeros).
// Problems: PartialRecord (a size that is not whole blocks), OverLimit (more
// than one block), FieldOutOfRange (a season beyond 99, a palette
// beyond 1..11, a counted string longer than its field).
FileProblem DecodeSetupFile(const std::string& bytes, SetupFile& setup);
// The bytes of the file: the block (as much of it as the file held) and the tail.
std::string EncodeSetupFile(const SetupFile& setup);

// The school name of a block, trimmed of NUL, TAB and blanks ("" when none is set).
std::string SchoolNameOf(const SetupRecord& block);
// The backup directory of a block: "" unless it begins with a letter (or, on
// this platform, "/" or "~"); cut before the first NUL.
std::string BackupDirectoryOf(const SetupRecord& block);
