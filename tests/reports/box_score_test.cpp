// The box score: the meet taken from a history line, which matches belong to
// it, the lines of a match and of the totals, and the box score shown on the
// screen, printed, refused at the device menu or for want of memory, and
// stopped by a missing file.
#include "reports/box_score.h"

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/roster.h"
#include "platform/exit_steps.h"
#include "platform/headless.h"
#include "report_fixture.h"
#include "reports/output.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

using BoxScoreTest = ReportTest;

// Rules across the 80 columns of a printed line; the viewer shows 79 of them.
const std::string Equals(80, '='), Dashes(80, '-');

// A wide match-history line of a match at Central on 01/10/93.
const std::string CentralLine =
    "   1 01/10/93 Central         Smith           119  3-0   0-1   1-0   0-0   0-0   0-1   0-0  W 10-0     ";

// Finds the topmost screen row holding the text. Rows count from 1, so 0 is free to mean that the
// text is nowhere on the screen.
int RowOf(const std::string& text) {
    for (int y = 1; y <= ScreenRows; ++y)
        if (ScreenRow(y).find(text) != std::string::npos) return y;
    return 0;
}

// Adams won 10-0 at Central and wrestled at Lincoln a week later; Baker
// pinned his man at "central" (stored in small letters, without trailing
// blanks) the same day; Carter drew at Central that day and wrestled there
// again the next day.
void WriteMeetTeam() {
    // The box score follows the roster's order, not the order of the numbers: 12, 7, 30 here and
    // Adams, Baker, Carter in MeetBody.
    WriteRoster({Entry("12", "Adams, Tom"), Entry("7", "Baker, Sam"), Entry("30", "Carter, Joe")});
    // Bout supplies the date, the school and the weight of 119 that the expected lines show, so
    // the code below sets just what departs from them.
    MatchRecord won = Bout("Smith", ResultWon, DecisionPoints, 10, 0);
    won.TakedownsScored = 3;
    won.ReversalsAllowed = 1;
    won.EscapesScored = 1;
    won.PenaltyAllowed = 1;
    MatchRecord later = Bout("Young", ResultLost, DecisionPoints, 2, 5);
    later.School.Set("Lincoln");
    later.MatchDate.Set("01/17/93");
    WriteMatches("12", {won, later});

    MatchRecord fall = Bout("White", ResultWon, DecisionFall, 0, 0);
    fall.School.Set("central");
    fall.Weight.Set("12");
    // Times are held as minutes times 100 plus seconds: 105 is shown as 1:05.
    fall.FallTime = 105;
    fall.TakedownsScored = 2;
    fall.NearFall3Scored = 1;
    WriteMatches("7", {fall});

    MatchRecord draw = Bout("Stone", ResultTied, DecisionDraw, 4, 4);
    draw.TakedownsScored = draw.TakedownsAllowed = 1;
    // The same school on another date, so the date alone must keep this win out. Were it counted,
    // the totals would read 3-0-1 instead of 2-0-1.
    MatchRecord nextDay = Bout("Reed", ResultWon, DecisionMajor, 12, 2);
    nextDay.MatchDate.Set("01/11/93");
    WriteMatches("30", {draw, nextDay});
}

const std::vector<std::string> MeetHeading = {
    "                                              TD    Rev   Esc   NF2   NF3   PPt",
    " Name                    Wt. WLD  By   Sc/Tm  S-A   S-A   S-A   S-A   S-A   S-A",
};

// Three lines for each match of the meet, then five of totals: 14 lines, the number the memory
// test below counts on. The takedowns add up to 3+2+1 = 6 scored and 0+0+1 = 1 allowed.
const std::vector<std::string> MeetBody = {
    " Adams, Tom vs.",
    "   Smith                 119 Win  Dec  10-0   3-0   0-1   1-0   0-0   0-0   0-1  ",
    Dashes,
    " Baker, Sam vs.",
    "   White                 12  Win  Fall  1:05  2-0   0-0   0-0   0-0   1-0   0-0  ",
    Dashes,
    " Carter, Joe vs.",
    "   Stone                 119 Draw       4-4   1-1   0-0   0-0   0-0   0-0   0-0  ",
    Dashes,
    "",
    "",
    Equals,
    " TOTALS                  Record  2-0-1        6-1   0-1   1-0   0-0   1-0   0-1",
    Equals,
};

