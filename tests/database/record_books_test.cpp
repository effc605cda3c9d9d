// The record books: the file layout, the ranking of offered marks, the
// updates from a wrestler's matches, removals, and the viewer with its
// deletion editor.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_book_rebuild.h"
#include "database/record_books.h"
#include "fault_sweep.h"
#include "database/roster.h"
#include "errors/io_errors.h"
#include "platform/screen_memory.h"
#include "screen/formatting.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Tests the year-to-date and lifetime record books through real files in the current directory.
// The helpers build a book in memory and write it out as YTD.GX1 or LIFE.GX1; LoadRecordBooks then
// fills the globals YtdBook and LifeBook, offers and removals change them, and the updates write
// them back, after which a test reads the file again. The matches come from the global MatchTable,
// or from roster and match files when a book is rebuilt. ViewerTest adds queued keys and checks of
// the screen. TearDown closes the books before the match table is freed.
struct RecordBooksTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
        ResetDatabaseState();
        // Neighbouring palette entries get different values, so the attribute checks can tell one
        // colour role from the next.
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        IoPromptEnabled = false;
        AllocateMatchTable();
    }
    void TearDown() override {
        CloseRecordBooks();
        FreeMatchTable();
        // The flag is a global that SetUp turned off; left off, it would carry over into tests of
        // other fixtures.
        IoPromptEnabled = true;
        HeadlessTest::TearDown();
    }
};

// The file of the directory whose name matches without case ("" when none).
std::string FindFile(const std::string& name) {
    std::string found;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        std::string n = entry.path().filename().string();
        // The sizes are compared first because this form of std::equal reads as many characters
        // from name as n has, and would run past the end of a shorter one.
        if (n.size() == name.size() &&
            std::equal(n.begin(), n.end(), name.begin(),
                       [](char a, char b) { return std::toupper(a) == std::toupper(b); }))
            found = n;
    }
    return found;
}

Bytes ReadDisk(const std::string& name) {
    std::string file = FindFile(name);
    // A missing file and an empty one both give no bytes, so tests that need a whole book check
    // the size as well.
    if (file.empty()) return {};
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteDisk(const std::string& name, const Bytes& bytes) {
    std::string file = FindFile(name);
    // The spelling already on disk is reused. On a case-sensitive file system a second spelling
    // would make a second file, and FindFile could return either one.
    std::ofstream out(file.empty() ? name : file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string Dots(int n) { return std::string(static_cast<size_t>(n), '.'); }

std::string DiskName(int kind) { return kind == LifeBookKind ? "LIFE.GX1" : "YTD.GX1"; }

RecordBook EmptyBook(int kind) {
    RecordBook book;
    InitRecordBook(book, kind);
    return book;
}

RecordBook BookOnDisk(int kind) {
    RecordBook book = EmptyBook(kind);
    // The bytes are taken as they are, whatever their number, while the kind from EmptyBook tells
    // GetRecordEntry which layout to use.
    book.Bytes = ReadDisk(DiskName(kind));
    return book;
}

void Put(RecordBook& book, int category, int place, const std::string& id, const std::string& name,
         int value, const std::string& season = "91-92") {
    // A value is stored in two bytes, hence the cast; categories and places both count from 1.
    SetRecordEntry(book, category, place, {id, name, static_cast<int16_t>(value), season});
}

// Places 1.. of a category given by their values; wrestler i is number "i".
void Fill(RecordBook& book, int category, const std::vector<int>& values) {
    // Nothing is sorted here: the values must come in descending order for the book to be a ranked
    // one.
    for (size_t i = 0; i < values.size(); ++i)
        Put(book, category, static_cast<int>(i) + 1, std::to_string(i + 1), "Wrestler " + std::to_string(i + 1),
            values[i]);
}

// Tests of a single book still write both, since LoadRecordBooks halts when either file is
// missing.
void SaveBothBooks(const RecordBook& ytd, const RecordBook& life) {
    WriteDisk("YTD.GX1", ytd.Bytes);
    WriteDisk("LIFE.GX1", life.Bytes);
}

std::vector<std::string> Ids(const RecordBook& book, int category) {
    std::vector<std::string> ids;
    // All 15 places are returned, the unused ones as "0000", so a comparison also covers what
    // follows the last name.
    for (int p = 1; p <= RecordPlaces; ++p) ids.push_back(GetRecordEntry(book, category, p).IdNumber);
    return ids;
}

std::vector<int> Values(const RecordBook& book, int category) {
    std::vector<int> values;
    for (int p = 1; p <= RecordPlaces; ++p) values.push_back(GetRecordEntry(book, category, p).Value);
    return values;
}

MatchRecord& Match(int slot) {
    MatchRecord& m = MatchTable[slot];
    // The whole slot is cleared, so counters that a test does not set are offered as zeros and not
    // as leftovers.
    std::memset(&m, 0, sizeof m);
    m.MatchDate.Set("01/12/92");
    return m;
}

// ---- the file layout ----

TEST_F(RecordBooksTest, EmptyYearToDateBookOnDisk) {
    WriteEmptyRecordBook(YtdBookKind);
    Bytes file = ReadDisk("YTD.GX1");
    // 13 categories of 495 bytes. Each holds 15 numbers of 5 bytes, 15 names of 26 and 15 values
    // of 2: 75 + 390 + 30 = 495.
    ASSERT_EQ(file.size(), 6435u);
    Bytes category(495, 0);
    for (int p = 0; p < 15; ++p) {
        uint8_t* id = &category[5 * p];
        id[0] = 4;
        std::memcpy(id + 1, "0000", 4);
        uint8_t* name = &category[75 + 26 * p];
        // An empty place carries a name of 25 blanks with its full length, not a text of length 0.
        name[0] = 25;
        std::memset(name + 1, ' ', 25);
    }
    for (int c = 0; c < 13; ++c)
        EXPECT_TRUE(std::equal(category.begin(), category.end(), file.begin() + 495 * c)) << "category " << c + 1;
}

TEST_F(RecordBooksTest, EmptyLifetimeBookOnDisk) {
    // The book is chosen by its file name here; the year-to-date test passes the kind instead.
    WriteEmptyRecordBook("LIFE.GX1");
    Bytes file = ReadDisk("LIFE.GX1");
    ASSERT_EQ(file.size(), 11700u);
    for (int c = 0; c < 20; ++c) {
        SCOPED_TRACE(c + 1);
        // A lifetime category is longer by 15 seasons of 6 bytes: 495 + 90 = 585, and 20 of them
        // make 11700.
        const uint8_t* cat = file.data() + 585 * c;
        // The literal is split after \x04 because a hex escape takes in every hex digit that
        // follows it.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(cat + 5 * 14), 5), "\x04" "0000");
        EXPECT_EQ(cat[75 + 26 * 14], 25);
        EXPECT_EQ(cat[465 + 2 * 14], 0);
        for (int p = 0; p < 15; ++p)
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(cat + 495 + 6 * p), 6), "\x05  -  ");
    }
}

TEST_F(RecordBooksTest, PlacesAreStoredColumnByColumn) {
    RecordBook book = EmptyBook(LifeBookKind);
    Put(book, 2, 3, "12", "Jim Carter", 300, "90-91");
    // Category 2 starts at byte 585. Place 3 has index 2, so its number lies at 2 * 5 = 10, its
    // name at 75 + 2 * 26, its value at 465 + 2 * 2 and its season at 495 + 2 * 6.
    const uint8_t* cat = book.Bytes.data() + 585;
    // The length is given because the text holds zero bytes: a number shorter than four characters
    // is filled up with them.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cat + 10), 5), std::string("\x02" "12\0\0", 5));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cat + 75 + 52), 11), "\x0A" "Jim Carter");
    EXPECT_EQ(cat[465 + 4], 300 & 0xFF);
    EXPECT_EQ(cat[465 + 5], 300 >> 8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cat + 495 + 12), 6), "\x05" "90-91");
}

