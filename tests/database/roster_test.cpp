// The roster: loading "ID.GX1", the roster window (layout, scrolling, edge
// sweeps, reordering and its save), and the Add and Delete Wrestler
// operations of the Database menu.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "database/data_files.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "forms/help_file.h"
#include "errors/io_errors.h"
#include "platform/headless.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/team_records.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Wrestler n: number n, name "Wrestler n".
RosterEntry Numbered(int n) { return Entry(std::to_string(n), "Wrestler " + std::to_string(n)); }

// The file image is the table's own memory with no header, so an entry's place in the file follows
// from its index alone: entry n starts at (n - 1) * 32. An empty vector gives an empty string,
// which makes a file of zero length and not a missing one.
std::string RosterBytes(const std::vector<RosterEntry>& entries) {
    return std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(RosterEntry));
}

void WriteRoster(const std::vector<RosterEntry>& entries) { WriteFile("ID.GX1", RosterBytes(entries)); }

// Number, name and file position agree at the start, so after a scroll or a move the number on a
// line tells which entry went where.
void WriteNumberedRoster(int count) {
    std::vector<RosterEntry> entries;
    for (int i = 1; i <= count; ++i) entries.push_back(Numbered(i));
    WriteRoster(entries);
}

// The ID numbers of "ID.GX1" in file order.
std::vector<std::string> NumbersOnDisk() {
    std::string bytes = ReadFile("ID.GX1");
    std::vector<std::string> numbers;
    // Only whole 32-byte entries count; the bound at + 32 leaves out a shorter tail, as in a file
    // of 106 bytes, which yields three numbers.
    for (size_t at = 0; at + 32 <= bytes.size(); at += 32) {
        RosterEntry e;
        // The entry is copied as raw bytes, the reverse of RosterBytes; the cast to void* keeps
        // compilers from warning about a byte copy into a class type.
        std::memcpy(static_cast<void*>(&e), bytes.data() + at, 32);
        numbers.push_back(e.IdNumber.Text());
    }
    return numbers;
}

// The text of list line 1..14 (screen row 5 + line, columns 24..57).
std::string ListLine(int line) { return ScreenText(24, 5 + line, 34); }
// The text of list line `line` up to its last non-blank character.
std::string ListText(int line) {
    std::string text = ListLine(line);
    // On an all-blank line find_last_not_of returns npos, and npos + 1 wraps to 0, so the result
    // is the empty string. The tests of unused list lines rely on this.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The edge sweep is recognized by its 660 Hz tone. Picking up and moving an entry sounds 1000 Hz
// first, so looking for any tone at all would mix the two up.
bool SweepSounded() {
    for (const ToneRecord& t : HeadlessTones())
        if (t.Hz == 660) return true;
    return false;
}

// Base of all the fixtures here: each test works in a temporary directory of its own with the
// database globals reset, so relative names such as "ID.GX1" never reach another test's files.
struct RosterTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        TempDir();
        ResetDatabaseState();
        // The tests find the selection bar by its attribute alone. If the bar and the plain lines
        // had the same colour, those checks would prove nothing, so the set-up fails at once.
        ASSERT_NE(NoticeAttr(), ListAttr());
    }
    void TearDown() override {
        // A run stopped by RunUntilHalt never reaches its own clean-up, so the table may still be
        // allocated here.
        FreeRoster();
        HeadlessTest::TearDown();
    }
    // Run the roster window with the keys queued; it waits for the next key
    // with the window still on the screen.
    void OpenWindowWith(const std::string& caption) {
        // Keys must be queued before this call. Loading again also puts the bar back on the first
        // entry and drops any order left in memory by an earlier run in the same test.
        LoadRoster();
        HaltResult r = RunUntilHalt([&] { ShowRoster(caption); });
        // A non-empty message means that the run was stopped while waiting for a key; an empty one
        // means that the function returned by itself. A failed ASSERT leaves only this helper, not
        // the test that called it.
        ASSERT_FALSE(r.Message.empty()) << "the roster window should still be waiting for a key";
    }
};

// ---- loading ----------------------------------------------------------------

TEST_F(RosterTest, LoadReadsWholeEntriesUpTo150) {
    struct Case {
        int Entries;
        int Extra;  // bytes of a partial entry after them
        // The cases cover both bounds: 31 bytes are one short of an entry and count as none, 3
        // entries and 10 bytes count as 3, and 170 entries are cut to 150.
        int Count;
    } cases[] = {{0, 0, 0}, {0, 31, 0}, {3, 0, 3}, {3, 10, 3}, {150, 0, 150}, {170, 5, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Entries << " entries + " << c.Extra);
        std::vector<RosterEntry> entries;
        for (int i = 1; i <= c.Entries; ++i) entries.push_back(Numbered(i));
        WriteFile("ID.GX1", RosterBytes(entries) + std::string(size_t(c.Extra), 'x'));
        // A stale selection from before the load, so that the check for 0 below cannot pass by
        // chance.
        CurrentWrestler = 4;
        LoadRoster();
        EXPECT_EQ(RosterCount, c.Count);
        EXPECT_EQ(CurrentWrestler, 0);
        // The table counts from 1, so the last loaded entry stands at Roster[Count] and carries
        // the number Count.
        if (c.Count > 0) {
            EXPECT_EQ(Roster[c.Count].IdNumber.Text(), std::to_string(c.Count));
        }
        // With 150 entries the table is full and there is no following slot to look at.
        if (c.Count < 150) {
            EXPECT_EQ(Roster[c.Count + 1].IdNumber.Length, 0) << "slots after the roster are empty";
        }
    }
}

