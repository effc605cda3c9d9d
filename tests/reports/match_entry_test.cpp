// Database > Enter Match Statistics: the entry loop on the data sheet, driven
// by keys, seen on the screen and in the files it writes.
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/match_records.h"
#include "database/record_books.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "errors/io_errors.h"
#include "forms/help_file.h"
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "reports/data_sheet.h"
#include "reports/match_check.h"
#include "reports/match_entry.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "report_fixture.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// Drives the match entry loop from queued keys and checks the screen, the globals and the files it
// writes. A test writes a roster and match files, queues keys and then calls Run, which expects a
// return to the menu, or RunToEnd, which expects the keys to run out with the sheet still open.
// After RunToEnd the windows, tables and current match stay as they were, so they can be examined;
// Forget must clear them before another run. Files survive Forget, so a second run starts from
// what the first one wrote unless the test writes them again.
constexpr uint8_t Desktop = 0x21, Body = 0x2D;
// The beep of a refused key has its own pitch, which lets CountTones separate it from the tones of
// an error box.
constexpr int WrongKeyHz = 1000;

// A stored match: a won decision 6-2 of season 92 against opponent.
MatchRecord Stored(const std::string& opponent, int takedowns = 2) {
    // Starting from a blank match and padding the texts to their full width gives the bytes a save
    // would write, so records can be compared whole.
    MatchRecord m = BlankMatch();
    m.School.Set(Pad("Central", 15));
    m.Opponent.Set(Pad(opponent, 15));
    m.MatchDate.Set("01/10/93");
    m.Weight.Set("119");
    m.TakedownsScored = static_cast<uint8_t>(takedowns);
    m.PointsScored = 6;
    m.PointsAllowed = 2;
    m.Result = ResultWon;
    m.Decision = DecisionPoints;
    m.Season = 92;
    return m;
}

// A match file begins with a record that is no match, so a file of two matches holds three
// records. That first one is dropped and element 0 is match 1.
std::vector<MatchRecord> ReadMatches(const std::string& id) {
    std::string bytes = ReadFile(id + ".GX1");
    std::vector<MatchRecord> records(bytes.size() / sizeof(MatchRecord));
    std::memcpy(static_cast<void*>(records.data()), bytes.data(), records.size() * sizeof(MatchRecord));
    if (!records.empty()) records.erase(records.begin());  // the first record
    return records;
}

// The roster file has no leading record, unlike a match file: element 0 is the first wrestler.
std::vector<RosterEntry> ReadRoster() {
    std::string bytes = ReadFile("ID.GX1");
    std::vector<RosterEntry> entries(bytes.size() / sizeof(RosterEntry));
    std::memcpy(static_cast<void*>(entries.data()), bytes.data(), entries.size() * sizeof(RosterEntry));
    return entries;
}

// Comparing whole records as bytes also catches a change in a field that the test does not name.
std::string Bytes(const MatchRecord& m) { return std::string(reinterpret_cast<const char*>(&m), sizeof m); }

// Place 1 of a category of a book file.
RecordEntry FirstPlace(int kind, int category) {
    std::string bytes = ReadFile(BookFileName(kind));
    RecordBook book;
    // Gives the book its size for this kind before the file is copied in. The copy takes the
    // smaller of the two sizes, so a short file leaves the rest as initialised and a long one
    // cannot run past the end.
    InitRecordBook(book, kind);
    std::memcpy(book.Bytes.data(), bytes.data(), std::min(bytes.size(), book.Bytes.size()));
    return GetRecordEntry(book, category, 1);
}

int CountTones(int hz) {
    int n = 0;
    for (const ToneRecord& t : HeadlessTones()) n += t.Hz == hz ? 1 : 0;
    return n;
}

// The globals used by the entry loop outlive a test, so the fixture clears them both before and
// after. Both record books are written in advance because a save updates them together with the
// match file.
struct MatchEntryTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetReportsState();
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        SetupLoaded = true;
        Forget();
        ActiveSeason = 92;
        TempDir();
        WriteEmptyRecordBook(YtdBookKind);
        WriteEmptyRecordBook(LifeBookKind);
    }
    void TearDown() override {
        Forget();
        HeadlessTest::TearDown();
    }
    // What a run left behind when it stopped for want of keys.
    void Forget() {
        while (CurrentWindow > 0) CloseWindow();
        WrestlerFile = DosFile{};  // closed when still open
        CloseRecordBooks();
        FreeRoster();
        FreeMatchTable();
        CurrentMatch = 0;
        MatchCount = 0;
        ErrorBoxShown = false;
        KeyCode = 0;
    }
    // Writes the roster and an empty match file for each entry. Calling it again therefore wipes
    // stored matches, and a test that needs some must call WriteMatches after it.
    void Team(const std::vector<RosterEntry>& entries) {
        WriteFile("ID.GX1", std::string(reinterpret_cast<const char*>(entries.data()),
                                        entries.size() * sizeof(RosterEntry)));
        for (const RosterEntry& e : entries) WriteMatches(e.IdNumber.Text(), {});
    }
    void OneWrestler() { Team({Entry("12", "Adams, Tom")}); }
    // Run the entry with the queued keys; true when it returned to the menu.
    bool Run() {
        HaltResult r = RunUntilHalt([] { EnterMatchStatistics(); });
        // A halt of the program is a failure in either kind of run. Running out of keys is not a
        // halt; it only fills the message.
        EXPECT_FALSE(r.Halted);
        return r.Message.empty();
    }
    // Run until the keys are used up; the sheet stays as it was then.
    void RunToEnd() {
        HaltResult r = RunUntilHalt([] { EnterMatchStatistics(); });
        EXPECT_FALSE(r.Halted);
        EXPECT_FALSE(r.Message.empty()) << "the entry ended before its keys did";
    }
};

void Enters(int n) {
    for (int i = 0; i < n; ++i) PressEnter();
}

// From the School field of a new match, the meet line and three takedowns,
// ending on the result grid (Won chosen).
void MeetLine(const std::string& school, const std::string& opponent, const std::string& date) {
    Keys(school);
    PressEnter();
    Keys(opponent);
    PressEnter();
    Keys(date);
    PressEnter();
    PressEnter();       // the weight as carried
    Keys("3");
    // One Enter leaves takedowns, six more go down the rest of the Scored column and seven pass
    // through the Allowed column: 14 in all, the 18th field step from School.
    Enters(1 + 6 + 7);  // through the Scored and Allowed columns to the result grid
}

// A won decision 7-3 with a comment, saved with F3.
void WonDecisionKeys() {
    // The keys go on from the result grid, where Won is already chosen, so no arrow key is needed
    // for either grid.
    MeetLine("Central", "Lee", "011593");
    PressEnter();  // the decision grid: Decision
    PressEnter();  // points scored
    Keys("7");
    PressEnter();
    Keys("3");
    PressEnter();
    Keys("Good");
    // Pressed while the comment is still being edited, so the save must first take the text out of
    // the open field.
    KeyF(3);
}

// A won fall at 1:35, saved with F3.
void WonFallKeys(const std::string& time = "135") {
    // With Fall chosen, Enter leads from the decision grid to the time and not to the points. The
    // time is typed without its colon, and the Enter after it leaves the cursor in the comment
    // field when F3 is pressed.
    MeetLine("Central", "Kim", "011693");
    PressEnter();
    Key(ScanDown);   // Draw
    Key(ScanRight);  // Fall
    PressEnter();    // the time
    Keys(time);
    PressEnter();
    KeyF(3);
}