// ---- the lines ----

TEST_F(BoxScoreTest, TheMeetIsTheDateAndSchoolColumnsOfTheHistoryLine) {
    // The meet is read by column position: the date from column 6 and 15 characters of school from
    // column 15. The school keeps its blanks, and a line that ends early is filled up to the same
    // width.
    MeetKey meet = MeetOfLine(CentralLine);
    EXPECT_EQ(meet.Date, "01/10/93");
    EXPECT_EQ(meet.School, "Central        ");
    meet = MeetOfLine("   1 01/10/93 Cen");
    EXPECT_EQ(meet.Date, "01/10/93");
    EXPECT_EQ(meet.School, "Cen            ");
}

struct MeetCase {
    const char* Date;
    const char* School;
    bool In;
};

TEST_F(BoxScoreTest, AMatchBelongsToTheMeetOfItsDateAndSchoolWhateverTheCase) {
    // Names are compared without regard to case or trailing blanks, but in full: "Central High"
    // begins like the meet's school and still stays out. A date one character short does not match
    // either.
    const MeetCase cases[] = {
        {"01/10/93", "Central        ", true},  {"01/10/93", "central", true},
        {"01/10/93", "CENTRAL", true},          {"01/10/93", "Central High", false},
        {"01/11/93", "Central        ", false}, {"01/10/9", "Central", false},
    };
    MeetKey meet = MeetOfLine(CentralLine);
    for (const MeetCase& c : cases) {
        MatchRecord m = Bout("Smith", ResultWon, DecisionPoints, 5, 3);
        m.MatchDate.Set(c.Date);
        m.School.Set(c.School);
        EXPECT_EQ(InMeet(m, meet), c.In) << c.Date << " " << c.School;
    }
}

// Scored and Allowed are from our wrestler's side. FallTime matters for the decisions shown with a
// time.
struct MatchLineCase {
    uint8_t Result, Decision;
    int Scored, Allowed, FallTime;
    const char* Weight;
    const char* Columns26To45;  // weight, result, decision, score or time, blank
};

TEST_F(BoxScoreTest, AMatchLineShowsItsResultDecisionAndTheHigherScoreFirstOrTheTime) {
    // The higher score comes first whoever won, so a loss of 3 to 12 prints "12-3" and the word
    // Loss tells whose it was. Forfeit, default and disqualification leave the score blank, and a
    // match without result or decision leaves all 20 columns blank.
    const MatchLineCase cases[] = {
        {ResultWon, DecisionPoints, 10, 0, 0, "119", "119 Win  Dec  10-0  "},
        {ResultLost, DecisionPoints, 3, 12, 0, "119", "119 Loss Dec  12-3  "},
        {ResultWon, DecisionMajor, 12, 3, 0, "145", "145 Win  MD   12-3  "},
        {ResultWon, DecisionSuperior, 17, 2, 0, "HWT", "HWT Win  SD   17-2  "},
        {ResultTied, DecisionDraw, 4, 4, 0, "119", "119 Draw       4-4  "},
        {ResultWon, DecisionFall, 0, 0, 105, "12", "12  Win  Fall  1:05 "},
        {ResultLost, DecisionTechFall, 0, 0, 500, "7", "7   Loss TF    5:00 "},
        {ResultWon, DecisionForfeit, 0, 0, 0, "103", "103 Win  For        "},
        {ResultLost, DecisionDefault, 0, 0, 0, "103", "103 Loss Def        "},
        {ResultWon, DecisionDisq, 0, 0, 0, "103", "103 Win  Disq       "},
        {ResultNone, DecisionNone, 0, 0, 0, "", "                    "},
    };
    for (const MatchLineCase& c : cases) {
        MatchRecord m = Bout("Smith", c.Result, c.Decision, c.Scored, c.Allowed);
        m.FallTime = static_cast<int16_t>(c.FallTime);
        m.Weight.Set(c.Weight);
        std::vector<std::string> lines = BoxScoreMatchLines("Adams, Tom", m);
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], " Adams, Tom vs.");
        EXPECT_EQ(lines[1].substr(0, 25), "   Smith                 ");
        // Position 25 counted from 0 is column 26. Comparing a fixed width catches a short weight
        // such as "7" pushing the later columns out of line.
        EXPECT_EQ(lines[1].substr(25, 20), c.Columns26To45) << c.Columns26To45;
        EXPECT_EQ(lines[2], Dashes);
    }
}

