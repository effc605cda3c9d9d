// The statistics viewer: its frame, labels and key line on 25 and 50 rows,
// the values of one half, and View Reports > Individual Statistics with its
// keys: F5 round the roster, F2 by number, F10 from the roster, F9 the wide
// match history and from it a box score, Esc back to the menu.
#include "reports/statistics_viewer.h"

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/roster.h"
#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "report_fixture.h"
#include "reports/meet_reports.h"
#include "reports/output.h"
#include "reports/print_lists.h"
#include "reports/season_summary.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

using StatisticsViewerTest = ReportTest;

// Counters not named stay 0, and a counter named twice keeps its last value.
MatchStats Stats(const std::vector<std::pair<int, int>>& counters) {
    MatchStats s;
    ClearMatchStats(s);
    for (const auto& [counter, value] : counters) s[counter] = static_cast<int16_t>(value);
    return s;
}

// Rows count from 1, which leaves 0 free to mean that no row holds the text. The search ends at
// ScreenRows, so it follows the 25 or 50 rows in use.
int RowOf(const std::string& text) {
    for (int y = 1; y <= ScreenRows; ++y)
        if (ScreenRow(y).find(text) != std::string::npos) return y;
    return 0;
}

// Adams: three matches of the season (won, pinned, drawn) and one of the
// season before; Baker (de-activated): a fall; Carter: no matches.
void WriteViewerTeam() {
    // The order here is the order F5 goes through, and the "1 of 3" the viewer shows counts along
    // it.
    WriteRoster({Entry("12", "Adams, Tom"), Entry("7", "Baker, Sam", 0), Entry("30", "Carter, Joe")});
    MatchRecord won = Bout("Smith", ResultWon, DecisionPoints, 7, 3);
    won.TakedownsScored = 2;
    won.TakedownsAllowed = 1;
    MatchRecord pinned = Bout("Jones", ResultLost, DecisionFall, 0, 0);
    pinned.FallTime = 135;
    pinned.TakedownsAllowed = 2;
    MatchRecord drawn = Bout("Brown", ResultTied, DecisionDraw, 4, 4);
    MatchRecord lastSeason = Bout("Green", ResultWon, DecisionMajor, 12, 2);
    lastSeason.TakedownsScored = 5;
    // The earlier season keeps this match out of the year-to-date half, while the lifetime half
    // and the match history still include it. Its own school and date make it a meet with no other
    // match, which the box score test relies on.
    lastSeason.Season = 91;
    lastSeason.MatchDate.Set("01/10/92");
    lastSeason.School.Set("Lincoln");
    WriteMatches("12", {won, pinned, drawn, lastSeason});
    MatchRecord fall = Bout("White", ResultWon, DecisionFall, 0, 0);
    fall.FallTime = 45;
    WriteMatches("7", {fall});
    // Carter gets a file without matches, which is a different case from a wrestler whose file is
    // missing.
    WriteMatches("30", {});
}

// The name field starts after "Name: " and is read 25 wide, so callers pad the expected name and
// also notice any rest of a longer name shown before.
std::string NameShown() { return ScreenText(9, 2, 25); }

// ---- the frame ----

struct FrameCell {
    int X, Y;  // Y 0 = the separator row, -1 = the key line, else the row
    uint8_t Char;
};