// The record that WonDecisionKeys must produce, field by field. Whatever is not named here has to
// stay as in a blank match.
MatchRecord ExpectedWonDecision() {
    MatchRecord m = BlankMatch();
    m.School.Set(Pad("Central", 15));
    m.Opponent.Set(Pad("Lee", 15));
    m.MatchDate.Set("01/15/93");
    m.Weight.Set("119");
    m.TakedownsScored = 3;
    m.PointsScored = 7;
    m.PointsAllowed = 3;
    m.Result = ResultWon;
    m.Decision = DecisionPoints;
    m.Season = 92;
    m.Comment.Set(Pad("Good", 35));
    return m;
}

TEST_F(MatchEntryTest, SavesAWonDecisionAndBeginsTheNextMatch) {
    OneWrestler();
    WonDecisionKeys();
    // A save does not end the entry: the sheet goes on to a new match and waits there for keys.
    RunToEnd();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Bytes(saved[0]), Bytes(ExpectedWonDecision()));
    // A new match in slot 2, with the school and date of the one saved and
    // the weight carried.
    EXPECT_EQ(ScreenText(8, 6, 25), Pad("Adams, Tom", 25)) << ScreenDump();
    EXPECT_EQ(ScreenText(44, 6, 5), "92-93");
    EXPECT_EQ(ScreenText(56, 6, 4), "12  ");
    EXPECT_EQ(ScreenText(76, 6, 3), "  2");
    EXPECT_EQ(ScreenText(11, 9, 15), Pad("Central", 15));
    EXPECT_EQ(ScreenText(38, 9, 15), std::string(15, ' '));
    EXPECT_EQ(ScreenText(61, 9, 8), "01/15/93");
    EXPECT_EQ(ScreenText(75, 9, 3), "119");
    EXPECT_EQ(ScreenText(15, 12, 2), "0 ");
    EXPECT_EQ(AttrAt(26, 13), Desktop) << "no result chosen";
    EXPECT_EQ(CursorScreenX(), 11);
    EXPECT_EQ(CursorScreenY(), 9);
    // His marks are in both books.
    RecordEntry ytd = FirstPlace(YtdBookKind, 3);  // Most Takedowns in a match
    EXPECT_EQ(ytd.IdNumber, "12");
    EXPECT_EQ(ytd.Name, "Adams, Tom");
    EXPECT_EQ(ytd.Value, 3);
    RecordEntry life = FirstPlace(LifeBookKind, 1);  // Most Wins
    EXPECT_EQ(life.IdNumber, "12");
    EXPECT_EQ(life.Value, 1);
}

// The first match is saved and the second reuses its school and date, then changes the date. The
// last Esc meets an untouched third match, so it leaves with no question.
TEST_F(MatchEntryTest, TwoMatchesThenBackToTheMenu) {
    OneWrestler();
    WonDecisionKeys();
    // The second match starts with Central and 01/15/93: Enter keeps them.
    PressEnter();
    Keys("Kim");
    PressEnter();
    Keys("011693");
    // One Enter leaves the date, one the weight, and 14 pass through both columns to the result
    // grid.
    Enters(1 + 1 + 14);
    PressEnter();
    Key(ScanDown);
    Key(ScanRight);
    PressEnter();
    Keys("135");
    // Here F3 is pressed from the time field itself, without Enter, and the 1:35 must still be
    // saved.
    KeyF(3);
    PressEsc();
    ASSERT_TRUE(Run()) << ScreenDump();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 2u);
    MatchRecord fall = BlankMatch();
    fall.School.Set(Pad("Central", 15));
    fall.Opponent.Set(Pad("Kim", 15));
    fall.MatchDate.Set("01/16/93");
    fall.Weight.Set("119");
    fall.Result = ResultWon;
    fall.Decision = DecisionFall;
    fall.FallTime = 135;
    fall.Season = 92;
    EXPECT_EQ(Bytes(saved[0]), Bytes(ExpectedWonDecision()));
    EXPECT_EQ(Bytes(saved[1]), Bytes(fall));
    EXPECT_EQ(DefaultDate, "01/16/93");
    EXPECT_EQ(CurrentWindow, 0) << "every window closed";
    EXPECT_FALSE(DosIsOpen(WrestlerFile));
    RecordEntry quickest = FirstPlace(YtdBookKind, 11);
    // The book keeps the largest value in first place, so a time is stored as 1000 less itself: a
    // fall at 1:35 gives 865, and a quicker fall gives more.
    EXPECT_EQ(quickest.Value, 1000 - 135);
}

// Each kind of field takes only its characters and no more than it holds.
// A refused key (a character of the wrong kind, one past the field's end)
// sounds the beep and changes nothing: what was typed before it stays, on
// the sheet and, once the cursor leaves the field, in the match.
TEST_F(MatchEntryTest, EachFieldTakesOnlyItsCharacters) {
    // One field and what is typed into it. Shown is read with the cursor still in the field, Left
    // after a second run that leaves it with Enter.
    struct TypingCase {
        std::string Name;
        std::string To;        // keys from the School field to the field
        std::string Typed;
        int X, Y;
        std::string Shown;     // in the field while the cursor is in it
        int Refused;           // wrong-key beeps
        std::string Left;      // the field after Enter has left it ("" when not checked)
    };
    // 19 Enters lead from School to the decision grid, then Down, Right and Enter choose Fall and
    // open the time. An arrow key is a zero followed by its scan code, so the length 5 must be
    // given or the string would end at the first zero.
    const std::string toTime = std::string(19, '\r') + std::string("\0P\0M\r", 5);  // Fall, then its time
    // The number of beeps shows where refusal starts: 12345 in a field of two digits keeps 12 and
    // beeps three times. A riding point takes only 0 or 1, the separators of date and time are
    // filled in by the field, and a weight may be letters such as HWT. On the result grid no
    // character is accepted.
    const std::vector<TypingCase> cases = {
        {"number", "\r\r\r\r", "a5b7", 15, 12, "57", 2, "57"},
        {"number, full", "\r\r\r\r", "456", 15, 12, "45", 1, "45"},
        {"number, full, then typed", "\r\r\r\r", "12345", 15, 12, "12", 3, "12"},
        {"number, one digit", "\r\r\r\r\r", "4x", 15, 13, "4 ", 1, "4 "},
        {"riding point", std::string(10, '\r'), "2x1", 16, 19, "1", 2, "1"},
        {"riding point, full", std::string(10, '\r'), "01", 16, 19, "0", 1, "0"},
        {"date", "\r\r", "01a15.93", 61, 9, "01/15/93", 2, "01/15/93"},
        {"date, full", "\r\r", "0115937", 61, 9, "01/15/93", 1, "01/15/93"},
        {"time", toTime, "1x3", 70, 18, "1:3 ", 1, ""},
        {"time, full", toTime, "13590", 70, 18, "1:35", 2, "1:35"},
        {"weight", "\r\r\r", "HWT", 75, 9, "HWT", 0, "HWT"},
        {"weight, full", "\r\r\r", "1134", 75, 9, "113", 1, "113"},
        {"free text", "\r", "O'Neil-2", 38, 9, "O'Neil-2       ", 0, "O'Neil-2       "},
        {"free text, full", "\r", "Abcdefghijklmnopq", 38, 9, "Abcdefghijklmno", 2, "Abcdefghijklmno"},
        {"result grid", std::string(18, '\r'), "W1", 26, 13, "Won", 2, ""},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Forget();
        OneWrestler();
        // Forget does not empty the list of tones, so beeps of the previous case would be counted
        // too.
        HeadlessTones().clear();
        KeyStream(c.To);
        Keys(c.Typed);
        RunToEnd();
        EXPECT_EQ(ScreenText(c.X, c.Y, static_cast<int>(c.Shown.size())), c.Shown) << ScreenDump();
        EXPECT_EQ(AttrAt(c.X, c.Y), Body);
        EXPECT_EQ(CountTones(WrongKeyHz), c.Refused);
        if (c.Left.empty()) continue;
        Forget();
        // The file and keys are set up afresh, because the first run stopped inside the field and
        // could not show what leaving it does.
        OneWrestler();
        KeyStream(c.To);
        Keys(c.Typed);
        PressEnter();
        RunToEnd();
        EXPECT_EQ(ScreenText(c.X, c.Y, static_cast<int>(c.Left.size())), c.Left) << ScreenDump();
    }
}