// ---- offering marks ----

TEST_F(RecordBooksTest, OfferGoesBeforeEqualValuesAndIsNotRepeated) {
    RecordBook ytd = EmptyBook(YtdBookKind);
    Fill(ytd, 3, {9, 7, 7, 5});
    SaveBothBooks(ytd, EmptyBook(LifeBookKind));
    LoadRecordBooks();
    // The new 7 takes place 2, ahead of the two 7s already there, and the 5 moves down to place 5.
    OfferYtdRecord(3, 7, "12", "Jim Carter");
    EXPECT_EQ(Ids(YtdBook, 3)[1], "12");
    EXPECT_EQ(Values(YtdBook, 3), (std::vector<int>{9, 7, 7, 7, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    Bytes before = YtdBook.Bytes;
    OfferYtdRecord(3, 7, "12", "Jim Carter");
    OfferYtdRecord(3, 7, "3", "Wrestler 3");  // already among the 7s
    EXPECT_EQ(YtdBook.Bytes, before);
    // An equal mark of the same wrestler was refused, but 8 is new for him; it lies between the 9
    // and the 7s and so takes place 2.
    OfferYtdRecord(3, 8, "12", "Jim Carter");  // a better mark enters again
    EXPECT_EQ(Ids(YtdBook, 3)[1], "12");
    EXPECT_EQ(GetRecordEntry(YtdBook, 3, 2).Name, "Jim Carter");
    EXPECT_EQ(GetRecordEntry(YtdBook, 3, 2).Value, 8);
}

TEST_F(RecordBooksTest, AfterTheFirstOfferOnlyTheTopTenCount) {
    RecordBook ytd = EmptyBook(YtdBookKind);
    Fill(ytd, 2, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6});
    SaveBothBooks(ytd, EmptyBook(LifeBookKind));
    LoadRecordBooks();
    // The refused 5 does not tighten the limit: the 7 that follows is still measured against place
    // 15. Only after that 7 has entered does place 10 decide.
    OfferYtdRecord(2, 5, "50", "Below");  // under place 15
    EXPECT_EQ(Values(YtdBook, 2)[14], 6);
    OfferYtdRecord(2, 7, "51", "Fourteenth");  // reaches place 15's threshold
    EXPECT_EQ(Ids(YtdBook, 2)[13], "51");
    OfferYtdRecord(2, 10, "52", "Eleventh");  // now under place 10 (11)
    std::vector<std::string> ids = Ids(YtdBook, 2);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "52"), 0);
    // 11 equals the mark in place 10 and goes ahead of it, so reaching the limit is enough to
    // enter.
    OfferYtdRecord(2, 11, "53", "Tenth");
    EXPECT_EQ(Ids(YtdBook, 2)[9], "53");
}

TEST_F(RecordBooksTest, LifetimeOfferKeepsTheSeason) {
    SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
    LoadRecordBooks();
    OfferLifeRecord(2, 14, "12", "Jim Carter", "90-91");
    RecordEntry e = GetRecordEntry(LifeBook, 2, 1);
    EXPECT_EQ(e.IdNumber, "12");
    EXPECT_EQ(e.Season, "90-91");
    EXPECT_EQ(e.Value, 14);
}

// ---- removing ----

TEST_F(RecordBooksTest, RemovingAPlaceMovesTheOthersUp) {
    RecordBook book = EmptyBook(YtdBookKind);
    Fill(book, 4, {20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6});
    // The 18 in place 3 goes, places 4 to 15 move up by one, and place 15 becomes an empty entry
    // again.
    RemoveRecordEntry(book, 4, 3);
    EXPECT_EQ(Values(book, 4), (std::vector<int>{20, 19, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 0}));
    EXPECT_EQ(Ids(book, 4)[2], "4");
    RecordEntry last = GetRecordEntry(book, 4, 15);
    EXPECT_EQ(last.IdNumber, "0000");
    EXPECT_EQ(last.Name, std::string(25, ' '));
    EXPECT_EQ(last.Value, 0);
}

TEST_F(RecordBooksTest, RemovingAWrestlerEmptiesAllHisPlaces) {
    RecordBook book = EmptyBook(LifeBookKind);
    Fill(book, 5, {20, 19, 18, 17, 16, 15, 14, 13});
    // The values 19, 18 and 14 are the ones Fill put there, so only the owner changes and the
    // order stays ranked.
    for (int p : {2, 3, 7}) Put(book, 5, p, "12", "Jim Carter", 20 - p + 1);
    Put(book, 9, 1, "12", "Jim Carter", 4);
    // Places 2 and 3 are neighbours: once the first is removed the second stands in its place, so
    // a removal that simply went on to the next place would miss it.
    RemoveWrestlerRecords(book, "12");
    EXPECT_EQ(Ids(book, 5), (std::vector<std::string>{"1", "4", "5", "6", "8", "0000", "0000", "0000", "0000",
                                                      "0000", "0000", "0000", "0000", "0000", "0000"}));
    EXPECT_EQ(GetRecordEntry(book, 5, 6).Season, "  -  ");
    EXPECT_EQ(Ids(book, 9)[0], "0000");
}

TEST_F(RecordBooksTest, RemovingTheEmptyNumberEnds) {
    RecordBook book = EmptyBook(YtdBookKind);
    Fill(book, 1, {3, 2});
    // "0000" is the number of every empty place, and each removal puts another empty place at the
    // end. Repeating until the number is gone would therefore never finish.
    RemoveWrestlerRecords(book, "0000");
    EXPECT_EQ(Ids(book, 1)[0], "1");
    EXPECT_EQ(Ids(book, 1)[1], "2");
}

// ---- updating from the matches ----

TEST_F(RecordBooksTest, YearToDateUpdateTakesOneSeason) {
    SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
    MatchRecord& m1 = Match(1);
    m1.Season = 91;
    m1.Result = 1;
    m1.Decision = 1;
    m1.TakedownsScored = 3;
    m1.NearFall3Scored = 2;  // 3-point near falls only
    m1.PointsScored = 12;
    // This match has the most takedowns but belongs to season 90. If it were counted, categories 2
    // and 3 would show more than 3.
    MatchRecord& m2 = Match(2);
    m2.Season = 90;
    m2.Result = 1;
    m2.TakedownsScored = 9;
    MatchRecord& m3 = Match(3);
    m3.Season = 91;
    m3.Result = 1;
    m3.Decision = 5;
    m3.FallTime = 105;
    m3.NearFall2Scored = 1;
    m3.EscapesScored = 2;
    MatchCount = 3;
    LoadRecordBooks();
    UpdateYtdRecords(3, 91, "12", "Jim Carter");
    RecordBook disk = BookOnDisk(YtdBookKind);
    ASSERT_EQ(disk.Bytes.size(), 6435u);
    struct Top {
        int Category, Value;
    };
    // Category 8 adds near falls of both sizes over the season, 2 + 1 = 3, while category 9 takes
    // the best single match, 2. Category 11 stores the fall at 1:05 as 1000 - 105 = 895.
    for (Top t : {Top{1, 2}, {2, 3}, {3, 3}, {6, 2}, {7, 2}, {8, 3}, {9, 2}, {10, 1}, {11, 895}, {12, 12},
                  {13, 12}}) {
        SCOPED_TRACE(t.Category);
        RecordEntry e = GetRecordEntry(disk, t.Category, 1);
        EXPECT_EQ(e.Value, t.Value);
        EXPECT_EQ(e.IdNumber, "12");
        EXPECT_EQ(e.Name, "Jim Carter");
    }
    // Nothing of season 90 counts; the zero of a match is kept but not shown.
    EXPECT_EQ(RecordCategoryLines(disk, 4).size(), 0u);
    // Matches 1 and 3 offered 3 and 0 takedowns; only the 3 gives a line.
    EXPECT_EQ(RecordCategoryLines(disk, 3).size(), 1u);
    // The standing, the name and the dots fill 36 columns, so the value starts at index 36.
    EXPECT_EQ(RecordCategoryLines(disk, 11)[0].substr(36), " 1:05");
}

