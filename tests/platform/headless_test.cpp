// The headless backend: keys, the virtual clock, tones and the display figures.
#include "platform/headless.h"

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/key_input.h"
#include "platform/screen_memory.h"
#include "platform/sound.h"
#include <ctime>
#include <filesystem>
#include <fstream>

#include "support/test_support.h"

namespace {

// Exercises the backend that needs no real screen or keyboard: keys come from a queue, time is a
// counter moved by waits, and tones go into a list. Polling, delays and tones all push the same
// virtual clock, so the tests can state exact times. Waiting for a key that was never queued ends
// the operation with a message instead of hanging. The last tests check the support helpers and
// the real clock used without a screen.
struct HeadlessBackendTest : HeadlessTest {};

TEST_F(HeadlessBackendTest, KeysComeOutInOrderAsBiosPairs) {
    Keys("aZ");
    KeyF(10);
    Key(ScanUp);
    PressEnter();
    PressEsc();
    EXPECT_EQ(HeadlessPendingKeys(), 6u);
    std::vector<std::pair<int, int>> got;
    while (HeadlessPendingKeys() > 0) {
        KeyPair k = BiosReadKey();
        got.emplace_back(k.Char, k.Scan);
    }
    // A character key carries its code and scan 0; F10 and Up carry character 0 and their scan
    // codes, 68 and 72.
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{'a', 0}, {'Z', 0}, {0, 68}, {0, 72}, {13, 0}, {27, 0}}));
}

TEST_F(HeadlessBackendTest, WaitingForAKeyWithNoneQueuedEndsTheOperation) {
    EXPECT_THROW(BiosReadKey(), HeadlessOutOfKeys);
    WriteText("Press any key");
    // The same wait inside RunUntilHalt is caught and told apart from a Halt. Its message includes
    // the screen text, which shows what the program was asking.
    HaltResult end = RunUntilHalt([] { BiosReadKey(); });
    EXPECT_FALSE(end.Halted);
    EXPECT_NE(end.Message.find("waited for a key with none queued"), std::string::npos);
    EXPECT_NE(end.Message.find("Press any key"), std::string::npos);
}

TEST_F(HeadlessBackendTest, PollingForeverWithNoKeysAlsoEnds) {
    HaltResult end = RunUntilHalt([] {
        while (!BiosKeyWaiting()) {
        }
    });
    EXPECT_NE(end.Message.find("waited for a key"), std::string::npos);
    // Every poll costs 10 ms, so the elapsed time shows that the loop was let run up to the poll
    // limit before it was ended.
    EXPECT_GE(HeadlessElapsedMs(), HeadlessPollLimit * 10);
}

TEST_F(HeadlessBackendTest, AKeyPollTakesTenMillisecondsAndLeavesTheKey) {
    EXPECT_FALSE(BiosKeyWaiting());
    EXPECT_EQ(HeadlessElapsedMs(), 10u);
    Keys("x");
    EXPECT_TRUE(BiosKeyWaiting());
    EXPECT_TRUE(BiosKeyWaiting());
    EXPECT_EQ(BiosReadKey().Char, 'x');
    EXPECT_FALSE(BiosKeyWaiting());
    EXPECT_EQ(BiosShiftFlags(), 0);
}

TEST_F(HeadlessBackendTest, TheClockStartsAtAFixedDateAndMovesWithDelays) {
    DosDateTime t = GetDateTime();
    EXPECT_EQ(t.Year, 1995);
    EXPECT_EQ(t.Month, 9);
    EXPECT_EQ(t.Day, 15);
    EXPECT_EQ(t.DayOfWeek, 5);
    EXPECT_EQ(t.Hour, 10);
    EXPECT_EQ(t.Minute, 0);
    EXPECT_EQ(t.Second, 0);
    EXPECT_EQ(t.Hundredths, 0);
    Delay(61234);  // 1114 whole ticks of the timer: 61186.9 ms
    t = GetDateTime();
    EXPECT_EQ(t.Minute, 1);
    EXPECT_EQ(t.Second, 1);
    EXPECT_EQ(t.Hundredths, 18);
    EXPECT_EQ(MillisecondsNow(), 61234u);
    // A negative delay is ignored; the clock never runs backwards.
    Delay(-5);
    EXPECT_EQ(MillisecondsNow(), 61234u);
}

