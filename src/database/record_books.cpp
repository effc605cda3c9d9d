// The record books YTD.GX1 and LIFE.GX1: loading and updating them from a
// wrestler's matches, removing entries, and the viewer with its deletion editor.
#include "database/record_books.h"

#include <algorithm>
#include <cstring>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

// Keeps each book as one block of bytes laid out like its file, where a category is a ranked list
// of 15 places, highest value first. A wrestler's matches are turned into marks, OfferRecord ranks
// each mark into the book in memory, and the whole block is then written out. Updates go through
// YtdBook and LifeBook, which must be loaded first: a book whose Kind is 0 takes no marks and is
// not written. The viewer loads its own copy and shares BookChanged and UndoRequested with its
// editor. A rebuild sends the roster's wrestlers through the same ranking and leaves both books
// closed.
const RecordCategory YtdCategoryTable[YtdCategories] = {
    {"Most Wins", CountValue, false},
    {"Most Takedowns", CountValue, false},
    {"Most Takedowns in a match", CountValue, false},
    {"Most Reversals", CountValue, false},
    {"Most Reversals in a match", CountValue, false},
    {"Most Escapes", CountValue, false},
    {"Most Escapes in a match", CountValue, false},
    {"Most Near Falls", CountValue, false},
    {"Most Near Falls in a match", CountValue, false},
    {"Most Falls", CountValue, false},
    {"Quickest Falls", TimeValue, false},
    {"Most Points", CountValue, false},
    {"Most Points in a match", CountValue, false},
};

// The same title can stand here twice; the last field, SingleSeason, tells the season's mark from
// the other one and makes the heading end in " - SEASON" and the lines show the season.
const RecordCategory LifeCategoryTable[LifeCategories] = {
    {"Most Wins", CountValue, false},
    {"Most Wins", CountValue, true},
    {"Most Takedowns", CountValue, false},
    {"Most Takedowns in a match", CountValue, false},
    {"Most Takedowns", CountValue, true},
    {"Most Reversals", CountValue, false},
    {"Most Reversals in a match", CountValue, false},
    {"Most Reversals", CountValue, true},
    {"Most Escapes", CountValue, false},
    {"Most Escapes in a match", CountValue, false},
    {"Most Escapes", CountValue, true},
    {"Most Near Falls", CountValue, false},
    {"Most Near Falls in a match", CountValue, false},
    {"Most Near Falls", CountValue, true},
    {"Most Falls", CountValue, false},
    {"Most Falls", CountValue, true},
    {"Quickest Falls", TimeValue, true},
    {"Most Points", CountValue, false},
    {"Most Points in a match", CountValue, false},
    {"Most Points", CountValue, true},
};

// The books that updates work on. Kind is 0 after a release, and the offer and update functions
// then return without doing anything.
RecordBook YtdBook, LifeBook;
// Set by a deletion in the editor and cleared by an undo, by a rebuild and when the viewer opens.
// The viewer writes its copy on leaving only when this is set.
bool BookChanged = false;
// Tells the viewer, once the editor has returned, to close at once instead of going on with the
// changed copy.
bool UndoRequested = false;

namespace {

// Year-to-date categories.
enum YtdCategoryNo {
    // These numbers are the positions in YtdCategoryTable counted from 1, and they also fix where
    // a category lies in the file. Table and enum must keep the same order.
    YtdWins = 1, YtdTakedowns, YtdTakedownsMatch, YtdReversals, YtdReversalsMatch, YtdEscapes,
    YtdEscapesMatch, YtdNearFalls, YtdNearFallsMatch, YtdFalls, YtdQuickestFalls, YtdPoints,
    YtdPointsMatch
};
// Lifetime categories.
enum LifeCategoryNo {
    // Must match LifeCategoryTable in the same way: LifeQuickestFalls is 17, and the table's 17th
    // row is the one with TimeValue.
    LifeWins = 1, LifeWinsSeason, LifeTakedowns, LifeTakedownsMatch, LifeTakedownsSeason,
    LifeReversals, LifeReversalsMatch, LifeReversalsSeason, LifeEscapes, LifeEscapesMatch,
    LifeEscapesSeason, LifeNearFalls, LifeNearFallsMatch, LifeNearFallsSeason, LifeFalls,
    LifeFallsSeason, LifeQuickestFalls, LifePoints, LifePointsMatch, LifePointsSeason
};

// Where the columns of a category begin.
constexpr uint32_t IdColumn = 0, NameColumn = 75, ValueColumn = 465, SeasonColumn = 495;
// A column holds one field for all 15 places in a row: 15 ids of 5 bytes end at 75, 15 names of 26
// bytes at 465, 15 values of 2 bytes at 495. The text widths include a length byte. The value of
// place 3 therefore lies at 465 + 2 * 2 = 469 within its category.
constexpr uint32_t IdWidth = 5, NameWidth = 26, ValueWidth = 2, SeasonWidth = 6;

const std::string EmptyId = "0000";
// An empty place is known by this name alone, so it has to fill the whole name field with blanks.
const std::string EmptyName(RecordNameLength, ' ');
const std::string EmptySeason = "  -  ";

// The seven totals of a season or a career.
enum TotalNo { TotalWins, TotalTakedowns, TotalReversals, TotalEscapes, TotalNearFalls, TotalFalls,
               // SeasonCategory in OfferLifeMarks is indexed by these numbers and must follow
               // their order; TotalCount sizes the arrays of totals.
               TotalPoints, TotalCount };

// Column calculates addresses without any check, so this test has to come before it wherever a
// category number comes from a caller. A released book fails on its Kind.
bool ValidCategory(const RecordBook& book, int category) {
    return book.Kind != 0 && category >= 1 && category <= BookCategories(book.Kind) &&
           book.Bytes.size() >= BookCategoryBytes(book.Kind) * BookCategories(book.Kind);
}

bool ValidPlace(int place) { return place >= 1 && place <= RecordPlaces; }

// Categories count from 1 and the result points at place 1 of the column. The caller adds the
// field width times (place - 1).
uint8_t* Column(RecordBook& book, int category, uint32_t column) {
    return book.Bytes.data() + BookCategoryBytes(book.Kind) * (category - 1) + column;
}

const uint8_t* Column(const RecordBook& book, int category, uint32_t column) {
    return book.Bytes.data() + BookCategoryBytes(book.Kind) * (category - 1) + column;
}

std::string ReadCounted(const uint8_t* field, int max) {
    // A length byte larger than the field is cut here, so a damaged one cannot make the read run
    // into the next field.
    int length = std::min<int>(field[0], max);
    return std::string(reinterpret_cast<const char*>(field + 1), static_cast<size_t>(length));
}

// The text cut to max characters, its length byte, and a zero tail.
void WriteCounted(uint8_t* field, int max, const std::string& text) {
    size_t length = std::min(text.size(), static_cast<size_t>(max));
    // Clears the length byte as well as the text; otherwise the end of a longer earlier name would
    // remain in the bytes that go to the file.
    std::memset(field, 0, static_cast<size_t>(max) + 1);
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, text.data(), length);
}

