// Individual statistics and match histories: the statistics block, the match
// history heading and entries, the wide history, and Print Reports >
// Individual Statistics and Match Histories as they reach the printer and the
// screen.
#include "reports/individual_stats.h"

#include <algorithm>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/roster.h"
#include "platform/headless.h"
#include "report_fixture.h"
#include "reports/output.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"

namespace {

using IndividualStatsTest = ReportTest;

// Cuts at CRLF pairs only, so a form feed stays inside the line it stands in. Empty lines between
// two pairs are kept, but text that ends in CRLF gives no extra empty line after it:
// "a\r\n\r\nb\r\n" gives "a", "" and "b". The line counts in the tests depend on this.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    while ((end = text.find("\r\n", start)) != std::string::npos) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Counters that a test doesn't name are zero, because the whole block is cleared before the listed
// pairs are stored. If a counter is listed twice, the later value stands.
MatchStats Stats(std::initializer_list<std::pair<int, int>> counters) {
    MatchStats s;
    ClearMatchStats(s);
    for (const auto& [counter, value] : counters) s[counter] = static_cast<int16_t>(value);
    return s;
}

// Right(7, 3) gives "  7". A number wider than the field is kept whole, and the comparison keeps
// the unsigned subtraction from wrapping round to a huge count of blanks.
std::string Right(int n, size_t width) {
    std::string text = std::to_string(n);
    return Blanks(width > text.size() ? width - text.size() : 0) + text;
}

// One line of the block's second part as the layout gives it.
std::string MoveLine(const std::string& label, int scored, int allowed, const std::string& end) {
    // Bold covers the label only; the figures after it are plain. The difference column is passed
    // in as text rather than worked out here, so a mistake in the tested subtraction can't be
    // repeated in the expectation.
    return BoldOnCode + label + BoldOffCode + Right(scored, 3) + "    " + Right(allowed, 3) + "       " + end + "\r\n";
}

// ---- the statistics block ----

TEST_F(IndividualStatsTest, TheStatisticsBlockListsTheRecordAndEveryMoveScoredAndAllowed) {
    // The three signs of the difference column are all present: 12 against 5 gives "+ 7", 3
    // against 3 gives "  E", and 1 against 4 gives "- 3". A two-digit difference closes up to the
    // sign, as in "+65" for 100 against 35.
    MatchStats s = Stats({{Wins, 7}, {Losses, 2}, {Ties, 1}, {Takedowns, 12}, {TakedownsAgainst, 5},
                          {Reversals, 3}, {ReversalsAgainst, 3}, {Escapes, 1}, {EscapesAgainst, 4},
                          {Points, 100}, {PointsAgainst, 35}, {PenaltyPointsAgainst, 2}});
    PrintStatsBlock(s, 10);
    // Before the penalty line the bold code comes ahead of the blank line, not after it. MoveLine
    // would put a second bold code in front of the label, so its own is cut off with substr.
    std::string expected =
        Bold("  Wins  : ") + "  7    70.0%\r\n" + Bold("  Losses: ") + "  2    20.0%\r\n" +
        Bold("  Draws : ") + "  1    10.0%\r\n" + "\r\n\r\n" + BoldOnCode +
        "                   Scored  Allowed   +/-\r\n" + "  --------------------------------------" + BoldOffCode +
        "\r\n" + MoveLine("         Takedowns: ", 12, 5, "+ 7") + MoveLine("         Reversals: ", 3, 3, "  E") +
        MoveLine("           Escapes: ", 1, 4, "- 3") + MoveLine("  Near Falls (2pt): ", 0, 0, "  E") +
        MoveLine("  Near Falls (3pt): ", 0, 0, "  E") + MoveLine("             Falls: ", 0, 0, "  E") +
        MoveLine("   Technical Falls: ", 0, 0, "  E") + BoldOnCode + "\r\n" +
        MoveLine("    Penalty Points: ", 0, 2, "- 2").substr(BoldOnCode.size()) +
        MoveLine("            Points: ", 100, 35, "+65") + MoveLine("       Riding Time: ", 0, 0, "  E") + "\r\n";
    EXPECT_EQ(Printed(), expected);
    // Three record lines, two blank, two heading lines, seven moves, one blank, three more totals
    // and a closing blank make 19. The page count has to agree with the lines really sent.
    EXPECT_EQ(PageLines, 19);
}

// Count is given apart from the three results, so that a case can pass a divisor that doesn't
// match them, such as 0 or -1. W, L and T are the last six characters of the printed lines.
struct PercentCase {
    int Wins, Losses, Ties, Count;
    const char* W;
    const char* L;
    const char* T;
};

TEST_F(IndividualStatsTest, PercentagesHaveOneDecimalRoundedAndAre0WithoutMatches) {
    // Halves round up: 1 of 16 is 6.25 and prints as 6.3%, 15 of 16 is 93.75 and prints as 93.8%,
    // so the column need not add up to exactly 100. A count of 0 or below prints 0.0% even with 3
    // wins on record.
    const PercentCase cases[] = {
        {2, 1, 0, 3, " 66.7%", " 33.3%", "  0.0%"},   {0, 0, 0, 0, "  0.0%", "  0.0%", "  0.0%"},
        {1, 15, 0, 16, "  6.3%", " 93.8%", "  0.0%"}, {12, 0, 0, 12, "100.0%", "  0.0%", "  0.0%"},
        {3, 0, 0, -1, "  0.0%", "  0.0%", "  0.0%"},
    };
    for (const PercentCase& c : cases) {
        // Printed text gathers from call to call, so without this the first three lines would
        // still be those of the first case.
        Printed().clear();
        PrintStatsBlock(Stats({{Wins, c.Wins}, {Losses, c.Losses}, {Ties, c.Ties}}), c.Count);
        std::vector<std::string> lines = SplitLines(Printed());
        // Stops the test before the indexing below could run past the end of the vector.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0].substr(lines[0].size() - 6), c.W) << c.Wins << "-" << c.Losses << "-" << c.Ties;
        EXPECT_EQ(lines[1].substr(lines[1].size() - 6), c.L) << c.Wins << "-" << c.Losses << "-" << c.Ties;
        EXPECT_EQ(lines[2].substr(lines[2].size() - 6), c.T) << c.Wins << "-" << c.Losses << "-" << c.Ties;
    }
}

// ---- the match history ----

TEST_F(IndividualStatsTest, TheHistoryHeadingStandsTheTUnderTheLUnderTheW) {
    // The heading takes the name from this global, not from an argument, so it must be set before
    // the call.
    WrestlerName = "Adams, Tom";
    PrintHistoryHeader();
    std::vector<std::string> lines = SplitLines(Printed());
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], NormalCode + Bold("Name: ") + "Adams, Tom");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "");
    // Bold is switched on here and isn't switched off until the end of the last rule, so the
    // column headings between are bold too. Only the title code ends with the title.
    EXPECT_EQ(lines[3], Blanks(33) + BoldOnCode + TitleOnCode + "MATCH HISTORY" + TitleOffCode);
    EXPECT_EQ(lines[4] + lines[5], "");
    EXPECT_EQ(lines[6], std::string(80, '='));
    EXPECT_EQ(lines[7], Blanks(70) + "W");
    EXPECT_EQ(lines[8], Blanks(49) + "-- Scored/Allowed -- L");
    EXPECT_EQ(lines[9], "No. Date     School          Opponent        Wt. TD Rv Es N2 N3 PP RT T Outcome");
    EXPECT_EQ(lines[10], std::string(80, '=') + BoldOffCode);
    // The three letters are read downwards as one column heading. Index 70 is also where a history
    // entry puts its W, L or T, so moving one means moving the other.
    EXPECT_EQ(lines[7][70], 'W');
    EXPECT_EQ(lines[8][70], 'L');
    EXPECT_EQ(lines[9][70], 'T');
    EXPECT_EQ(PageLines, 11);
}