TEST_F(MatchEntryTest, NumberFieldsKeepOnlyDigits) {
    OneWrestler();
    // The date is looked at before the result. Without a valid one the save would stop at the
    // date, and the message expected below would not appear.
    DefaultDate = "01/15/93";
    Enters(4);
    Keys("x9");
    PressEnter();  // to reversals: the takedowns hold 9
    Keys("-");
    Key(ScanUp);   // back to takedowns
    Keys("+");
    KeyF(3);
    RunToEnd();
    // Nothing was saved (no result yet), and what is in the record is a number.
    EXPECT_TRUE(ScreenShows("WIN, LOSE or TIE not specified.")) << ScreenDump();
    // The table is still allocated after RunToEnd, so the unsaved record can be read directly.
    EXPECT_EQ(MatchTable[1].TakedownsScored, 9);
    EXPECT_EQ(MatchTable[1].ReversalsScored, 0);
    EXPECT_EQ(ReadMatches("12").size(), 0u);
}

struct DateCase {
    std::string Typed;
    std::string Message;
};

// Each case runs twice: once to see the message, and once with a key that closes it, to see that
// the cursor has not moved on to the weight.
TEST_F(MatchEntryTest, ImpossibleDatesAreRefusedByTheFieldEditor) {
    const std::vector<DateCase> cases = {
        {"131593", "Month 13 does not exist: the month is 01 to 12"},
        {"004593", "Month 00 does not exist: the month is 01 to 12"},
        {"014593", "Month 01 has no day 45: the day is 01 to 31"},
        {"023093", "Month 02 has no day 30: the day is 01 to 28"},
        {"0115", "Type the whole date as MM/DD/YY, for example 01/15/93"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        Forget();
        OneWrestler();
        // Past School and Opponent, to the date.
        Enters(2);
        Keys(c.Typed);
        PressEnter();
        RunToEnd();
        EXPECT_TRUE(ScreenShows(c.Message)) << ScreenDump();
        EXPECT_TRUE(ScreenShows("Press any key to continue..."));
        // After the message the cursor is still in the date field.
        Forget();
        OneWrestler();
        Enters(2);
        Keys(c.Typed);
        PressEnter();
        Keys(" ");
        RunToEnd();
        EXPECT_EQ(CurrentField, DateField);
        EXPECT_EQ(CursorScreenY(), 9);
        EXPECT_EQ(ReadMatches("12").size(), 0u);
    }
}

TEST_F(MatchEntryTest, ARefusedDateGivesBackTheDateBefore) {
    OneWrestler();
    // Gives the new match a date of its own, so that there is something to come back after the
    // refusal.
    DefaultDate = "01/10/93";
    Enters(2);
    Keys("134593");
    PressEnter();
    Keys(" ");  // the message closes
    RunToEnd();
    EXPECT_EQ(ScreenText(61, 9, 8), "01/10/93") << ScreenDump();
    EXPECT_EQ(CursorScreenX(), 61);
    // A new date can be typed, and the cursor then goes on.
    Forget();
    OneWrestler();
    Enters(2);
    Keys("134593");
    PressEnter();
    // The space closes the message and is not typed; the six digits after it replace the whole
    // date.
    Keys(" 021093");
    PressEnter();
    RunToEnd();
    EXPECT_EQ(CurrentField, WeightField);
    EXPECT_EQ(ScreenText(61, 9, 8), "02/10/93");
    EXPECT_EQ(MatchTable[1].MatchDate.Text(), "02/10/93");
}

// The last day named in the message depends on month and year: February has 29 days in 92 and in
// 00, but 28 in 93. An empty result means that the date is possible.
TEST_F(MatchEntryTest, LeapDay) {
    EXPECT_EQ(MatchDateProblem("02/29/92"), "");
    EXPECT_EQ(MatchDateProblem("02/29/00"), "");
    EXPECT_EQ(MatchDateProblem("02/29/93"), "Month 02 has no day 29: the day is 01 to 28");
    EXPECT_EQ(MatchDateProblem("04/31/93"), "Month 04 has no day 31: the day is 01 to 30");
    EXPECT_EQ(MatchDateProblem("12/31/93"), "");
    EXPECT_EQ(MatchDateProblem("  /  /  "), "Type the whole date as MM/DD/YY, for example 01/15/93");
}

TEST_F(MatchEntryTest, SavingWithAnImpossibleDateWritesNothing) {
    // A date of a damaged file, or none at all, stops the save.
    OneWrestler();
    // The field lets an empty date pass with Enter; it is the save that refuses it.
    MeetLine("Central", "Lee", "");
    PressEnter();
    PressEnter();
    Keys("7");
    PressEnter();
    Keys("3");
    KeyF(3);
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Type the whole date as MM/DD/YY, for example 01/15/93")) << ScreenDump();
    EXPECT_EQ(ReadMatches("12").size(), 0u);
    // Only the leading record is there, so the file has not grown by even an incomplete match.
    EXPECT_EQ(ReadFile("12.GX1").size(), sizeof(MatchRecord));
}

TEST_F(MatchEntryTest, TimeWithSeventyFiveSecondsIsRefusedByTheCheck) {
    OneWrestler();
    WonFallKeys("175");
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Incorrect time entered - Seconds must be under 60")) << ScreenDump();
    EXPECT_EQ(ReadMatches("12").size(), 0u);
    // A refused save leaves the typed time in the record, so the sheet can show 1:75 again for
    // correction.
    EXPECT_EQ(static_cast<int>(MatchTable[1].FallTime), 175);
    EXPECT_EQ(ScreenText(70, 18, 4), "1:75");
}

TEST_F(MatchEntryTest, ErrorBoxClosesOnTheNextKey) {
    OneWrestler();
    WonFallKeys("175");
    // The cursor was in the comment when F3 was pressed, so an x that was typed as well as closing
    // the box would turn up there.
    Keys("x");  // closes the box; it is not typed
    RunToEnd();
    EXPECT_FALSE(ScreenShows("Incorrect time entered")) << ScreenDump();
    EXPECT_FALSE(ErrorBoxShown);
    EXPECT_EQ(ScreenText(70, 18, 4), "1:75");
    EXPECT_EQ(CurrentField, TimeField) << "the field the message names";
    EXPECT_EQ(ScreenText(44, 21, 35), std::string(35, ' '));
}

// A won Major 11-4 (too small a margin) with a comment, up to the comment
// field; F3 is then pressed from wherever the keys put the cursor.
void MajorWithTooSmallAMarginKeys() {
    // The margin of 11-4 is 7, one short of the 8 that a major needs.
    MeetLine("Central", "Lee", "011593");
    PressEnter();       // the decision grid: Decision
    Key(ScanRight);     // Major
    PressEnter();       // points scored
    Keys("11");
    PressEnter();
    Keys("4");
    PressEnter();       // the comment
    Keys("Dual meet");
}

// The error box shows its message alone, whichever field the cursor is in
// when F3 is pressed; the sheet behind it keeps what it showed, and once the
// box is closed the cursor is in the field the message names.
TEST_F(MatchEntryTest, TheErrorBoxHoldsItsMessageAlone) {
    struct Case {
        const char* Name;
        std::string MoveThenSave;  // from the comment field, then F3
    };
    const Case cases[] = {
        {"from the comment", ""},
        {"from a moves field", std::string("\0K\0H\0K", 6)},  // Left, Up, Left: Penalty S
        {"from the date", std::string("\0H\0H", 4)},  // Up to the decision grid, Up again: the date
    };
    const std::string message = "Not enough margin of victory for a MAJOR DECISION";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Forget();
        OneWrestler();
        MajorWithTooSmallAMarginKeys();
        KeyStream(c.MoveThenSave);
        KeyF(3);
        RunToEnd();
        ASSERT_TRUE(ErrorBoxShown) << ScreenDump();
        // The box is as wide as its text: 49 characters, a blank and a border on each side make 53
        // columns. The rule and the centred prompt below must fill the same 53.
        EXPECT_EQ(ScreenText(14, 8, 53), "\xB3 " + message + " \xB3") << ScreenDump();
        EXPECT_EQ(ScreenText(14, 9, 53), "\xC3" + std::string(51, '\xC4') + "\xB4");
        EXPECT_EQ(ScreenText(14, 10, 53), "\xB3" + std::string(20, ' ') + "Press any key" + std::string(18, ' ') + "\xB3");

        Forget();
        OneWrestler();
        MajorWithTooSmallAMarginKeys();
        KeyStream(c.MoveThenSave);
        KeyF(3);
        Keys("x");  // closes the box
        RunToEnd();
        EXPECT_FALSE(ErrorBoxShown);
        EXPECT_EQ(ScreenText(44, 21, 10), "Dual meet ") << ScreenDump();
        EXPECT_EQ(ScreenText(15, 17, 2), "0 ");
        EXPECT_EQ(ScreenText(75, 9, 3), "119");
        // Wherever the cursor was, it ends in the points scored, since the margin is what has to
        // be corrected.
        EXPECT_EQ(CurrentField, PointsScoredField) << "the field the message names";
        EXPECT_EQ(CursorScreenX(), 68);
        EXPECT_EQ(CursorScreenY(), 17);
    }
}