// The low byte comes first whatever the machine's own byte order is: the bytes 0x61 0x03 give
// 0x0361, which is 865. Going through uint16_t brings negative values back as they were stored.
int16_t ReadValue(const uint8_t* field) {
    return static_cast<int16_t>(static_cast<uint16_t>(field[0] | (field[1] << 8)));
}

void WriteValue(uint8_t* field, int16_t value) {
    uint16_t v = static_cast<uint16_t>(value);
    field[0] = static_cast<uint8_t>(v & 0xFF);
    field[1] = static_cast<uint8_t>(v >> 8);
}

int16_t PlaceValue(const RecordBook& book, int category, int place) {
    return ReadValue(Column(book, category, ValueColumn) + ValueWidth * (place - 1));
}

std::string PlaceId(const RecordBook& book, int category, int place) {
    return ReadCounted(Column(book, category, IdColumn) + IdWidth * (place - 1), RecordIdLength);
}

// The columns of a category as (start, width) pairs.
std::vector<std::pair<uint32_t, uint32_t>> Columns(int kind) {
    // Only the lifetime book has a season column. Moving places in a year-to-date book as if it
    // had one would reach into the next category or past the end.
    std::vector<std::pair<uint32_t, uint32_t>> columns = {
        {IdColumn, IdWidth}, {NameColumn, NameWidth}, {ValueColumn, ValueWidth}};
    if (kind == LifeBookKind) columns.push_back({SeasonColumn, SeasonWidth});
    return columns;
}

RecordEntry EmptyEntry() { return {EmptyId, EmptyName, 0, EmptySeason}; }

// Places from..14 move down one; place 15 is lost.
void MovePlacesDown(RecordBook& book, int category, int from) {
    for (auto [start, width] : Columns(book.Kind)) {
        uint8_t* col = Column(book, category, start);
        // Source and target overlap, hence memmove. With from = 3 the 12 entries of places 3 to 14
        // land on 4 to 15. Place 3 keeps its old content until the caller fills it, and from = 15
        // moves nothing.
        std::memmove(col + width * from, col + width * (from - 1), width * (RecordPlaces - from));
    }
}

// Places after place move up one; place 15 becomes empty.
void MovePlacesUp(RecordBook& book, int category, int place) {
    for (auto [start, width] : Columns(book.Kind)) {
        uint8_t* col = Column(book, category, start);
        std::memmove(col + width * (place - 1), col + width * place, width * (RecordPlaces - place));
    }
    // Place 15 still holds a copy of what moved to 14, so it has to be emptied. For place 15
    // itself nothing moved and this step alone removes the entry.
    SetRecordEntry(book, category, RecordPlaces, EmptyEntry());
}

// A file's length bytes beyond their fields are cut to the fields.
void ClampLengths(RecordBook& book) {
    struct Field {
        uint32_t Start, Width;
        int Max;
    };
    std::vector<Field> fields = {{IdColumn, IdWidth, RecordIdLength},
                                 {NameColumn, NameWidth, RecordNameLength}};
    if (book.Kind == LifeBookKind) fields.push_back({SeasonColumn, SeasonWidth, RecordSeasonLength});
    for (int c = 1; c <= BookCategories(book.Kind); ++c)
        for (const Field& f : fields)
            for (int p = 0; p < RecordPlaces; ++p) {
                // The length is changed in the book's own bytes, so a book written back later has
                // the cut lengths too.
                uint8_t& length = Column(book, c, f.Start)[f.Width * p];
                length = static_cast<uint8_t>(std::min<int>(length, f.Max));
            }
}

// Taking place 15 rather than the last shown place lets a mark in when it is good enough for any
// of the 15 places. OfferRecord raises the threshold again with the first mark it ranks.
void SetThresholdsFromLastPlace(RecordBook& book) {
    for (int c = 1; c <= BookCategories(book.Kind); ++c)
        book.EntryThreshold[c - 1] = PlaceValue(book, c, RecordPlaces);
}

int16_t ClampValue(int value) {
    // A value takes 16 bits in the book. Without the limit a total of 40000 would wrap to -25536
    // and rank last.
    return static_cast<int16_t>(std::clamp(value, -32768, 32767));
}

