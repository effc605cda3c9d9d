// The record books: the year-to-date book YTD.GX1 (the current season's best
// marks) and the lifetime book LIFE.GX1 (career marks, best single seasons
// and best single matches).
//
// A book is a set of categories such as "Most Takedowns in a match"; each
// category ranks 15 places (wrestler number, name, value; the lifetime book
// also a season label), of which the best 10 are shown. A category is stored
// column by column: the 15 numbers (5 bytes each), the 15 names (26 bytes),
// the 15 values (signed 16-bit) and, in the lifetime book, the 15 season
// labels (6 bytes). Places are ordered by descending value; among equal
// values the one entered last stands first.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/dos_files.h"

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

// A book in memory: the file's bytes, the open file, and per category the
// threshold below which an offered value is dropped at once.
struct RecordBook {
    int Kind = 0;  // 0 while no book is held
    std::vector<uint8_t> Bytes;
    DosFile File;
    int16_t EntryThreshold[MaxCategories] = {};
};

// The books loaded for updating (LoadRecordBooks .. CloseRecordBooks).
extern RecordBook YtdBook, LifeBook;
// Viewer flags: an entry was deleted / the deletions are to be dropped.
extern bool BookChanged, UndoRequested;

// Facts of a book kind.
int BookCategories(int kind);
uint32_t BookCategoryBytes(int kind);
const RecordCategory& BookCategory(int kind, int category);
// "YTD.GX1" or "LIFE.GX1", as the messages name the files.
std::string BookFileName(int kind);

// A book of the kind with every place empty.
void InitRecordBook(RecordBook& book, int kind);
// Read or write one place (category 1.., place 1..15).
RecordEntry GetRecordEntry(const RecordBook& book, int category, int place);
void SetRecordEntry(RecordBook& book, int category, int place, const RecordEntry& entry);
bool IsEmptyName(const std::string& name);

// Load both books for updating and set the thresholds; both files stay open.
void LoadRecordBooks();
// Close both files and release both books.
void CloseRecordBooks();
// Offer a candidate to a category of the loaded books.
void OfferYtdRecord(int category, int value, const std::string& number, const std::string& name);
void OfferLifeRecord(int category, int value, const std::string& number, const std::string& name,
                     const std::string& season);
// Offer everything of the current wrestler's matches 1..count (MatchTable)
// and write the book: the year-to-date book takes the matches of one season;
// the lifetime book takes all, label being the season label stored with the
// career and per-match entries.
void UpdateYtdRecords(int count, int season, const std::string& number, const std::string& name);
void UpdateLifeRecords(int count, const std::string& number, const std::string& name,
                       const std::string& label);
// The offers of UpdateYtdRecords and UpdateLifeRecords over matches[0..count)
// into the loaded books, without writing them.
struct MatchRecord;
void OfferYtdMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                   const std::string& name);
void OfferLifeMarks(const MatchRecord* matches, int count, const std::string& number,
                    const std::string& name, const std::string& label);
// One wrestler's marks in the loaded books, as every save of his matches
// gives them: the thresholds start again from place 15, his old places leave
// both books, then his matches (matches[0..count), in any order) are offered
// in date order: to the year-to-date book those of season, when he has any,
// to the lifetime book all of them with the season's label. Nothing is written.
void OfferWrestlerMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                        const std::string& name);
// Write both loaded books (each by the safe save; a failure ends the program).
void WriteRecordBooks();

// What a rebuild of the books from the stored matches read and wrote.
struct RebuildReport {
    int Wrestlers = 0;      // roster wrestlers whose match files were read
    int Matches = 0;        // their matches: the lifetime book's
    int SeasonMatches = 0;  // those of the season: the year-to-date book's
    int KeptEntries = 0;    // lifetime places of wrestlers no longer on the roster
    std::vector<std::string> Unread;  // files that could not be read
    bool Written = true;  // false when the roster could not be read: nothing was written
};
// Rebuild the year-to-date book (ytd) and/or the lifetime book (life) from
// the matches on file: every roster wrestler, in roster order, is offered to
// fresh books as OfferWrestlerMarks does, the year-to-date book taking the
// matches of season. The lifetime book keeps the places of wrestlers no
// longer on the roster as they stand (they are the school's records). Each
// book is written once, by the safe save; without a match of the season the
// year-to-date book is the empty book ResetYtdBook writes.
RebuildReport RebuildRecordBooks(int season, bool ytd, bool life);

// Delete one place (the places after it move up; place 15 becomes empty), or
// every place of a wrestler in every category.
void RemoveRecordEntry(RecordBook& book, int category, int place);
void RemoveWrestlerRecords(RecordBook& book, const std::string& number);
// Write a new YTD.GX1 with all places empty.
void ResetYtdBook();
// Write a new, empty book of the kind (the initial data files).
void WriteEmptyRecordBook(int kind);
// The same, the kind named by the file ("YTD.GX1" or "LIFE.GX1").
void WriteEmptyRecordBook(const std::string& name);

// The text of a value: a fall time as " m:ss", a count as a blank and 4 columns.
std::string FormatRecordValue(int kind, int value);
// The heading of a category and the lines of its shown places, with their
// standings, as the viewer shows them and the printed book lists them.
std::string RecordCategoryHeading(int kind, int category);
std::vector<std::string> RecordCategoryLines(const RecordBook& book, int category);

// View Reports > Year-to-Date Records / Lifetime Records, with the deletion editor.
void ShowRecordBook(int which);
