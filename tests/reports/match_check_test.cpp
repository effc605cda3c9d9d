// The consistency check of a match before it is saved, and the error box.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/match_records.h"
#include "platform/screen_memory.h"
#include "reports/match_check.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

// Runs the consistency check on a match record in memory and compares its verdict with the screen,
// the tones and the record itself. The fixture allocates the match table and makes match 1 the
// current one, because CheckMatch takes no argument and finds its record through these globals. A
// test takes a passing record from Fresh, spoils or varies it, calls the check and then reads the
// flags ValidationFailed and ErrorBoxShown. A failed check leaves its error box open as a window,
// so a test that goes on must close it first.
struct MatchCheckTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetDatabaseState();
        // Consecutive values from 0x21 give neighbouring palette entries different attributes, so
        // the colour read back from the screen tells which entry drew the text.
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        AllocateMatchTable();
        MatchCount = 1;
        CurrentMatch = 1;
    }
    void TearDown() override {
        FreeMatchTable();
        HeadlessTest::TearDown();
    }
    // A won decision, 5-3, of 12 January 1992 in season 91.
    MatchRecord& Fresh() {
        MatchRecord& m = MatchTable[1];
        // Fields not set below must be zero: no riding point on either side and a time of 0, or
        // the starting record would break rules the case is not about.
        std::memset(&m, 0, sizeof m);
        m.School.Set("Central");
        m.MatchDate.Set("01/12/92");
        m.Season = 91;
        m.Result = ResultWon;
        m.Decision = DecisionPoints;
        m.PointsScored = 5;
        m.PointsAllowed = 3;
        m.TakedownsScored = 2;
        return m;
    }
};

// Sets the five fields most rules depend on. The time is minutes times 100 plus seconds, so 130 is
// 1:30 and 175 is the impossible 1:75.
void Score(MatchRecord& m, int result, int decision, int scored, int allowed, int time = 0) {
    m.Result = static_cast<uint8_t>(result);
    m.Decision = static_cast<uint8_t>(decision);
    m.PointsScored = static_cast<uint8_t>(scored);
    m.PointsAllowed = static_cast<uint8_t>(allowed);
    m.FallTime = static_cast<int16_t>(time);
}

// One rule to test: Change spoils a fresh passing record, so a case never inherits anything from
// the case before it.
struct RuleCase {
    std::string Name;
    std::function<void(MatchRecord&)> Change;
    std::string Message;  // "" when the match passes
};