// FallTime isn't a count of seconds: its last two digits are the seconds and the digits before
// them the minutes, so 135 prints as 1:35 and 500 as 5:00.
struct OutcomeCase {
    uint8_t Result, Decision;
    int Scored, Allowed, FallTime;
    const char* Outcome;
};

TEST_F(IndividualStatsTest, TheOutcomeShowsTheWinnersScoreFirstOrTheTimeOfTheFall) {
    // Scored and Allowed are from the wrestler's side, and a loss turns them round: 3 scored and
    // 12 allowed prints as 12-3. Falls, disqualifications, forfeits and defaults leave the score
    // out. A decision code with no text of its own, here 77, prints eight blanks.
    const OutcomeCase cases[] = {
        {ResultWon, DecisionPoints, 5, 3, 0, " 5-3    "},    {ResultWon, DecisionMajor, 12, 3, 0, "12-3 MD "},
        {ResultWon, DecisionPoints, 12, 10, 0, "12-10   "},  {ResultLost, DecisionPoints, 3, 12, 0, "12-3   "},
        {ResultLost, DecisionPoints, 3, 5, 0, " 5-3    "},   {ResultWon, DecisionSuperior, 17, 2, 0, "17-2 SD "},
        {ResultTied, DecisionDraw, 4, 4, 0, " 4-4    "},     {ResultWon, DecisionFall, 9, 0, 45, " F-0:45 "},
        {ResultWon, DecisionFall, 9, 0, 135, " F-1:35 "},    {ResultWon, DecisionTechFall, 17, 2, 500, "TF-5:00 "},
        {ResultLost, DecisionDisq, 0, 0, 0, "DISQ    "},     {ResultWon, DecisionForfeit, 0, 0, 0, "FORFEIT "},
        {ResultLost, DecisionDefault, 0, 0, 0, "DEFAULT "},  {ResultNone, DecisionNone, 0, 0, 0, "        "},
        {ResultWon, 77, 0, 0, 0, "        "},
    };
    for (const OutcomeCase& c : cases) {
        MatchRecord m = Bout("Lee", c.Result, c.Decision, c.Scored, c.Allowed);
        m.FallTime = static_cast<int16_t>(c.FallTime);
        // The codes are single bytes and would be streamed as characters, so they are turned into
        // int for the failure message.
        EXPECT_EQ(MatchOutcome(m), c.Outcome) << int(c.Result) << "/" << int(c.Decision) << " " << c.Scored << "-"
                                              << c.Allowed;
    }
}