// One table of cells serves both heights: the rows at the top are fixed, and those near the bottom
// are given relative to the last row.
TEST_F(StatisticsViewerTest, TheFrameDividesTheScreenIntoTwoHalvesOnAnyNumberOfRows) {
    const FrameCell cells[] = {
        {1, 1, 201},  {80, 1, 187},  {1, 4, 204},  {80, 4, 185}, {2, 4, 205},  {1, 6, 204}, {80, 6, 185},
        {40, 4, 209}, {40, 5, 179},  {40, 6, 216}, {40, 7, 179}, {1, 0, 204},  {80, 0, 185}, {2, 0, 205},
        {79, 0, 205}, {40, 0, 207},  {1, 5, 186},  {80, 5, 186}, {1, -1, 186}, {80, -1, 186},
    };
    for (int rows : {25, 50}) {
        ScreenRows = rows;
        SetDisplayRows(rows);
        InitWindows();
        DrawStatsLabels();
        for (const FrameCell& c : cells) {
            // The separator is row 23 of 25 or 48 of 50, and the key line row 24 or 49.
            int y = c.Y == 0 ? rows - 2 : c.Y == -1 ? rows - 1 : c.Y;
            EXPECT_EQ(CharAt(c.X, y), c.Char) << rows << " rows, (" << c.X << "," << y << ")";
            EXPECT_EQ(AttrAt(c.X, y), DesktopAttr()) << rows << " rows, (" << c.X << "," << y << ")";
        }
        // The last row above the separator, 22 or 47, must still carry the divider, so the taller
        // screen has it drawn all the way down.
        EXPECT_EQ(CharAt(40, rows - 3), 179);
        EXPECT_EQ(ScreenText(11, 5, 23), "Year-to-Date Statistics");
        EXPECT_EQ(ScreenText(51, 5, 19), "Lifetime Statistics");
        // The label already holds the percent sign, at column 23, with blanks before it that
        // ShowStatsColumn fills later.
        EXPECT_EQ(ScreenText(4, 7, 21), "Wins  :            % ");
        EXPECT_EQ(ScreenText(42, 22, 15), "Riding Time  : ");
        EXPECT_EQ(AttrAt(42, 22), PromptAttr());
        EXPECT_EQ(ScreenText(4, 11, 35), "               Scored  Allowed  +/-");
        EXPECT_EQ(ScreenText(4, 19, 36), Blanks(36));
        // The windows of this pass are closed before the height goes back to 25, so the next pass
        // or test starts with none open.
        Forget();
        SetDisplayRows(25);
        ScreenRows = 25;
    }
}

TEST_F(StatisticsViewerTest, TheKeyLineNamesTheKeysInTheLabelColourAndTheirActionsInTheBodyColour) {
    DrawStatsViewer();
    // The text takes 52 columns and the blanks the other 26 of the 78 inside the frame.
    EXPECT_EQ(ScreenText(2, 24, 78), "  F2-Find  F5-Next  F9-History  F10-Roster  Esc-Quit" + Blanks(26));
    struct Part {
        int X;
        uint8_t Attr;
    };
    // The text starts at column 2, so its first F2 is at columns 4 and 5 and the dash at 6. The
    // gaps between the pairs and the blanks after the last one are in the label colour, as columns
    // 2, 54 and 79 show.
    for (const Part& p : {Part{2, KeyLabelAttr()}, Part{4, KeyLabelAttr()}, Part{5, KeyLabelAttr()},
                          Part{6, BodyAttr()}, Part{10, BodyAttr()}, Part{13, KeyLabelAttr()},
                          Part{15, BodyAttr()}, Part{22, KeyLabelAttr()}, Part{24, BodyAttr()},
                          Part{34, KeyLabelAttr()}, Part{37, BodyAttr()}, Part{46, KeyLabelAttr()},
                          Part{49, BodyAttr()}, Part{53, BodyAttr()}, Part{54, KeyLabelAttr()},
                          Part{79, KeyLabelAttr()}})
        EXPECT_EQ(AttrAt(p.X, 24), p.Attr) << "column " << p.X;
}

// ---- one half ----

struct ColumnCase {
    std::vector<std::pair<int, int>> Counters;
    // The number of matches the percentages are taken of: 2 wins of 3 give 66.7%. It is passed
    // apart from the counters, and 0 must give 0.0% rather than a division by zero.
    int Count;
    std::vector<int> Columns;
    // Rows 7..9 from the value column on, rows 12..22 from 8 columns further.
    std::vector<std::pair<int, std::string>> Rows;
};

