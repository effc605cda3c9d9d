// One bout on the full data sheet for another screen: the sheet's fields and
// check, the match given back on F3, nothing written to the file.
#include <cstring>
#include <string>
#include <vector>

#include "database/match_records.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "platform/headless.h"
#include "reports/match_check.h"
#include "reports/match_entry.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "report_fixture.h"
#include "support/test_support.h"

namespace {

// Opens the data sheet on a single bout for a caller that keeps the bout itself, and tests what
// comes back. The fixture writes a roster and match files, and each test queues its keys before
// Run, which loads the roster and hands Back to the sheet. An empty message from the run means
// that the sheet returned; otherwise the keys ran out with the sheet still open, and the screen
// can be read as it stood.
std::string Bytes(const MatchRecord& m) { return std::string(reinterpret_cast<const char*>(&m), sizeof m); }


struct BoutSheetTest : ReportTest {
    MatchRecord Given = Bout("Lee", ResultWon, DecisionPoints, 7, 3);
    // Initialised from Given, so it must stay declared after it. The sheet works on Back while
    // Given remains for comparison.
    MatchRecord Back = Given;
    ExtraNearFalls Extras;
    bool Taken = false;
    std::string File;
    void SetUp() override {
        ReportTest::SetUp();
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        SetupLoaded = true;
        ActiveSeason = 92;
        WriteSetupAndBooks("", 92);
        WriteRoster({Entry("12", "Adams, Tom"), Entry("14", "Baker, Jim")});
        WriteMatches("12", {Bout("Kim", ResultLost, DecisionFall, 0, 0)});
        WriteMatches("14", {});
        // Taken after the match file is written, as the reference for showing that the sheet left
        // the file alone.
        File = ReadFile("12.GX1");
    }
    void TearDown() override {
        Forget();
        CurrentMatch = 0;
        ErrorBoxShown = false;
        ReportTest::TearDown();
    }
    // The bout shown after the wrestler's match, with the queued keys.
    HaltResult Run() {
        LoadRoster();
        return RunUntilHalt([this] { Taken = EditMatchOnSheet(1, 0, Back, Extras); });
    }
};

TEST_F(BoutSheetTest, F3TakesTheChangedBoutBackAfterItsCheckAndWritesNothing) {
    for (int i = 0; i < 4; ++i) PressEnter();  // to the takedowns
    Keys("4");
    KeyF(3);
    HaltResult r = Run();
    ASSERT_TRUE(r.Message.empty()) << ScreenDump();
    EXPECT_TRUE(Taken);
    EXPECT_EQ(Back.TakedownsScored, 4);
    EXPECT_EQ(Back.Opponent.Text(), Given.Opponent.Text());
    EXPECT_EQ(Back.PointsScored, 7);
    EXPECT_EQ(ReadFile("12.GX1"), File) << "nothing written";
    EXPECT_EQ(CurrentWindow, 0) << "the sheet closed";
}

// Adams has one match on file, so the bout is numbered 2. F5 and F8 would leave the bout for
// another wrestler or match, and are therefore refused here.
TEST_F(BoutSheetTest, TheSheetShowsTheBoutAfterHisMatchesAndRefusesTheKeysOfOtherMatches) {
    KeyF(5);
    KeyF(8);
    HaltResult r = Run();
    EXPECT_FALSE(r.Message.empty());
    EXPECT_EQ(ScreenText(76, 6, 3), "  2") << "after his one match" << ScreenDump();
    EXPECT_EQ(ScreenText(38, 9, 3), "Lee");
    EXPECT_EQ(ScreenText(15, 24, 6), "Done  ");
    EXPECT_EQ(ScreenText(22, 24, 6), std::string(6, '\xB0')) << "no Delete key";
    EXPECT_EQ(ScreenText(8, 6, 10), "Adams, Tom") << "F5 did not go to the next wrestler";
    EXPECT_FALSE(ScreenShows("Enter match number:")) << "F8 asked for no match";
}

TEST_F(BoutSheetTest, ABoutThatFailsTheCheckStaysOnTheSheetWithTheSheetsMessage) {
    // Back was copied when the fixture was built, so changing Given alone would not reach the
    // sheet.
    Given.PointsScored = 2;  // won 2-3
    Back = Given;
    KeyF(3);
    HaltResult r = Run();
    EXPECT_FALSE(r.Message.empty()) << "still on the sheet";
    EXPECT_TRUE(ScreenShows("Must have more points than your opponent to WIN.")) << ScreenDump();
}

// The 4 typed into takedowns must not reach Back once the question about saving is answered with
// n.
TEST_F(BoutSheetTest, EscWithoutSavingGivesTheBoutBackUnchanged) {
    for (int i = 0; i < 4; ++i) PressEnter();
    Keys("4");
    PressEsc();
    Keys("n");
    HaltResult r = Run();
    ASSERT_TRUE(r.Message.empty()) << ScreenDump();
    EXPECT_FALSE(Taken);
    EXPECT_EQ(Bytes(Back), Bytes(Given));
}

}  // namespace