TEST_F(RecordBooksTest, LifetimeUpdateCountsCareerSeasonsAndMatches) {
    SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
    int slot = 0;
    // The reference returned lets a caller set one more field of the match just added, as with the
    // near falls and the fall time below.
    auto add = [&](int season, int result, int decision, int takedowns) -> MatchRecord& {
        MatchRecord& m = Match(++slot);
        m.Season = static_cast<uint8_t>(season);
        m.Result = static_cast<uint8_t>(result);
        m.Decision = static_cast<uint8_t>(decision);
        m.TakedownsScored = static_cast<uint8_t>(takedowns);
        return m;
    };
    add(90, 1, 1, 2);
    add(90, 1, 1, 3);
    add(91, 2, 1, 4).NearFall3Scored = 3;
    add(91, 1, 5, 1).FallTime = 30;
    MatchCount = 4;
    LoadRecordBooks();
    // No match belongs to 92-93, so a mark carrying that label would have taken the argument and
    // not the season of its matches.
    UpdateLifeRecords(4, "12", "Jim Carter", "92-93");
    RecordBook disk = BookOnDisk(LifeBookKind);
    ASSERT_EQ(disk.Bytes.size(), 11700u);
    // Two wins in season 90 and one in 91; the third match was lost.
    EXPECT_EQ(GetRecordEntry(disk, 1, 1).Value, 3);   // career wins
    // 2 + 3 + 4 + 1 takedowns over both seasons, won and lost matches alike.
    EXPECT_EQ(GetRecordEntry(disk, 3, 1).Value, 10);  // career takedowns
    EXPECT_EQ(GetRecordEntry(disk, 4, 1).Value, 4);   // takedowns of one match
    EXPECT_EQ(GetRecordEntry(disk, 13, 1).Value, 3);  // near falls of one match
    EXPECT_EQ(GetRecordEntry(disk, 14, 1).Value, 3);  // near falls of season 91
    EXPECT_EQ(GetRecordEntry(disk, 14, 1).Season, "91-92");
    EXPECT_EQ(GetRecordEntry(disk, 12, 1).Value, 3);  // career near falls
    RecordEntry wins1 = GetRecordEntry(disk, 2, 1), wins2 = GetRecordEntry(disk, 2, 2);
    EXPECT_EQ(wins1.Value, 2);
    EXPECT_EQ(wins1.Season, "90-91");
    EXPECT_EQ(wins2.Value, 1);
    EXPECT_EQ(wins2.Season, "91-92");
    RecordEntry takedowns1 = GetRecordEntry(disk, 5, 1), takedowns2 = GetRecordEntry(disk, 5, 2);
    // Five takedowns in each season: the same wrestler's equal mark is
    // already there, so the second season does not enter.
    EXPECT_EQ(takedowns1.Value, 5);
    EXPECT_EQ(takedowns1.Season, "90-91");
    EXPECT_EQ(takedowns2.Value, 0);
    RecordEntry fall = GetRecordEntry(disk, 17, 1);
    EXPECT_EQ(fall.Value, 970);
    EXPECT_EQ(fall.Season, "91-92");
    EXPECT_EQ(GetRecordEntry(disk, 16, 1).Season, "91-92");
    // Once the fall was met, its season's label goes with the career marks.
    EXPECT_EQ(GetRecordEntry(disk, 1, 1).Season, "91-92");
}

TEST_F(RecordBooksTest, QuickerFallStandsAbove) {
    SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
    MatchRecord& slow = Match(1);
    slow.Season = 91;
    slow.Result = 1;
    slow.Decision = 5;
    slow.FallTime = 105;
    MatchRecord& quick = Match(2);
    // The whole record is copied, so the two matches differ only in the fall time.
    quick = slow;
    quick.FallTime = 30;
    LoadRecordBooks();
    UpdateYtdRecords(2, 91, "12", "Jim Carter");
    RecordBook disk = BookOnDisk(YtdBookKind);
    // Falls are stored as 1000 minus the time, which lets the quickest rank highest like any other
    // mark: 0:30 gives 970, 1:05 gives 895.
    EXPECT_EQ(GetRecordEntry(disk, 11, 1).Value, 970);
    EXPECT_EQ(GetRecordEntry(disk, 11, 2).Value, 895);
    EXPECT_EQ(FormatRecordValue(TimeValue, 895), " 1:05");
    EXPECT_EQ(FormatRecordValue(TimeValue, 970), " 0:30");
    // A fall at 12:34 is stored as -234. The text is still right, but it is one column wider than
    // those of the shorter times.
    EXPECT_EQ(FormatRecordValue(TimeValue, 1000 - 1234), " 12:34");
    EXPECT_EQ(FormatRecordValue(CountValue, 7), "    7");
}

TEST_F(RecordBooksTest, ResetEmptiesTheYearToDateBook) {
    RecordBook ytd = EmptyBook(YtdBookKind);
    Fill(ytd, 1, {5, 4, 3});
    WriteDisk("YTD.GX1", ytd.Bytes);
    // Only YTD.GX1 exists in the directory, so the reset must manage without the lifetime book.
    ResetYtdBook();
    EXPECT_EQ(ReadDisk("YTD.GX1"), EmptyBook(YtdBookKind).Bytes);
    EXPECT_EQ(FindFile("YTD.XXX"), "");
}

// ---- the lines of a category ----

TEST_F(RecordBooksTest, StandingsShareTiedPlaces) {
    RecordBook book = EmptyBook(YtdBookKind);
    Fill(book, 2, {12, 12, 9, 9, 9, 5});
    std::vector<std::string> lines = RecordCategoryLines(book, 2);
    ASSERT_EQ(lines.size(), 6u);
    std::vector<std::string> standings;
    for (const std::string& line : lines) standings.push_back(line.substr(0, 5));
    // Marks that tie share the place number of the first of them and the others show blanks: the
    // 9s stand at 3, and the 5 after them at 6, not at 3.
    EXPECT_EQ(standings, (std::vector<std::string>{"   1.", "     ", "   3.", "     ", "     ", "   6."}));
}