// After a refused save the field the message names takes typing at once:
// the correction typed there is saved with the next F3.
struct CheckCorrection {
    const char* Name;
    // Must end with the refused F3, because the test goes on with the key that closes the box.
    void (*Broken)();  // keys up to the refused F3
    const char* Correction;
    void (*Saved)(const MatchRecord&);
};

// Adds the case as a parameter to the fixture above, so each correction is a test with its own
// files and state.
struct CheckCorrectionTest : MatchEntryTest, testing::WithParamInterface<CheckCorrection> {};

TEST_P(CheckCorrectionTest, TheNamedFieldTakesTheCorrectionAtOnce) {
    const CheckCorrection& c = GetParam();
    OneWrestler();
    c.Broken();
    Keys("x");  // closes the error box
    // Typed with no cursor key before it and no Enter after it: the first character must replace
    // the old value, and F3 must take the new one from the open field.
    Keys(c.Correction);
    KeyF(3);
    RunToEnd();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 1u) << ScreenDump();
    c.Saved(saved[0]);
    EXPECT_EQ(ScreenText(76, 6, 3), "  2") << "a new match follows the saved one";
}

// The corrections are 1:75 to 1:35, 0:00 to 0:42, and a win of 3-7 to 9-7. The names become part
// of the test names, where GoogleTest accepts letters, digits and underscores but no spaces.
INSTANTIATE_TEST_SUITE_P(
    Errors, CheckCorrectionTest,
    testing::Values(
        CheckCorrection{"SecondsOf75FromTheComment", [] { WonFallKeys("175"); }, "135",
                        [](const MatchRecord& m) { EXPECT_EQ(static_cast<int>(m.FallTime), 135); }},
        CheckCorrection{"AFallAtZero", [] { WonFallKeys("0"); }, "042",
                        [](const MatchRecord& m) { EXPECT_EQ(static_cast<int>(m.FallTime), 42); }},
        CheckCorrection{"AWinWithFewerPoints",
                        [] {
                            MeetLine("Central", "Lee", "011593");
                            PressEnter();  // Decision
                            PressEnter();  // points scored
                            Keys("3");
                            PressEnter();
                            Keys("7");
                            KeyF(3);
                        },
                        "9",
                        [](const MatchRecord& m) {
                            EXPECT_EQ(static_cast<int>(m.PointsScored), 9);
                            EXPECT_EQ(static_cast<int>(m.PointsAllowed), 7);
                        }}),
    [](const testing::TestParamInfo<CheckCorrection>& info) { return std::string(info.param.Name); });

TEST_F(MatchEntryTest, EscWithoutChangesLeavesAtOnce) {
    OneWrestler();
    // Enter stores each field again on leaving it, which must not mark the match as changed, or
    // Esc would ask about saving.
    Enters(5);  // passing through fields changes nothing
    PressEsc();
    ASSERT_TRUE(Run()) << ScreenDump();
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(ReadMatches("12").size(), 0u);
}

// Three runs, one for each state of the question: left open, answered with n, and closed with a
// second Esc. Only n leaves the sheet.
TEST_F(MatchEntryTest, EscAsksToSaveAChangedMatch) {
    OneWrestler();
    PressEnter();
    Keys("Lee");
    PressEsc();
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Save current match?")) << ScreenDump();
    EXPECT_TRUE(ScreenShows("Verify"));
    EXPECT_TRUE(ScreenShows("y/n"));

    // N: back to the menu, nothing written.
    Forget();
    OneWrestler();
    PressEnter();
    Keys("Lee");
    PressEsc();
    Keys("n");
    ASSERT_TRUE(Run()) << ScreenDump();
    EXPECT_EQ(ReadMatches("12").size(), 0u);

    // Esc: the sheet stays.
    Forget();
    OneWrestler();
    PressEnter();
    Keys("Lee");
    PressEsc();
    PressEsc();
    RunToEnd();
    EXPECT_FALSE(ScreenShows("Save current match?"));
    EXPECT_EQ(ScreenText(38, 9, 3), "Lee");
}

// Esc with y must take in the comment that is still being typed, as F3 does. Afterwards it returns
// to the menu and does not begin another match.
TEST_F(MatchEntryTest, EscYesSavesTheMatch) {
    OneWrestler();
    MeetLine("Central", "Lee", "011593");
    PressEnter();
    PressEnter();
    Keys("7");
    PressEnter();
    Keys("3");
    PressEnter();
    Keys("Good");
    PressEsc();
    Keys("y");
    ASSERT_TRUE(Run()) << ScreenDump();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(Bytes(saved[0]), Bytes(ExpectedWonDecision()));
}

// A yes does not force the save. The date is missing, so the match is refused and the entry stays
// open with the data in it.
TEST_F(MatchEntryTest, EscYesWithAFailingCheckStaysOnTheSheet) {
    OneWrestler();
    PressEnter();
    Keys("Lee");
    PressEsc();
    Keys("y");
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Type the whole date as MM/DD/YY, for example 01/15/93")) << ScreenDump();
    EXPECT_EQ(ReadMatches("12").size(), 0u);
}