TEST_F(BoxScoreTest, EachPairOfMovesIsScoredInWidthTwoAndAllowedLeftAligned) {
    MatchRecord m = Bout("Smith", ResultWon, DecisionPoints, 15, 14);
    m.TakedownsScored = 12;
    m.TakedownsAllowed = 10;
    m.ReversalsScored = 3;
    m.ReversalsAllowed = 11;
    m.EscapesAllowed = 2;
    m.NearFall2Scored = 1;
    m.NearFall3Allowed = 1;
    m.PenaltyScored = 2;
    m.RidingScored = 1;  // the box score has no riding-time column
    // Six columns of 6 characters each: the first number is right aligned in two places and the
    // second follows the dash directly, as in "12-10 " and " 3-11 ".
    EXPECT_EQ(BoxScoreMatchLines("Adams, Tom", m)[1].substr(45),
              "12-10  3-11  0-2   1-0   0-1   2-0  ");
}

// For season 24 the near falls scored are 1+1+1 = 3 against 1, where season 91 counts the 3-point
// one alone and shows 1-1. The match line goes by the record's season and the heading by the
// meet's date, so the two must agree. The dates in December and in January both belong to season
// 24.
TEST_F(BoxScoreTest, ASeasonOfNewerRulesCountsItsNearFallsOfThreePointsOrMoreUnderNF3Plus) {
    // One 3-point near fall each way on the record, a 4- and a 5-point one
    // of ours beside it.
    MatchRecord m = Bout("Smith", ResultWon, DecisionPoints, 15, 14);
    m.NearFall3Scored = 1;
    m.NearFall3Allowed = 1;
    ExtraNearFalls x;
    x.NearFall4Scored = 1;
    x.NearFall5Scored = 1;
    const std::string original = Blanks(24) + "                      TD    Rev   Esc   NF2   NF3   PPt";
    struct Case {
        int Season;
        const char* Date;
        const char* NearFalls3;
        std::string Heading;
    } cases[] = {{91, "01/10/92", " 1-1  ", original},
                 {24, "01/10/25", " 3-1  ", Blanks(24) + "                      TD    Rev   Esc   NF2   NF3+  PPt"},
                 {24, "12/10/24", " 3-1  ", Blanks(24) + "                      TD    Rev   Esc   NF2   NF3+  PPt"}};
    for (const Case& c : cases) {
        m.Season = static_cast<uint8_t>(c.Season);
        // The fifth move column: 45 characters come before the moves and four columns of 6 before
        // this one, 45 + 24 = 69.
        EXPECT_EQ(BoxScoreMatchLines("Adams, Tom", m, x)[1].substr(69, 6), c.NearFalls3) << c.Date;
        EXPECT_EQ(BoxScoreHeading(true, c.Date)[0], c.Heading) << c.Date;
    }
    // College rules for 24-25: its 5-point near fall is not one.
    TeamRuleChoices.Chosen[24] = static_cast<uint8_t>(RuleSet::CollegeFrom2023);
    EXPECT_EQ(BoxScoreMatchLines("Adams, Tom", m, x)[1].substr(69, 6), " 2-1  ");
}