TEST_F(RosterTest, MissingFileIsAnEmptyRosterWithoutAMessage) {
    LoadRoster();
    EXPECT_NE(Roster, nullptr);
    EXPECT_EQ(RosterCount, 0);
    // No window is open, so the missing file was accepted without a notice.
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(RosterTest, AnIdFileThatCannotBeOpenedIsARunTimeErrorNotAnEmptyRoster) {
    struct Case {
        const char* What;
        // Both things exist under the roster's name but are not regular files. Opening a fifo for
        // reading normally waits for a writer, so the load has to turn it down without blocking.
        void (*Make)();
    } cases[] = {{"fifo", [] { ASSERT_EQ(mkfifo("ID.GX1", 0644), 0); }},
                 {"directory", [] { fs::create_directory("ID.GX1"); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // The directory case needs the name free again after the fifo.
        fs::remove_all("ID.GX1");
        c.Make();
        HaltResult r = RunUntilHalt([] { LoadRoster(); });
        EXPECT_TRUE(r.Halted) << "an empty roster would be saved over the file";
        EXPECT_EQ(r.Code, DosAccessDenied);
        // The halt must come before anything is written: the fifo or directory still stands under
        // the name.
        EXPECT_FALSE(fs::is_regular_file("ID.GX1"));
    }
    fs::remove_all("ID.GX1");
}

TEST_F(RosterTest, OverlongTextsOfTheFileStayInsideTheirFields) {
    RosterEntry e = Numbered(5);
    // The length bytes claim more than the fields hold: 200 against 4 characters for the number,
    // 26 against 25 for the name. The load must cut them to the field sizes, or later reads would
    // run into the neighbouring fields.
    e.IdNumber.Length = 200;
    e.Name.Length = 26;
    WriteRoster({e});
    LoadRoster();
    EXPECT_EQ(Roster[1].IdNumber.Length, 4);
    EXPECT_EQ(Roster[1].Name.Length, 25);
    // Blank, name, blank, blank, number and two columns for the mark make 34, exactly the width
    // that ListLine reads, so even the longest entry stays inside the list.
    EXPECT_EQ(RosterLine(1).size(), 1u + 25 + 1 + 1 + 4 + 2);
}

TEST_F(RosterTest, CurrentNumberAndCaseBlindLookUp) {
    WriteRoster({Entry("7", "Seven"), Entry("a1", "Letter"), Entry("07", "Zero seven")});
    LoadRoster();
    CurrentWrestler = 3;
    EXPECT_EQ(CurrentNumber(), "07");
    EXPECT_EQ(CurrentWrestlerFileName(), "07.GX1");
    // Numbers are compared as text and not by value: "7" and "07" are two wrestlers with two
    // files. The result is a position counted from 1, which leaves 0 free to mean not found.
    EXPECT_EQ(FindRosterEntry("7"), 1);
    EXPECT_EQ(FindRosterEntry("07"), 3);
    EXPECT_EQ(FindRosterEntry("A1"), 2) << "DOS ignores case: a1 and A1 are one file";
    EXPECT_EQ(FindRosterEntry("8"), 0);
}

// ---- the window -------------------------------------------------------------

TEST_F(RosterTest, WindowLayoutInReorderMode) {
    // The third argument 0 makes the second entry inactive, which gives it the asterisk. His name
    // fills all 25 characters and "140" has three digits, so the columns are tried at different
    // widths.
    WriteRoster({Entry("12", "Smith, John"), Entry("3", "Abcdefghijklmnopqrstuvwxy", 0), Entry("140", "Lee")});
    // A caption of three blanks opens the window in reorder mode; "F10" opens it in view mode.
    OpenWindowWith("   ");
    // The codes are box characters of the DOS character set: 201 and 188 are opposite double
    // corners, so the window spans columns 20 to 60 and rows 2 to 22; 199 is the left end of a
    // divider.
    EXPECT_EQ(CharAt(20, 2), 201) << ScreenDump();  // frame style 3
    EXPECT_EQ(CharAt(60, 22), 188);
    EXPECT_EQ(CharAt(20, 4), 199);  // upper divider
    EXPECT_EQ(CharAt(20, 20), 199);  // lower divider
    EXPECT_EQ(ScreenText(25, 3, 6), "ROSTER");
    EXPECT_EQ(AttrAt(25, 3), NoticeAttr());
    EXPECT_EQ(ScreenText(25, 5, 30), "Name                       No.");
    EXPECT_EQ(AttrAt(25, 5), ListHeaderAttr());

    EXPECT_EQ(ListText(1), " Smith, John .............. 12");
    EXPECT_EQ(ListText(2), " Abcdefghijklmnopqrstuvwxy  3 *");
    EXPECT_EQ(ListText(3), " Lee ...................... 140");
    EXPECT_EQ(AttrAt(24, 6), ListAttr());
    // Numbers start in column 52, under "No.", and the bar ends with the last digit: column 53 for
    // "12".
    EXPECT_EQ(AttrAt(53, 6), ListAttr());
    EXPECT_EQ(AttrAt(24, 7), NoticeAttr());
    EXPECT_EQ(ListText(4), "");

    // Key bar: window row 20 is screen row 21.
    std::string bar = ScreenText(21, 21, 39);
    // Codes 0x18 and 0x19 are the up and down arrows of the DOS character set. The 39 columns fill
    // the space between the frame sides at 20 and 60.
    EXPECT_EQ(bar, " \x18\x19-Scroll Space=Move F1-Help Esc-EXIT ") << ScreenDump();
    EXPECT_EQ(AttrAt(21, 21), BodyAttr());
    EXPECT_EQ(AttrAt(22, 21), KeyLabelAttr());
    EXPECT_EQ(AttrAt(23, 21), KeyLabelAttr());
    EXPECT_EQ(ScreenText(32, 21, 5), "Space");
    EXPECT_EQ(AttrAt(32, 21), KeyLabelAttr());
    // Column 37 is the "=" just after "Space", which shows that the label colour stops with the
    // key's name.
    EXPECT_EQ(AttrAt(37, 21), BodyAttr());
    EXPECT_EQ(ScreenText(43, 21, 2), "F1");
    EXPECT_EQ(AttrAt(43, 21), KeyLabelAttr());
    EXPECT_EQ(ScreenText(51, 21, 3), "Esc");
    EXPECT_EQ(AttrAt(51, 21), KeyLabelAttr());
    EXPECT_EQ(AttrAt(54, 21), BodyAttr());
}

TEST_F(RosterTest, ViewModeShowsTheCaptionAndItsOwnKeyBar) {
    WriteNumberedRoster(2);
    OpenWindowWith("F10");
    EXPECT_EQ(ScreenText(56, 3, 3), "F10");
    EXPECT_EQ(ScreenText(21, 21, 39), " \x18-Scroll Up   \x19-Scroll Down  Esc-EXIT ");
    EXPECT_EQ(AttrAt(22, 21), KeyLabelAttr());
    // Here only one arrow stands at the left, so the label colour ends a column earlier than in
    // reorder mode, where both arrows share it.
    EXPECT_EQ(AttrAt(23, 21), BodyAttr());
    EXPECT_EQ(AttrAt(36, 21), KeyLabelAttr());
    EXPECT_EQ(AttrAt(51, 21), KeyLabelAttr());
}

TEST_F(RosterTest, NameLengthDecidesTheDots) {
    WriteRoster({Entry("1", "Abcdefghij"), Entry("2", std::string(25, 'N'))});
    LoadRoster();
    // Name and dots together always take 25 characters after the leading blank, so a name of 10
    // gets 15 dots and one of 25 gets none. This keeps the numbers in one column.
    EXPECT_EQ(RosterLine(1), " Abcdefghij " + std::string(15, '.') + " 1  ");
    EXPECT_EQ(RosterLine(2), " " + std::string(25, 'N') + "  2  ");
}

TEST_F(RosterTest, DownPastTheLastOfThreeSweepsAndDoesNotScroll) {
    WriteNumberedRoster(3);
    Key(ScanDown);
    Key(ScanDown);
    OpenWindowWith("   ");
    EXPECT_FALSE(SweepSounded());
    EXPECT_EQ(AttrAt(24, 8), ListAttr());
    EXPECT_EQ(AttrAt(24, 6), NoticeAttr());

    // The first run was stopped with its window open and its tones recorded. A fresh screen,
    // window stack and tone list are needed before the second run can be judged.
    StartHeadless();
    InitWindows();
    Key(ScanDown);
    Key(ScanDown);
    Key(ScanDown);
    OpenWindowWith("   ");
    EXPECT_TRUE(SweepSounded());
    EXPECT_EQ(HeadlessTones().front().Hz, 660);
    EXPECT_EQ(HeadlessTones().front().Ms, 1);
    EXPECT_EQ(ListText(1), " Wrestler 1 ............... 1");
    EXPECT_EQ(AttrAt(24, 8), ListAttr());
}

TEST_F(RosterTest, UpOnTheFirstEntrySweeps) {
    WriteNumberedRoster(3);
    Key(ScanUp);
    OpenWindowWith("   ");
    EXPECT_TRUE(SweepSounded());
    EXPECT_EQ(AttrAt(24, 6), ListAttr());
}

TEST_F(RosterTest, TwentyWrestlersScrollOneLineAtATime) {
    WriteNumberedRoster(20);
    for (int i = 0; i < 14; ++i) Key(ScanDown);  // the 14th Down scrolls
    OpenWindowWith("   ");
    EXPECT_EQ(ListText(1), " Wrestler 2 ............... 2") << ScreenDump();
    EXPECT_EQ(ListText(14), " Wrestler 15 .............. 15");
    EXPECT_EQ(AttrAt(24, 19), ListAttr());
    EXPECT_EQ(AttrAt(24, 18), NoticeAttr());
    EXPECT_FALSE(SweepSounded());

    StartHeadless();
    InitWindows();
    for (int i = 0; i < 14; ++i) Key(ScanDown);
    for (int i = 0; i < 14; ++i) Key(ScanUp);  // the 14th Up scrolls back
    OpenWindowWith("   ");
    EXPECT_EQ(ListText(1), " Wrestler 1 ............... 1");
    EXPECT_EQ(ListText(14), " Wrestler 14 .............. 14");
    EXPECT_EQ(AttrAt(24, 6), ListAttr());
    EXPECT_EQ(AttrAt(24, 7), NoticeAttr());
}

TEST_F(RosterTest, ListEndsWithTheLastWrestler) {
    WriteNumberedRoster(20);
    // From wrestler 1 only 19 Downs can move; the other 6 hit the end and sweep. With 20 on the
    // bottom line the top line shows 20 - 13 = 7.
    for (int i = 0; i < 25; ++i) Key(ScanDown);
    OpenWindowWith("   ");
    EXPECT_EQ(ListText(14), " Wrestler 20 .............. 20");
    EXPECT_EQ(ListText(1), " Wrestler 7 ............... 7");
    EXPECT_TRUE(SweepSounded());
}

TEST_F(RosterTest, MovedEntryIsSavedInItsNewOrderOnYes) {
    WriteNumberedRoster(6);
    // Four Downs select wrestler 5, Space picks him up, two Ups carry him to place 3 and Enter
    // drops him. Esc then leaves the window, and the question comes because the order has changed.
    for (int i = 0; i < 4; ++i) Key(ScanDown);
    Keys(" ");
    Key(ScanUp);
    Key(ScanUp);
    PressEnter();
    PressEsc();
    // Stop at the question to look at it.
    OpenWindowWith("   ");
    EXPECT_NE(ScreenDump().find("Save Roster Order Changes?"), std::string::npos) << ScreenDump();

    StartHeadless();
    InitWindows();
    for (int i = 0; i < 4; ++i) Key(ScanDown);
    Keys(" ");
    Key(ScanUp);
    Key(ScanUp);
    PressEnter();
    PressEsc();
    Keys("y");
    LoadRoster();
    // With the answer queued the window must close by itself, so it is called without
    // RunUntilHalt.
    ShowRoster("   ");
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"1", "2", "5", "3", "4", "6"}));
    // "ID.XXX" is the temporary name used while saving; none may be left once the new roster is in
    // place.
    EXPECT_FALSE(fs::exists("ID.XXX"));
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    // Reports walk the roster in the new order.
    LoadRoster();
    EXPECT_EQ(Roster[3].Name.Text(), "Wrestler 5");
}