TEST_F(MatchEntryTest, ReviewAndCorrectAStoredMatch) {
    Team({Entry("12", "Adams, Tom")});
    MatchRecord second = Stored("Baker", 4);
    // The season differs from the active season 92, so the heading 91-92 can only come from the
    // stored match.
    second.Season = 91;
    second.MatchDate.Set("01/10/92");
    WriteMatches("12", {Stored("Avery"), second});
    KeyF(8);
    Keys("2");
    PressEnter();
    RunToEnd();
    EXPECT_EQ(ScreenText(38, 9, 5), "Baker") << ScreenDump();
    EXPECT_EQ(ScreenText(76, 6, 3), "  2");
    EXPECT_EQ(ScreenText(44, 6, 5), "91-92");
    EXPECT_EQ(ScreenText(15, 12, 2), "4 ");

    // The first run saved nothing, so both stored matches are still as written and need no new
    // set-up.
    Forget();
    KeyF(8);
    Keys("1");
    PressEnter();
    // From School, Down goes straight to the first field below, without passing through the rest
    // of the meet line.
    Key(ScanDown);  // takedowns
    Keys("5");
    KeyF(3);
    PressEsc();
    ASSERT_TRUE(Run()) << ScreenDump();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 2u);
    MatchRecord corrected = Stored("Avery", 5);
    EXPECT_EQ(Bytes(saved[0]), Bytes(corrected));
    // The save writes the whole file, so the match that was only read must come out unchanged.
    EXPECT_EQ(Bytes(saved[1]), Bytes(second));
}

TEST_F(MatchEntryTest, ANumberThatIsNoMatch) {
    Team({Entry("12", "Adams, Tom")});
    WriteMatches("12", {Stored("Avery"), Stored("Baker")});
    KeyF(8);
    Keys("7");
    PressEnter();
    RunToEnd();
    EXPECT_TRUE(ScreenShows("There is no match 7: this wrestler has 2 matches")) << ScreenDump();
}

TEST_F(MatchEntryTest, ChangesNotSavedAreDropped) {
    Team({Entry("12", "Adams, Tom")});
    WriteMatches("12", {Stored("Avery"), Stored("Baker")});
    KeyF(8);
    Keys("1");
    PressEnter();
    Key(ScanDown);
    Keys("9");
    KeyF(8);  // to match 2: the change to match 1 is dropped
    Keys("2");
    PressEnter();
    // Answers the question whether to save match 1, which comes after the number of the next match
    // has been entered.
    Keys("n");
    Key(ScanDown);
    Keys("7");
    KeyF(3);  // the save writes the whole file
    PressEsc();
    ASSERT_TRUE(Run()) << ScreenDump();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 2u);
    // The save of match 2 writes match 1 as well, from memory. It comes out with 2 takedowns only
    // if dropping the change also restored the record there.
    EXPECT_EQ(saved[0].TakedownsScored, 2);
    EXPECT_EQ(saved[1].TakedownsScored, 7);
}

TEST_F(MatchEntryTest, DeleteAMatch) {
    Team({Entry("12", "Adams, Tom")});
    // Match 2 holds the most takedowns, 8, so deleting it must lower the mark in the book to the 3
    // of the match that is left.
    WriteMatches("12", {Stored("Avery", 1), Stored("Baker", 8), Stored("Cole", 3)});
    KeyF(4);
    // Stops with the question still open, so nothing has been deleted and the second run finds the
    // three matches.
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Enter match number to delete:")) << ScreenDump();
    EXPECT_TRUE(ScreenShows("All data on match entered WILL be"));
    EXPECT_TRUE(ScreenShows("deleted!"));
    EXPECT_TRUE(ScreenShows("Delete MATCH"));

    Forget();
    KeyF(4);
    Keys("2");
    PressEnter();
    PressEsc();
    ASSERT_TRUE(Run()) << ScreenDump();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(Bytes(saved[0]), Bytes(Stored("Avery", 1)));
    EXPECT_EQ(Bytes(saved[1]), Bytes(Stored("Cole", 3)));
    // The books know only what is left.
    RecordEntry best = FirstPlace(YtdBookKind, 3);
    EXPECT_EQ(best.Value, 3);
}

// Two matches less one leaves one, so the next new match is number 2 again and no gap is kept in
// the numbering.
TEST_F(MatchEntryTest, DeleteThenTheNewMatchIsNumberedAfterTheLast) {
    Team({Entry("12", "Adams, Tom")});
    WriteMatches("12", {Stored("Avery"), Stored("Baker")});
    KeyF(4);
    Keys("1");
    PressEnter();
    RunToEnd();
    EXPECT_EQ(ScreenText(76, 6, 3), "  2") << ScreenDump();
    EXPECT_EQ(ReadMatches("12").size(), 1u);
}

TEST_F(MatchEntryTest, StartsWithTheFirstActiveWrestlerAndF5StepsOverInactiveOnes) {
    // The third argument 0 makes an entry inactive. The active ones are 2 and 4: the sheet opens
    // on 2, one F5 steps over 3 to 4, and the next goes round the end and over 1, back to 2.
    Team({Entry("1", "Inactive, Al", 0), Entry("2", "Brown, Bo"), Entry("3", "Inactive, Cy", 0),
          Entry("4", "Dunn, Dan")});
    RunToEnd();
    EXPECT_EQ(ScreenText(8, 6, 9), "Brown, Bo") << ScreenDump();
    Forget();
    KeyF(5);
    RunToEnd();
    EXPECT_EQ(ScreenText(8, 6, 9), "Dunn, Dan");
    EXPECT_EQ(ScreenText(56, 6, 4), "4   ");
    Forget();
    KeyF(5);
    KeyF(5);
    RunToEnd();
    EXPECT_EQ(ScreenText(8, 6, 9), "Brown, Bo") << "round the roster";
}

// An entry whose number cannot name a file (a damaged or crafted roster)
// is stepped over by F5, round the roster, without its error coming back.
TEST_F(MatchEntryTest, F5StepsOverAWrestlerWhoseNumberNamesNoFile) {
    const std::vector<RosterEntry> entries = {Entry("1", "Able, Al"), Entry("ID", "Crafted, Cy"),
                                              Entry("2", "Brown, Bo")};
    // Two of the three entries can be used, so odd numbers of presses end at Brown and even ones
    // at Able. Three presses pass the bad entry again after going round.
    for (int presses : {1, 2, 3}) {
        SCOPED_TRACE(presses);
        Forget();
        // Written directly and not with Team, which would create a match file for each entry: for
        // the number ID that is ID.GX1, the roster itself.
        WriteFile("ID.GX1", std::string(reinterpret_cast<const char*>(entries.data()),
                                        entries.size() * sizeof(RosterEntry)));
        WriteMatches("1", {});
        WriteMatches("2", {});
        for (int i = 0; i < presses; ++i) KeyF(5);
        RunToEnd();
        EXPECT_EQ(ScreenText(8, 6, 9), presses % 2 ? "Brown, Bo" : "Able, Al ") << ScreenDump();
        EXPECT_FALSE(ScreenShows("cannot name a file")) << ScreenDump();
        EXPECT_FALSE(ErrorBoxShown);
    }
    // The roster must keep its three entries, since it is the very file the number ID would lead
    // to.
    EXPECT_EQ(ReadFile("ID.GX1").size(), 3 * sizeof(RosterEntry));
}

TEST_F(MatchEntryTest, F5WithNoOtherActiveWrestlerBeeps) {
    Team({Entry("1", "Able, Al"), Entry("2", "Brown, Bo", 0)});
    // The only other entry is inactive, so the search comes back to where it started: one beep,
    // and the same wrestler stays.
    KeyF(5);
    RunToEnd();
    EXPECT_EQ(CountTones(WrongKeyHz), 1);
    EXPECT_EQ(ScreenText(8, 6, 8), "Able, Al");
}