// Scored and allowed figures differ in nearly every column, so a swapped pair or a shifted column
// shows up. The 12 near falls allowed test a two-digit figure. The 7-3 score is passed in
// separately and isn't worked out from these counts.
MatchRecord ScoredBout() {
    MatchRecord m = Bout("Lee", ResultWon, DecisionPoints, 7, 3);
    m.TakedownsScored = 3;
    m.ReversalsScored = 1;
    m.EscapesScored = 2;
    m.NearFall2Scored = 1;
    m.RidingScored = 1;
    m.TakedownsAllowed = 1;
    m.EscapesAllowed = 1;
    m.PenaltyAllowed = 1;
    m.NearFall3Allowed = 12;
    return m;
}

TEST_F(IndividualStatsTest, AHistoryEntryIsThreeLinesWithTheAllowedUnderTheScored) {
    // The table has to be allocated before an entry is stored. Entries count from 1, and the same
    // number is passed to the print call and printed in front of the match.
    AllocateMatchTable();
    MatchTable[1] = ScoredBout();
    MatchTable[1].Comment.Set(Pad("Tired in the third", 35));
    MatchTable[2] = Bout("Kim", ResultLost, DecisionFall, 0, 6);
    MatchTable[2].FallTime = 45;
    MatchCount = 2;
    PrintHistoryLine(1);
    PrintHistoryLine(2);
    std::vector<std::string> lines = SplitLines(Printed());
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "  1 01/10/93 Central         Lee             119  3  1  2  1  0  0  1 W  7-3    ");
    // The label takes 13 columns and the comment 35, which makes 48, the width of the number,
    // date, school, opponent and weight above. The allowed figures therefore stand under the
    // scored ones, and an entry without a comment gets 48 blanks instead.
    EXPECT_EQ(lines[1], "    Comment: " + Pad("Tired in the third", 35) + "  1  0  1  0 12  1  0");
    EXPECT_EQ(lines[2], std::string(80, '-'));
    EXPECT_EQ(lines[3], "  2 01/10/93 Central         Kim             119  0  0  0  0  0  0  0 L  F-0:45 ");
    EXPECT_EQ(lines[4], Blanks(48) + "  0  0  0  0  0  0  0");
    EXPECT_EQ(lines[0].size(), 80u);
    EXPECT_EQ(lines[0][70], 'W');
    EXPECT_EQ(PageLines, 6);
}