TEST_F(RosterTest, MovingEntryShowsTheTriangleAndMovesTheOtherDown) {
    WriteNumberedRoster(6);
    for (int i = 0; i < 4; ++i) Key(ScanDown);
    Keys(" ");
    Key(ScanUp);
    OpenWindowWith("   ");
    // Code 16 is the right-pointing triangle of the DOS character set. It takes the leading blank
    // of the carried entry, so the text comparison below starts one character later.
    EXPECT_EQ(CharAt(24, 9), 16) << ScreenDump();
    EXPECT_EQ(AttrAt(24, 9), ListAttr());
    EXPECT_EQ(ListText(4).substr(1), "Wrestler 5 ............... 5");
    EXPECT_EQ(ListText(5), " Wrestler 4 ............... 4");
    // The displaced entry is drawn plain; the bar has gone up with the carried one.
    EXPECT_EQ(AttrAt(25, 10), NoticeAttr());
    ASSERT_FALSE(HeadlessTones().empty());
    EXPECT_EQ(HeadlessTones().front().Hz, 1000);
}

TEST_F(RosterTest, MoveAcrossNumbersOfDifferentLengthLeavesNoRemnant) {
    WriteRoster({Entry("1234", "Long Number"), Entry("1", "Short Number")});
    Keys(" ");
    Key(ScanDown);
    OpenWindowWith("   ");
    // The shorter number is drawn where "1234" stood. ListText reads the full 34 columns, so a
    // leftover "234" would show up here.
    EXPECT_EQ(ListText(1), " Short Number ............. 1") << ScreenDump();
    EXPECT_EQ(ListText(2).substr(1), "Long Number .............. 1234");
}