// The ranking step shared by both books.
void OfferRecord(RecordBook& book, int category, int value, const RecordEntry& candidate) {
    if (!ValidCategory(book, category)) return;
    int16_t v = ClampValue(value);
    // Only a lower value is turned away; one equal to the threshold goes on to be ranked.
    if (v < book.EntryThreshold[category - 1]) return;
    // The search stops at the first value that is not above v, so a new mark goes ahead of older
    // equal ones. With 9, 7, 7, 5 on the book, a 7 is entered at place 2 and the old sevens become
    // places 3 and 4.
    int p = 1;
    while (p < RecordPlaces && PlaceValue(book, category, p) > v) ++p;
    bool already = false;
    // Looks through the run of equal values for the same wrestler, so that offering a mark again
    // does not enter it twice. He may still hold several places with different values.
    for (int q = p; q <= ShownPlaces && PlaceValue(book, category, q) == v; ++q)
        if (PlaceId(book, category, q) == candidate.IdNumber) {
            already = true;
            break;
        }
    if (!already) {
        // The move has to come before the write, or the entry now at p would be lost.
        MovePlacesDown(book, category, p);
        RecordEntry entry = candidate;
        entry.Value = v;
        SetRecordEntry(book, category, p, entry);
    }
    // From here on a mark must reach the last shown place. The places below it are filled by
    // entries pushed down, and these move up into view when a better one is removed.
    book.EntryThreshold[category - 1] = PlaceValue(book, category, ShownPlaces);
}

std::string BookBaseName(int kind) { return kind == LifeBookKind ? "Life" : "YTD"; }

std::string WriteErrorText(int kind) {
    return "Error writing " + BookBaseName(kind) + DataExt;
}

// Write a book through a temporary file that replaces the book only when it
// was written completely.
bool WriteBookFile(int kind, const std::vector<uint8_t>& bytes) {
    return SafeReplaceFile(BookBaseName(kind) + DataExt, BookBaseName(kind) + TempExt, bytes.data(),
                           bytes.size()) == 0;
}

void WriteBookOrStop(const RecordBook& book) {
    if (!WriteBookFile(book.Kind, book.Bytes)) FatalError(WriteErrorText(book.Kind));
}

void ReleaseBook(RecordBook& book) {
    if (DosIsOpen(book.File)) CheckedClose(book.File);
    // Kind 0 closes the book to offers and writes; the swap gives its memory back, which a plain
    // clear would not have to do.
    book.Kind = 0;
    std::vector<uint8_t>().swap(book.Bytes);
}

// Load one book for updating; false when memory is short.
bool LoadBookForUpdate(RecordBook& book, int kind) {
    ReleaseBook(book);
    uint32_t size = BookCategoryBytes(kind) * BookCategories(kind);
    // Checked before InitRecordBook sets the Kind. When memory is short the book stays released,
    // and later updates pass it by.
    if (!EnoughMemory(size)) return false;
    // Gives Bytes its full size, which the block read below needs as its target.
    InitRecordBook(book, kind);
    if (CheckedReset(book.File, BookBaseName(kind) + DataExt, BookCategoryBytes(kind)) != 0)
        FatalError(BookFileName(kind) + " not found -- check original diskette or run INITIAL.EXE");
    if (CheckedBlockRead(book.File, book.Bytes.data(), size) != 0)
        FatalError("Error reading " + UpperCase(BookBaseName(kind)) + DataExt);
    ClampLengths(book);
    SetThresholdsFromLastPlace(book);
    return true;
}

int NearFalls(const MatchRecord& m) { return m.NearFall2Scored + m.NearFall3Scored; }
bool WonByFall(const MatchRecord& m) { return m.Result == 1 && m.Decision == 5; }

// How many of the table's slots 1..count hold matches.
int TableCount(int count) {
    // Slot 0 is not used for a match, so the most there can be is one less than the number of
    // slots. Without a table the count is 0, and the null pointer passed along with it is not
    // read.
    if (MatchTable == nullptr) return 0;
    return std::clamp(count, 0, MatchTableSlots - 1);
}

// Where a match stands in time: its season counted back from the current
// one (the current season last, the one after it taken as a century ago),
// the year of its date within the season, then month and day.
int DateKey(const MatchRecord& m, int season) {
    // Year, month and day are taken from positions 6, 3 and 0 of the date text, the month first. A
    // text too short for a part gives 0 for it.
    std::string date = m.MatchDate.Text();
    auto number = [&](size_t from) { return date.size() >= from + 2 ? StrToInt(date.substr(from, 2)) : 0; };
    // Season codes wrap at 100. With season 3 as the current one, code 3 gives 99, code 98 gives
    // 94 as five seasons earlier, and code 4 gives 0. The added 100 keeps the remainder from being
    // negative.
    int age = ((m.Season - season - 1) % 100 + 100) % 100;
    // A season runs over two calendar years. For season 99 a date in year 00 is in the second one,
    // since (99 + 1) % 100 is 0, and so comes after December 99.
    int secondYear = number(6) == (m.Season + 1) % 100 && number(6) != m.Season ? 1 : 0;
    // The factors 13 and 32 leave room for months 0 to 12 and days 0 to 31, and the clamps keep a
    // damaged date from spilling into the next part. With current season 99, 12/05/99 gives 82757
    // and 01/10/00 gives 82826.
    return ((age * 2 + secondYear) * 13 + std::clamp(number(0), 0, 12)) * 32 + std::clamp(number(3), 0, 31);
}

// A wrestler's matches in date order; matches of one day keep their order.
std::vector<MatchRecord> InDateOrder(const MatchRecord* matches, int count, int season) {
    std::vector<MatchRecord> sorted;
    if (matches == nullptr || count <= 0) return sorted;
    sorted.assign(matches, matches + count);
    std::stable_sort(sorted.begin(), sorted.end(), [&](const MatchRecord& a, const MatchRecord& b) {
        return DateKey(a, season) < DateKey(b, season);
    });
    return sorted;
}

// Whole records of a file, at most max of them; false when it cannot be
// opened or read (after the Abort/Retry prompt where it is on).
template <typename Record>
bool ReadRecordFile(const std::string& name, size_t max, std::vector<Record>& records) {
    records.clear();
    DosFile file;
    if (CheckedReset(file, name, sizeof(Record)) != 0) return false;
    // A part record at the end of the file is left out by the division, and max limits what a
    // damaged, oversized file can make this allocate.
    size_t count = static_cast<size_t>(std::min<uint64_t>(DosFileSize(file) / sizeof(Record), max));
    records.resize(count);
    int code = count > 0 ? CheckedBlockRead(file, records.data(), count * sizeof(Record)) : 0;
    CheckedClose(file);
    // A failed read leaves no half-filled records for the caller to count.
    if (code != 0) records.clear();
    return code == 0;
}