TEST_F(IndividualStatsTest, AHistoryEntryOfADamagedRecordKeepsItsColumnsAndSendsNoControlBytes) {
    AllocateMatchTable();
    MatchRecord m = Bout("Lee", ResultWon, DecisionPoints, 7, 3);
    // The literal is split because the hex escape would otherwise take in the E that follows it.
    // The escape byte is printed as a blank, and the form feed is lost among the blanks that fill
    // the column.
    m.School.Set("Cen\x1B" "E\x0C");
    m.MatchDate.Set("1/9/93");
    m.Weight.Set("H");
    // A comment of blanks counts as none, so the second line carries no "Comment:" label.
    m.Comment.Set("  ");
    MatchTable[1] = m;
    MatchCount = 1;
    PrintHistoryLine(1);
    std::vector<std::string> lines = SplitLines(Printed());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  1 1/9/93   Cen E           Lee             H    0  0  0  0  0  0  0 W  7-3    ");
    EXPECT_EQ(lines[1], Blanks(48) + "  0  0  0  0  0  0  0");
}

TEST_F(IndividualStatsTest, TheWideHistoryHasThreeHeadingLinesAndOneLinePerMatch) {
    AllocateMatchTable();
    MatchTable[1] = ScoredBout();
    MatchTable[1].Comment.Set("Tired");
    MatchTable[2] = Bout("Kim", ResultLost, DecisionPoints, 3, 12);
    MatchCount = 2;
    // The wide history goes to the report file, not through the printer text. The file must be
    // open before the heading is written and closed before TEMP.PRN is read back.
    OpenReportFile(DeviceScreen);
    HeaderLines = 0;
    WriteWideHistoryHeader();
    WriteWideHistoryLine(1);
    WriteWideHistoryLine(2);
    CloseReportFile();
    Forget();
    std::vector<std::string> lines = SplitLines(ReadFile("TEMP.PRN"));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], Blanks(92) + "W");
    EXPECT_EQ(lines[1], Blanks(51) + "TD    Rev   Esc   NF2   NF3   PPt   RT   L");
    EXPECT_EQ(lines[2],
              " No. Date     School          Opponent        Wt.  S-A   S-A   S-A   S-A   S-A   S-A   S-A  T Score"
              "    Comment");
    const std::string meet = "01/10/93 Central         ";
    // Each scored-allowed pair is six characters wide, with the allowed figure set to the left: "
    // 3-1 " and "  0-12" take the same room. That keeps the result letter at index 92, under the
    // heading's W, L and T.
    EXPECT_EQ(lines[3], "   1 " + meet + "Lee             119" + "  3-1 " + "  1-0 " + "  2-1 " + "  1-0 " +
                            "  0-12" + "  0-1 " + "  1-0 " + " W " + " 7-3    " + " Tired");
    EXPECT_EQ(lines[4], "   2 " + meet + "Kim             119" + "  0-0 " + "  0-0 " + "  0-0 " + "  0-0 " +
                            "  0-0 " + "  0-0 " + "  0-0 " + " L " + "12-3   " + " " + Blanks(35));
    EXPECT_EQ(lines[3][92], 'W');
    EXPECT_EQ(lines[2][92], 'T');
    // Lines written to the file don't count towards the printed page.
    EXPECT_EQ(PageLines, 0);
}

