// The record books in use: loaded for updating, the offer rules that rank a
// wrestler's marks (places are ordered by descending value; among equal
// values the one entered last stands first), removing places and writing the
// books. Their file layout is teamfiles/record_book_codec.h; the rebuild from
// the stored matches and the viewer are modules of their own, included here
// for the callers of all three.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "platform/dos_files.h"
#include "teamfiles/record_book_codec.h"

// The books loaded for updating (LoadRecordBooks .. CloseRecordBooks).
extern RecordBook YtdBook, LifeBook;
// Viewer flags: an entry was deleted / the deletions are to be dropped.
extern bool BookChanged, UndoRequested;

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
// into the loaded books, without writing them. extras[0..count), when given,
// are the matches' extra values: a season of rules with 4- and 5-point near
// falls counts them among its near falls.
struct MatchRecord;
struct ExtraNearFalls;
void OfferYtdMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                   const std::string& name, const ExtraNearFalls* extras = nullptr);
void OfferLifeMarks(const MatchRecord* matches, int count, const std::string& number,
                    const std::string& name, const std::string& label, const ExtraNearFalls* extras = nullptr);
// One wrestler's marks in the loaded books, as every save of his matches
// gives them: the thresholds start again from place 15, his old places leave
// both books, then his matches (matches[0..count), in any order) are offered
// in date order: to the year-to-date book those of season, when he has any,
// to the lifetime book all of them with the season's label. Nothing is written.
void OfferWrestlerMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                        const std::string& name, const ExtraNearFalls* extras = nullptr);
// Write both loaded books (each by the safe save; a failure ends the program).
void WriteRecordBooks();
// Write a book's bytes by the safe save; false when it could not be written.
bool WriteBookFile(int kind, const std::vector<uint8_t>& bytes);
// The same; a failure ends the program ("Error writing YTD.GX1").
void WriteBookOrStop(const RecordBook& book);
// Close a book's file and let its bytes go.
void ReleaseBook(RecordBook& book);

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


#include "database/record_book_rebuild.h"
#include "database/record_book_viewer.h"
