// The roster file ID.GX1: 32-byte entries (ID number, name, active mark); the
// table holds 150 of them. The ID number names the wrestler's match file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "teamfiles/counted_string.h"
#include "teamfiles/record_file.h"

#pragma pack(push, 1)
struct RosterEntry {
    CountedString<4> IdNumber;   // also the base name of his match file
    CountedString<25> Name;
    uint8_t Active;              // 0 = de-activated, any other value = active
};
#pragma pack(pop)
static_assert(sizeof(RosterEntry) == 32);
static_assert(offsetof(RosterEntry, Name) == 5);
static_assert(offsetof(RosterEntry, Active) == 31);

// The roster holds at most 150 wrestlers.
constexpr int RosterMax = 150;
// The value written for an active wrestler.
constexpr uint8_t RosterActive = 1;
// The longest ID number and name.
constexpr int IdNumberMax = 4;
constexpr int WrestlerNameMax = 25;

inline const char* const RosterFileName = "ID.GX1";

using RosterFile = RecordRun<RosterEntry>;

// The entries of ID.GX1 (at most 150; the rest and a partial entry are the
// tail). Problems: PartialRecord, OverLimit, FieldOutOfRange (a length byte
// above its field; the entry is kept as stored).
FileProblem DecodeRosterFile(const std::string& bytes, RosterFile& roster);
std::string EncodeRosterFile(const RosterFile& roster);

// True when idNumber may name a wrestler file: 1 to 4 characters, each valid
// in a DOS file name, no path separator, no dot, and not the base name of one
// of the system's files or a DOS device.
bool ValidIdNumber(const std::string& idNumber);
// The file of the wrestler with this number ("12.GX1"), "" when it names none.
std::string WrestlerFileNameOf(const std::string& idNumber);