TEST_F(IndividualStatsTest, TheWideHistorySetsThreeFixedHeadingLines) {
    OpenReportFile(DeviceScreen);
    HeaderLines = 0;
    WriteWideHistoryHeader();
    // HeaderLines has to match the number of heading lines written, which the test before this one
    // finds to be three.
    EXPECT_EQ(HeaderLines, 3);
}

// ---- Print Reports > Individual Statistics ----

void SmallTeam() {
    // Adams has a win in the current season and a loss by fall dated to season 91, so his two
    // totals differ. Baker is on the roster with an empty match file, which gives a page of zeros.
    WriteRoster({Entry("12", "Adams, Tom"), Entry("7", "Baker, Al", 0)});
    MatchRecord win = ScoredBout();
    MatchRecord loss = Bout("Kim", ResultLost, DecisionFall, 0, 6);
    loss.Season = 91;
    loss.FallTime = 145;
    WriteMatches("12", {win, loss});
    WriteMatches("7", {});
}

// The page of one wrestler with a season total and a career total.
std::string WrestlerPage(const std::string& name, const MatchStats& season, const MatchStats& career) {
    // Builds the expected page with the real PrintStatsBlock, whose layout has its own test above,
    // so only the page around it is spelled out here. The title has 21 characters, and 29 blanks
    // centre it on 80 columns.
    std::string page = NormalCode + Bold("Name: ") + name + "\r\n\r\n\r\n" + Blanks(29) + BoldOnCode + TitleOnCode +
                       "INDIVIDUAL STATISTICS" + TitleOffCode + BoldOffCode + "\r\n\r\n\r\n" +
                       Bold("Year-to-Date Statistics (92-93)") + "\r\n\r\n";
    // The printer text serves as scratch space, so it is put back at the end. That lets a test
    // call this function in the same EXPECT_EQ that compares Printed() with its result.
    std::string saved = Printed();
    Printed().clear();
    PrintStatsBlock(season, season[Wins] + season[Losses] + season[Ties]);
    page += Printed() + Bold("Lifetime Statistics") + "\r\n\r\n";
    Printed().clear();
    PrintStatsBlock(career, career[Wins] + career[Losses] + career[Ties]);
    page += Printed();
    Printed() = saved;
    // The two blocks have moved the line count on. Back at zero, a report run afterwards starts
    // its page as if nothing had been printed.
    PageLines = 0;
    return page;
}

TEST_F(IndividualStatsTest, IndividualStatisticsOfAllWrestlersArePrintedAPageEach) {
    SmallTeam();
    MatchStats season = Stats({{Wins, 1}, {Takedowns, 3}, {Reversals, 1}, {Escapes, 2}, {NearFalls2, 1},
                               {Points, 7}, {RidingPoints, 1}, {TakedownsAgainst, 1}, {EscapesAgainst, 1},
                               {NearFalls3Against, 12}, {PenaltyPointsAgainst, 1}, {PointsAgainst, 3}});
    // The career is the season plus the old loss: one loss, one fall against, and 3 + 6 = 9 points
    // allowed.
    MatchStats career = season;
    career[Losses] = 1;
    career[FallsAgainst] = 1;
    career[PointsAgainst] = 9;
    std::string adams = WrestlerPage("Adams, Tom", season, career);
    std::string baker = WrestlerPage("Baker, Al", Stats({}), Stats({}));

    // All keys are queued before the run, and the menus take them in order. Down is needed at the
    // device menu because its first choice is the screen.
    PressEnter();       // All Wrestlers
    Key(ScanDown);
    PressEnter();       // Printer
    HaltResult r = RunReport(PrintIndividualStatistics);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    // Heading and titles take 8 lines, each block 19, and the lifetime title 2, which makes 48
    // lines before the footer. Only the last page has a footer; the first ends in a bare form
    // feed.
    EXPECT_EQ(Printed(), adams + "\f" + baker + ExpectedFooter(48));
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    // A finished report must close its windows and give back the roster and the match table.
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(Roster, nullptr);
    EXPECT_EQ(MatchTable, nullptr);
}

