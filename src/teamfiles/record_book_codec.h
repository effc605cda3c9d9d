// The record-book files: the year-to-date book YTD.GX1 (the current
// season's best marks) and the lifetime book LIFE.GX1 (career marks, best
// single seasons and best single matches).
//
// A book is a set of categories such as "Most Takedowns in a match"; each
// category ranks 15 places (wrestler number, name, value; the lifetime book
// also a season label), of which the best 10 are shown. A category is stored
// column by column: the 15 numbers (5 bytes each), the 15 names (26 bytes),
// the 15 values (signed 16-bit) and, in the lifetime book, the 15 season
// labels (6 bytes).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos_files.h"
#include "teamfiles/team_file.h"

enum RecordBookKind : int { YtdBookKind = 1, LifeBookKind = 2 };

constexpr int RecordPlaces = 15;
constexpr int ShownPlaces = 10;
constexpr int YtdCategories = 13;
constexpr int LifeCategories = 20;
constexpr int MaxCategories = LifeCategories;
constexpr uint32_t YtdCategoryBytes = 495;
constexpr uint32_t LifeCategoryBytes = 585;
constexpr uint32_t YtdBookBytes = YtdCategoryBytes * YtdCategories;     // 6,435
constexpr uint32_t LifeBookBytes = LifeCategoryBytes * LifeCategories;  // 11,700

// Field widths (characters) of a place.
constexpr int RecordIdLength = 4;
constexpr int RecordNameLength = 25;
constexpr int RecordSeasonLength = 5;

// Value kinds of the category tables.
constexpr uint8_t TimeValue = 1;   // a fall time, stored as 1000 - FallTime
constexpr uint8_t CountValue = 4;  // a count, shown in 4 columns

// One place of a category. An empty place holds "0000", 25 blanks, 0 and
// (lifetime book) the season "  -  ".
struct RecordEntry {
    std::string IdNumber;
    std::string Name;
    int16_t Value = 0;
    std::string Season;
};

// One entry of a category table.
struct RecordCategory {
    const char* CategoryTitle;
    uint8_t ValueKind;
    bool SingleSeason;  // shown with " - SEASON" and the places' seasons
};
extern const RecordCategory YtdCategoryTable[YtdCategories];
extern const RecordCategory LifeCategoryTable[LifeCategories];

// A book in memory: the file's bytes (exactly the book's size), the bytes the
// file held after the book, the open file while the book is being updated,
// and per category the threshold below which an offered value is dropped at once.
struct RecordBook {
    int Kind = 0;  // 0 while no book is held
    std::vector<uint8_t> Bytes;
    std::string Tail;
    DosFile File;
    int16_t EntryThreshold[MaxCategories] = {};
};

// Facts of a book kind.
int BookCategories(int kind);
uint32_t BookCategoryBytes(int kind);
uint32_t BookBytes(int kind);
const RecordCategory& BookCategory(int kind, int category);
// "YTD.GX1" or "LIFE.GX1", as the messages name the files.
std::string BookFileName(int kind);

// A book of the kind with every place empty.
void InitRecordBook(RecordBook& book, int kind);
// Read or write one place (category 1.., place 1..15).
RecordEntry GetRecordEntry(const RecordBook& book, int category, int place);
void SetRecordEntry(RecordBook& book, int category, int place, const RecordEntry& entry);
int16_t RecordPlaceValue(const RecordBook& book, int category, int place);
std::string RecordPlaceId(const RecordBook& book, int category, int place);
bool IsEmptyName(const std::string& name);
bool ValidBookCategory(const RecordBook& book, int category);
// Places from..14 move down one (place 15 is lost); place from is then free.
void OpenRecordPlace(RecordBook& book, int category, int from);
// Places after place move up one; place 15 becomes empty.
void CloseRecordPlace(RecordBook& book, int category, int place);
// A file's length bytes beyond their fields are cut to the fields.
void ClampBookLengths(RecordBook& book);

// A book of the kind from a file's bytes (the bytes past the book are its
// tail). Problems: PartialRecord (a size that is not whole books, an empty
// file; what is missing reads as zeros), OverLimit (more than one book),
// FieldOutOfRange (a length byte above its
// field; the bytes are kept as stored).
FileProblem DecodeRecordBook(int kind, const std::string& bytes, RecordBook& book);
// The file's bytes: the book, then its tail.
std::string EncodeRecordBook(const RecordBook& book);