TEST_F(StatisticsViewerTest, AHalfShowsTheRecordWithPercentagesAndEachMoveWithItsDifference) {
    const std::vector<int> both = {YearToDateColumn, LifetimeColumn};
    // With 16 matches, 1 win is exactly 6.25% and must show as 6.3%, so halves round up. Equal
    // figures show E in place of a difference, and otherwise the sign stands apart from a
    // one-digit number, as in "+ 7" for 12 against 5.
    const ColumnCase cases[] = {
        {{}, 0, both, {{7, "  0     0.0%"}, {9, "  0     0.0%"}, {12, "  0       0       E"}, {22, "  0       0       E"}}},
        {{{Wins, 2}, {Losses, 1}}, 3, both, {{7, "  2    66.7%"}, {8, "  1    33.3%"}, {9, "  0     0.0%"}}},
        {{{Wins, 1}, {Losses, 15}}, 16, both, {{7, "  1     6.3%"}, {8, " 15    93.8%"}}},
        {{{Takedowns, 12}, {TakedownsAgainst, 5}, {Reversals, 3}, {ReversalsAgainst, 3}, {Escapes, 1},
          {EscapesAgainst, 4}, {TechFalls, 1}, {PenaltyPointsAgainst, 2}},
         0,
         both,
         {{12, " 12       5     + 7"}, {13, "  3       3       E"}, {14, "  1       4     - 3"},
          {18, "  1       0     + 1"}, {19, "                   "}, {20, "  0       2     - 2"}}},
        // Four digits (lifetime points) take one more column and push the rest of the line right.
        {{{Points, 1234}, {PointsAgainst, 99}}, 0, {LifetimeColumn}, {{21, "1234      99     +1135"}}},
    };
    for (const ColumnCase& c : cases) {
        for (int column : c.Columns) {
            Forget();
            TextAttr = DesktopAttr();
            DrawStatsLabels();
            // Changed only after the labels are drawn, so a cell that holds 0x5A was written by
            // ShowStatsColumn in its caller's colour, and one that doesn't still belongs to the
            // labels.
            TextAttr = 0x5A;
            ShowStatsColumn(Stats(c.Counters), c.Count, column);
            for (const auto& [row, text] : c.Rows) {
                // The record in rows 7 to 9 starts at the column itself, while the moves leave 8
                // more columns for their longer labels.
                int x = row < 11 ? column : column + 8;
                EXPECT_EQ(ScreenText(x, row, static_cast<int>(text.size())), text) << "column " << column << " row " << row;
            }
            EXPECT_EQ(AttrAt(column + 8, 12), 0x5A);
            EXPECT_EQ(AttrAt(column, 7), 0x5A);
            EXPECT_EQ(AttrAt(column + 11, 7), PromptAttr());  // the label's "%"
            EXPECT_EQ(CurrentCursorShape(), CursorShape::Hidden);
        }
    }
}

TEST_F(StatisticsViewerTest, AShorterFigureLeavesNothingOfTheOneBeforeAndNothingCrossesTheDivider) {
    TextAttr = DesktopAttr();
    DrawStatsLabels();
    ShowStatsColumn(Stats({{Points, 1234}, {PointsAgainst, 99}}), 0, YearToDateColumn);
    // Drawn over the first figures without new labels between, so any digit left of 1234, 99 or
    // +1135 would show in the 20 columns up to the divider.
    ShowStatsColumn(Stats({{Points, 5}}), 0, YearToDateColumn);
    EXPECT_EQ(ScreenText(20, 21, 20), "  5       0     + 5 ");
    // The difference is 60000, more than 16 bits with a sign can hold, and the line is wider than
    // its half. It has to stop short of the divider at column 40 and, in the other half, of the
    // frame at column 80.
    ShowStatsColumn(Stats({{Points, 30000}, {PointsAgainst, -30000}}), 0, YearToDateColumn);
    EXPECT_EQ(CharAt(40, 21), 179);
    ShowStatsColumn(Stats({{Points, 30000}, {PointsAgainst, -30000}}), 0, LifetimeColumn);
    EXPECT_EQ(CharAt(80, 21), 186);
}

// ---- the viewer ----