TEST_F(IndividualStatsTest, OneWrestlerIsChosenOnTheRoster) {
    SmallTeam();
    Key(ScanDown);
    PressEnter();       // One Wrestler
    Key(ScanDown);
    PressEnter();       // Baker on the roster
    Key(ScanDown);
    PressEnter();       // Printer
    HaltResult r = RunReport(PrintIndividualStatistics);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), WrestlerPage("Baker, Al", Stats({}), Stats({})) + ExpectedFooter(48));
}

TEST_F(IndividualStatsTest, TheWrestlerMenuOffersAllOrOne) {
    SmallTeam();
    // No key is queued, so the run stops at the first menu with a message and leaves that menu on
    // the screen to be looked at.
    HaltResult r = RunReport(PrintIndividualStatistics);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("SELECT WRESTLERS")) << ScreenDump();
    EXPECT_TRUE(ScreenShows("  All Wrestlers"));
    EXPECT_TRUE(ScreenShows("  One Wrestler"));
}

TEST_F(IndividualStatsTest, EscAtAnyMenuPrintsNothing) {
    // Each pair is a character and a scan code, with character 0 for a key such as Down that has
    // none; 13 is Enter and 27 is Esc. Every way passes the menus before the one it leaves by Esc.
    const std::vector<std::vector<KeyPair>> ways = {
        {{27, 0}},                                   // the wrestler menu
        {{0, ScanDown}, {13, 0}, {27, 0}},           // the roster
        {{13, 0}, {27, 0}},                          // the device menu
    };
    for (const auto& keys : ways) {
        SmallTeam();
        for (const KeyPair& k : keys) HeadlessQueueKey(k.Char, k.Scan);
        HaltResult r = RunReport(PrintIndividualStatistics);
        ASSERT_TRUE(r.Message.empty()) << r.Message;
        EXPECT_EQ(Printed(), "");
        EXPECT_FALSE(FileThere("OUTPUT.PRN"));
        EXPECT_FALSE(FileThere("TEMP.PRN"));
        EXPECT_EQ(CurrentWindow, 0);
        EXPECT_EQ(Roster, nullptr);
    }
}

TEST_F(IndividualStatsTest, AnEmptyRosterIsSaidAndNothingIsAsked) {
    PressEnter();
    HaltResult r = RunReport(PrintIndividualStatistics);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    // The one Enter was used up by the notice about the empty roster. No menu came up, or the run
    // would have needed more keys.
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
    EXPECT_EQ(Printed(), "");
    Forget();
    r = RunReport(PrintMatchHistories);  // the history menu comes first
    EXPECT_TRUE(ScreenShows("PRINT HISTORY")) << ScreenDump();
    Forget();
    // This Enter answers the history menu, so nothing is left for the notice, and the run stops
    // with it on the screen.
    PressEnter();
    r = RunReport(PrintMatchHistories);
    EXPECT_TRUE(ScreenShows("There are no wrestlers on the roster")) << ScreenDump();
}