// The roster as ID.GX1 holds it (none without the file); false when the
// file is there but cannot be read.
bool ReadRosterFile(std::vector<RosterEntry>& roster) {
    roster.clear();
    // Without the file the roster is empty and this still succeeds, so a rebuild then treats every
    // name in the lifetime book as a former wrestler.
    if (!FileExists("ID" + DataExt)) return true;
    return ReadRecordFile("ID" + DataExt, RosterMax, roster);
}

// A wrestler's matches, his file's first record left out.
bool ReadMatchFile(const std::string& name, std::vector<MatchRecord>& matches) {
    if (!ReadRecordFile(name, WrestlerFileMaxRecords, matches)) return false;
    // The record limit in the line above counts this first record too, so at most
    // WrestlerFileMaxRecords - 1 matches come back.
    if (!matches.empty()) matches.erase(matches.begin());
    return true;
}

bool OnRoster(const std::vector<RosterEntry>& roster, const std::string& number) {
    return std::any_of(roster.begin(), roster.end(),
                       [&](const RosterEntry& e) { return e.IdNumber.Text() == number; });
}

// A fresh lifetime book holding, in their order, the places of wrestlers no
// longer on the roster from the book on file; returns how many.
int StartLifeBookWithFormerWrestlers(const std::vector<RosterEntry>& roster) {
    RecordBook old;
    InitRecordBook(old, LifeBookKind);
    if (FileExists(BookFileName(LifeBookKind))) {
        if (CheckedReset(old.File, BookBaseName(LifeBookKind) + DataExt, LifeCategoryBytes) != 0 ||
            CheckedBlockRead(old.File, old.Bytes.data(), LifeBookBytes) != 0)
            FatalError("Error reading LIFE" + DataExt);
        CheckedClose(old.File);
        ClampLengths(old);
    }
    InitRecordBook(LifeBook, LifeBookKind);
    int kept = 0;
    for (int c = 1; c <= LifeCategories; ++c) {
        int place = 0;
        for (int p = 1; p <= RecordPlaces; ++p) {
            RecordEntry e = GetRecordEntry(old, c, p);
            // Wrestlers on the roster are left out because the rebuild ranks them again from their
            // matches. Those who have left have no other source than the old book.
            if (IsEmptyName(e.Name) || OnRoster(roster, e.IdNumber)) continue;
            // place counts only the entries kept, so gaps close: if place 1 belongs to a roster
            // wrestler and 2 and 3 do not, those two become 1 and 2. The values stay in falling
            // order, as OfferRecord needs.
            SetRecordEntry(LifeBook, c, ++place, e);
            ++kept;
        }
    }
    return kept;
}

// ---- the viewer ----

constexpr int ListLeft = 14, ListTopRow = 6, ListRight = 66, ListBottom = 18;

void UseListRegion() { SetRegion(ListLeft, ListTopRow, ListRight, ListBottom); }

void ClearKeyBar() {
    TextAttr = DesktopAttr();
    ClearArea(ListLeft, 20, ListRight, 21);
}

void KeyAndWord(const std::string& key, const std::string& word) {
    TextAttr = KeyLabelAttr();
    WriteText(key);
    TextAttr = BodyAttr();
    WriteText(word);
}

void DrawViewerKeyBar() {
    ClearKeyBar();
    GotoXY(17, 20);
    KeyAndWord("PgDn", "-Next  ");
    KeyAndWord("PgUp", "-Previous  ");
    KeyAndWord("Home", "-First  ");
    KeyAndWord("End", "-Last");
    GotoXY(17, 21);
    KeyAndWord("Ctrl-D", "-Deletion Editor  ");
    KeyAndWord("Ctrl-R", "-Rebuild  ");
    KeyAndWord("Esc", "-QUIT");
}

void DrawEditorKeyBar() {
    ClearKeyBar();
    TextAttr = BodyAttr();
    WriteCentred(20, "Up/Dn-Select Name  DEL-Delete Name CtrlU-Undo");
    WriteCentred(21, "F1-Help   Esc-Exit Edit Records");
}

// The heading takes row 1 and row 2 stays blank, so place 1 is on row 3. DrawMarker and
// DeleteListLine count on this with their place + 2.
void DrawCategory(const RecordBook& book, int category) {
    UseListRegion();
    TextAttr = DesktopAttr();
    ClearRegion();
    TextAttr = DialogAttr();
    WriteText(RecordCategoryHeading(book.Kind, category));
    WriteLineEnd();
    WriteLineEnd();
    TextAttr = DesktopAttr();
    for (std::string line : RecordCategoryLines(book, category)) {
        // A name or season of a damaged book may hold bytes the screen acts
        // on (bell, backspace, line feed, return); they show as blanks.
        for (char& c : line)
            if (c == 7 || c == 8 || c == 10 || c == 13) c = ' ';
        WriteText(line);
        WriteLineEnd();
    }
}

void DrawMarker(int place, bool shown) {
    UseListRegion();
    if (shown)
        WriteAtColour(2, place + 2, "\xFE", DialogAttr());
    else
        WriteAtColour(2, place + 2, " ", DesktopAttr());
}

void ShowEditorHelp() {
    TextAttr = BodyAttr();
    OpenDividedWindow(10, 4, 70, 16, FrameDoubleSingle);
    WriteCentred(2, "EDIT RECORDS");
    WriteCentred(WindowTable[CurrentWindow].Height - 1, "Press any key");
    WriteAt(4, 5, "Use Up/Dn arrow keys to move the cursor to the name");
    WriteAt(4, 6, "you wish to delete. Press the DEL key to delete the");
    WriteAt(4, 7, "name. If you make a mistake, press Ctl-U and your");
    WriteAt(4, 8, "deletions will not be saved.");
    TextAttr = KeyLabelAttr();
    WriteCentred(10, "Use this Edit feature carefully !!");
    ReadKeyEx();
    CloseWindow();
}