TEST_F(RosterTest, EscDuringAMoveLeavesWithoutAskingAndKeepsTheOldOrder) {
    WriteNumberedRoster(4);
    std::string before = ReadFile("ID.GX1");
    Key(ScanDown);
    Keys(" ");
    Key(ScanDown);
    // Wrestler 2 is still being carried when Esc comes. The empty message below proves that the
    // window closed without waiting for an answer.
    PressEsc();
    LoadRoster();
    HaltResult r = RunUntilHalt([] { ShowRoster("   "); });
    EXPECT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(ReadFile("ID.GX1"), before);
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(Roster[2].Name.Text(), "Wrestler 2") << "the table keeps the order of the file";
}

TEST_F(RosterTest, NoKeepsTheFileAsItWas) {
    WriteNumberedRoster(4);
    std::string before = ReadFile("ID.GX1");
    Keys(" ");
    Key(ScanDown);
    PressEnter();
    PressEsc();
    Keys("n");
    LoadRoster();
    ShowRoster("   ");
    EXPECT_EQ(ReadFile("ID.GX1"), before);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

// Entries of the file beyond the table's 150 were not loaded: the reorder
// save writes them back as they were, after the table.
TEST_F(RosterTest, TheReorderSaveKeepsTheEntriesBeyondTheTable) {
    WriteNumberedRoster(160);
    // The table covers the first 150 * 32 = 4800 bytes; the remaining 320 are the ten entries that
    // were never loaded.
    std::string beyond = ReadFile("ID.GX1").substr(150 * 32);
    Keys(" ");
    Key(ScanDown);
    PressEnter();
    PressEsc();
    Keys("y");
    LoadRoster();
    ShowRoster("   ");
    std::vector<std::string> numbers = NumbersOnDisk();
    ASSERT_EQ(numbers.size(), 160u);
    EXPECT_EQ(numbers[0], "2");
    EXPECT_EQ(numbers[1], "1");
    EXPECT_EQ(ReadFile("ID.GX1").substr(150 * 32), beyond);
}

// A reorder save that cannot be written says so; the file and the table
// keep the old order.
TEST_F(RosterTest, AReorderSaveThatFailsSaysSoAndKeepsTheOldOrder) {
    WriteNumberedRoster(4);
    std::string before = ReadFile("ID.GX1");
    struct Case {
        const char* What;
        // 0 reports a disk with no room, so the save is refused with the disk-full notice. -1
        // leaves the reported space out of play, so that the save goes on to a write that fails.
        int64_t Free;
        const char* Shown;
    } cases[] = {
        {"full disk", 0, "Disk Full!  Cannot save data, press a key"},
        {"write error", -1, "ID.GX1 was not saved: Disk write error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Once to see the message, once more with the key that closes it.
        for (bool closed : {false, true}) {
            StartHeadless();
            InitWindows();
            HeadlessSetDiskFree(c.Free);
            Keys(" ");
            Key(ScanDown);
            PressEnter();
            PressEsc();
            // The blank after "y" closes the error message; without it the run stops with the
            // message still on the screen.
            Keys(closed ? "y " : "y");
            LoadRoster();
            // The limit is set only after the roster was written and loaded, so that it hits the
            // save alone. A limit of 0 bytes makes the first write fail; UINT64_MAX means no
            // limit.
            FileSizeLimit limit(c.Free < 0 ? 0 : UINT64_MAX);
            HaltResult r = RunUntilHalt([] { ShowRoster("   "); });
            if (closed) {
                EXPECT_TRUE(r.Message.empty()) << r.Message;
            } else {
                EXPECT_NE(ScreenDump().find(c.Shown), std::string::npos) << ScreenDump();
            }
            EXPECT_EQ(ReadFile("ID.GX1"), before);
            EXPECT_FALSE(fs::exists("ID.XXX"));
        }
        EXPECT_EQ(Roster[1].Name.Text(), "Wrestler 1") << "the table keeps the order of the file";
    }
    HeadlessSetDiskFree(-1);
}

TEST_F(RosterTest, ViewModeDoesNotMoveEntries) {
    WriteNumberedRoster(4);
    std::string before = ReadFile("ID.GX1");
    // The same keys carry an entry down and lead to the save question in reorder mode.
    Keys(" ");
    Key(ScanDown);
    PressEnter();
    PressEsc();
    LoadRoster();
    HaltResult r = RunUntilHalt([] { ShowRoster("F10"); });
    EXPECT_TRUE(r.Message.empty()) << "no question is asked: " << r.Message;
    EXPECT_EQ(ReadFile("ID.GX1"), before);
}

TEST_F(RosterTest, EmptyRosterShowsAnEmptyList) {
    Key(ScanDown);
    Key(ScanUp);
    Keys(" ");
    OpenWindowWith("   ");
    for (int line = 1; line <= 14; ++line) EXPECT_EQ(ListText(line), "") << line;
    // With no wrestlers there is no bar either, not even on the first line, and the keys for
    // moving it do nothing.
    EXPECT_EQ(AttrAt(24, 6), NoticeAttr());
}

TEST_F(RosterTest, F1AsksForHelpPage27AndStaysInTheRoster) {
    WriteNumberedRoster(3);
    // Cleared first, so that 27 can only come from the F1 key pressed in the window.
    HelpPageNo = 0;
    KeyF(1);
    Key(ScanDown);
    OpenWindowWith("   ");
    EXPECT_EQ(HelpPageNo, 27);
    // The Down after F1 still moves the bar, so the window goes on taking keys once help is done.
    EXPECT_EQ(AttrAt(24, 7), ListAttr()) << ScreenDump();
    EXPECT_EQ(ScreenText(25, 3, 6), "ROSTER");
}

TEST_F(RosterTest, ViewRosterReleasesTheTable) {
    WriteNumberedRoster(2);
    PressEsc();
    // ViewRoster loads the roster itself, so no LoadRoster comes before it, and it must free the
    // table even though the window was left with Esc.
    ViewRoster();
    EXPECT_EQ(Roster, nullptr);
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(RosterTest, DeactivatedWrestlerIsMarkedWhenTheBarLeavesHim) {
    WriteRoster({Entry("1", "Gone", 0), Entry("2", "Here")});
    Key(ScanDown);
    OpenWindowWith("   ");
    EXPECT_EQ(ListText(1), " Gone ..................... 1 *");
    // The asterisk stands two columns after the single digit in column 52. It is checked after the
    // bar has left, since that is when the line is drawn again in the plain colour.
    EXPECT_EQ(AttrAt(54, 6), NoticeAttr());
    EXPECT_EQ(ListText(2), " Here ..................... 2");
    EXPECT_EQ(AttrAt(52, 7), ListAttr());
    // The bar covers the digit in column 52 and stops there, leaving the mark columns plain.
    EXPECT_EQ(AttrAt(53, 7), NoticeAttr());
}

// ---- Add Wrestler -----------------------------------------------------------

struct AddWrestlerTest : RosterTest {
    // Fills the three fields in the order in which they are asked, each closed with Enter. After
    // the last one the wrestler is saved and the program asks for another, so a caller must queue
    // "y" or "n" next, unless the save is meant to fail.
    void TypeWrestler(const std::string& id, const std::string& name, const std::string& weight) {
        Keys(id);
        PressEnter();
        Keys(name);
        PressEnter();
        Keys(weight);
        PressEnter();
    }
};

TEST_F(AddWrestlerTest, NewWrestlerGetsHisFileAndARosterEntry) {
    WriteNumberedRoster(2);
    TypeWrestler("12", "Smith, John", "119");
    Keys("n");  // no further wrestler
    AddWrestlerToRoster();
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"1", "2", "12"}));
    LoadRoster();
    EXPECT_EQ(Roster[3].Name.Text(), "Smith, John");
    EXPECT_NE(Roster[3].Active, 0);
    std::string file = ReadFile("12.GX1");
    // A new wrestler's file holds exactly one match record of 102 bytes, which carries the weight
    // typed for him.
    ASSERT_EQ(file.size(), 102u);
    MatchRecord first;
    std::memcpy(static_cast<void*>(&first), file.data(), 102);
    EXPECT_EQ(first.Weight.Text(), "119");
    EXPECT_FALSE(fs::exists("12.XXX"));
    EXPECT_FALSE(fs::exists("ID.XXX"));
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

TEST_F(AddWrestlerTest, FirstWrestlerOfAnEmptyDirectory) {
    // There is no "ID.GX1" yet: the first save has to create it. "7" and "07" then show that a
    // leading zero makes a different wrestler and a different file.
    TypeWrestler("7", "Able", "");
    Keys("y");
    TypeWrestler("07", "Baker", "103");
    Keys("n");
    AddWrestlerToRoster();
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"7", "07"}));
    EXPECT_TRUE(fs::exists("7.GX1"));
    EXPECT_TRUE(fs::exists("07.GX1"));
    std::string file = ReadFile("7.GX1");
    ASSERT_EQ(file.size(), 102u);
    EXPECT_EQ(file.substr(41, 4), std::string("\x03   ", 4)) << "no weight typed: three blanks";
}