TEST_F(IndividualStatsTest, AWrestlerWithoutAFileIsSaidAndPassedOver) {
    SmallTeam();
    // Adams stays on the roster while his match file is gone. The first run has keys for the menus
    // only and stops at the message; the second has one more Enter to go on.
    std::remove("12.GX1");
    PressEnter();
    Key(ScanDown);
    PressEnter();
    HaltResult r = RunReport(PrintIndividualStatistics);
    ASSERT_FALSE(r.Message.empty());
    EXPECT_TRUE(ScreenShows("File 12.GX1 not found")) << ScreenDump();
    Forget();

    PressEnter();
    Key(ScanDown);
    PressEnter();
    PressEnter();  // the message's key
    r = RunReport(PrintIndividualStatistics);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    // Baker's page comes first, with no empty page or form feed left behind for Adams.
    EXPECT_EQ(Printed(), WrestlerPage("Baker, Al", Stats({}), Stats({})) + ExpectedFooter(48));
}

// ---- Print Reports > Match Histories ----

std::vector<MatchRecord> Bouts(int n, uint8_t season) {
    std::vector<MatchRecord> bouts;
    for (int i = 0; i < n; ++i) {
        MatchRecord m = Bout("Opp" + std::to_string(i + 1), ResultWon, DecisionPoints, 5, 3);
        m.Season = season;
        bouts.push_back(m);
    }
    return bouts;
}

TEST_F(IndividualStatsTest, TheCurrentSeasonHistoryHoldsOnlyThatSeasonsMatches) {
    WriteRoster({Entry("12", "Adams, Tom"), Entry("7", "Baker, Al"), Entry("3", "Cole, Jim")});
    std::vector<MatchRecord> adams = Bouts(3, 92);
    // Only the middle match belongs to another season. The printed numbers are then 1 and 3: a
    // match keeps its place in the whole career and isn't renumbered when others are left out.
    adams[1].Season = 91;
    WriteMatches("12", adams);
    WriteMatches("7", Bouts(2, 91));  // nothing this season: no page
    WriteMatches("3", Bouts(1, 92));
    Key(ScanDown);
    PressEnter();  // Current Season History Only
    PressEnter();  // All Wrestlers
    Key(ScanDown);
    PressEnter();  // Printer
    HaltResult r = RunReport(PrintMatchHistories);
    ASSERT_TRUE(r.Message.empty()) << r.Message;

    std::string text = Printed();
    EXPECT_EQ(Count(text, "MATCH HISTORY"), 2u);
    EXPECT_EQ(Count(text, "\f"), 2u);  // between the two pages, and after the footer
    EXPECT_NE(text.find("Name: " + BoldOffCode + "Adams, Tom"), std::string::npos);
    EXPECT_EQ(text.find("Baker, Al"), std::string::npos);
    EXPECT_NE(text.find("  1 01/10/93 Central         Opp1 "), std::string::npos);
    EXPECT_EQ(text.find("Opp2"), std::string::npos);
    EXPECT_NE(text.find("  3 01/10/93 Central         Opp3 "), std::string::npos);
    size_t page2 = text.find('\f');
    // The next wrestler's heading must follow the form feed directly, with no blank line or stray
    // code between; 6 is the length of "Name: ".
    EXPECT_EQ(text.substr(page2 + 1, NormalCode.size() + BoldOnCode.size() + 6), NormalCode + BoldOnCode + "Name: ");
    EXPECT_NE(text.find("Cole, Jim", page2), std::string::npos);
    // The second page: the heading (11 lines), one match (3), the footer.
    EXPECT_EQ(text.substr(text.size() - ExpectedFooter(14).size()), ExpectedFooter(14));
}