// Takes the entry from the screen and from the viewer's copy. Nothing reaches the file before the
// viewer is left.
void DeleteListLine(RecordBook& book, int category, int place) {
    UseListRegion();
    TextAttr = DesktopAttr();
    GotoXY(1, place + 2);
    DeleteLine();
    RemoveRecordEntry(book, category, place);
    BookChanged = true;
}

// Works on the category now shown and returns on Esc or after an undo. The viewer has to look at
// UndoRequested afterwards.
void DeletionEditor(RecordBook& book, int category) {
    UndoRequested = false;
    Beep(880);
    DrawEditorKeyBar();
    int place = 1;
    DrawMarker(place, true);
    for (;;) {
        ReadKeyEx();
        if (ExtendedKey) {
            switch (KeyCode) {
                case ScanUp:
                    if (place > 1) {
                        DrawMarker(place, false);
                        DrawMarker(--place, true);
                    }
                    break;
                case ScanDown:
                    // The marker stops at the last shown place and before the first empty one.
                    // Removal closes gaps, so no names are expected below an empty place.
                    if (place <= ShownPlaces - 1 &&
                        !IsEmptyName(GetRecordEntry(book, category, place + 1).Name)) {
                        DrawMarker(place, false);
                        DrawMarker(++place, true);
                    }
                    break;
                case ScanDel:
                    DeleteListLine(book, category, place);
                    // The marker went with the deleted line, so it is drawn again beside the entry
                    // that moved up.
                    DrawMarker(place, true);
                    break;
                case ScanF1:
                    ShowEditorHelp();
                    break;
            }
            // Goes straight to the next key. The key that closed the help has replaced the one
            // read above, and an Esc pressed there must not end the editor as well.
            continue;
        }
        if (EscapePressed) break;
        // Undo does not put entries back. It drops all deletions made since the book was loaded,
        // in other categories too, by having the viewer close without writing. With nothing
        // deleted the key does nothing.
        if (KeyCode == CtrlU && BookChanged) {
            BookChanged = false;
            UndoRequested = true;
            FlashNotice("Changes not saved, Press any key...", NoticeAttr());
            ReadKeyEx();
            CloseWindow();
            break;
        }
    }
    DrawViewerKeyBar();
}

// The viewer's own copy of a book; false when memory is short.
bool LoadBookForViewing(RecordBook& book, int kind) {
    uint32_t size = BookCategoryBytes(kind) * BookCategories(kind);
    if (!EnoughMemory(size)) return false;
    InitRecordBook(book, kind);
    FlashNotice(kind == LifeBookKind ? "Loading Lifetime Records ..." : "Loading Year-To-Date Records ...",
                NoticeAttr());
    if (CheckedReset(book.File, BookBaseName(kind) + DataExt, BookCategoryBytes(kind)) != 0)
        FatalError("File " + BookFileName(kind) + " not found");
    if (CheckedBlockRead(book.File, book.Bytes.data(), size) != 0)
        FatalError("Error reading " + BookFileName(kind));
    ClampLengths(book);
    // Takes away the loading notice, so that the viewer's window is not opened on top of it.
    CloseWindow();
    return true;
}

void OpenViewerWindow(int kind) {
    TextAttr = DesktopAttr();
    OpenFramedWindow(13, 3, 67, 22, FrameDouble);
    std::string divider = "\xC7" + std::string(53, '\xC4') + "\xB6";
    WriteAt(1, 3, divider);
    WriteAt(1, 17, divider);
    WriteCentred(2, kind == LifeBookKind ? "LIFETIME RECORDS" : "YEAR-TO-DATE RECORDS");
}

// PgUp, PgDn, Home and End; the click at either end.
void MoveCategory(int kind, uint8_t scan, int& category) {
    int last = BookCategories(kind);
    switch (scan) {
        case ScanPgDn:
            if (category < last)
                ++category;
            else
                SoundSweep(660, kind == LifeBookKind ? 770 : 760, 10, 1, 1, 1);
            break;
        case ScanPgUp:
            if (category > 1)
                --category;
            else
                SoundSweep(660, 770, 10, 1, 1, 1);
            break;
        case ScanHome: category = 1; break;
        case ScanEnd: category = last; break;
    }
}

// Ctrl-R: after the question, the book is built again from the matches on
// file and shown afresh; deletions made in the editor are gone with the old
// copy. False when the user answered N or Esc.
bool RebuildShownBook(RecordBook& book, int kind) {
    AskYesNo("Rebuild from the matches on file? Deleted entries come back");
    if (KeyChar != 'Y') return false;
    FlashNotice(kind == LifeBookKind ? "Rebuilding Lifetime Records ..." : "Rebuilding Year-To-Date Records ...",
                NoticeAttr());
    // Only the kind on show is rebuilt; the other book's file is left as it is. The call also
    // closes YtdBook and LifeBook.
    RebuildRecordBooks(ActiveSeason, kind == YtdBookKind, kind == LifeBookKind);
    CloseWindow();
    if (DosIsOpen(book.File)) CheckedClose(book.File);
    LoadBookForViewing(book, kind);
    // The copy now matches the file again, so leaving the viewer need not write it.
    BookChanged = false;
    return true;
}

bool IsCategoryKey(uint8_t scan) {
    return scan == ScanPgDn || scan == ScanPgUp || scan == ScanHome || scan == ScanEnd;
}

}  // namespace

int BookCategories(int kind) { return kind == LifeBookKind ? LifeCategories : YtdCategories; }

uint32_t BookCategoryBytes(int kind) { return kind == LifeBookKind ? LifeCategoryBytes : YtdCategoryBytes; }