TEST_F(RecordBooksTest, LineOfAPlace) {
    RecordBook book = EmptyBook(LifeBookKind);
    Put(book, 2, 1, "12", "Jim Carter", 12, "90-91");
    Put(book, 1, 1, "12", std::string(25, 'N'), 112, "90-91");
    // Name, space and dots always fill 29 columns: 10 + 1 + 18 here, and 25 + 1 + 3 for the
    // longest name.
    EXPECT_EQ(RecordCategoryLines(book, 2)[0], "   1.  Jim Carter " + std::string(18, '.') + "   12     90-91");
    // A season is stored with this career mark as well, but only the season categories show one.
    EXPECT_EQ(RecordCategoryLines(book, 1)[0], "   1.  " + std::string(25, 'N') + " ...  112");
    EXPECT_EQ(RecordCategoryHeading(LifeBookKind, 2), "  (2)  -  Most Wins - SEASON");
    EXPECT_EQ(RecordCategoryHeading(YtdBookKind, 11), "  (11)  -  Quickest Falls");
}

TEST_F(RecordBooksTest, OnlyTheTopTenAreListed) {
    RecordBook book = EmptyBook(YtdBookKind);
    // Twelve places hold a mark above zero, so the limit of ten and not an empty place ends the
    // list.
    Fill(book, 1, {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4});
    EXPECT_EQ(RecordCategoryLines(book, 1).size(), 10u);
}

// ---- failures and hostile files ----

TEST_F(RecordBooksTest, MissingBookStopsTheUpdate) {
    // Neither book exists here, and the message names YTD.GX1, so that one is looked for first.
    HaltResult r = RunUntilHalt([] { LoadRecordBooks(); });
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(r.Code, 0);
    EXPECT_EQ(ScreenText(1, 22, 76),
              "FATAL ERROR: YTD.GX1 not found -- check original diskette or run INITIAL.EXE")
        << ScreenDump();
}

TEST_F(RecordBooksTest, MissingLifetimeBookStopsTheUpdate) {
    WriteEmptyRecordBook(YtdBookKind);
    HaltResult r = RunUntilHalt([] { LoadRecordBooks(); });
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(ScreenText(1, 22, 77),
              "FATAL ERROR: LIFE.GX1 not found -- check original diskette or run INITIAL.EXE");
}

TEST_F(RecordBooksTest, ShortBookStopsWithAReadError) {
    struct Case {
        int Kind;
        size_t Size;
        std::string Message;
    };
    // The sizes are an empty file, a file one byte short, and a lifetime file that ends within its
    // first category of 585 bytes.
    for (Case c : {Case{YtdBookKind, 0, "Error reading YTD.GX1"}, {YtdBookKind, 6434, "Error reading YTD.GX1"},
                   {LifeBookKind, 495, "Error reading LIFE.GX1"}}) {
        SCOPED_TRACE(c.Size);
        WriteEmptyRecordBook(YtdBookKind);
        WriteEmptyRecordBook(LifeBookKind);
        Bytes file = ReadDisk(DiskName(c.Kind));
        file.resize(c.Size);
        WriteDisk(DiskName(c.Kind), file);
        HaltResult r = RunUntilHalt([] { LoadRecordBooks(); });
        EXPECT_TRUE(r.Halted);
        // 13 is the length of "FATAL ERROR: ".
        EXPECT_EQ(ScreenText(1, 22, 13 + static_cast<int>(c.Message.size())), "FATAL ERROR: " + c.Message);
        // The load halted partway, so what it may have left open is closed before the next round
        // rewrites the files.
        CloseRecordBooks();
    }
}

TEST_F(RecordBooksTest, OverlongTextsAreCutToTheirFields) {
    // Every length byte reads 255 and every value -1. The year-to-date file is also 100 bytes too
    // long, which the load accepts.
    Bytes ytd(6435 + 100, 0xFF), life(11700, 0xFF);
    WriteDisk("YTD.GX1", ytd);
    WriteDisk("LIFE.GX1", life);
    LoadRecordBooks();
    // Place 15 of category 20 is the last one in the file, so a text read to its claimed length
    // would run past the end of the book.
    RecordEntry e = GetRecordEntry(LifeBook, 20, 15);
    EXPECT_EQ(e.IdNumber.size(), 4u);
    EXPECT_EQ(e.Name.size(), 25u);
    EXPECT_EQ(e.Season.size(), 5u);
    EXPECT_EQ(e.Value, -1);
    for (int c = 1; c <= LifeCategories; ++c) EXPECT_LE(RecordCategoryLines(LifeBook, c).size(), 10u);
    // Without any matches the update still writes the book, so the lengths checked below are those
    // stored on saving: cut to 4, 25 and 5.
    UpdateLifeRecords(0, "12", "Jim Carter", "91-92");
    Bytes saved = ReadDisk("LIFE.GX1");
    ASSERT_EQ(saved.size(), 11700u);
    EXPECT_EQ(saved[585 * 19 + 5 * 14], 4);
    EXPECT_EQ(saved[585 * 19 + 75 + 26 * 14], 25);
    EXPECT_EQ(saved[585 * 19 + 495 + 6 * 14], 5);
}

TEST_F(RecordBooksTest, SeasonCodesBeyondTheTableCountOnlyInTheCareer) {
    SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
    MatchRecord& m = Match(1);
    // Season 250 has no totals of its own, so the win reaches the career mark but not the season
    // category, and the fall takes the label passed to the update.
    m.Season = 250;
    m.Result = 1;
    m.Decision = 5;
    m.FallTime = 100;
    LoadRecordBooks();
    UpdateLifeRecords(1, "12", "Jim Carter", "91-92");
    RecordBook disk = BookOnDisk(LifeBookKind);
    EXPECT_EQ(GetRecordEntry(disk, 1, 1).Value, 1);
    EXPECT_EQ(GetRecordEntry(disk, 2, 1).Value, 0);
    EXPECT_EQ(GetRecordEntry(disk, 17, 1).Season, "91-92");
}

// ---- rebuilding from the stored matches ----

struct TeamMember {
    std::string Number, Name;
    std::vector<MatchRecord> Matches;  // as his file holds them
};

MatchRecord Bout(int season, const std::string& date, int result, int decision, int takedowns, int points,
                 int fallTime = 0) {
    MatchRecord m;
    // WriteTeam writes the record's raw bytes, so fields not set below must hold zeros and not
    // whatever was in memory.
    std::memset(static_cast<void*>(&m), 0, sizeof m);
    m.Season = static_cast<uint8_t>(season);
    m.MatchDate.Set(date);
    m.Result = static_cast<uint8_t>(result);
    m.Decision = static_cast<uint8_t>(decision);
    m.TakedownsScored = static_cast<uint8_t>(takedowns);
    // Reversals and near falls are derived from the other arguments to vary between matches:
    // takedowns 1 and points 7 give one of each, 4 and 9 give none.
    m.ReversalsScored = static_cast<uint8_t>(takedowns % 2);
    m.NearFall2Scored = static_cast<uint8_t>(points % 3);
    m.PointsScored = static_cast<uint8_t>(points);
    m.FallTime = static_cast<int16_t>(fallTime);
    return m;
}

// ID.GX1 and each member's file (his first record, then his matches).
void WriteTeam(const std::vector<TeamMember>& team) {
    std::string roster;
    for (const TeamMember& w : team) {
        RosterEntry e{};
        e.IdNumber.Set(w.Number);
        e.Name.Set(w.Name);
        e.Active = RosterActive;
        roster.append(reinterpret_cast<const char*>(&e), sizeof e);
        // The file starts with a zeroed record, so his matches begin at record 1, as they do in
        // MatchTable.
        std::string file(sizeof(MatchRecord), '\0');
        for (const MatchRecord& m : w.Matches) file.append(reinterpret_cast<const char*>(&m), sizeof m);
        WriteFile(WrestlerFileName(w.Number), file);
    }
    WriteFile("ID.GX1", roster);
}