TEST_F(MatchEntryTest, CtrlDAndCtrlAMarkTheWrestler) {
    Team({Entry("1", "Able, Al"), Entry("2", "Brown, Bo")});
    // Ctrl-D. The mark is read from the roster file below, so it has to be written there and not
    // only kept in memory.
    Keys("\x04");
    PressEsc();
    ASSERT_TRUE(Run());
    std::vector<RosterEntry> roster = ReadRoster();
    ASSERT_EQ(roster.size(), 2u);
    EXPECT_EQ(roster[0].Active, 0);
    EXPECT_EQ(roster[1].Active, 1);
    // He no longer comes up first; Ctrl-A brings him back.
    Forget();
    RunToEnd();
    EXPECT_EQ(ScreenText(8, 6, 9), "Brown, Bo");
    Forget();
    // F5 steps over inactive wrestlers, but F2 still finds them by number, which is the way to
    // bring one back.
    KeyF(2);
    Keys("1");
    PressEnter();
    // Ctrl-A sets the mark again for the wrestler on the sheet.
    Keys("\x01");
    PressEsc();
    ASSERT_TRUE(Run()) << ScreenDump();
    EXPECT_EQ(ReadRoster()[0].Active, 1);
}

TEST_F(MatchEntryTest, F2FindsAWrestlerByNumber) {
    Team({Entry("1", "Able, Al"), Entry("B7", "Brown, Bo")});
    KeyF(2);
    // Typed in lower case and still found as B7.
    Keys("b7");
    PressEnter();
    RunToEnd();
    EXPECT_EQ(ScreenText(8, 6, 9), "Brown, Bo") << ScreenDump();
    EXPECT_EQ(ScreenText(56, 6, 4), "B7  ");
}

TEST_F(MatchEntryTest, F2WithANumberNotOnTheRoster) {
    Team({Entry("1", "Able, Al")});
    KeyF(2);
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Enter wrestler number:")) << ScreenDump();
    EXPECT_TRUE(ScreenShows("Find"));
    EXPECT_TRUE(ScreenShows("Esc-Exit"));
    Forget();
    KeyF(2);
    // The failed search must leave the sheet on the wrestler it showed before.
    Keys("99");
    PressEnter();
    RunToEnd();
    EXPECT_TRUE(ScreenShows("That number is not in the current roster.")) << ScreenDump();
    EXPECT_EQ(ScreenText(8, 6, 8), "Able, Al");
}

TEST_F(MatchEntryTest, F6CorrectsTheName) {
    Team({Entry("12", "Adms, Tom")});
    WriteMatches("12", {Stored("Avery")});
    KeyF(6);
    Keys("Adams, Tom");
    PressEnter();
    RunToEnd();
    EXPECT_EQ(ScreenText(8, 6, 25), Pad("Adams, Tom", 25)) << ScreenDump();
    EXPECT_EQ(ReadRoster()[0].Name.Text(), "Adams, Tom");
    // The books store the name beside the number, so a corrected name has to reach them as well as
    // the roster.
    EXPECT_EQ(FirstPlace(LifeBookKind, 1).Name, "Adams, Tom");
}

TEST_F(MatchEntryTest, F6TakesAccentedLettersAndRefusesACharacterTheCodePageLacks) {
    Team({Entry("12", "Jose Nunez")});
    WriteMatches("12", {Stored("Avery")});
    KeyF(6);
    Keys("Jos\x82");
    // Stands for a typed character that the code page does not have. It must beep once and add
    // nothing to the name.
    HeadlessQueueExtended(ScanForeignChar);
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the e of ez would become part of the character code.
    Keys(" N\xa3\xa4" "ez");
    PressEnter();
    RunToEnd();
    EXPECT_EQ(ReadRoster()[0].Name.Text(), "Jos\x82 N\xa3\xa4" "ez");
    EXPECT_EQ(ScreenText(8, 6, 10), "Jos\x82 N\xa3\xa4" "ez") << ScreenDump();
    EXPECT_EQ(CountTones(1000), 1);
}

TEST_F(MatchEntryTest, F7ChangesTheSeasonOfTheMatch) {
    OneWrestler();
    // The season is changed before the match is typed and applies to this match alone; the new
    // match after the save is back in 92-93.
    KeyF(7);
    Keys("91");
    PressEnter();
    MeetLine("Central", "Lee", "011592");
    PressEnter();
    PressEnter();
    Keys("7");
    PressEnter();
    Keys("3");
    KeyF(3);
    RunToEnd();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), 1u) << ScreenDump();
    EXPECT_EQ(saved[0].Season, 91);
    // The next match is of the season in force again.
    EXPECT_EQ(ScreenText(44, 6, 5), "92-93");
}

TEST_F(MatchEntryTest, F7RefusesASeasonBeyond99AndKeepsWhatWasTyped) {
    OneWrestler();
    KeyF(7);
    Keys("150");
    // Enter is refused while the number is over 99, and the field keeps its text, so 150 can
    // neither be cut to 15 nor wrap into a stored season.
    PressEnter();  // refused with the beep, not taken as 15
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Enter Season Number:")) << ScreenDump();
    EXPECT_EQ(CountTones(1000), 1);
    EXPECT_TRUE(ScreenShows("150")) << ScreenDump();

    Forget();
    OneWrestler();
    HeadlessTones().clear();
    KeyF(7);
    Keys("150");
    PressEnter();
    // Three backspaces remove 150 before 91 is typed. The single beep counted below belongs to the
    // refused Enter, so the correction itself is silent.
    KeyStream("\b\b\b91\r");
    RunToEnd();
    EXPECT_EQ(ScreenText(44, 6, 5), "91-92") << ScreenDump();
    EXPECT_EQ(CountTones(1000), 1);
}

TEST_F(MatchEntryTest, F8RefusesAFourthDigitAndKeepsTheNumberTyped) {
    Team({Entry("12", "Adams, Tom")});
    WriteMatches("12", {Stored("Avery"), Stored("Baker")});
    KeyF(8);
    // Leading zeros count as digits: 002 fills the field and means match 2, and the 1 is refused
    // with a beep.
    Keys("0021");  // the fourth digit is refused; 002 stays
    PressEnter();
    RunToEnd();
    EXPECT_EQ(CurrentMatch, 2) << ScreenDump();
    EXPECT_EQ(ScreenText(38, 9, 5), "Baker");
    EXPECT_EQ(CountTones(1000), 1);
}

TEST_F(MatchEntryTest, AFullFileGetsNoNewMatch) {
    Team({Entry("12", "Adams, Tom")});
    std::vector<MatchRecord> matches(MaxMatches, Stored("Avery"));
    // Gives the last match its own opponent, so that it can be recognised among otherwise equal
    // records.
    matches.back().Opponent.Set(Pad("Last", 15));
    WriteMatches("12", matches);
    RunToEnd();
    EXPECT_TRUE(ScreenShows("No more data can be placed in this persons file")) << ScreenDump();
    Forget();
    Keys(" ");
    RunToEnd();
    EXPECT_FALSE(ScreenShows("No more data"));
    // With 174 matches there is no slot for a new one, so the sheet shows the last stored match.
    EXPECT_EQ(ScreenText(76, 6, 3), "174");
    EXPECT_EQ(ScreenText(38, 9, 4), "Last");
}