// A category out of range gets the first or last row instead of an index outside the table.
const RecordCategory& BookCategory(int kind, int category) {
    category = std::clamp(category, 1, BookCategories(kind));
    return kind == LifeBookKind ? LifeCategoryTable[category - 1] : YtdCategoryTable[category - 1];
}

std::string BookFileName(int kind) { return (kind == LifeBookKind ? "LIFE" : "YTD") + DataExt; }

// The comparison is exact: a name of length zero or with fewer blanks does not count as empty.
bool IsEmptyName(const std::string& name) { return name == EmptyName; }

// Leaves an open file alone; only contents and thresholds start afresh. Kind and Bytes must be set
// before the loop, because SetRecordEntry ignores a book that fails ValidCategory.
void InitRecordBook(RecordBook& book, int kind) {
    book.Kind = kind;
    book.Bytes.assign(BookCategoryBytes(kind) * BookCategories(kind), 0);
    for (int c = 1; c <= BookCategories(kind); ++c)
        for (int p = 1; p <= RecordPlaces; ++p) SetRecordEntry(book, c, p, EmptyEntry());
    for (int16_t& t : book.EntryThreshold) t = 0;
}

// A bad category or place gives an empty entry, so a caller can ask for the place after the last
// without a check of its own.
RecordEntry GetRecordEntry(const RecordBook& book, int category, int place) {
    if (!ValidCategory(book, category) || !ValidPlace(place)) return EmptyEntry();
    RecordEntry e;
    e.IdNumber = PlaceId(book, category, place);
    e.Name = ReadCounted(Column(book, category, NameColumn) + NameWidth * (place - 1), RecordNameLength);
    e.Value = PlaceValue(book, category, place);
    if (book.Kind == LifeBookKind)
        e.Season = ReadCounted(Column(book, category, SeasonColumn) + SeasonWidth * (place - 1),
                               RecordSeasonLength);
    return e;
}

// Writes the fields where they are told to go, without ranking or touching the threshold. Keeping
// the values in falling order is up to the caller.
void SetRecordEntry(RecordBook& book, int category, int place, const RecordEntry& entry) {
    if (!ValidCategory(book, category) || !ValidPlace(place)) return;
    WriteCounted(Column(book, category, IdColumn) + IdWidth * (place - 1), RecordIdLength, entry.IdNumber);
    WriteCounted(Column(book, category, NameColumn) + NameWidth * (place - 1), RecordNameLength, entry.Name);
    WriteValue(Column(book, category, ValueColumn) + ValueWidth * (place - 1), entry.Value);
    if (book.Kind == LifeBookKind)
        WriteCounted(Column(book, category, SeasonColumn) + SeasonWidth * (place - 1), RecordSeasonLength,
                     entry.Season);
}

void LoadRecordBooks() {
    // When memory is too short for the first book the lifetime book is not tried, and it keeps
    // whatever state it had.
    if (!LoadBookForUpdate(YtdBook, YtdBookKind)) return;
    LoadBookForUpdate(LifeBook, LifeBookKind);
}

void CloseRecordBooks() {
    ReleaseBook(YtdBook);
    ReleaseBook(LifeBook);
}

void OfferYtdRecord(int category, int value, const std::string& number, const std::string& name) {
    if (YtdBook.Kind != YtdBookKind) return;
    // The empty season is not stored, since a year-to-date book has no column for it.
    OfferRecord(YtdBook, category, value, {number, name, 0, ""});
}

void OfferLifeRecord(int category, int value, const std::string& number, const std::string& name,
                     const std::string& season) {
    if (LifeBook.Kind != LifeBookKind) return;
    OfferRecord(LifeBook, category, value, {number, name, 0, season});
}

// Marks of a single match are offered as the loop reaches them, the season's totals only after it,
// when they are complete. Matches of other seasons count for neither.
void OfferYtdMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                   const std::string& name) {
    if (YtdBook.Kind != YtdBookKind) return;
    int totals[TotalCount] = {};
    auto offer = [&](int category, int value) { OfferYtdRecord(category, value, number, name); };
    for (int i = 0; i < count; ++i) {
        const MatchRecord* m = &matches[i];
        if (m->Season != season) continue;
        if (m->Result == 1) ++totals[TotalWins];
        if (WonByFall(*m)) {
            ++totals[TotalFalls];
            // Higher values rank first, so the time is taken from 1000 to make a quicker fall the
            // larger number. FormatRecordValue turns it back.
            offer(YtdQuickestFalls, 1000 - m->FallTime);
        }
        offer(YtdTakedownsMatch, m->TakedownsScored);
        totals[TotalTakedowns] += m->TakedownsScored;
        offer(YtdReversalsMatch, m->ReversalsScored);
        totals[TotalReversals] += m->ReversalsScored;
        offer(YtdEscapesMatch, m->EscapesScored);
        totals[TotalEscapes] += m->EscapesScored;
        offer(YtdNearFallsMatch, NearFalls(*m));
        totals[TotalNearFalls] += NearFalls(*m);
        offer(YtdPointsMatch, m->PointsScored);
        totals[TotalPoints] += m->PointsScored;
    }
    offer(YtdWins, totals[TotalWins]);
    offer(YtdTakedowns, totals[TotalTakedowns]);
    offer(YtdReversals, totals[TotalReversals]);
    offer(YtdEscapes, totals[TotalEscapes]);
    offer(YtdNearFalls, totals[TotalNearFalls]);
    offer(YtdFalls, totals[TotalFalls]);
    offer(YtdPoints, totals[TotalPoints]);
}

void UpdateYtdRecords(int count, int season, const std::string& number, const std::string& name) {
    if (YtdBook.Kind != YtdBookKind) return;
    // Matches begin at slot 1 of the table, hence the + 1.
    OfferYtdMarks(MatchTable == nullptr ? nullptr : MatchTable + 1, TableCount(count), season, number, name);
    WriteBookOrStop(YtdBook);
}