// Three wrestlers over seasons 90 and 91; Baker's file holds matches of
// earlier dates after later ones (his fall of 90 comes last, so the season
// label his other marks of that season carry depends on the order).
std::vector<TeamMember> SmallTeam() {
    return {
        {"1", "Able, Al",
         {Bout(90, "12/05/90", 1, 1, 4, 9), Bout(90, "01/12/91", 1, 5, 2, 6, 105), Bout(91, "12/04/91", 2, 1, 1, 3),
          Bout(91, "01/08/92", 1, 2, 6, 14)}},
        {"22", "Baker, Bo",
         {Bout(91, "01/15/92", 1, 5, 3, 8, 45), Bout(91, "12/11/91", 1, 1, 6, 11), Bout(90, "02/02/91", 3, 4, 2, 5),
          Bout(90, "12/10/90", 1, 5, 1, 7, 130)}},
        {"3", "Cole, Cy", {Bout(91, "12/04/91", 1, 1, 4, 9), Bout(91, "12/18/91", 2, 5, 0, 2)}},
    };
}

// The books that saving each member's matches one by one, in date order,
// gives: every save takes his old places out and offers all his matches.
void SaveOneByOne(const std::vector<TeamMember>& team, int season) {
    for (const TeamMember& w : team) {
        std::vector<MatchRecord> dated = w.Matches;
        // The sort is stable, so matches of the same date keep the order they have in the file.
        std::stable_sort(dated.begin(), dated.end(), [](const MatchRecord& a, const MatchRecord& b) {
            auto key = [](const MatchRecord& m) {
                std::string d = m.MatchDate.Text();  // MM/DD/YY of 19YY
                // Year, month and day are put in that order so that comparing texts compares
                // dates: "12/05/90" becomes "901205", before "910112".
                return d.substr(6, 2) + d.substr(0, 2) + d.substr(3, 2);
            };
            return key(a) < key(b);
        });
        // Each round stands for one save, with k matches on file, and starts from the books the
        // previous round wrote.
        for (size_t k = 1; k <= dated.size(); ++k) {
            std::vector<MatchRecord> records(1, MatchRecord{});  // his first record, then k matches
            records.insert(records.end(), dated.begin(), dated.begin() + static_cast<long>(k));
            FillMatchTable(records);
            // The year-to-date book is updated only once one of the first k matches belongs to the
            // season; until then the wrestler is just taken out.
            bool inSeason = std::any_of(dated.begin(), dated.begin() + static_cast<long>(k),
                                        [&](const MatchRecord& m) { return m.Season == season; });
            LoadRecordBooks();
            // His old places go first. Career totals grow with every save, and an offer does not
            // remove his earlier, lower mark, so each save would otherwise leave another one
            // behind.
            RemoveWrestlerRecords(YtdBook, w.Number);
            RemoveWrestlerRecords(LifeBook, w.Number);
            if (inSeason) UpdateYtdRecords(MatchCount, season, w.Number, w.Name);
            UpdateLifeRecords(MatchCount, w.Number, w.Name, SeasonLabel(season));
            CloseRecordBooks();
        }
    }
}

TEST_F(RecordBooksTest, RebuildingGivesTheBooksThatSavingTheMatchesOneByOneGives) {
    std::vector<TeamMember> team = SmallTeam();
    WriteTeam(team);
    SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
    SaveOneByOne(team, 91);
    Bytes savedYtd = ReadDisk("YTD.GX1"), savedLife = ReadDisk("LIFE.GX1");
    // Books that drifted: stale and foreign marks of the roster's wrestlers.
    RecordBook ytd = EmptyBook(YtdBookKind), life = EmptyBook(LifeBookKind);
    Fill(ytd, 1, {40, 30, 20});
    Put(life, 3, 1, "22", "Baker, Bo", 99);
    SaveBothBooks(ytd, life);

    // The arguments after the season choose the books: the first flag is for the year-to-date
    // book, the second for the lifetime book.
    RebuildReport report = RebuildRecordBooks(91, true, true);
    EXPECT_EQ(ReadDisk("YTD.GX1"), savedYtd);
    EXPECT_EQ(ReadDisk("LIFE.GX1"), savedLife);
    EXPECT_EQ(report.Wrestlers, 3);
    // Four matches each for Able and Baker and two for Cole; two of each wrestler's are of season
    // 91, which makes the 6 below.
    EXPECT_EQ(report.Matches, 10);
    EXPECT_EQ(report.SeasonMatches, 6);
    // The stale lifetime mark belonged to number 22, who is on the roster, so it is rebuilt from
    // his matches and not kept.
    EXPECT_EQ(report.KeptEntries, 0);
    EXPECT_TRUE(report.Unread.empty());
    // What the books say: Baker's two wins of 91 lead, Able's quicker fall of
    // 90 stands in the lifetime book.
    RecordBook disk = BookOnDisk(YtdBookKind);
    EXPECT_EQ(GetRecordEntry(disk, 1, 1).IdNumber, "22");
    EXPECT_EQ(GetRecordEntry(disk, 1, 1).Value, 2);
    EXPECT_EQ(FindFile("YTD.XXX"), "");
    RecordBook lifeDisk = BookOnDisk(LifeBookKind);
    // The falls at 0:45, 1:05 and 1:30 give 955, 895 and 870: Baker's of season 91 leads and
    // Able's comes second.
    EXPECT_EQ(GetRecordEntry(lifeDisk, 17, 1).IdNumber, "22");
    EXPECT_EQ(GetRecordEntry(lifeDisk, 17, 2).Season, "90-91");
}

// The rebuild of INITIAL /R with each of its file calls failed in turn: it
// says it wrote nothing, or it was recorded and the next program to take the
// lock finishes it; the two books are both old or both new, never one of each.
TEST_F(RecordBooksTest, EachCallOfTheBatchRebuildFailedInTurnLeavesBothBooksOldOrBothNew) {
    WriteTeam(SmallTeam());
    RecordBook ytd = EmptyBook(YtdBookKind), life = EmptyBook(LifeBookKind);
    Fill(ytd, 1, {40, 30, 20});
    SaveBothBooks(ytd, life);
    const Bytes oldYtd = ReadDisk("YTD.GX1"), oldLife = ReadDisk("LIFE.GX1");
    // One rebuild without failures gives the bytes that count as new. They must differ from the
    // old ones, or the check below could not tell the two states apart.
    ASSERT_TRUE(RebuildBothBooksAsOneBatch(ReadTeamSnapshot(), 91).Written);
    const Bytes newYtd = ReadDisk("YTD.GX1"), newLife = ReadDisk("LIFE.GX1");
    ASSERT_NE(newYtd, oldYtd);
    RebuildReport report;
    // The first function puts the old books back, the second rebuilds with a call failing, and the
    // third checks the outcome of that run.
    unsigned runs = SweepFileFaults([&] { SaveBothBooks(ytd, life); },
                                    [&] { return (report = RebuildBothBooksAsOneBatch(ReadTeamSnapshot(), 91)).Written; },
                                    [&](const FaultStep&, bool written) {
                                        // A rebuild that was recorded but not finished is
                                        // completed here, so the files are compared only after
                                        // this call.
                                        SettleTeamDirectory("");
                                        bool old = ReadDisk("YTD.GX1") == oldYtd && ReadDisk("LIFE.GX1") == oldLife;
                                        bool fresh = ReadDisk("YTD.GX1") == newYtd && ReadDisk("LIFE.GX1") == newLife;
                                        EXPECT_TRUE(old || fresh) << report.Refusal;
                                        // A reported success must leave the new books. A failure
                                        // must give its reason, but may still end with the new
                                        // books if the rebuild had been recorded.
                                        EXPECT_TRUE(written ? fresh : !report.Refusal.empty());
                                        EXPECT_EQ(FindFile("YTD.XXX") + FindFile("LIFE.XXX"), "");
                                    });
    // A sweep that made no runs would pass without checking anything, so a least number is
    // required.
    EXPECT_GT(runs, 10u);
}