TEST_F(BoxScoreTest, TheTotalsShowTheRosterRecordAndTheMovesOfTheMeet) {
    MatchStats none;
    // Cleared first and then used as the base of the second case, so the moves not set below must
    // print as 0-0.
    ClearMatchStats(none);
    EXPECT_EQ(BoxScoreTotals(none),
              (std::vector<std::string>{"", "", Equals,
                                        " TOTALS                  Record  0-0-0        0-0   0-0   0-0   0-0   0-0   0-0",
                                        Equals}));
    MatchStats t = none;
    t[Wins] = 12;
    t[Losses] = 10;
    t[Ties] = 1;
    t[Takedowns] = 41;
    t[TakedownsAgainst] = 19;
    t[PenaltyPoints] = 3;
    t[PenaltyPointsAgainst] = 12;
    // Wins take two places, so "12-10-1" begins one column before " 0-0-0" and the columns after
    // the record stay where they were.
    EXPECT_EQ(BoxScoreTotals(t)[3],
              " TOTALS                  Record 12-10-1      41-19  0-0   0-0   0-0   0-0   3-12");
}

TEST_F(BoxScoreTest, ThePrintedTitleCentresTheMeet) {
    // The meet's school carries blanks up to 15 characters; they must be trimmed before centring,
    // or the title would stand several columns too far left.
    EXPECT_EQ(BoxScoreTitle(MeetOfLine(CentralLine)),
              (std::vector<std::string>{Blanks(35) + "BOX SCORE", "", Blanks(29) + "01/10/93 Versus Central", "",
                                        Equals}));
    EXPECT_EQ(BoxScoreHeading(true)[2], Dashes);
    EXPECT_EQ(BoxScoreHeading(false)[2], Equals);
}

// ---- the box score ----

TEST_F(BoxScoreTest, OnTheScreenTheMeetIsShownUnderItsHeadings) {
    WriteMeetTeam();
    LoadRoster();
    // Keys are queued before the run. Once they are used up the viewer's next wait ends the run,
    // and what it had drawn is still there to be read; the message about waiting for a key tells
    // this from a normal return.
    PressEnter();  // Screen
    HaltResult r = RunUntilHalt([] { MakeBoxScore(CentralLine); });
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(ScreenText(2, 1, 9), "BOX SCORE");
    EXPECT_EQ(AttrAt(2, 1), BodyAttr());
    EXPECT_NE(ScreenRow(1).find("01/10/93 Versus Central"), std::string::npos);
    EXPECT_EQ(ScreenText(1, 2, 79), Pad(MeetHeading[0], 79));
    EXPECT_EQ(ScreenText(1, 3, 79), Pad(MeetHeading[1], 79));
    EXPECT_EQ(ScreenText(1, 4, 79), Equals.substr(0, 79));
    for (size_t i = 0; i < MeetBody.size(); ++i) {
        // The title is in the window's frame and the headings take rows 2 to 4, so the 14 body
        // lines fall on rows 5 to 18.
        int row = 5 + static_cast<int>(i);
        EXPECT_EQ(ScreenText(1, row, 79), Pad(MeetBody[i], 79).substr(0, 79)) << "row " << row;
        // An empty line has no text whose colour could be checked.
        if (!MeetBody[i].empty()) {
            EXPECT_EQ(AttrAt(1, row), DesktopAttr()) << "row " << row;
        }
    }
    EXPECT_EQ(ScreenText(5, 25, 12), "Page  1 of 1");
    // Clears what the interrupted run left open, so that the second run starts afresh.
    Forget();

    LoadRoster();
    PressEnter();
    // Esc leaves the viewer, so this run returns by itself and its cleanup can be checked:
    // temporary file, window, match table and header count.
    PressEsc();
    r = RunUntilHalt([] { MakeBoxScore(CentralLine); });
    ASSERT_EQ(r.Message, "");
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(MatchTable, nullptr);
    EXPECT_NE(Roster, nullptr);  // the calling screen's roster stays
    EXPECT_EQ(HeaderLines, 0);
}

