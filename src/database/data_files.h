// The database files in use: their names, loading and saving the wrestler's
// match file, the safe save through a temporary ".XXX" file, the free-space
// and free-memory checks and the fatal file-error stop. The records and
// their counted strings are the team files' (teamfiles/).
//
// The database lives in the current directory: "ID.GX1" (the roster),
// one match file per wrestler named by his ID number ("12.GX1"), "SETUP.GX1",
// "YTD.GX1" and "LIFE.GX1". A wrestler file is a run of 102-byte match
// records: record 0 is the file's first record (not a match; its Weight is
// the weight the wrestler's first match starts with), records 1..n are his
// matches; at most 175 records, that is 174 matches.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "platform/dos_files.h"
#include "teamfiles/counted_string.h"
#include "teamfiles/roster_codec.h"
#include "teamfiles/wrestler_codec.h"

// The data-file extension ".GX1" and the word "Match" of the dialog titles.
extern std::string DataExt;
extern std::string MatchNoun;
// Temporary files of a save: base name + ".XXX".
extern const char* const TempExt;

// The name of the wrestler whose file was loaded last (at most 25
// characters); it comes from his roster entry.
extern std::string WrestlerName;
// The current wrestler's file, opened by the caller before LoadWrestlerFile
// and closed by SaveWrestlerFile (or by the caller).
extern DosFile WrestlerFile;

// Set DataExt and MatchNoun (once, at start-up).
void SetDataNames();

// The file name of the wrestler with this ID number: the number exactly as
// typed, followed by DataExt. A number that could not have been typed (see
// ValidIdNumber: one of the system's names such as "ID" or "Life", a
// character no file name may hold), read from a damaged or crafted roster,
// names no file: "". Such a wrestler is shown, but no file is ever opened,
// created, written or erased for him; UnusableNumberText says why.
std::string WrestlerFileName(const std::string& idNumber);
std::string UnusableNumberText(const std::string& idNumber);
// The file name of the current wrestler (roster entry CurrentWrestler).
std::string CurrentWrestlerFileName();

// Read the open WrestlerFile into MatchTable slots 0..n (allocating the
// table when none is held); sets MatchCount and count to n and WrestlerName
// to the current wrestler's roster name. A file of 0 bytes reads as a first
// record of zeros and no matches; a partial last record is not read;
// records beyond the 175th are not read into the table (a save keeps them).
void LoadWrestlerFile(uint16_t& count);
void LoadWrestlerFile(int& count);
// What a save of a wrestler file came to.
enum class SaveOutcome {
    Saved,     // the file holds the records written
    FileFull,  // saved, and the file is full (175 records): no match can be added
    NotSaved,  // the disk was too full ("Disk Full!" shown): nothing was written
};
// Write records 0..count-1 (at most 175 are taken) to the current wrestler's
// file by the safe save: closes WrestlerFile, checks the disk space, writes
// IdNumber + ".XXX" completely, flushes it and puts it in place of the old
// file. Records of the file beyond the 175 that LoadWrestlerFile read are
// kept after them as they were. alsoNeeded is what the rest of the same save
// writes (the record books): the free-space check counts it too, so that a
// save is refused whole rather than failing half way.
// When the meet store names a match the save changes or deletes, or extras
// holds extra values to put (PutExtras), the file and the store's changes
// are saved together by one team batch; a batch refused before anything
// changed shows why and gives NotSaved.
struct StoreChanges;
SaveOutcome SaveWrestlerFile(const MatchRecord* records, int count, uint32_t alsoNeeded = 0,
                             const StoreChanges* extras = nullptr);
// Write the roster back to "ID.GX1" by the same safe save (RosterFileBytes:
// the table and any entries beyond it); false when the disk was too full
// ("Disk Full!" shown) and nothing was written.
bool SaveRoster();
// A whole file put in place by the safe save, telling the user when it could
// not be: "Disk Full!" when there is no room, else the file's name and the
// error's text in a box. The old file then stays as it was. True when saved.
bool SaveWholeFile(const std::string& target, const std::string& temp, const void* data, size_t size);
// Create the wrestler file of idNumber holding only its first record (a
// record of zeros whose Weight is weight, at most 3 characters), through the
// safe save. Returns 0 or a DOS code (1 when the disk is full, after the
// "Disk Full!" notice).
int CreateWrestlerFile(const std::string& idNumber, const std::string& weight);
// The same without a word: no free-space check, no notice. Returns 0 or the
// DOS code of the step that failed (nothing of the file is then left).
int WriteNewWrestlerFile(const std::string& idNumber, const std::string& weight);
// The bytes of a new wrestler's file: its first record, with the weight his
// first match starts with.
std::string NewWrestlerFileBytes(const std::string& weight);
// The room new files of these sizes take on the default drive: each in
// whole blocks of its file system (at least one), and one block more for the
// directory that lists them.
uint64_t DiskRoomFor(const std::vector<uint64_t>& fileSizes);

// Erase the temporary files (*.XXX) that a killed run left in the team
// directory dir ("" for the current one); called at start-up under the team
// lock, when no save can be under way.
void RemoveStaleTempFiles(const std::string& dir);
// What every program does right after it takes the team lock: a team batch
// that a kill cut short is finished or its leftovers cleared (the line that
// says which, or ""), then the stale temporary files are erased.
std::string SettleTeamDirectory(const std::string& dir);

// Put size bytes into the file target through the temporary file temp:
// create temp, write everything, flush it to the disk, then replace target in
// one step. Returns 0 or the DOS code of the step that failed (temp is then
// erased and target untouched).
int SafeReplaceFile(const std::string& target, const std::string& temp, const void* data,
                    size_t size);

// True when the default drive has at least bytes free; otherwise the "Disk
// Full!" notice, LastIoError = 1 and false (a drive that is not ready ends
// the program through FatalFileError(152)).
bool CheckDiskSpace(uint32_t bytes);
// True when a heap block of bytes can be had with 1024 bytes to spare;
// otherwise "Not enough memory...press any key" and false.
bool EnoughMemory(uint32_t bytes);
// The largest heap block the program may take; the platform has no hard
// limit, so this is a fixed budget that tests may lower.
extern uint32_t HeapBudget;

// The text of a DOS or run-time I/O code of the database's own table, or ""
// when the code is not in it.
std::string FileErrorText(int code);
// Show the text of code (when it has one) and end the program with exit code 0.
[[noreturn]] void FatalFileError(int code);