TEST_F(RecordBooksTest, RebuildingKeepsTheLifetimePlacesOfADeletedWrestler) {
    std::vector<TeamMember> team = SmallTeam();
    WriteTeam(team);
    RecordBook ytd = EmptyBook(YtdBookKind), life = EmptyBook(LifeBookKind);
    Put(ytd, 1, 1, "77", "Gone, Gus", 9);
    Put(life, 1, 1, "77", "Gone, Gus", 41, "88-89");
    Put(life, 1, 2, "1", "Able, Al", 40);  // a stale mark of a roster wrestler
    Put(life, 17, 1, "77", "Gone, Gus", 990, "87-88");
    SaveBothBooks(ytd, life);

    RebuildReport report = RebuildRecordBooks(91, true, true);
    // The two lifetime places of number 77 count as kept; his year-to-date place does not, since
    // that book is made from the matches on file alone.
    EXPECT_EQ(report.KeptEntries, 2);
    RecordBook lifeDisk = BookOnDisk(LifeBookKind);
    EXPECT_EQ(Ids(lifeDisk, 1)[0], "77");
    EXPECT_EQ(GetRecordEntry(lifeDisk, 1, 1).Value, 41);
    EXPECT_EQ(GetRecordEntry(lifeDisk, 1, 1).Season, "88-89");
    // Able won three of his four matches, and that replaces the stale 40.
    EXPECT_EQ(GetRecordEntry(lifeDisk, 1, 2).Value, 3);  // Able's career wins as they are on file
    // His 990 stands for a fall at 0:10, ahead of the 955 of Baker's fall at 0:45.
    EXPECT_EQ(GetRecordEntry(lifeDisk, 17, 1).Name, "Gone, Gus");
    EXPECT_EQ(GetRecordEntry(lifeDisk, 17, 1).Season, "87-88");
    // The year-to-date book holds only the matches on file.
    RecordBook ytdDisk = BookOnDisk(YtdBookKind);
    for (int c = 1; c <= YtdCategories; ++c)
        for (const std::string& id : Ids(ytdDisk, c)) EXPECT_NE(id, "77") << c;
}

TEST_F(RecordBooksTest, RebuildingASeasonWithoutMatchesGivesTheEmptyBookAndLeavesTheLifetimeBook) {
    WriteTeam(SmallTeam());
    RecordBook ytd = EmptyBook(YtdBookKind), life = EmptyBook(LifeBookKind);
    Fill(ytd, 1, {5});
    Fill(life, 1, {5});
    SaveBothBooks(ytd, life);
    // No match is of season 95, and the second flag is off: the year-to-date book ends up empty,
    // while the lifetime file keeps its bytes, filled mark included.
    RebuildReport report = RebuildRecordBooks(95, true, false);
    EXPECT_EQ(ReadDisk("YTD.GX1"), EmptyBook(YtdBookKind).Bytes);
    EXPECT_EQ(ReadDisk("LIFE.GX1"), life.Bytes);
    EXPECT_EQ(report.SeasonMatches, 0);
}

TEST_F(RecordBooksTest, RebuildingPassesOverAMissingMatchFileAndNamesIt) {
    std::vector<TeamMember> team = SmallTeam();
    WriteTeam(team);
    // The roster still lists number 22, so the rebuild looks for his file and does not find it.
    fs::remove(FindFile("22.GX1"));
    SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
    RebuildReport report = RebuildRecordBooks(91, true, true);
    EXPECT_EQ(report.Wrestlers, 2);
    EXPECT_EQ(report.Unread, std::vector<std::string>{"22.GX1"});
    std::vector<std::string> wins = Ids(BookOnDisk(YtdBookKind), 1);  // one win each, Cole's entered last
    EXPECT_EQ(wins[0], "3");
    EXPECT_EQ(wins[1], "1");
    EXPECT_EQ(wins[2], "0000");
}

// ---- the viewer ----

struct ViewerTest : RecordBooksTest {
    void SetUp() override {
        RecordBooksTest::SetUp();
        RecordBook ytd = EmptyBook(YtdBookKind), life = EmptyBook(LifeBookKind);
        // The tie and the unequal marks after it give the viewer tests both a blank standing and a
        // gap in the numbering.
        Fill(ytd, 1, {12, 12, 9, 5});
        Fill(ytd, 2, {3});
        Fill(life, 2, {14, 11});
        SaveBothBooks(ytd, life);
    }
    // Run the viewer until it returns (keys must end it).
    void View(int kind) {
        HaltResult r = RunUntilHalt([kind] { ShowRecordBook(kind); });
        // The viewer has to return by itself: a halt, which is also how a run ends when the keys
        // are used up, fails the test.
        EXPECT_EQ(r.Message, "");
        EXPECT_FALSE(r.Halted);
    }
    // Run the viewer until the keys are used up, to look at it.
    void Look(int kind) { RunUntilHalt([kind] { ShowRecordBook(kind); }); }
};

TEST_F(ViewerTest, FirstCategoryOfTheYearToDateBook) {
    Look(YtdBookKind);
    // 201 and 188 are the upper left and lower right corners of a double frame in code page 437;
    // the rows below join single lines to it.
    EXPECT_EQ(CharAt(13, 3), 201);
    EXPECT_EQ(CharAt(67, 22), 188);
    EXPECT_EQ(ScreenText(13, 5, 55), "\xC7" + std::string(53, '\xC4') + "\xB6");
    EXPECT_EQ(ScreenText(13, 19, 55), "\xC7" + std::string(53, '\xC4') + "\xB6");
    EXPECT_EQ(ScreenText(30, 4, 20), "YEAR-TO-DATE RECORDS") << ScreenDump();
    EXPECT_EQ(ScreenText(17, 20, 46), "PgDn-Next  PgUp-Previous  Home-First  End-Last");
    // The attributes are checked on either side of each change: PgDn ends at column 20, its dash
    // is at 21, and PgUp starts at 28.
    EXPECT_EQ(AttrAt(17, 20), KeyLabelAttr());
    EXPECT_EQ(AttrAt(21, 20), BodyAttr());
    EXPECT_EQ(AttrAt(28, 20), KeyLabelAttr());
    EXPECT_EQ(ScreenText(17, 21, 48), "Ctrl-D-Deletion Editor  Ctrl-R-Rebuild  Esc-QUIT");
    EXPECT_EQ(AttrAt(22, 21), KeyLabelAttr());
    EXPECT_EQ(AttrAt(23, 21), BodyAttr());
    EXPECT_EQ(AttrAt(41, 21), KeyLabelAttr());
    EXPECT_EQ(AttrAt(47, 21), BodyAttr());
    EXPECT_EQ(AttrAt(57, 21), KeyLabelAttr());
    EXPECT_EQ(AttrAt(60, 21), BodyAttr());
    EXPECT_EQ(ScreenText(14, 6, 19), "  (1)  -  Most Wins");
    EXPECT_EQ(AttrAt(14, 6), DialogAttr());
    EXPECT_EQ(ScreenText(14, 7, 53), std::string(53, ' '));
    EXPECT_EQ(ScreenText(14, 8, 41), "   1.  Wrestler 1 " + Dots(18) + "   12");
    EXPECT_EQ(AttrAt(14, 8), DesktopAttr());
    // Wrestler 2 ties with the first at 12, so his line has no standing of its own.
    EXPECT_EQ(ScreenText(14, 9, 5), "     ");
    EXPECT_EQ(ScreenText(14, 10, 5), "   3.");
    EXPECT_EQ(ScreenText(14, 11, 5), "   4.");
    EXPECT_EQ(ScreenText(14, 12, 20), std::string(20, ' '));
}

