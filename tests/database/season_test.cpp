// Configuration > Set Current Season.
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/season.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "platform/screen_memory.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Finds a file of the current directory whatever the case of its name on disk. The name passed in
// must be all upper case, since only the disk name is converted. No match gives empty bytes, the
// same as an empty file.
Bytes ReadDisk(const std::string& name) {
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        std::string n = entry.path().filename().string();
        std::string upper = n;
        // toupper is undefined for negative values, which a plain char above 127 can have, hence
        // the cast to unsigned char first.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (upper == name) {
            std::ifstream in(n, std::ios::binary);
            return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return {};
}

void WriteDisk(const std::string& name, const Bytes& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Starts each test in a temporary directory at season 90, with the setup file and the year-to-date
// book on disk. Setup and Ytd keep the exact bytes written, so a test can show that a file was
// left alone.
struct SeasonTest : HeadlessTest {
    Bytes Setup, Ytd;

    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
        ResetDatabaseState();
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        // A setup file of season 90 with a few settings of its own.
        Setup.assign(1024, 0);
        // Byte 1 holds the season. Bytes 14 and 500 are markers that must survive a save which
        // changes only the season.
        Setup[1] = 90;
        Setup[14] = 3;
        Setup[500] = 0xA5;
        WriteDisk("SETUP.GX1", Setup);
        // The copy in memory must match the file, as the program would have it after loading.
        // SetupBuffer has to hold all 1024 bytes.
        std::memcpy(&SetupBuffer, Setup.data(), Setup.size());
        SetupLoaded = true;
        SetupFileName = "SetUp" + DataExt;
        CurrentSeason = 90;
        PaletteNumber = 3;
        ActiveSeason = 90;
        // A year-to-date book with one mark in it.
        RecordBook book;
        InitRecordBook(book, YtdBookKind);
        // This mark of 9 has no match file behind it, so a book rebuilt from the matches no longer
        // has it. That is how the tests tell a rebuilt book from an untouched one.
        SetRecordEntry(book, 1, 1, {"12", "Jim Carter", 9, ""});
        Ytd = book.Bytes;
        WriteDisk("YTD.GX1", Ytd);
    }

    // For runs that must finish by themselves: SetCurrentSeason has to return without a halt or
    // message and with no window left open. The queued keys must therefore be enough to answer
    // everything it asks.
    void Run() {
        HaltResult r = RunUntilHalt([] { SetCurrentSeason(); });
        EXPECT_EQ(r.Message, "") << ScreenDump();
        EXPECT_FALSE(r.Halted);
        EXPECT_EQ(CurrentWindow, 0);
    }
    // Does not check how the run ended, so the keys may run out while the prompt is still open and
    // the test can read the screen.
    void Look() { RunUntilHalt([] { SetCurrentSeason(); }); }
};

TEST_F(SeasonTest, TypedSeasonBecomesCurrentAndIsSaved) {
    Keys("92");
    PressEnter();
    Run();
    EXPECT_EQ(CurrentSeason, 92);
    EXPECT_EQ(ActiveSeason, 92);
    Bytes saved = ReadDisk("SETUP.GX1");
    // Stops here on a missing or short file, because the reads up to byte 500 below would run past
    // its end.
    ASSERT_EQ(saved.size(), 1024u);
    EXPECT_EQ(saved[1], 92);
    EXPECT_EQ(saved[14], 3);
    EXPECT_EQ(saved[500], 0xA5);
}

// A wrestler of the roster with a match of season 89 and one of 90.
void WriteTwoSeasons() {
    RosterEntry e{};
    e.IdNumber.Set("12");
    e.Name.Set("Jim Carter");
    e.Active = RosterActive;
    WriteDisk("ID.GX1", Bytes(reinterpret_cast<const uint8_t*>(&e), reinterpret_cast<const uint8_t*>(&e) + sizeof e));
    // The first record stays all zero and the matches begin at index 1.
    MatchRecord records[3] = {};
    // A season carries its first year, so a match of January 1990 belongs to season 89. Both
    // matches fall in calendar year 1990, and only the Season field tells them apart. Their
    // takedowns, 7 and 2, show which one a mark came from.
    records[1].Season = 89;
    records[1].MatchDate.Set("01/10/90");
    records[1].Result = ResultWon;
    records[1].Decision = DecisionPoints;
    records[1].TakedownsScored = 7;
    records[1].PointsScored = 15;
    records[2].Season = 90;
    records[2].MatchDate.Set("12/05/90");
    records[2].Result = ResultLost;
    records[2].Decision = DecisionPoints;
    records[2].TakedownsScored = 2;
    records[2].PointsScored = 4;
    const auto* bytes = reinterpret_cast<const uint8_t*>(records);
    // The match file is named after the roster number set above, which ties these records to Jim
    // Carter.
    WriteDisk("12.GX1", Bytes(bytes, bytes + sizeof records));
}