TEST_F(HeadlessBackendTest, TheClockRunsOverMidnightIntoTheNextDay) {
    // The weekday goes in as 0, but 2 comes out after midnight, so it is worked out from the date
    // and not counted on from this field. 2000 is a leap year, hence the 29th. 59.95 s plus 110 ms
    // gives 0.06 s.
    HeadlessSetDateTime(DosDateTime{2000, 2, 28, 0, 23, 59, 59, 95});
    Delay(120);  // two ticks: 110 ms
    DosDateTime t = GetDateTime();
    EXPECT_EQ(t.Year, 2000);
    EXPECT_EQ(t.Month, 2);
    EXPECT_EQ(t.Day, 29);
    EXPECT_EQ(t.DayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(t.Hour, 0);
    EXPECT_EQ(t.Second, 0);
    EXPECT_EQ(t.Hundredths, 6);
}

// The PC's timer ticks 18.2 times a second: the hundredths the clock shows
// change every 55 ms, by 5 or 6, and 100 changes take about 5.5 s.
TEST_F(HeadlessBackendTest, TheClocksHundredthsMoveWithTheTimersTicks) {
    int last = GetDateTime().Hundredths, changes = 0;
    std::vector<int> steps;
    while (changes < 100) {
        Delay(1);
        int now = GetDateTime().Hundredths;
        if (now == last) continue;
        // Adding 100 first handles the wrap past a full second: from 98 to 3 gives 5, not -95.
        steps.push_back((now - last + 100) % 100);
        last = now;
        ++changes;
    }
    for (int step : steps) EXPECT_TRUE(step == 5 || step == 6) << step;
    // 100 ticks of about 54.925 ms make 5492.5 ms, and the 1 ms steps need a little room on both
    // sides.
    EXPECT_GE(MillisecondsNow(), 5490u);
    EXPECT_LE(MillisecondsNow(), 5495u);
}

TEST_F(HeadlessBackendTest, TonesAreRecordedAndTheirLengthIsWaited) {
    SoundTone(800, 50);
    // A tone of length 0 is recorded but takes no time, and the bell appears as a tone of 0 Hz;
    // only the first tone's 50 ms show in the elapsed time.
    SoundTone(1000, 0);
    SoundBell();
    ASSERT_EQ(HeadlessTones().size(), 3u);
    EXPECT_EQ(HeadlessTones()[0].Hz, 800);
    EXPECT_EQ(HeadlessTones()[0].Ms, 50);
    EXPECT_EQ(HeadlessTones()[1].Hz, 1000);
    EXPECT_EQ(HeadlessTones()[2].Hz, 0);
    EXPECT_EQ(HeadlessElapsedMs(), 50u);
}

TEST_F(HeadlessBackendTest, EveryWaitIsAFlushPoint) {
    uint64_t before = PresentCount();
    Delay(1);
    BiosKeyWaiting();
    Keys("k");
    BiosReadKey();
    // The delay, the poll and the read each present the screen once; queueing a key does not.
    EXPECT_EQ(PresentCount(), before + 3);
}

TEST_F(HeadlessBackendTest, DisplayFiguresAreSetByTheTest) {
    EXPECT_TRUE(DisplayHasColour());
    EXPECT_EQ(TerminalRowsAvailable(), 25);
    HeadlessSetColour(false);
    HeadlessSetTerminalRows(50);
    EXPECT_FALSE(DisplayHasColour());
    EXPECT_EQ(TerminalRowsAvailable(), 50);
    SetBreakEnabled(true);
    EXPECT_TRUE(BreakEnabled());
}

TEST_F(HeadlessBackendTest, ResetStartsEverythingAfresh) {
    Keys("abc");
    SoundTone(440, 10);
    HeadlessSetDiskFree(5);
    HeadlessSetColour(false);
    // Everything is moved off its starting value before the reset, so a setting it forgot would
    // show.
    TextAttr = 0x4F;
    SetRegion(10, 10, 20, 20);
    WriteText("x");
    HeadlessReset();
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_TRUE(HeadlessTones().empty());
    EXPECT_EQ(HeadlessElapsedMs(), 0u);
    EXPECT_TRUE(DisplayHasColour());
    EXPECT_EQ(TextAttr, 0x07);
    EXPECT_EQ(CharAt(10, 10), ' ');
    EXPECT_EQ(CurrentRegion().Left, 1);
    EXPECT_EQ(GetDateTime().Year, 1995);
}

TEST(TestSupport, TempDirIsFreshAndTheStartingDirectoryComesBack) {
    std::string start = std::filesystem::current_path().string();
    std::string dir = TempDir();
    EXPECT_EQ(dir.back(), '/');
    EXPECT_EQ(std::filesystem::current_path().string() + "/", dir);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    { std::ofstream("X.GX1") << "x"; }
    // Returns to the starting directory and removes the temporary one together with the file left
    // in it.
    LeaveTempDir();
    EXPECT_EQ(std::filesystem::current_path().string(), start);
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(TestSupport, ScreenHelpersReadTheCells) {
    // There is no fixture here, so the test starts the platform itself and must stop it at the
    // end.
    StartHeadless();
    GotoXY(5, 3);
    TextAttr = 0x1E;
    WriteText("Pin");
    EXPECT_EQ(ScreenText(5, 3, 3), "Pin");
    EXPECT_EQ(ScreenRow(3).size(), 80u);
    // Columns count from 1 but string positions from 0, so column 5 is position 4.
    EXPECT_EQ(ScreenRow(3).substr(4, 4), "Pin ");
    EXPECT_EQ(AttrAt(6, 3), 0x1E);
    EXPECT_EQ(CharAt(7, 3), 'n');
    // A row has 80 cells; five from column 79 are cut to the two that exist.
    EXPECT_EQ(ScreenText(79, 3, 5).size(), 2u);
    EXPECT_NE(ScreenDump().find(" 3|    Pin"), std::string::npos);
    StopPlatform();
}

// A program without a screen (INITIAL's quiet mode) dates its files by the
// real clock, not by the tests' virtual one.
TEST(Clock, WithoutAScreenTheClockIsTheRealOne) {
    HeadlessReset();
    // Started after the reset, so a clock still on virtual time would answer 1995 and fail the
    // year check.
    StartPlatform(BackendKind::None);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DosDateTime when = GetDateTime();
    StopPlatform();
    // localtime_r counts years from 1900 and months from 0, while the DOS fields hold the full
    // year and months from 1.
    EXPECT_EQ(when.Year, local.tm_year + 1900);
    EXPECT_EQ(when.Month, local.tm_mon + 1);
}

}  // namespace