TEST_F(StatisticsViewerTest, TheFirstWrestlerOfTheRosterShowsHisSeasonAndHisCareer) {
    WriteViewerTeam();
    // With no key queued the run halts at the viewer's first wait, which leaves the finished
    // screen to be read. The message check tells this halt from one for another reason.
    HaltResult r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(ScreenText(3, 2, 16), "Name: Adams, Tom");
    EXPECT_EQ(AttrAt(3, 2), PromptAttr());
    EXPECT_EQ(AttrAt(9, 2), DesktopAttr());
    EXPECT_EQ(ScreenText(42, 2, 16), "Wrestler No.: 12");
    EXPECT_EQ(ScreenText(3, 3, 13), "Season: 92-93");
    EXPECT_EQ(ScreenText(42, 3, 14), "Roster: 1 of 3");
    // One win in three matches of the season. The draw has the same share in row 9.
    EXPECT_EQ(ScreenText(12, 7, 12), "  1    33.3%");
    EXPECT_EQ(ScreenText(12, 9, 12), "  1    33.3%");
    EXPECT_EQ(ScreenText(20, 12, 19), "  2       3     - 1");
    EXPECT_EQ(ScreenText(20, 17, 19), "  0       1     - 1");
    // The season's points are 7 + 0 + 4 = 11 against 3 + 0 + 4 = 7.
    EXPECT_EQ(ScreenText(20, 21, 19), " 11       7     + 4");
    EXPECT_EQ(ScreenText(50, 7, 12), "  2    50.0%");
    EXPECT_EQ(ScreenText(50, 8, 12), "  1    25.0%");
    EXPECT_EQ(ScreenText(58, 12, 19), "  7       3     + 4");
    // The match of the season before adds 12 and 2, which makes 23 against 9. A two-digit
    // difference takes the blank after the sign.
    EXPECT_EQ(ScreenText(58, 21, 19), " 23       9     +14");
    EXPECT_EQ(AttrAt(58, 21), DesktopAttr());
}

// The steps build on each other: F5 wraps from the last wrestler to the first, a number not found
// or a search left with Esc keeps the wrestler shown, and the last name of one step is where the
// next begins.
TEST_F(StatisticsViewerTest, F5GoesRoundTheRosterF2FindsANumberAndF10PicksFromTheRoster) {
    WriteViewerTeam();
    struct Step {
        void (*Press)();
        const char* Name;
    };
    const Step steps[] = {
        {[] { KeyF(5); }, "Baker, Sam"},
        {[] { KeyF(5); }, "Carter, Joe"},
        {[] { KeyF(5); }, "Adams, Tom"},
        {[] {
             KeyF(2);
             Keys("30");
             PressEnter();
         },
         "Carter, Joe"},
        {[] {
             KeyF(10);
             // Carter is on show at this point, yet one Down from the top of the list reaches
             // Baker, the second entry.
             Key(ScanDown);
             PressEnter();
         },
         "Baker, Sam"},
        {[] {
             KeyF(2);
             Keys("99");
             PressEnter();
             Keys("x");  // the message box
         },
         "Baker, Sam"},
        {[] {
             KeyF(2);
             Keys("1");
             PressEsc();
         },
         "Baker, Sam"},
    };
    // Each step is checked by running the viewer with the keys up to it.
    for (size_t n = 1; n <= std::size(steps); ++n) {
        // The run before halted inside the viewer, so its window and tables are still there and
        // must go before the keys are queued from the first step again.
        Forget();
        for (size_t i = 0; i < n; ++i) steps[i].Press();
        HaltResult r = RunReport(ViewIndividualStatistics);
        ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << "step " << n << ": " << r.Message;
        EXPECT_EQ(NameShown(), Pad(steps[n - 1].Name, 25)) << "step " << n;
        // Just the viewer's own window is left, so the roster list, number prompt and message box
        // of the step have closed.
        EXPECT_EQ(CurrentWindow, 1) << "step " << n;
    }
    // The last step ends on Baker, whose one match is a win: 1 of 1 is 100.0%.
    EXPECT_EQ(ScreenText(42, 3, 30), "Roster: 2 of 3  (de-activated)");
    EXPECT_EQ(ScreenText(50, 7, 12), "  1   100.0%");
}

TEST_F(StatisticsViewerTest, ANumberNotOnTheRosterIsSaid) {
    WriteViewerTeam();
    KeyF(2);
    Keys("99");
    PressEnter();
    // No key is queued to answer the message, so the run halts with it still on the screen.
    HaltResult r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_NE(RowOf("That number is not in the current roster."), 0);
}