TEST_F(SeasonTest, ASeasonChangeToAPastSeasonShowsThatSeasonsMarks) {
    WriteTwoSeasons();
    Keys("89");
    PressEnter();
    Run();
    EXPECT_EQ(CurrentSeason, 89);
    RecordBook book;
    // Init prepares the book for its kind; the bytes from disk then replace its empty contents.
    InitRecordBook(book, YtdBookKind);
    book.Bytes = ReadDisk("YTD.GX1");
    EXPECT_EQ(GetRecordEntry(book, 3, 1).Value, 7);  // takedowns in a match, of season 89
    // The fixture put a 9 in this place. Reading 1 shows that the book was built anew and not
    // merged with the old marks.
    EXPECT_EQ(GetRecordEntry(book, 1, 1).Value, 1);  // one win
    EXPECT_EQ(GetRecordEntry(book, 3, 2).Value, 0);  // nothing of season 90
    // Back to season 90: its marks again, none of 89.
    Keys("90");
    PressEnter();
    Run();
    book.Bytes = ReadDisk("YTD.GX1");
    EXPECT_EQ(GetRecordEntry(book, 3, 1).Value, 2);
    // The only match of season 90 was lost, so the win from season 89 must be gone.
    EXPECT_EQ(GetRecordEntry(book, 1, 1).Value, 0);
    // And to 89 once more: the viewer shows 89's marks.
    Keys("89");
    PressEnter();
    Run();
    // The keys are queued before the viewer starts. Two pages on from the first category is
    // category 3, and with no key left to close the viewer its page stays on the screen.
    Key(ScanPgDn);
    Key(ScanPgDn);
    RunUntilHalt([] { ShowRecordBook(YtdBookKind); });
    EXPECT_EQ(ScreenText(14, 6, 35), "  (3)  -  Most Takedowns in a match") << ScreenDump();
    // The row is 41 columns wide: 18 for the place and name, 18 dots and 5 for the value.
    EXPECT_EQ(ScreenText(14, 8, 41), "   1.  Jim Carter " + std::string(18, '.') + "    7") << ScreenDump();
    EXPECT_EQ(ScreenText(14, 9, 20), std::string(20, ' '));
}

TEST_F(SeasonTest, ASeasonWithoutMatchesOnFileGivesTheEmptyBook) {
    WriteTwoSeasons();
    Keys("5");
    PressEnter();
    Run();
    EXPECT_EQ(CurrentSeason, 5);
    RecordBook empty;
    InitRecordBook(empty, YtdBookKind);
    EXPECT_EQ(ReadDisk("YTD.GX1"), empty.Bytes);
}

TEST_F(SeasonTest, EscChangesNothing) {
    // Copies all 2000 cells of the 80 by 25 screen, to prove that the closed window put back both
    // characters and colours.
    std::vector<Cell> before(ScreenRowCells(1), ScreenRowCells(1) + 80 * 25);
    Keys("9");
    PressEsc();
    Run();
    EXPECT_EQ(CurrentSeason, 90);
    EXPECT_EQ(ActiveSeason, 90);
    EXPECT_EQ(ReadDisk("SETUP.GX1"), Setup);
    EXPECT_EQ(ReadDisk("YTD.GX1"), Ytd);
    std::vector<Cell> after(ScreenRowCells(1), ScreenRowCells(1) + 80 * 25);
    for (size_t i = 0; i < before.size(); ++i) {
        // ASSERT stops at the first differing cell, so a screen not restored does not report up to
        // thousands of failures.
        ASSERT_EQ(before[i].Char, after[i].Char) << i;
        ASSERT_EQ(before[i].Attr, after[i].Attr) << i;
    }
}

TEST_F(SeasonTest, SameSeasonIsSavedWithoutTheQuestion) {
    Keys("90");
    PressEnter();
    Run();  // a question would wait for a key that is not there
    EXPECT_EQ(CurrentSeason, 90);
    EXPECT_EQ(ReadDisk("SETUP.GX1")[1], 90);
    // The mark without a match is still there, so saving the same season did not rebuild the book.
    EXPECT_EQ(ReadDisk("YTD.GX1"), Ytd);
}

TEST_F(SeasonTest, DigitsAreEchoedAfterThePrompt) {
    Keys("4");
    Look();
    EXPECT_EQ(ScreenText(28, 22, 22), "Enter Season Number: 4") << ScreenDump();
    EXPECT_EQ(ScreenText(34, 4, 15), " Change Season ");
}

struct EntryCase {
    std::string Name;
    std::vector<int> Keys;  // characters; 0 + scan for an extended key
    // The season expected afterwards; 50, the value set before each case, means that the entry was
    // given up.
    int Season;
    bool Buzzed;
};

TEST_F(SeasonTest, NumberEntry) {
    // Up to three digits are taken, and Enter checks the range. For 150 the refusal keeps the
    // digits: two backspaces leave 1, and another 1 makes 11. In 0150 the last 0 is refused and
    // 015 gives 15. Enter on an empty field buzzes and waits, after which 0 is a valid season.
    const std::vector<EntryCase> cases = {
        {"backspace", {'9', '3', 8, '1', 13}, 91, false},
        {"a season beyond 99 is refused", {'1', '5', '0', 13, 27}, 50, true},
        {"and stays to be corrected", {'1', '5', '0', 13, 8, 8, '1', 13}, 11, true},
        {"fourth digit refused, the three before it kept", {'0', '1', '5', '0', 13}, 15, true},
        {"letter refused", {'x', '7', 13}, 7, true},
        {"enter needs a digit", {13, '0', 13}, 0, true},
        {"leading zero", {'0', '8', 13}, 8, false},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Tones pile up across runs, so without clearing them a buzz from an earlier case would
        // count for this one.
        HeadlessTones().clear();
        CurrentSeason = 50;
        for (int k : c.Keys) HeadlessQueueKey(static_cast<uint8_t>(k), 0);
        Run();
        EXPECT_EQ(CurrentSeason, c.Season);
        bool buzzed = false;
        // Only a 50 Hz tone counts as the buzz; other tones are ignored.
        for (const ToneRecord& t : HeadlessTones()) buzzed |= t.Hz == 50;
        EXPECT_EQ(buzzed, c.Buzzed);
    }
}

}  // namespace