// A record may break several rules, but the box names one. The cases therefore fix both the limits
// of each rule and which of two broken rules is reported.
TEST_F(MatchCheckTest, RulesInTheirOrder) {
    const std::string MajorMsg = "Not enough margin of victory for a MAJOR DECISION";
    const std::string SuperiorMsg = "Not enough margin of victory for a SUPERIOR DECIS";
    const std::string TieMsg = "DRAW must be specified for a TIE.";
    const std::string SeasonMsg = "The year in the DATE does not reflect SEASON.";
    const std::string RidingMsg = "Riding Time error. Only one can get point";
    const std::string SecondsMsg = "Incorrect time entered - Seconds must be under 60";
    const std::string ZeroMsg = "A time greater than 0:00 must be entered.";
    // The margin is taken without its sign: a major needs 8 points (10-3 fails, 11-3 passes) and a
    // superior 15 (20-6 fails, 21-6 passes). A won major of 3-12 has its margin of 9, so it fails
    // later, on who has more points. The date may lie in the season's year or the next one, and
    // season 99 runs on into year 00.
    const std::vector<RuleCase> cases = {
        {"valid decision", [](MatchRecord&) {}, ""},
        {"no result", [](MatchRecord& m) { m.Result = 0; m.Decision = 0; }, "WIN, LOSE or TIE not specified."},
        {"no decision", [](MatchRecord& m) { m.Decision = 0; }, "Did not specify how match was determined."},
        {"tie by decision", [](MatchRecord& m) { Score(m, 3, 1, 4, 2); }, TieMsg},
        {"tie by fall", [](MatchRecord& m) { Score(m, 3, 5, 0, 0, 100); }, TieMsg},
        {"major 10-3", [](MatchRecord& m) { Score(m, 1, 2, 10, 3); }, MajorMsg},
        {"major 11-3", [](MatchRecord& m) { Score(m, 1, 2, 11, 3); }, ""},
        {"lost major 3-10", [](MatchRecord& m) { Score(m, 2, 2, 3, 10); }, MajorMsg},
        {"lost major 3-11", [](MatchRecord& m) { Score(m, 2, 2, 3, 11); }, ""},
        {"superior 20-6", [](MatchRecord& m) { Score(m, 1, 9, 20, 6); }, SuperiorMsg},
        {"superior 21-6", [](MatchRecord& m) { Score(m, 1, 9, 21, 6); }, ""},
        {"draw 4-3", [](MatchRecord& m) { Score(m, 3, 4, 4, 3); }, "Point totals do not reflect a DRAW."},
        {"draw 4-4", [](MatchRecord& m) { Score(m, 3, 4, 4, 4); }, ""},
        {"won draw", [](MatchRecord& m) { Score(m, 1, 4, 4, 4); }, "DRAW can only be used for a TIE."},
        {"won 5-5", [](MatchRecord& m) { Score(m, 1, 1, 5, 5); }, "Must have more points than your opponent to WIN."},
        {"won 4-5", [](MatchRecord& m) { Score(m, 1, 1, 4, 5); }, "Must have more points than your opponent to WIN."},
        {"lost 5-5", [](MatchRecord& m) { Score(m, 2, 1, 5, 5); }, "Must have less points than your opponent to LOSE."},
        {"lost 3-5", [](MatchRecord& m) { Score(m, 2, 1, 3, 5); }, ""},
        {"won major 3-12", [](MatchRecord& m) { Score(m, 1, 2, 3, 12); }, "Must have more points than your opponent to WIN."},
        {"lost major 12-3", [](MatchRecord& m) { Score(m, 2, 2, 12, 3); }, "Must have less points than your opponent to LOSE."},
        {"won superior 2-20", [](MatchRecord& m) { Score(m, 1, 9, 2, 20); }, "Must have more points than your opponent to WIN."},
        {"lost superior 20-2", [](MatchRecord& m) { Score(m, 2, 9, 20, 2); }, "Must have less points than your opponent to LOSE."},
        {"won fall, any score", [](MatchRecord& m) { Score(m, 1, 5, 2, 9, 130); }, ""},
        {"season 91, year 91", [](MatchRecord& m) { m.MatchDate.Set("12/01/91"); }, ""},
        {"season 91, year 93", [](MatchRecord& m) { m.MatchDate.Set("01/12/93"); }, SeasonMsg},
        {"season 91, year 90", [](MatchRecord& m) { m.MatchDate.Set("01/12/90"); }, SeasonMsg},
        {"season 99, year 99", [](MatchRecord& m) { m.Season = 99; m.MatchDate.Set("12/01/99"); }, ""},
        {"season 99, year 00", [](MatchRecord& m) { m.Season = 99; m.MatchDate.Set("01/12/00"); }, ""},
        {"season 0, year 00", [](MatchRecord& m) { m.Season = 0; m.MatchDate.Set("12/01/00"); }, ""},
        {"season 0, year 99", [](MatchRecord& m) { m.Season = 0; m.MatchDate.Set("12/01/99"); }, SeasonMsg},
        {"riding both", [](MatchRecord& m) { m.RidingScored = 1; m.RidingAllowed = 1; }, RidingMsg},
        {"riding one", [](MatchRecord& m) { m.RidingScored = 1; }, ""},
        {"fall at 0:00", [](MatchRecord& m) { Score(m, 1, 5, 0, 0, 0); }, ZeroMsg},
        {"fall at 1:75", [](MatchRecord& m) { Score(m, 1, 5, 0, 0, 175); }, SecondsMsg},
        {"tech fall at 4:60", [](MatchRecord& m) { Score(m, 1, 3, 17, 2, 460); }, SecondsMsg},
        {"tech fall at 4:59", [](MatchRecord& m) { Score(m, 1, 3, 17, 2, 459); }, ""},
        {"decision ignores the time", [](MatchRecord& m) { m.FallTime = 175; }, ""},
        // Earlier rules win.
        {"date before riding", [](MatchRecord& m) {
             // Year 95 is outside season 91 and both riding points are set, so two rules are
             // broken and the date is the one reported.
             m.MatchDate.Set("01/12/95");
             m.RidingScored = m.RidingAllowed = 1;
         }, SeasonMsg},
        {"riding before the time", [](MatchRecord& m) {
             // The fall at 0:00 would give the message about the time, but the riding points are
             // looked at before it.
             Score(m, 1, 5, 0, 0, 0);
             m.RidingScored = m.RidingAllowed = 1;
         }, RidingMsg},
        {"margin before the draw", [](MatchRecord& m) { Score(m, 1, 2, 4, 4); }, MajorMsg},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MatchRecord& m = Fresh();
        c.Change(m);
        // The check rewrites a passing record, so this copy is needed to show that a failing one
        // is left byte for byte as it was.
        MatchRecord before = m;
        HeadlessTones().clear();
        // Cleared by hand so that the box of an earlier case cannot count for this one.
        // ValidationFailed is not cleared, which leaves that to the check.
        ErrorBoxShown = false;
        bool passed = CheckMatch();
        EXPECT_EQ(passed, c.Message.empty());
        EXPECT_EQ(ValidationFailed, !passed);
        EXPECT_EQ(ErrorBoxShown, !passed);
        if (passed) {
            EXPECT_EQ(CurrentWindow, 0);
            continue;
        }
        EXPECT_EQ(std::memcmp(&before, &m, sizeof m), 0) << "the record changed";
        // The offset found in the row counts from 0 and screen columns from 1, hence the 1 added
        // for AttrAt.
        size_t at = ScreenRow(8).find(c.Message);
        ASSERT_NE(at, std::string::npos) << ScreenDump();
        EXPECT_EQ(AttrAt(static_cast<int>(at) + 1, 8), ErrorAttr());
        EXPECT_NE(ScreenRow(6).find("Error"), std::string::npos);
        EXPECT_NE(ScreenRow(10).find("Press any key"), std::string::npos);
        // Must stop the test when the count is wrong, since the lines below index the list of
        // tones.
        ASSERT_EQ(HeadlessTones().size(), 4u);
        EXPECT_EQ(HeadlessTones()[0].Hz, 440);
        EXPECT_EQ(HeadlessTones()[1].Hz, 441);
        EXPECT_EQ(HeadlessTones()[2].Hz, 440);
        EXPECT_EQ(HeadlessTones()[3].Ms, 25);
        EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
        // Without this the next passing case would find a window open and fail its test for
        // CurrentWindow 0.
        CloseWindow();
    }
}