TEST_F(IndividualStatsTest, AHistoryPageHolds14MatchesAndTheHeadingComesAgain) {
    WriteRoster({Entry("12", "Adams, Tom")});
    WriteMatches("12", Bouts(15, 90));
    PressEnter();  // Entire Career History
    PressEnter();  // All Wrestlers
    Key(ScanDown);
    PressEnter();  // Printer
    HaltResult r = RunReport(PrintMatchHistories);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    std::string text = Printed();
    size_t page2 = text.find('\f');
    ASSERT_NE(page2, std::string::npos);
    std::string first = text.substr(0, page2);
    // 11 heading lines and 14 matches of 3 lines make 53. The CRLF count is the same, so the last
    // line is ended before the form feed and no part of a line is left over.
    EXPECT_EQ(SplitLines(first).size(), 53u);
    EXPECT_EQ(Count(first, "\r\n"), 53u);
    EXPECT_NE(first.find(" 14 01/10/93"), std::string::npos);
    EXPECT_EQ(first.find(" 15 01/10/93"), std::string::npos);
    std::string second = text.substr(page2 + 1);
    EXPECT_EQ(second.find(NormalCode + Bold("Name: ") + "Adams, Tom\r\n"), 0u);
    EXPECT_NE(second.find(" 15 01/10/93"), std::string::npos);
    // The heading's 11 lines and the fifteenth match's 3 make 14, so the line count began again on
    // the new page.
    EXPECT_EQ(second.substr(second.size() - ExpectedFooter(14).size()), ExpectedFooter(14));
}

TEST_F(IndividualStatsTest, AWrestlerChosenAloneGetsHisHeadingEvenWithoutMatches) {
    WriteRoster({Entry("12", "Adams, Tom")});
    WriteMatches("12", {});
    PressEnter();
    Key(ScanDown);
    PressEnter();  // One Wrestler
    PressEnter();  // Adams
    Key(ScanDown);
    PressEnter();  // Printer
    HaltResult r = RunReport(PrintMatchHistories);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Count(Printed(), "MATCH HISTORY"), 1u);
    // The footer follows 11 lines, the heading alone. A run over all wrestlers is different:
    // there, one with nothing to show for the current season gets no page.
    EXPECT_EQ(Printed().substr(Printed().size() - ExpectedFooter(11).size()), ExpectedFooter(11));
}

TEST_F(IndividualStatsTest, AHistoryOnTheScreenIsShownWithoutPrinterCodes) {
    WriteRoster({Entry("12", "Adams, Tom")});
    WriteMatches("12", Bouts(1, 92));
    PressEnter();  // Entire Career History
    PressEnter();  // All Wrestlers
    PressEnter();  // Screen
    HaltResult r = RunReport(PrintMatchHistories);
    // The viewer waits for a key and none is left, so the run stops with the report still on the
    // screen.
    ASSERT_FALSE(r.Message.empty());
    // The name line is 16 characters long. Printer codes left in the text would push it to the
    // right or show up in it.
    EXPECT_EQ(ScreenText(1, 2, 16), "Name: Adams, Tom") << ScreenDump();
    EXPECT_EQ(ScreenText(1, 5, 46), Blanks(33) + "MATCH HISTORY");
    EXPECT_TRUE(ScreenShows("Match Histories"));
    EXPECT_EQ(Printed(), "");
    Forget();

    PressEnter();
    PressEnter();
    PressEnter();
    PressEsc();  // leaves the viewer
    r = RunReport(PrintMatchHistories);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    // The file behind the viewer has to be gone once the viewer is left.
    EXPECT_FALSE(FileThere("TEMP.PRN"));
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(IndividualStatsTest, EscAtThePrintHistoryMenuPrintsNothing) {
    WriteRoster({Entry("12", "Adams, Tom")});
    WriteMatches("12", Bouts(1, 92));
    PressEsc();
    HaltResult r = RunReport(PrintMatchHistories);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    EXPECT_EQ(Printed(), "");
    EXPECT_EQ(CurrentWindow, 0);
    // The Esc was taken by the history menu itself, and no later menu asked for another key.
    EXPECT_EQ(HeadlessPendingKeys(), 0u);
}

}  // namespace