TEST_F(BoxScoreTest, PrintedTheBoxScoreHasItsTitleBlockAndTheFooter) {
    WriteMeetTeam();
    LoadRoster();
    // The device menu opens on Screen; one step down reaches Printer.
    Key(ScanDown);
    PressEnter();  // Printer
    HaltResult r = RunUntilHalt([] { MakeBoxScore(CentralLine); });
    ASSERT_EQ(r.Message, "");
    std::vector<std::string> lines = BoxScoreTitle(MeetOfLine(CentralLine));
    lines.insert(lines.end(), MeetHeading.begin(), MeetHeading.end());
    lines.push_back(Equals);
    lines.insert(lines.end(), MeetBody.begin(), MeetBody.end());
    // The footer depends on how many lines stand above it, so it is worked out from the expected
    // lines themselves.
    EXPECT_EQ(Printed(), Lines(lines) + ExpectedFooter(static_cast<int>(lines.size())));
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(BoxScoreTest, AMeetWithoutMatchesHasTheHeadingAndEmptyTotals) {
    WriteMeetTeam();
    LoadRoster();
    Key(ScanDown);
    PressEnter();
    // With no matches the totals follow the heading's rule directly. The empty message shows that
    // a meet without matches still runs to its end.
    ASSERT_EQ(RunUntilHalt([] { MakeBoxScore("   1 02/02/93 Nowhere"); }).Message, "");
    std::vector<std::string> lines = {Blanks(35) + "BOX SCORE", "", Blanks(29) + "02/02/93 Versus Nowhere", "",
                                      Equals};
    lines.insert(lines.end(), MeetHeading.begin(), MeetHeading.end());
    lines.insert(lines.end(), {Equals, "", "", Equals,
                               " TOTALS                  Record  0-0-0        0-0   0-0   0-0   0-0   0-0   0-0",
                               Equals});
    EXPECT_EQ(Printed(), Lines(lines) + ExpectedFooter(static_cast<int>(lines.size())));
}

TEST_F(BoxScoreTest, EscAtTheDeviceMenuComputesAndWritesNothing) {
    WriteMeetTeam();
    LoadRoster();
    // The one key queued. An empty message afterwards shows that the report asked for nothing more
    // once the menu was left.
    PressEsc();
    ASSERT_EQ(RunUntilHalt([] { MakeBoxScore(CentralLine); }).Message, "");
    EXPECT_EQ(Printed(), "");
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_FALSE(OutputToFile);
}

TEST_F(BoxScoreTest, TooLittleMemoryForTheViewerShowsNothing) {
    WriteMeetTeam();
    uint32_t budget = HeapBudget;
    // 14 is the number of lines in MeetBody: 1024 + 1974 - 1 = 2997 bytes. A change in the lines
    // of the meet changes this limit too.
    HeapBudget = 1024 + 14 * 141 - 1;  // one byte short of the 14 lines
    LoadRoster();
    PressEnter();
    HaltResult r = RunUntilHalt([] { MakeBoxScore(CentralLine); });
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    int row = RowOf("Not enough memory...press any key");
    EXPECT_EQ(row, 13);
    Forget();

    LoadRoster();
    PressEnter();
    // Any key answers the message, and the report then returns without opening the viewer.
    Keys("x");
    r = RunUntilHalt([] { MakeBoxScore(CentralLine); });
    // Restored before the assertion below, which leaves the test when it fails and would otherwise
    // pass the small budget on to later tests.
    HeapBudget = budget;
    ASSERT_EQ(r.Message, "");
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(RowOf("Adams, Tom vs."), 0);
}

TEST_F(BoxScoreTest, ARosterEntryWithoutItsFileStopsTheProgramWithRunTimeError2) {
    WriteMeetTeam();
    // Replaces the roster that WriteMeetTeam wrote. Adams still has his match file and number 99
    // has none, so the failure comes at the second wrestler, with the report already under way.
    WriteRoster({Entry("12", "Adams, Tom"), Entry("99", "Nobody, Ned")});
    LoadRoster();
    PressEnter();
    HaltResult r = RunUntilHalt([] { MakeBoxScore(CentralLine); });
    EXPECT_TRUE(r.Halted);
    EXPECT_EQ(RunErrorCode, 2);
}

}  // namespace