// Gathers each season's totals and the career's in one pass. Marks of one match are offered on the
// way, career totals next and season totals last.
void OfferLifeMarks(const MatchRecord* matches, int count, const std::string& number,
                    const std::string& name, const std::string& label) {
    if (LifeBook.Kind != LifeBookKind) return;
    int career[TotalCount] = {};
    // One row for each two-digit season code; a row that stays at zero offers nothing at the end.
    int seasons[100][TotalCount] = {};
    std::string current = label;
    auto offer = [&](int category, int value, const std::string& season) {
        OfferLifeRecord(category, value, number, name, season);
    };
    // A count of one match: into the season and the career, offered when above 0.
    auto count_in = [&](int* seasonTotals, int total, int category, int value) {
        if (seasonTotals != nullptr) seasonTotals[total] += value;
        if (value > 0) offer(category, value, current);
        career[total] += value;
    };
    for (int i = 0; i < count; ++i) {
        const MatchRecord* m = &matches[i];
        int s = m->Season;
        // A season code beyond the table counts only in the career.
        int* season = s < 100 ? seasons[s] : nullptr;
        if (m->Result == 1) {
            ++career[TotalWins];
            if (season != nullptr) ++season[TotalWins];
        }
        if (WonByFall(*m)) {
            ++career[TotalFalls];
            if (season != nullptr) {
                ++season[TotalFalls];
                // The label changes only at a fall and then stays for the marks that follow. That
                // suffices, as the only categories that show a season are quickest falls, labelled
                // right here, and the season totals, which get their own label below.
                current = SeasonLabel(s);
            }
            offer(LifeQuickestFalls, 1000 - m->FallTime, current);
        }
        count_in(season, TotalTakedowns, LifeTakedownsMatch, m->TakedownsScored);
        count_in(season, TotalReversals, LifeReversalsMatch, m->ReversalsScored);
        count_in(season, TotalEscapes, LifeEscapesMatch, m->EscapesScored);
        count_in(season, TotalNearFalls, LifeNearFallsMatch, NearFalls(*m));
        count_in(season, TotalPoints, LifePointsMatch, m->PointsScored);
    }
    offer(LifeWins, career[TotalWins], current);
    offer(LifeTakedowns, career[TotalTakedowns], current);
    offer(LifeReversals, career[TotalReversals], current);
    offer(LifeEscapes, career[TotalEscapes], current);
    offer(LifeNearFalls, career[TotalNearFalls], current);
    offer(LifeFalls, career[TotalFalls], current);
    offer(LifePoints, career[TotalPoints], current);
    // Turns a TotalNo into the matching season category, so the order must be that of the enum:
    // TotalEscapes is 3 and finds LifeEscapesSeason.
    static const int SeasonCategory[TotalCount] = {LifeWinsSeason,      LifeTakedownsSeason,
                                                   LifeReversalsSeason, LifeEscapesSeason,
                                                   LifeNearFallsSeason, LifeFallsSeason,
                                                   LifePointsSeason};
    for (int s = 0; s < 100; ++s)
        for (int t = 0; t < TotalCount; ++t)
            if (seasons[s][t] != 0) offer(SeasonCategory[t], seasons[s][t], SeasonLabel(s));
}

void UpdateLifeRecords(int count, const std::string& number, const std::string& name,
                       const std::string& label) {
    if (LifeBook.Kind != LifeBookKind) return;
    OfferLifeMarks(MatchTable == nullptr ? nullptr : MatchTable + 1, TableCount(count), number, name, label);
    WriteBookOrStop(LifeBook);
}

// Replaces what a wrestler has in the loaded books. The matches given must be all of his, since
// his old entries are removed first and only these are ranked again.
void OfferWrestlerMarks(const MatchRecord* matches, int count, int season, const std::string& number,
                        const std::string& name) {
    std::vector<MatchRecord> sorted = InDateOrder(matches, count, season);
    for (RecordBook* book : {&YtdBook, &LifeBook}) {
        if (book->Kind == 0) continue;
        SetThresholdsFromLastPlace(*book);
        // Without this his earlier totals would stay beside the new ones, such as 12 wins next to
        // 13, because OfferRecord only recognises equal values.
        RemoveWrestlerRecords(*book, number);
    }
    const MatchRecord* first = sorted.data();
    int n = static_cast<int>(sorted.size());
    // OfferYtdMarks offers totals even when they are 0, so a wrestler without a match this season
    // would otherwise be entered with zeros.
    if (std::any_of(sorted.begin(), sorted.end(), [&](const MatchRecord& m) { return m.Season == season; }))
        OfferYtdMarks(first, n, season, number, name);
    OfferLifeMarks(first, n, number, name, SeasonLabel(season));
}

void WriteRecordBooks() {
    for (RecordBook* book : {&YtdBook, &LifeBook})
        if (book->Kind != 0) WriteBookOrStop(*book);
}

RebuildReport RebuildRecordBooks(int season, bool ytd, bool life) {
    RebuildReport report;
    std::vector<RosterEntry> roster;
    // Comes before either book is touched: with the roster unknown, wrestlers still on it could
    // not be told from former ones.
    if (!ReadRosterFile(roster)) {
        report.Unread.push_back("ID" + DataExt);
        report.Written = false;
        return report;
    }
    // Both books are released, so one that was not asked for has Kind 0 and is passed over by the
    // offers and by WriteRecordBooks.
    CloseRecordBooks();
    if (ytd) InitRecordBook(YtdBook, YtdBookKind);
    if (life) report.KeptEntries = StartLifeBookWithFormerWrestlers(roster);
    std::vector<MatchRecord> matches;
    for (const RosterEntry& entry : roster) {
        std::string number = entry.IdNumber.Text();
        // A damaged roster's number that names no match file is passed over.
        if (!ValidIdNumber(number) || !ReadMatchFile(WrestlerFileName(number), matches)) {
            report.Unread.push_back(WrestlerFileName(number));
            continue;
        }
        ++report.Wrestlers;
        report.Matches += static_cast<int>(matches.size());
        report.SeasonMatches += static_cast<int>(
            std::count_if(matches.begin(), matches.end(), [&](const MatchRecord& m) { return m.Season == season; }));
        OfferWrestlerMarks(matches.data(), static_cast<int>(matches.size()), season, number, entry.Name.Text());
    }
    WriteRecordBooks();
    // Whatever was loaded before the rebuild is closed now. LoadRecordBooks has to run again
    // before further updates.
    CloseRecordBooks();
    return report;
}