TEST_F(StatisticsViewerTest, EscLeavesTheScreenAsItWasAndReleasesTheTables) {
    WriteViewerTeam();
    TextAttr = 0x07;
    WriteAt(1, 1, "the View Reports menu");
    // SetUp turns the beep off, and here the tones are what shows that a key was refused.
    BeepEnabled = true;
    // Neither x nor F3 does anything in the viewer, so each must give one tone and leave it open
    // for the Esc that follows.
    Keys("x");
    KeyF(3);
    PressEsc();
    HaltResult r = RunReport(ViewIndividualStatistics);
    // An empty message means the report returned by itself instead of halting.
    ASSERT_EQ(r.Message, "");
    EXPECT_EQ(ScreenText(1, 1, 21), "the View Reports menu");
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(Roster, nullptr);
    EXPECT_EQ(MatchTable, nullptr);
    ASSERT_EQ(HeadlessTones().size(), 2u);  // the wrong keys
    EXPECT_EQ(HeadlessTones()[0].Hz, 1000);
}

TEST_F(StatisticsViewerTest, TheMenuItCameFromWritesInsideItsWindowAgain) {
    WriteViewerTeam();
    OpenFramedWindow(12, 4, 40, 10, FrameDouble);  // the View Reports menu
    PressEsc();
    ASSERT_EQ(RunReport(ViewIndividualStatistics).Message, "");
    EXPECT_EQ(CurrentWindow, 1);
    // WriteAt counts from the corner of the current window, so 1,1 has to land on 12,4 of the
    // screen once the viewer has given the menu its window back.
    WriteAt(1, 1, "Z");
    EXPECT_EQ(CharAt(12, 4), 'Z');  // the window's first cell
    EXPECT_NE(CharAt(1, 1), 'Z');
}

// One guard for every report and viewer that needs a wrestler: on an empty
// roster each says so, waits for a key, and leaves no window and no roster.
TEST_F(StatisticsViewerTest, EveryReportOfWrestlersSaysTheRosterIsEmpty) {
    const std::pair<const char*, void (*)()> table[] = {
        {"Print Roster", PrintRoster}, {"Individual Statistics", ViewIndividualStatistics},
        {"Opponents", ViewOpponents}};
    for (auto [name, report] : table) {
        SCOPED_TRACE(name);
        // The test writes no roster file. Each report runs twice: without a key, to read the
        // message while it stands, and with one, to see that the report then returns and cleans
        // up.
        Forget();
        HaltResult r = RunReport(report);
        ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
        EXPECT_NE(RowOf("There are no wrestlers on the roster"), 0);
        Forget();
        Keys("x");
        ASSERT_EQ(RunReport(report).Message, "");
        EXPECT_EQ(CurrentWindow, 0);
        EXPECT_EQ(Roster, nullptr);
    }
}

TEST_F(StatisticsViewerTest, AnEmptyRosterIsSaidAndNothingOpens) {
    HaltResult r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_NE(RowOf("There are no wrestlers on the roster"), 0);
    Forget();
    Keys("x");
    r = RunReport(ViewIndividualStatistics);
    ASSERT_EQ(r.Message, "");
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(Roster, nullptr);
}

TEST_F(StatisticsViewerTest, AWrestlerWhoseFileIsMissingShowsNoMatches) {
    WriteViewerTeam();
    // Replaces the roster but not the match files, and no file was written for number 44.
    WriteRoster({Entry("12", "Adams, Tom"), Entry("44", "Nobody, Ned")});
    KeyF(5);
    Keys("x");  // the message box
    HaltResult r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(NameShown(), Pad("Nobody, Ned", 25));
    // Adams was shown first, so zeros here also prove that his figures were not left standing for
    // the next wrestler.
    EXPECT_EQ(ScreenText(12, 7, 12), "  0     0.0%");
    EXPECT_EQ(ScreenText(58, 21, 19), "  0       0       E");
}