TEST_F(AddWrestlerTest, RefusedNumbersSayWhy) {
    WriteRoster({Entry("12", "Smith"), Entry("a1", "Letters")});
    // A file without a roster entry. Adding number 99 would overwrite it, so the number is refused
    // although no wrestler has it.
    WriteFile("99.GX1", "orphan");
    struct Case {
        const char* Typed;
        const char* Message;
    } cases[] = {
        {"", "Please type an ID number for the wrestler"},
        {"12", "Wrestler number 12 is already on the roster"},
        {"A1", "Wrestler number A1 is already on the roster"},
        {"a/b", "An ID number may hold only letters, digits and !#$%&'()-@^_`{}~"},
        {"..", "An ID number may hold only letters, digits and !#$%&'()-@^_`{}~"},
        {"1 2", "An ID number may hold only letters, digits and !#$%&'()-@^_`{}~"},
        {"id", "\"id\" names a file of the system: choose another number"},
        {"LPT1", "\"LPT1\" names a file of the system: choose another number"},
        {"99", "A file 99.GX1 is already there: choose another number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        StartHeadless();
        InitWindows();
        Keys(c.Typed);
        PressEnter();
        HaltResult r = RunUntilHalt([] { AddWrestlerToRoster(); });
        ASSERT_FALSE(r.Message.empty());
        EXPECT_NE(ScreenDump().find(c.Message), std::string::npos) << ScreenDump();
        // The run was stopped at the message with the table still loaded, so it is freed before
        // the next case starts.
        FreeRoster();
    }
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"12", "a1"}));
    EXPECT_EQ(ReadFile("99.GX1"), "orphan");
}