TEST_F(ViewerTest, ControlBytesOfANameOrSeasonShowAsBlanks) {
    RecordBook life = EmptyBook(LifeBookKind);
    // The name holds a line feed and a carriage return, the season a bell and a backspace. Each
    // must become exactly one blank, or the columns after it would shift.
    Put(life, 2, 1, "1", "Ab\ncd\ref", 20, "9\a-\b2");
    Put(life, 2, 2, "2", "Second", 10);
    SaveBothBooks(EmptyBook(YtdBookKind), life);
    Key(ScanPgDn);
    Look(LifeBookKind);
    EXPECT_EQ(ScreenText(14, 6, 28), "  (2)  -  Most Wins - SEASON") << ScreenDump();
    EXPECT_EQ(ScreenText(14, 8, 51), "   1.  Ab cd ef " + Dots(20) + "   20     9 - 2");
    EXPECT_EQ(ScreenText(14, 9, 51), "   2.  Second " + Dots(22) + "   10     91-92");
    for (const ToneRecord& t : HeadlessTones()) EXPECT_NE(t.Hz, 0) << "the bell sounded";
}

TEST_F(ViewerTest, PagingThroughTheCategories) {
    struct Step {
        uint8_t Scan;
        std::string Heading;
        int LastTone;  // 0: no sound
    };
    const std::vector<Step> steps = {
        {ScanPgUp, "  (1)  -  Most Wins", 780},
        {ScanPgDn, "  (2)  -  Most Takedowns", 0},
        {ScanEnd, "  (13)  -  Most Points in a match", 0},
        {ScanPgDn, "  (13)  -  Most Points in a match", 770},
        {ScanPgUp, "  (12)  -  Most Points", 0},
        {ScanHome, "  (1)  -  Most Wins", 0},
    };
    for (const Step& s : steps) Key(s.Scan);
    Look(YtdBookKind);
    // Only the end state is on the screen; the tones tell the refusals.
    EXPECT_EQ(ScreenText(14, 6, 19), "  (1)  -  Most Wins");
    std::vector<int> lastTones;
    const auto& tones = HeadlessTones();
    // A refusal starts with a tone of 660, so the last tone of each is the one before the next 660
    // or the last of all.
    for (size_t i = 0; i < tones.size(); ++i)
        if (i + 1 == tones.size() || tones[i + 1].Hz == 660) lastTones.push_back(tones[i].Hz);
    EXPECT_EQ(lastTones, (std::vector<int>{780, 770}));
    ASSERT_FALSE(tones.empty());
    EXPECT_EQ(tones[0].Hz, 660);
    EXPECT_EQ(tones[0].Ms, 1);
}

TEST_F(ViewerTest, EachCategoryOnItsOwn) {
    Key(ScanPgDn);
    Look(YtdBookKind);
    EXPECT_EQ(ScreenText(14, 6, 24), "  (2)  -  Most Takedowns");
    EXPECT_EQ(ScreenText(14, 8, 41), "   1.  Wrestler 1 " + Dots(18) + "    3");
    // Category 1 had a second name in this row, so it must be cleared when a category with a
    // single entry is shown.
    EXPECT_EQ(ScreenText(14, 9, 41), std::string(41, ' '));
}

TEST_F(ViewerTest, LifetimeSeasonCategoryShowsTheSeasons) {
    Key(ScanPgDn);
    Look(LifeBookKind);
    EXPECT_EQ(ScreenText(32, 4, 16), "LIFETIME RECORDS") << ScreenDump();
    EXPECT_EQ(ScreenText(14, 6, 28), "  (2)  -  Most Wins - SEASON");
    EXPECT_EQ(ScreenText(14, 8, 51), "   1.  Wrestler 1 " + Dots(18) + "   14     91-92");
    EXPECT_EQ(ScreenText(14, 9, 51), "   2.  Wrestler 2 " + Dots(18) + "   11     91-92");
}

TEST_F(ViewerTest, LifetimeBookEndsAtTwenty) {
    Key(ScanEnd);
    Key(ScanPgDn);
    Look(LifeBookKind);
    EXPECT_EQ(ScreenText(14, 6, 31), "  (20)  -  Most Points - SEASON");
    ASSERT_FALSE(HeadlessTones().empty());
    // Going past the end of the lifetime book closes on 780, where the year-to-date book closes on
    // 770.
    EXPECT_EQ(HeadlessTones().back().Hz, 780);
}

TEST_F(ViewerTest, EscLeavesTheScreenAsItWas) {
    // All 80 by 25 cells are copied before the viewer opens, and the comparison covers colours as
    // well as characters.
    std::vector<Cell> before(ScreenRowCells(1), ScreenRowCells(1) + 80 * 25);
    PressEsc();
    View(YtdBookKind);
    std::vector<Cell> after(ScreenRowCells(1), ScreenRowCells(1) + 80 * 25);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin(),
                           [](Cell a, Cell b) { return a.Char == b.Char && a.Attr == b.Attr; }));
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(ViewerTest, DeletionEditorKeyBarAndMarker) {
    // \x04 is the code of Ctrl-D.
    Keys("\x04");
    Look(YtdBookKind);
    EXPECT_EQ(ScreenText(20, 20, 45), "Up/Dn-Select Name  DEL-Delete Name CtrlU-Undo") << ScreenDump();
    EXPECT_EQ(AttrAt(20, 20), BodyAttr());
    EXPECT_EQ(ScreenText(27, 21, 31), "F1-Help   Esc-Exit Edit Records");
    // The marker is the small block of code page 437, set in column 15 within the blanks before
    // the standing.
    EXPECT_EQ(CharAt(15, 8), 254);
    EXPECT_EQ(AttrAt(15, 8), DialogAttr());
    ASSERT_EQ(HeadlessTones().size(), 1u);
    EXPECT_EQ(HeadlessTones()[0].Hz, 880);
}

TEST_F(ViewerTest, MarkerStopsAtTheLastName) {
    Keys("\x04");
    // Three presses reach the last of the four names. If the other three moved the marker further,
    // a single Up would not bring it back to place 3.
    for (int i = 0; i < 6; ++i) Key(ScanDown);
    Key(ScanUp);
    Look(YtdBookKind);
    EXPECT_EQ(CharAt(15, 10), 254) << ScreenDump();  // place 3: back up from place 4
    EXPECT_EQ(CharAt(15, 11), ' ');
    EXPECT_EQ(CharAt(15, 8), ' ');
}