// The place emptied at the bottom has value 0, so the threshold drops to 0 or below and lower
// marks can be entered again.
void RemoveRecordEntry(RecordBook& book, int category, int place) {
    if (!ValidCategory(book, category) || !ValidPlace(place)) return;
    MovePlacesUp(book, category, place);
    // The places below the tenth are open again.
    book.EntryThreshold[category - 1] =
        std::min(book.EntryThreshold[category - 1], PlaceValue(book, category, RecordPlaces));
}

void RemoveWrestlerRecords(RecordBook& book, const std::string& number) {
    if (book.Kind == 0) return;
    for (int c = 1; c <= BookCategories(book.Kind); ++c) {
        int removed = 0;
        // The inner loop looks at the same place again, because the entry that moved up may be his
        // too. The limit on removed ends it when number is "0000": empty places match that id, and
        // each removal brings another one.
        for (int p = 1; p <= RecordPlaces; ++p)
            while (PlaceId(book, c, p) == number && removed < RecordPlaces) {
                RemoveRecordEntry(book, c, p);
                ++removed;
            }
    }
}

void WriteEmptyRecordBook(int kind) {
    RecordBook book;
    InitRecordBook(book, kind);
    WriteBookOrStop(book);
}

void WriteEmptyRecordBook(const std::string& name) {
    // Only the beginning of the name counts, in either case of letters; anything that does not
    // start with LIFE gives the year-to-date book.
    WriteEmptyRecordBook(UpperCase(name).rfind("LIFE", 0) == 0 ? LifeBookKind : YtdBookKind);
}

void ResetYtdBook() { WriteEmptyRecordBook(YtdBookKind); }

std::string FormatRecordValue(int kind, int value) {
    if (kind == TimeValue) {
        // Undoes the 1000 - FallTime of the offers. A stored 865 gives 135, shown as 1:35, with
        // hundreds as minutes and the rest as seconds; a zero is put before seconds below 10.
        int time = 1000 - value;
        int seconds = time % 100;
        return " " + IntToText(time / 100) + ":" + (seconds < 10 ? "0" : "") + IntToText(seconds);
    }
    return " " + FormatInt(value, 4);
}

std::string RecordCategoryHeading(int kind, int category) {
    const RecordCategory& c = BookCategory(kind, category);
    std::string heading = "  (" + IntToText(category) + ")  -  " + c.CategoryTitle;
    if (kind == LifeBookKind && c.SingleSeason) heading += " - SEASON";
    return heading;
}

std::vector<std::string> RecordCategoryLines(const RecordBook& book, int category) {
    std::vector<std::string> lines;
    if (!ValidCategory(book, category)) return lines;
    const RecordCategory& info = BookCategory(book.Kind, category);
    std::vector<RecordEntry> shown;
    for (int p = 1; p <= ShownPlaces; ++p) {
        RecordEntry e = GetRecordEntry(book, category, p);
        // Totals of 0 can be on the book, since they are offered too, but they are not shown as
        // records.
        if (!IsEmptyName(e.Name) && e.Value != 0) shown.push_back(e);
    }
    // Equal values share a standing, printed only on the first of them, and the next value skips
    // as many numbers as were tied. Values 9, 7, 7, 5 show as 1, 2, blank and 4.
    int standing = 1, tied = 1, previous = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const RecordEntry& e = shown[i];
        std::string line = standing == previous ? "     " : "  " + PadLeft(IntToText(standing), 2) + ".";
        previous = standing;
        // Name and dots together fill 28 columns, so the values line up: a name of 25 characters
        // gets 3 dots.
        int dots = std::max(28 - static_cast<int>(e.Name.size()), 0);
        line += "  " + e.Name + " " + std::string(static_cast<size_t>(dots), '.');
        line += FormatRecordValue(info.ValueKind, e.Value);
        if (book.Kind == LifeBookKind && info.SingleSeason) line += "     " + e.Season;
        lines.push_back(line);
        if (i + 1 < shown.size() && shown[i + 1].Value == e.Value) {
            ++tied;
        } else {
            standing += tied;
            tied = 1;
        }
    }
    return lines;
}

// Works on a copy of its own, so YtdBook and LifeBook do not see deletions made here until they
// are loaded again.
void ShowRecordBook(int which) {
    int kind = which == LifeBookKind ? LifeBookKind : YtdBookKind;
    RecordBook book;
    if (!LoadBookForViewing(book, kind)) return;
    OpenViewerWindow(kind);
    DrawViewerKeyBar();
    // Both flags are global and may still be set from an earlier viewing.
    BookChanged = false;
    UndoRequested = false;
    int category = 1;
    DrawCategory(book, category);
    for (;;) {
        ReadKeyEx();
        if (ExtendedKey && IsCategoryKey(KeyCode)) {
            MoveCategory(kind, KeyCode, category);
            DrawCategory(book, category);
        } else if (!ExtendedKey && EscapePressed) {
            break;
        } else if (!ExtendedKey && KeyCode == CtrlD) {
            DeletionEditor(book, category);
            if (UndoRequested) break;
        } else if (!ExtendedKey && KeyCode == CtrlR) {
            if (RebuildShownBook(book, kind)) DrawCategory(book, category);
        }
    }
    // An undo has cleared the flag by now, so its deletions are dropped here together with the
    // copy.
    if (BookChanged) WriteBookOrStop(book);
    // Drawing the list leaves its small region in force, so the whole screen is set again before
    // the window closes.
    SetRegion(1, 1, ScreenCols, ScreenRows);
    ReleaseBook(book);
    CloseWindow();
}