TEST_F(AddWrestlerTest, RefusalReturnsToTheNumberAndANewNumberGoesOn) {
    WriteRoster({Entry("12", "Smith")});
    Keys("12");
    PressEnter();
    Keys(" ");  // closes the message
    // What is typed after a refusal replaces the old number: the entry becomes "13" and not
    // "1213", which would also fit the four characters.
    TypeWrestler("13", "Jones", "");
    Keys("n");
    AddWrestlerToRoster();
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"12", "13"}));
}

TEST_F(AddWrestlerTest, EmptyNameIsRefused) {
    Keys("5");
    PressEnter();
    // Blanks alone count as no name.
    Keys("   ");
    PressEnter();
    HaltResult r = RunUntilHalt([] { AddWrestlerToRoster(); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_NE(ScreenDump().find("Please type the wrestler's name"), std::string::npos) << ScreenDump();
    EXPECT_FALSE(fs::exists("5.GX1"));
}

TEST_F(AddWrestlerTest, EscLeavesEverythingAsItWas) {
    WriteNumberedRoster(1);
    std::string before = ReadFile("ID.GX1");
    // Stage 0 presses Esc in the number field, stage 1 in the name and stage 2 in the weight.
    // Nothing may reach the disk before the last field is closed with Enter.
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        StartHeadless();
        InitWindows();
        Keys("8");
        if (stage > 0) {
            PressEnter();
            Keys("Name");
        }
        if (stage > 1) {
            PressEnter();
            Keys("1");
        }
        PressEsc();
        AddWrestlerToRoster();
        EXPECT_EQ(ReadFile("ID.GX1"), before);
        EXPECT_FALSE(fs::exists("8.GX1"));
        EXPECT_EQ(CurrentWindow, 0);
    }
}

TEST_F(AddWrestlerTest, The151stWrestlerIsRefused) {
    WriteNumberedRoster(150);
    std::string before = ReadFile("ID.GX1");
    // No keys are queued: a full roster is refused before any field is asked, so nobody types data
    // that cannot be kept.
    HaltResult r = RunUntilHalt([] { AddWrestlerToRoster(); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_NE(ScreenDump().find("The roster is full: it holds 150 wrestlers"), std::string::npos) << ScreenDump();
    StartHeadless();
    InitWindows();
    Keys(" ");
    AddWrestlerToRoster();
    EXPECT_EQ(ReadFile("ID.GX1"), before);
}

TEST_F(AddWrestlerTest, FullDiskAddsNothing) {
    WriteNumberedRoster(2);
    std::string before = ReadFile("ID.GX1");
    // 50 bytes cannot hold even the 102-byte record. The wrestler's file and his roster entry must
    // both be absent afterwards, since one without the other would leave an orphan.
    HeadlessSetDiskFree(50);
    TypeWrestler("12", "Smith", "");
    // No answer for a further wrestler is queued: after the notice the operation has to end by
    // itself.
    Keys(" ");  // the "Disk Full!" notice
    AddWrestlerToRoster();
    EXPECT_EQ(ReadFile("ID.GX1"), before);
    EXPECT_FALSE(fs::exists("12.GX1"));
    EXPECT_EQ(CurrentWindow, 0);
}

// ---- Delete Wrestler --------------------------------------------------------

struct DeleteWrestlerTest : RosterTest {
    void SetUp() override {
        RosterTest::SetUp();
        WriteRoster({Entry("1", "Able"), Entry("2", "Baker"), Entry("3", "Cole")});
        // Each wrestler gets a file of one record's size, so that the tests can tell whether just
        // the chosen one's file goes.
        for (const char* id : {"1", "2", "3"}) WriteFile(std::string(id) + ".GX1", std::string(102, '\0'));
    }
};

TEST_F(DeleteWrestlerTest, TypedNumberConfirmedRemovesEntryAndFile) {
    Keys("2");
    PressEnter();
    Keys("y");
    DeleteWrestlerFromRoster();
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"1", "3"}));
    EXPECT_FALSE(fs::exists("2.GX1"));
    EXPECT_TRUE(fs::exists("1.GX1"));
    EXPECT_FALSE(fs::exists("ID.XXX"));
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

TEST_F(DeleteWrestlerTest, TheQuestionNamesTheWrestler) {
    Keys("3");
    PressEnter();
    HaltResult r = RunUntilHalt([] { DeleteWrestlerFromRoster(); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_NE(ScreenDump().find("Delete Cole (3) and all his matches (Y/N)?"), std::string::npos) << ScreenDump();
}

TEST_F(DeleteWrestlerTest, NoOrEscLosesNothing) {
    std::string before = ReadFile("ID.GX1");
    // The two ways to turn down the question must act alike: "n" and Esc both leave the entry and
    // the file in place.
    for (bool esc : {false, true}) {
        StartHeadless();
        InitWindows();
        Keys("2");
        PressEnter();
        if (esc)
            PressEsc();
        else
            Keys("n");
        DeleteWrestlerFromRoster();
        EXPECT_EQ(ReadFile("ID.GX1"), before);
        EXPECT_TRUE(fs::exists("2.GX1"));
    }
    StartHeadless();
    InitWindows();
    PressEsc();  // at the number
    DeleteWrestlerFromRoster();
    EXPECT_EQ(ReadFile("ID.GX1"), before);
}

TEST_F(DeleteWrestlerTest, NumberNotOnTheRosterIsRefused) {
    Keys("9");
    PressEnter();
    HaltResult r = RunUntilHalt([] { DeleteWrestlerFromRoster(); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_NE(ScreenDump().find("Wrestler number 9 is not on the roster"), std::string::npos) << ScreenDump();
}

TEST_F(DeleteWrestlerTest, WrestlerChosenFromTheList) {
    KeyF(10);
    // The list opened by F10 starts on the first wrestler, so two Downs reach Cole, number 3.
    // Enter then takes him straight to the question, without another Enter in the number field.
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();
    Keys("y");
    DeleteWrestlerFromRoster();
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(fs::exists("3.GX1"));
}

TEST_F(DeleteWrestlerTest, EscOnTheListGoesBackToTheNumber) {
    KeyF(10);
    // Esc closes only the list. The operation goes on at the number field, whereas Esc in that
    // field ends it.
    PressEsc();
    Keys("1");
    PressEnter();
    Keys("y");
    DeleteWrestlerFromRoster();
    EXPECT_EQ(NumbersOnDisk(), (std::vector<std::string>{"2", "3"}));
}

TEST_F(DeleteWrestlerTest, HisYearToDatePlacesGoHisLifetimePlacesStay) {
    WriteEmptyRecordBook(YtdBookKind);
    WriteEmptyRecordBook(LifeBookKind);
    LoadRecordBooks();
    // Baker's 9 ranks ahead of Able's 5, so removing Baker must move Able up from second place to
    // first and leave the second place empty.
    OfferYtdRecord(1, 9, "2", "Baker");
    OfferYtdRecord(1, 5, "1", "Able");
    OfferLifeRecord(1, 7, "2", "Baker", "24-25");
    std::string ytd = BookFileName(YtdBookKind), life = BookFileName(LifeBookKind);
    // The offers change only the books in memory. They are written out and closed here, so that
    // the deletion has to work on the files, and the reload below shows what it left in them.
    SafeReplaceFile(ytd, "YTD.XXX", YtdBook.Bytes.data(), YtdBook.Bytes.size());
    SafeReplaceFile(life, "LIFE.XXX", LifeBook.Bytes.data(), LifeBook.Bytes.size());
    CloseRecordBooks();

    Keys("2");
    PressEnter();
    Keys("y");
    DeleteWrestlerFromRoster();

    LoadRecordBooks();
    EXPECT_EQ(GetRecordEntry(YtdBook, 1, 1).IdNumber, "1");
    EXPECT_EQ(GetRecordEntry(YtdBook, 1, 2).Value, 0);
    // The school's records keep him.
    EXPECT_EQ(GetRecordEntry(LifeBook, 1, 1).IdNumber, "2");
    EXPECT_EQ(GetRecordEntry(LifeBook, 1, 1).Value, 7);
    CloseRecordBooks();
}

// A crafted roster whose numbers are the system's names: deleting such a
// wrestler takes his entry, never the file his number would name.
TEST_F(DeleteWrestlerTest, AnEntryNumberedLikeASystemFileLeavesThatFileAlone) {
    // The mixed case shows that the names are recognized whatever the case. "ID", "ytd" and "Life"
    // would name the roster and the two record books; "con" is a DOS device.
    for (const char* crafted : {"ID", "ytd", "Life", "con"}) {
        SCOPED_TRACE(crafted);
        StartHeadless();
        InitWindows();
        WriteRoster({Entry(crafted, "Crafted"), Entry("1", "Able")});
        // The books must exist and have their full size in every round, or the size checks at the
        // end could not show that they were spared.
        WriteEmptyRecordBook(YtdBookKind);
        WriteEmptyRecordBook(LifeBookKind);
        Keys(crafted);
        PressEnter();
        Keys("y");
        HaltResult r = RunUntilHalt([] { DeleteWrestlerFromRoster(); });
        ASSERT_FALSE(r.Message.empty());
        EXPECT_NE(ScreenDump().find("Wrestler number " + std::string(crafted) +
                                    " cannot name a file: his file is not used"),
                  std::string::npos)
            << ScreenDump();
        Keys(" ");
        r = RunUntilHalt([] { DeleteWrestlerFromRoster(); });  // stops at the next question
        // For the number "ID" this also proves that the roster itself survived: deleting the
        // wrestler's file by name would have removed it.
        EXPECT_EQ(NumbersOnDisk(), std::vector<std::string>{"1"});
        EXPECT_EQ(ReadFile("YTD.GX1").size(), YtdBookBytes);
        EXPECT_EQ(ReadFile("LIFE.GX1").size(), LifeBookBytes);
    }
}

TEST_F(DeleteWrestlerTest, EmptyRosterSaysSo) {
    // Replaces the three wrestlers of the set-up with a roster file of zero length.
    WriteRoster({});
    HaltResult r = RunUntilHalt([] { DeleteWrestlerFromRoster(); });
    ASSERT_FALSE(r.Message.empty());
    EXPECT_NE(ScreenDump().find("The roster is empty"), std::string::npos) << ScreenDump();
}

TEST_F(DeleteWrestlerTest, FullDiskDeletesNothing) {
    std::string before = ReadFile("ID.GX1");
    // The shortened roster still needs 2 * 32 = 64 bytes, so 10 are too few for its save. The
    // match file may go only after that save has succeeded; otherwise a wrestler would stay on the
    // roster without his matches.
    HeadlessSetDiskFree(10);
    Keys("2");
    PressEnter();
    Keys("y");
    Keys(" ");  // the "Disk Full!" notice
    DeleteWrestlerFromRoster();
    EXPECT_EQ(ReadFile("ID.GX1"), before);
    EXPECT_TRUE(fs::exists("2.GX1"));
}

}  // namespace