TEST_F(ViewerTest, DeletedEntryIsSavedOnLeaving) {
    Keys("\x04");
    Key(ScanDown);
    Key(ScanDel);
    // One Esc leaves the editor and the next leaves the viewer; the file is read only after both.
    PressEsc();
    PressEsc();
    View(YtdBookKind);
    RecordBook disk = BookOnDisk(YtdBookKind);
    EXPECT_EQ(Values(disk, 1), (std::vector<int>{12, 9, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Ids(disk, 1)[1], "3");
    // Category 2 was not edited and must come through the save unchanged.
    EXPECT_EQ(Values(disk, 2)[0], 3);
}

TEST_F(ViewerTest, CtrlRAsksWhetherDeletedEntriesMayComeBack) {
    // \x12 is Ctrl-R. No answer is queued, so the run ends with the question still on the screen.
    Keys("\x12");
    Look(YtdBookKind);
    EXPECT_NE(ScreenDump().find("Rebuild from the matches on file? Deleted entries come back (Y/N)? "),
              std::string::npos)
        << ScreenDump();
}

TEST_F(ViewerTest, CtrlRRebuildsTheBookAndDeletedEntriesComeBack) {
    WriteTeam(SmallTeam());
    ActiveSeason = 91;
    RebuildRecordBooks(91, true, true);
    const Bytes rebuilt = ReadDisk("YTD.GX1");
    Keys("\x04");
    Key(ScanDel);  // Baker's two wins
    PressEsc();
    Keys("\x12n");  // N: nothing is rebuilt, the deletion stands
    Look(YtdBookKind);
    // With Baker gone, Cole leads the two wrestlers with one win each, since he was offered last
    // and goes ahead of an equal mark.
    EXPECT_EQ(ScreenText(21, 8, 8), "Cole, Cy") << ScreenDump();
    EXPECT_EQ(ScreenDump().find("Baker"), std::string::npos);

    // The name now at the top is deleted and Y answers the question, so the file must equal the
    // first rebuild byte for byte.
    Keys("\x04");
    Key(ScanDel);
    PressEsc();
    Keys("\x12y");
    PressEsc();
    View(YtdBookKind);
    EXPECT_EQ(ReadDisk("YTD.GX1"), rebuilt);
    EXPECT_EQ(GetRecordEntry(BookOnDisk(YtdBookKind), 1, 1).IdNumber, "22");
}

TEST_F(ViewerTest, DeletingMovesTheLinesUp) {
    Keys("\x04");
    Key(ScanDel);
    Look(YtdBookKind);
    // The tied second place moves up with its blank standing.
    EXPECT_EQ(ScreenText(16, 8, 15), "     Wrestler 2") << ScreenDump();
    EXPECT_EQ(CharAt(15, 8), 254);
    // Standings move up with their lines and are not counted again: Wrestler 4 keeps 4. in row 10,
    // although he is now third.
    EXPECT_EQ(ScreenText(14, 10, 17), "   4.  Wrestler 4");
    EXPECT_EQ(ScreenText(14, 11, 17), std::string(17, ' '));
}

TEST_F(ViewerTest, UndoKeepsTheFile) {
    Bytes before = ReadDisk("YTD.GX1");
    Keys("\x04");
    Key(ScanDel);
    Key(ScanDel);
    // Ctrl-U drops both deletions at once and ends the viewer as well; no Esc is queued, yet View
    // must return with every key used.
    Keys("\x15");
    Keys("x");  // the key that closes "Changes not saved"
    View(YtdBookKind);
    EXPECT_EQ(ReadDisk("YTD.GX1"), before);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(ViewerTest, UndoNeedsADeletion) {
    // Without a deletion Ctrl-U does nothing, so both Esc keys are still needed. Had it ended the
    // viewer, one or more keys would be left over.
    Keys("\x04\x15");
    PressEsc();
    PressEsc();
    View(YtdBookKind);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

TEST_F(ViewerTest, EditorHelpBox) {
    Keys("\x04");
    Key(ScanF1);
    Look(YtdBookKind);
    EXPECT_EQ(CharAt(10, 4), 201);
    EXPECT_EQ(CharAt(70, 16), 188);
    EXPECT_EQ(ScreenText(35, 5, 12), "EDIT RECORDS") << ScreenDump();
    EXPECT_EQ(ScreenText(13, 8, 51), "Use Up/Dn arrow keys to move the cursor to the name");
    EXPECT_EQ(ScreenText(13, 11, 28), "deletions will not be saved.");
    EXPECT_EQ(ScreenText(24, 13, 34), "Use this Edit feature carefully !!");
    // The warning has the colour of the key labels and so stands out from the body text.
    EXPECT_EQ(AttrAt(24, 13), KeyLabelAttr());
    EXPECT_EQ(ScreenText(35, 15, 13), "Press any key");
    EXPECT_EQ(AttrAt(13, 8), BodyAttr());
}

TEST_F(ViewerTest, MissingBookStopsTheViewer) {
    fs::remove(FindFile("LIFE.GX1"));
    HaltResult r = RunUntilHalt([] { ShowRecordBook(LifeBookKind); });
    EXPECT_TRUE(r.Halted);
    // The viewer words a missing file differently from LoadRecordBooks, without the hint about the
    // diskette.
    EXPECT_EQ(ScreenText(1, 22, 36), "FATAL ERROR: File LIFE.GX1 not found");
}

}  // namespace

TEST_F(RecordBooksTest, FourAndFivePointNearFallsCountWhereTheSeasonsRulesScoreThem) {
    // 24-25: a 2-point near fall on the record, two of 4 points and one of
    // 5 beside it; 91-92: a 2-point one, and extra values its rules do not
    // score.
    MatchRecord now{}, then{};
    now.Season = 24;
    now.MatchDate.Set("01/10/25");
    now.NearFall2Scored = 1;
    then.Season = 91;
    then.MatchDate.Set("01/10/92");
    then.NearFall2Scored = 1;
    // The extras go with the matches by index: extras[0] belongs to now, extras[1] to then.
    ExtraNearFalls extras[2];
    extras[0].NearFall4Scored = 2;
    extras[0].NearFall5Scored = 1;
    extras[1].NearFall4Scored = 5;
    const MatchRecord matches[2] = {now, then};
    struct Case {
        RuleSet Rules24;
        // Under HighSchoolFrom2024 the match of season 24 counts 1 + 2 + 1 = 4; CollegeFrom2023
        // leaves out the 5-point one for 3, and HighSchoolTo2024 both extra values for 1. Career
        // is one more each time, for the near fall of season 91.
        int Match, Career;
    } cases[] = {{RuleSet::HighSchoolFrom2024, 4, 5}, {RuleSet::CollegeFrom2023, 3, 4}, {RuleSet::HighSchoolTo2024, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(RulesOf(c.Rules24).Name);
        TeamRuleChoices.Chosen[24] = static_cast<uint8_t>(c.Rules24);
        // Each round starts from empty books, since the 4 of the first round would otherwise stay
        // above the 3 and the 1 of the later ones.
        SaveBothBooks(EmptyBook(YtdBookKind), EmptyBook(LifeBookKind));
        LoadRecordBooks();
        OfferWrestlerMarks(matches, 2, 24, "12", "Jim Carter", extras);
        // The offers change only the loaded books, so they must be written before closing for the
        // checks on disk to see them.
        WriteRecordBooks();
        CloseRecordBooks();
        RecordBook ytd = BookOnDisk(YtdBookKind), life = BookOnDisk(LifeBookKind);
        EXPECT_EQ(GetRecordEntry(ytd, 9, 1).Value, c.Match);   // near falls in a match
        EXPECT_EQ(GetRecordEntry(ytd, 8, 1).Value, c.Match);   // of the season
        EXPECT_EQ(GetRecordEntry(life, 13, 1).Value, c.Match); // of one match
        EXPECT_EQ(GetRecordEntry(life, 12, 1).Value, c.Career);
    }
    // The choices are a global, so they are put back for the tests that follow.
    TeamRuleChoices = {};
}