// The score and time that go into the check, then what the record must hold after it has passed.
struct SavedCase {
    std::string Name;
    int Decision, Result;
    int Scored, Allowed, Time;
    int SavedScored, SavedAllowed, SavedTime;
};

// Passing also strips what the decision has no use for. A plain decision, major or draw keeps its
// points and loses the time, a fall or tech fall keeps the time and loses the points, and a
// superior keeps both. A forfeit entered as 6-0 with time 100 ends as 0, 0 and 0.
TEST_F(MatchCheckTest, PassingMatchIsNormalised) {
    const std::vector<SavedCase> cases = {
        {"decision", 1, 1, 5, 3, 130, 5, 3, 0},
        {"major", 2, 1, 12, 3, 130, 12, 3, 0},
        {"tech fall", 3, 1, 17, 2, 459, 0, 0, 459},
        {"draw", 4, 3, 2, 2, 100, 2, 2, 0},
        {"fall", 5, 1, 5, 2, 130, 0, 0, 130},
        {"forfeit", 6, 1, 6, 0, 100, 0, 0, 0},
        {"default", 7, 2, 1, 6, 100, 0, 0, 0},
        {"disqualification", 8, 1, 3, 1, 100, 0, 0, 0},
        {"superior", 9, 1, 21, 6, 45, 21, 6, 45},
    };
    for (const SavedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        MatchRecord& m = Fresh();
        Score(m, c.Result, c.Decision, c.Scored, c.Allowed, c.Time);
        // Other separators are accepted and turned into slashes, so 01-12.92 is stored as
        // 01/12/92.
        m.MatchDate.Set("01-12.92");
        ASSERT_TRUE(CheckMatch()) << ScreenDump();
        EXPECT_EQ(m.PointsScored, c.SavedScored);
        EXPECT_EQ(m.PointsAllowed, c.SavedAllowed);
        EXPECT_EQ(static_cast<int>(m.FallTime), c.SavedTime);
        EXPECT_EQ(m.MatchDate.Text(), "01/12/92");
        // Takedowns and school stand for the fields the clean-up must not touch.
        EXPECT_EQ(m.TakedownsScored, 2);
        EXPECT_EQ(m.School.Text(), "Central");
        EXPECT_FALSE(ValidationFailed);
    }
}

// ValidationFailed stays set after a failure until a later check passes, so a corrected match must
// reset it or it would still count as refused.
TEST_F(MatchCheckTest, CheckClearsAnEarlierFailure) {
    MatchRecord& m = Fresh();
    m.Result = 0;
    EXPECT_FALSE(CheckMatch());
    CloseWindow();
    // Restoring the result is enough, because the failed check changed nothing else in the record.
    m.Result = ResultWon;
    EXPECT_TRUE(CheckMatch());
    EXPECT_FALSE(ValidationFailed);
}

// Error 0 has a text of two lines, which moves the prompt from row 10 to row 11. The box sets both
// flags itself, without CheckMatch being called.
TEST_F(MatchCheckTest, ErrorsOfTheEntryLoop) {
    ShowSheetError(0);
    EXPECT_NE(ScreenRow(8).find("You must be within the same directory as"), std::string::npos) << ScreenDump();
    EXPECT_NE(ScreenRow(9).find("the executable code and data files."), std::string::npos);
    EXPECT_NE(ScreenRow(11).find("Press any key"), std::string::npos);
    EXPECT_TRUE(ValidationFailed);
    EXPECT_TRUE(ErrorBoxShown);
    CloseWindow();
    ShowSheetError(99);
    EXPECT_NE(ScreenRow(8).find("That number is not in the current roster."), std::string::npos);
    CloseWindow();
}

// With the beep off the check must still fail as before; only the tones are missing.
TEST_F(MatchCheckTest, QuietWhenSoundIsOff) {
    BeepEnabled = false;
    HeadlessTones().clear();
    MatchRecord& m = Fresh();
    m.Decision = 0;
    EXPECT_FALSE(CheckMatch());
    EXPECT_TRUE(HeadlessTones().empty());
}

}  // namespace