TEST_F(MatchEntryTest, TheSaveThatFillsTheFileSaysSo) {
    Team({Entry("12", "Adams, Tom")});
    // One slot is left, so the new match can be saved, but no other can be started after it.
    WriteMatches("12", std::vector<MatchRecord>(MaxMatches - 1, Stored("Avery")));
    WonDecisionKeys();
    RunToEnd();
    EXPECT_TRUE(ScreenShows("No more data can be placed in this persons file")) << ScreenDump();
    // After the key the file holds 174 matches and the sheet shows the last.
    Forget();
    // The first run's save filled the file, so it is put back to one short of the limit before the
    // keys are played again.
    WriteMatches("12", std::vector<MatchRecord>(MaxMatches - 1, Stored("Avery")));
    WonDecisionKeys();
    Keys(" ");
    RunToEnd();
    std::vector<MatchRecord> saved = ReadMatches("12");
    ASSERT_EQ(saved.size(), static_cast<size_t>(MaxMatches));
    EXPECT_EQ(Bytes(saved.back()), Bytes(ExpectedWonDecision()));
    EXPECT_EQ(ScreenText(76, 6, 3), "174") << ScreenDump();
    EXPECT_EQ(ScreenText(38, 9, 3), "Lee");
}

TEST_F(MatchEntryTest, KeyDefinitions) {
    OneWrestler();
    KeyF(9);
    RunToEnd();
    for (int line = 0; line < SheetKeyHelpCount; ++line) {
        if (line == 11) continue;
        EXPECT_EQ(ScreenText(7, 6 + line, static_cast<int>(std::strlen(SheetKeyHelp[line]))),
                  SheetKeyHelp[line])
            << ScreenDump();
    }
    std::string separator = ScreenText(5, 17, 71);
    EXPECT_EQ(separator.front(), '\xCC');
    EXPECT_EQ(separator.back(), '\xB9');
    EXPECT_NE(separator.find("\xCD SPECIAL KEYS \xCD"), std::string::npos) << separator;
    EXPECT_TRUE(ScreenShows(" Press any key to continue"));
    EXPECT_TRUE(ScreenShows("Key Definitions"));
}

TEST_F(MatchEntryTest, F1ShowsTheHelpOfTheField) {
    OneWrestler();
    HelpFileHeader header;
    std::memset(&header, 0, sizeof header);
    std::memcpy(header.Magic, HelpFileMagic, sizeof header.Magic);
    // There must be at least 40 pages, since the comment field asks for page 40. Each page carries
    // its own number, which shows on the screen which one was opened.
    header.PageCount = 40;
    header.RecordSize = sizeof(HelpPageRecord);
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (int n = 1; n <= 40; ++n) {
        HelpPageRecord page;
        std::memset(&page, 0, sizeof page);
        SetHelpLine(page, 1, "TOPIC " + std::to_string(n));
        SetHelpLine(page, 2, "TOPIC " + std::to_string(n));
        bytes.append(reinterpret_cast<const char*>(&page), sizeof page);
    }
    WriteFile("DAROVOV.SOS", bytes);
    // To the takedowns field, whose help is page 35.
    Enters(4);
    KeyF(1);
    RunToEnd();
    EXPECT_TRUE(ScreenShows("TOPIC 35")) << ScreenDump();
    EXPECT_EQ(FieldHelpPage(SchoolField), 34);
    EXPECT_EQ(FieldHelpPage(RidingAllowedField), 36);
    EXPECT_EQ(FieldHelpPage(DecisionGridField), 37);
    EXPECT_EQ(FieldHelpPage(TimeField), 39);
    EXPECT_EQ(FieldHelpPage(CommentField), 40);
}

TEST_F(MatchEntryTest, F10ShowsTheRoster) {
    Team({Entry("1", "Able, Al"), Entry("2", "Brown, Bo", 0)});
    KeyF(10);
    RunToEnd();
    EXPECT_TRUE(ScreenShows("ROSTER")) << ScreenDump();
    EXPECT_TRUE(ScreenShows("F10"));
    // The inactive wrestler is listed too, marked with a star after his number.
    EXPECT_TRUE(ScreenShows(" Brown, Bo ................ 2 *"));
    // Esc there comes back to the sheet.
    Forget();
    KeyF(10);
    PressEsc();
    RunToEnd();
    EXPECT_FALSE(ScreenShows("ROSTER"));
    EXPECT_EQ(ScreenText(8, 6, 8), "Able, Al");
}

TEST_F(MatchEntryTest, KeysTheSheetDoesNotUse) {
    OneWrestler();
    for (uint8_t scan : {ScanPgUp, ScanPgDn, ScanHome, ScanEnd, ScanIns, ScanDel, ScanShiftTab, ScanAltR}) Key(scan);
    PressTab();
    Keys("\x02\x1A");
    RunToEnd();
    // Eight scan codes, Tab and two control characters make 11 keys, and each must beep once.
    EXPECT_EQ(CountTones(WrongKeyHz), 11);
    EXPECT_EQ(CurrentField, SchoolField);
    EXPECT_EQ(ScreenText(11, 9, 15), std::string(15, ' '));
}

TEST_F(MatchEntryTest, RecordBooksTakeHisCurrentMarksOnly) {
    Team({Entry("12", "Adams, Tom"), Entry("30", "Cole, Cy")});
    WriteMatches("12", {Stored("Avery", 9)});
    // The book holds his 9 takedowns, and another wrestler's 5.
    RecordBook old;
    InitRecordBook(old, YtdBookKind);
    // The stored 9 takedowns put him ahead of the other wrestler's 5. Once his match is corrected
    // to 4, the order must turn round.
    SetRecordEntry(old, 3, 1, {"12", "Adams, Tom", 9, ""});
    SetRecordEntry(old, 3, 2, {"30", "Cole, Cy", 5, ""});
    WriteFile("YTD.GX1", std::string(old.Bytes.begin(), old.Bytes.end()));
    KeyF(8);
    Keys("1");
    PressEnter();
    Key(ScanDown);
    Keys("4");
    KeyF(3);
    PressEsc();
    ASSERT_TRUE(Run()) << ScreenDump();
    RecordBook book;
    InitRecordBook(book, YtdBookKind);
    std::string bytes = ReadFile("YTD.GX1");
    std::memcpy(book.Bytes.data(), bytes.data(), book.Bytes.size());
    EXPECT_EQ(GetRecordEntry(book, 3, 1).IdNumber, "30");
    EXPECT_EQ(GetRecordEntry(book, 3, 1).Value, 5);
    EXPECT_EQ(GetRecordEntry(book, 3, 2).IdNumber, "12");
    EXPECT_EQ(GetRecordEntry(book, 3, 2).Value, 4);
    // The third place is empty, so his old mark of 9 was taken out and did not stay in the book
    // beside the new one.
    EXPECT_EQ(GetRecordEntry(book, 3, 3).IdNumber, "0000");
}

TEST_F(MatchEntryTest, AFullDiskWritesNothing) {
    OneWrestler();
    // With no room at all the save must stop before it writes, and it must not count the match as
    // saved.
    HeadlessSetDiskFree(0);
    WonDecisionKeys();
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Disk Full!  Cannot save data, press a key")) << ScreenDump();
    EXPECT_EQ(ReadMatches("12").size(), 0u);
    // After the key the match is still on the sheet, unsaved.
    Forget();
    OneWrestler();
    HeadlessSetDiskFree(0);
    WonDecisionKeys();
    Keys(" ");
    // The space has closed the message. That Esc now asks about saving shows that the match still
    // counts as changed after the failed save.
    PressEsc();
    RunToEnd();
    EXPECT_EQ(ScreenText(76, 6, 3), "  1") << ScreenDump();
    EXPECT_EQ(MatchTable[1].Opponent.Text(), Pad("Lee", 15));
    EXPECT_TRUE(ScreenShows("Save current match?"));
    EXPECT_EQ(ReadFile("12.GX1").size(), sizeof(MatchRecord));
    EXPECT_FALSE(ScreenShows("Disk Full!"));
}