TEST_F(StatisticsViewerTest, F9ShowsTheWideHistoryAndCtrlBMakesTheBoxScoreOfAMeet) {
    WriteViewerTeam();
    KeyF(9);
    HaltResult r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(ScreenText(2, 1, 13), "MATCH HISTORY");
    EXPECT_NE(ScreenRow(1).find("Adams, Tom"), std::string::npos);
    EXPECT_EQ(ScreenText(1, 3, 54), Blanks(51) + "TD ");
    EXPECT_EQ(ScreenText(1, 4, 20), " No. Date     School");
    EXPECT_EQ(ScreenText(1, 5, 49), "   1 01/10/93 Central         Smith           119");
    // The fourth line is the match of the season before, so the history is not limited to the
    // active season.
    EXPECT_EQ(ScreenText(1, 8, 49), "   4 01/10/92 Lincoln         Green           119");
    EXPECT_NE(ScreenRow(25).find("CtrlB-Box Score"), std::string::npos);
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    Forget();

    // Ctrl-B, the fourth match, Enter; the device menu: Screen.
    KeyF(9);
    Keys("\x02");
    // Three Downs from the first match reach the one against Green. The first Enter picks it and
    // the second takes the device the menu starts on.
    Key(ScanDown);
    Key(ScanDown);
    Key(ScanDown);
    PressEnter();
    PressEnter();
    r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(ScreenText(2, 1, 9), "BOX SCORE");
    EXPECT_NE(ScreenRow(1).find("01/10/92 Versus Lincoln"), std::string::npos);
    EXPECT_EQ(ScreenText(1, 5, 15), " Adams, Tom vs.");
    EXPECT_EQ(ScreenText(1, 6, 44), "   Green                 119 Win  MD   12-2 ");
    EXPECT_EQ(ScreenText(1, 8, 1), " ");  // only his match was at that meet
    Forget();

    // Esc leaves the box score for the statistics of the same wrestler.
    KeyF(9);
    // No Down this time, so Enter picks the first match, at Central. A single Esc then leads from
    // the box score straight to the statistics, with the history gone too.
    Keys("\x02");
    PressEnter();
    PressEnter();
    PressEsc();
    r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(NameShown(), Pad("Adams, Tom", 25));
    EXPECT_EQ(ScreenText(58, 21, 19), " 23       9     +14");
    EXPECT_EQ(CurrentWindow, 1);
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    // The viewer is still open and waiting, so unlike after Esc from the viewer itself the roster
    // must stay loaded.
    EXPECT_NE(Roster, nullptr);
}

TEST_F(StatisticsViewerTest, AHistoryWithoutMatchesSaysSo) {
    WriteViewerTeam();
    KeyF(2);
    Keys("30");
    PressEnter();
    KeyF(9);
    HaltResult r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_NE(ScreenRow(13).find("-- No Data available --"), std::string::npos);
    // The first run halted on the message, so the keys are queued again with one more to answer
    // it, and the viewer must come back to Carter.
    Forget();
    KeyF(2);
    Keys("30");
    PressEnter();
    KeyF(9);
    Keys("x");
    r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(NameShown(), Pad("Carter, Joe", 25));
    EXPECT_EQ(CurrentWindow, 1);
}

TEST_F(StatisticsViewerTest, TheViewerUsesFiftyRowsWhenTheOptionIsOn) {
    WriteViewerTeam();
    ExtendedLines = true;
    VideoAdapter = 6;
    HeadlessSetTerminalRows(50);
    HaltResult r = RunReport(ViewIndividualStatistics);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(DisplayRows(), 50);
    // On 50 rows the key line is row 49 and the separator row 48, while the figures stay on the
    // same rows as on 25.
    EXPECT_EQ(ScreenText(4, 49, 2), "F2");
    EXPECT_EQ(CharAt(40, 48), 207);
    EXPECT_EQ(ScreenText(12, 7, 12), "  1    33.3%");
    EXPECT_EQ(ScreenText(20, 21, 19), " 11       7     + 4");
    Forget();
    // The halted run never reached the point where the viewer gives the rows back, so this puts 25
    // in place before the second run.
    LeaveViewerRows({25, 25});

    KeyF(9);  // the history fills the 50 rows
    // The first Esc closes the history and the second the viewer, which must then restore 25 rows
    // by itself.
    PressEsc();
    PressEsc();
    ASSERT_EQ(RunReport(ViewIndividualStatistics).Message, "");
    EXPECT_EQ(DisplayRows(), 25);
    EXPECT_EQ(ScreenRows, 25);
    HeadlessSetTerminalRows(25);
    ExtendedLines = false;
}

}  // namespace