// The record books are written in the same save as the match: a disk with
// room for the match but not for the books saves nothing.
TEST_F(MatchEntryTest, TheRoomForASaveCountsTheRecordBooksToo) {
    OneWrestler();
    const std::string ytd = ReadFile("YTD.GX1"), life = ReadFile("LIFE.GX1");
    // A save needs the leading record, the new match and both books. One byte less must be refused
    // before any of the three files is touched, and exactly this much must be enough.
    HeadlessSetDiskFree(2 * sizeof(MatchRecord) + YtdBookBytes + LifeBookBytes - 1);
    WonDecisionKeys();
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Disk Full!  Cannot save data, press a key")) << ScreenDump();
    EXPECT_EQ(ReadMatches("12").size(), 0u);
    EXPECT_EQ(ReadFile("YTD.GX1"), ytd);
    EXPECT_EQ(ReadFile("LIFE.GX1"), life);

    Forget();
    OneWrestler();
    HeadlessSetDiskFree(2 * sizeof(MatchRecord) + YtdBookBytes + LifeBookBytes);
    WonDecisionKeys();
    RunToEnd();
    EXPECT_FALSE(ScreenShows("Disk Full!"));
    EXPECT_EQ(ReadMatches("12").size(), 1u);
    HeadlessSetDiskFree(-1);
}

// A match save writes three files: each is flushed to the disk once, and
// their directory once after the three.
TEST_F(MatchEntryTest, AMatchSaveFlushesEachOfItsThreeFilesOnceAndTheDirectoryOnce) {
    OneWrestler();
    WonDecisionKeys();
    // The count runs on over the whole program, so only the difference counts: three files and one
    // directory make 4.
    uint64_t before = DosSyncCount();
    RunToEnd();
    ASSERT_EQ(ReadMatches("12").size(), 1u);
    EXPECT_EQ(DosSyncCount() - before, 4u);
}

// A kill after any step of a match save (each create, write, flush, close
// and replace of its three files): every file is whole, old or new, and the
// temporary files a kill leaves go at the next start.
TEST_F(MatchEntryTest, AKillAfterAnyStepOfASaveLeavesEveryFileOldOrNew) {
    // The wrestler starts with a match on file, so an old and a complete new state both exist and
    // differ for his file.
    Team({Entry("12", "Adams, Tom")});
    WriteMatches("12", {Stored("Avery")});
    // The roster is no part of a match save; it is listed to show that a kill does not harm it
    // either.
    const std::vector<std::string> names = {"12.GX1", "YTD.GX1", "LIFE.GX1", "ID.GX1"};
    auto files = [&] {
        std::map<std::string, std::string> all;
        for (const std::string& name : names) all[name] = ReadFile(name);
        return all;
    };
    // Also removes the temporary files of the last kill, so each round begins with the same
    // directory.
    auto putBack = [&](const std::map<std::string, std::string>& all) {
        for (const auto& [name, bytes] : all) WriteFile(name, bytes);
        RemoveStaleTempFiles("");
    };
    const std::map<std::string, std::string> before = files();
    WonDecisionKeys();
    RunToEnd();
    const std::map<std::string, std::string> after = files();
    // If the save changed nothing, old and new would be equal and the comparison after each kill
    // would prove nothing.
    ASSERT_NE(after.at("12.GX1"), before.at("12.GX1"));
    ASSERT_NE(after.at("YTD.GX1"), before.at("YTD.GX1")) << "his marks reach the book";

    int steps = 1;
    // The kill comes one step later in each round. The bound of 200 only keeps a save that never
    // completes from looping for ever.
    for (; steps < 200; ++steps) {
        Forget();
        putBack(before);
        // The save runs in a child process, so its sudden end cannot take the test with it or
        // leave the parent's globals half changed.
        pid_t child = fork();
        if (child == 0) {
            HeadlessEndAfterFileSteps(steps);
            WonDecisionKeys();
            RunUntilHalt([] { EnterMatchStatistics(); });
            // Reached only when the save ended before the chosen step. _exit keeps the child from
            // going on into the test program's own exit work.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        std::map<std::string, std::string> now = files();
        for (const std::string& name : names)
            EXPECT_TRUE(now[name] == before.at(name) || now[name] == after.at(name)) << name << " after step " << steps;
        // Exit code 0 means that no step was left to stop at, so the rounds before it have covered
        // each step of the save.
        if (WEXITSTATUS(status) == 0) break;
        ASSERT_EQ(WEXITSTATUS(status), HeadlessKilledCode);
    }
    EXPECT_GT(steps, 12) << "the save has a step for each part of each of its three files";
    EXPECT_LT(steps, 200) << "the save ended";
    // The last child was not stopped, so its files must equal those of the undisturbed save.
    EXPECT_EQ(files(), after);
    RemoveStaleTempFiles("");
    for (const auto& e : std::filesystem::directory_iterator("."))
        EXPECT_NE(e.path().extension(), ".XXX") << e.path();
}

// A crafted roster entry numbered like one of the system's files is listed,
// but the sheet never opens, writes or creates a file for him.
TEST_F(MatchEntryTest, AnEntryNumberedLikeASystemFileNeverReachesThatFile) {
    // His number would lead to YTD.GX1, the record book. As with the number ID, the roster is
    // written directly, because Team would create a match file under that name.
    std::vector<RosterEntry> entries = {Entry("ytd", "Crafted, Cy"), Entry("12", "Adams, Tom")};
    WriteFile("ID.GX1",
              std::string(reinterpret_cast<const char*>(entries.data()), entries.size() * sizeof(RosterEntry)));
    WriteMatches("12", {});
    KeyF(2);
    Keys("ytd");
    PressEnter();
    RunToEnd();
    EXPECT_TRUE(ScreenShows("Wrestler number ytd cannot name a file: his file is not used")) << ScreenDump();
    EXPECT_EQ(ScreenText(56, 6, 4), "12  ") << "the sheet starts with the first wrestler it can keep";

    Forget();
    KeyF(2);
    Keys("ytd");
    PressEnter();
    Keys(" ");
    // These keys must go to Adams, who is still on the sheet after the refused search, and their
    // match must end up in his file.
    WonDecisionKeys();
    RunToEnd();
    EXPECT_EQ(ReadMatches("12").size(), 1u) << ScreenDump();
    // The book still has its full size, so it was not replaced by a match file.
    EXPECT_EQ(ReadFile("YTD.GX1").size(), YtdBookBytes);
    EXPECT_EQ(ReadFile("ID.GX1").size(), 2 * sizeof(RosterEntry));
}

TEST_F(MatchEntryTest, AWrestlerWithoutHisFile) {
    RosterEntry only = Entry("12", "Adams, Tom");
    // Only the roster is written; Team would have created the match file whose absence is tested.
    WriteFile("ID.GX1", std::string(reinterpret_cast<const char*>(&only), sizeof only));
    IoPromptEnabled = false;
    RunToEnd();
    EXPECT_TRUE(ScreenShows("You must be within the same directory as")) << ScreenDump();
    EXPECT_TRUE(ScreenShows("the executable code and data files."));
    Forget();
    // With no other wrestler to go to, closing the message ends the entry and returns to the menu.
    Keys(" ");
    ASSERT_TRUE(Run());
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(MatchEntryTest, NoRoster) {
    // No roster file has been written at all here. The second part differs: the file exists but
    // has no entries, and that has a message of its own.
    PressEsc();
    ASSERT_TRUE(Run());
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    WriteFile("ID.GX1", "");
    RunToEnd();
    EXPECT_TRUE(ScreenShows("There are no wrestlers on the roster: add one first")) << ScreenDump();
}

}  // namespace
