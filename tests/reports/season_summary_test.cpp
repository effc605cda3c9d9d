// The season summary: its lines (names, records and their pad blanks, the
// team totals), Print Reports > Season Summary as it reaches the printer
// (pages, the team statistics page, Esc, a missing file, an empty roster, a
// full team) and View Reports > Season Summary on the screen, on 25 and 50
// rows.
#include "reports/season_summary.h"

#include <cstring>
#include <filesystem>

#include "database/data_files.h"
#include "database/dialogs.h"
#include "database/roster.h"
#include "database/setup_file.h"
#include "platform/headless.h"
#include "platform/screen_memory.h"
#include "report_fixture.h"
#include "reports/output.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/prompts.h"
#include "screen/windows.h"

namespace {

using SeasonSummaryTest = ReportTest;

// Rules of the printed summary, 80 wide; the viewed one draws its rules 76 wide.
const std::string Equals(80, '='), Dashes(80, '-');

// The name is stored with its length in byte 0 and the characters from byte 1, without a
// terminator. Nothing is cut here, so the name has to fit the field.
void SetSchool(const std::string& name) {
    SetupBuffer.SchoolName[0] = static_cast<uint8_t>(name.size());
    std::memcpy(SetupBuffer.SchoolName + 1, name.data(), name.size());
}

// Counters that are not listed are 0; when one is listed twice the later value stays.
SeasonTotals Totals(std::initializer_list<std::pair<int, int>> counters) {
    SeasonTotals t;
    ClearSeasonTotals(t);
    for (const auto& [counter, value] : counters) t[counter] = value;
    return t;
}

// Keeps empty parts, the one after the last separator included: text with n separators gives n + 1
// parts. The separator must not be empty, or start would never advance and the loop would not end.
std::vector<std::string> Split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    size_t start = 0, end;
    while ((end = text.find(by, start)) != std::string::npos) {
        parts.push_back(text.substr(start, end - start));
        start = end + by.size();
    }
    parts.push_back(text.substr(start));
    return parts;
}

// The small team: Adams with three matches of the season and one of the
// season before, Baker (de-activated) with a fall and a technical fall,
// Carter with a match of the season before only.
void WriteSmallTeam() {
    // The order of the roster is the order of the summary. Baker is de-activated and must be
    // listed and counted all the same.
    WriteRoster({Entry("12", "Adams, Tom"), Entry("7", "Baker, Sam", 0), Entry("30", "Carter, Joe")});
    MatchRecord won = Bout("Smith", ResultWon, DecisionPoints, 7, 3);
    won.TakedownsScored = 2;
    won.TakedownsAllowed = 1;
    won.EscapesScored = 1;
    won.ReversalsAllowed = 1;
    won.RidingScored = 1;
    MatchRecord pinned = Bout("Jones", ResultLost, DecisionFall, 0, 0);
    pinned.FallTime = 135;
    pinned.TakedownsAllowed = 2;
    pinned.NearFall2Allowed = 1;
    MatchRecord tied = Bout("Brown", ResultTied, DecisionDraw, 4, 4);
    tied.TakedownsScored = tied.TakedownsAllowed = 1;
    tied.EscapesScored = tied.EscapesAllowed = 1;
    tied.PenaltyScored = 1;
    // Must not count: with it Adams would show 8 takedowns instead of 3 and two wins instead of
    // one.
    MatchRecord lastSeason = Bout("Green", ResultWon, DecisionMajor, 12, 2);
    lastSeason.TakedownsScored = 5;
    lastSeason.Season = 91;
    lastSeason.MatchDate.Set("01/10/92");
    WriteMatches("12", {won, pinned, tied, lastSeason});

    MatchRecord fall = Bout("White", ResultWon, DecisionFall, 0, 0);
    fall.FallTime = 45;
    fall.TakedownsScored = 2;
    fall.NearFall3Scored = 1;
    MatchRecord techFall = Bout("Black", ResultWon, DecisionTechFall, 0, 0);
    techFall.FallTime = 500;
    techFall.TakedownsScored = 8;
    techFall.TakedownsAllowed = 1;
    techFall.NearFall2Scored = 2;
    // Together 2 + 8 = 10 takedowns, and one count each under Fall and TF. Neither match has
    // points, so that column stays 0.
    WriteMatches("7", {fall, techFall});

    MatchRecord old = Bout("Gray", ResultWon, DecisionPoints, 5, 2);
    old.Season = 91;
    // Carter has a file but no match of this season, which gives a line of zeros and not a missing
    // wrestler.
    WriteMatches("30", {old});
}

// Worked out by hand from the records above. Adams allowed 1 + 2 + 1 = 4 takedowns and scored 7 +
// 0 + 4 = 11 points; the team has 3 + 10 + 0 = 13 takedowns and 1 + 2 = 3 wins. Bold is switched
// on before the first double rule and stays on past the last line, so the caller has to append the
// code that ends it.
const std::vector<std::string> SmallTeamPrinted = {
    "Adams, Tom                   3    0    2    0    0    0    0    1   11    1",
    "  (1-1-1)                    4    1    1    1    0    1    0    0    7    0",
    Dashes,
    "Baker, Sam                  10    0    0    2    1    1    1    0    0    0",
    "  (2-0-0)                    1    0    0    0    0    0    0    0    0    0",
    Dashes,
    "Carter, Joe                  0    0    0    0    0    0    0    0    0    0",
    "  (0-0-0)                    0    0    0    0    0    0    0    0    0    0",
    BoldOnCode + Equals,
    "Season Totals               13    0    2    2    1    1    1    1   11    1",
    "  (3-1-1)                    5    1    1    1    0    1    0    0    7    0",
    Equals,
};

// Eight lines: the title, three empty ones, a rule, two headings and a rule. The page counts in
// the tests below rely on that number.
std::string PrintedHeading(int blanks, const std::string& school) {
    return NormalCode + Blanks(blanks) + BoldOnCode + TitleOnCode + school + " Season Summary" + TitleOffCode +
           "\r\n\r\n\r\n\r\n" + Equals + "\r\n" + "Name                                         Scored / Allowed \r\n" +
           "  Record                    TD  Rev  Esc  NF2  NF3 Fall   TF PPts  Pts   RT\r\n" + Equals +
           BoldOffCode + "\r\n";
}

// ---- the lines ----

// The record and its blanks fill 25 columns, so that the allowed counts
// start in column 26.
struct RecordCase {
    int Wins, Losses, Ties;
    // The printed record is indented by two blanks and the viewed one by three, so the filling
    // behind it differs by one.
    const char* Printed;
    const char* Viewed;
};

TEST_F(SeasonSummaryTest, AWrestlersRecordIsPaddedSoTheAllowedCountsStartInColumn26) {
    const RecordCase cases[] = {
        {7, 2, 1, "  (7-2-1)", "   (7-2-1)"},
        {12, 3, 0, "  (12-3-0)", "   (12-3-0)"},
        {10, 10, 10, "  (10-10-10)", "   (10-10-10)"},
        {0, 0, 0, "  (0-0-0)", "   (0-0-0)"},
    };
    const std::string allowed = "    4    0    0    0    0    0    0    0    0    1";
    for (const RecordCase& c : cases) {
        SeasonTotals t = Totals({{Wins, c.Wins}, {Losses, c.Losses}, {Ties, c.Ties}, {TakedownsAgainst, 4},
                                 {RidingPointsAgainst, 1}});
        EXPECT_EQ(SummaryAllowedLine(t, PrintedSummary), Pad(c.Printed, 25) + allowed) << c.Printed;
        EXPECT_EQ(SummaryAllowedLine(t, ViewedSummary), Pad(c.Viewed, 25) + allowed) << c.Viewed;
    }
}

TEST_F(SeasonSummaryTest, TheNameFillsTwentyFiveColumnsAndANameOfTwentyFiveIsFollowedByTheFirstCount) {
    // A count takes five columns, so 12 brings three blanks of its own. These are what separates
    // it from a name that uses all 25 columns.
    SeasonTotals t = Totals({{Takedowns, 12}, {Points, 105}, {RidingPoints, 1}});
    EXPECT_EQ(SummaryScoredLine("Lee", t),
              "Lee                         12    0    0    0    0    0    0    0  105    1");
    EXPECT_EQ(SummaryScoredLine("Abercrombie-Fitzgerald, J", t),
              "Abercrombie-Fitzgerald, J   12    0    0    0    0    0    0    0  105    1");
    // A control byte of a damaged roster prints as a blank.
    EXPECT_EQ(SummaryScoredLine("Lee\x0C", t),
              "Lee                         12    0    0    0    0    0    0    0  105    1");
}

TEST_F(SeasonSummaryTest, TeamRecordsOfAHundredWinsOrMoreKeepTheAllowedCountsInColumn26) {
    const RecordCase cases[] = {
        {7, 2, 1, "  (7-2-1)", "   (7-2-1)"},
        {45, 12, 3, "  (45-12-3)", "   (45-12-3)"},
        {100, 20, 3, "  (100-20-3)", "   (100-20-3)"},
        {123, 101, 100, "  (123-101-100)", "   (123-101-100)"},
    };
    // The widest record in the cases, "  (123-101-100)", has 15 characters and still leaves ten
    // blanks before column 26.
    const std::string allowed = "    0    0    0    0    0    0    0    0  312    0";
    for (const RecordCase& c : cases) {
        SeasonTotals t = Totals({{Wins, c.Wins}, {Losses, c.Losses}, {Ties, c.Ties}, {PointsAgainst, 312}});
        EXPECT_EQ(SummaryTeamAllowedLine(t, PrintedSummary), Pad(c.Printed, 25) + allowed) << c.Printed;
        EXPECT_EQ(SummaryTeamAllowedLine(t, ViewedSummary), Pad(c.Viewed, 25) + allowed) << c.Viewed;
    }
    // Four digits still fit the five columns, with one blank left before 1234.
    EXPECT_EQ(SummaryTeamScoredLine(Totals({{Takedowns, 250}, {Points, 1234}})),
              "Season Totals              250    0    0    0    0    0    0    0 1234    0");
}

TEST_F(SeasonSummaryTest, TheTotalsOfABigTeamDoNotWrapRound) {
    SeasonTotals team;
    ClearSeasonTotals(team);
    MatchStats match;
    ClearMatchStats(match);
    match[Wins] = 1;
    match[Points] = 250;
    // 500 times 250 is 125000, more than 16 bits can hold, so the season totals need wider
    // counters than that.
    for (int i = 0; i < 500; ++i) AddSeasonTotals(match, team);
    EXPECT_EQ(team[Wins], 500);
    EXPECT_EQ(team[Points], 125000);
    // Cuts off the name columns. A number of six digits is printed in full and runs into the 0
    // before it, moving the last column one place right.
    EXPECT_EQ(SummaryTeamScoredLine(team).substr(25), "    0    0    0    0    0    0    0    0125000    0");
    // The statistics block takes 16-bit counters: the figure stops at the top.
    EXPECT_EQ(StatsBlockFigures(team)[Points], 32767);
    // A total within range passes through unchanged; only the points above were limited.
    EXPECT_EQ(StatsBlockFigures(team)[Wins], 500);
}

// ---- the printed summary ----

TEST_F(SeasonSummaryTest, PrintingListsEveryWrestlerThenTheTeamAndItsStatisticsPage) {
    SetSchool("Central High");
    WriteSmallTeam();
    HaltResult r = RunReport(PrintSeasonSummary);
    ASSERT_FALSE(r.Halted) << r.Message;
    ASSERT_EQ(r.Message, "");

    // The first page has 1 empty line, 8 of heading and 12 of table, 21 together, so the footer
    // adds 37 filler lines. The code that ends bold comes after the last line break and adds no
    // line.
    std::string firstPage = "\r\n" + PrintedHeading(27, "Central High") + Lines(SmallTeamPrinted) + BoldOffCode +
                            ExpectedFooter(1 + 8 + 12);
    // Has to be an ASSERT: the team page is found by cutting off exactly this many bytes, and the
    // checks after it would be meaningless if the first page differed.
    ASSERT_EQ(Printed().substr(0, firstPage.size()), firstPage);
    std::string teamPage = Printed().substr(firstPage.size());
    std::string teamTitle =
        " " + BoldOnCode + TitleOnCode + " Central High Season Statistics (Team)" + TitleOffCode + "\r\n\r\n\r\n";
    EXPECT_EQ(teamPage.substr(0, teamTitle.size()), teamTitle);
    std::vector<std::string> lines = Split(teamPage, "\r\n");
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[3], BoldOnCode + "  Wins  : " + BoldOffCode + "  3    60.0%");
    EXPECT_EQ(lines[4], BoldOnCode + "  Losses: " + BoldOffCode + "  1    20.0%");
    EXPECT_EQ(lines[5], BoldOnCode + "  Draws : " + BoldOffCode + "  1    20.0%");
    // The last column is scored less allowed: 13 - 5 is + 8.
    EXPECT_EQ(lines[10], BoldOnCode + "         Takedowns: " + BoldOffCode + " 13      5       + 8");
    EXPECT_EQ(lines[19], BoldOnCode + "            Points: " + BoldOffCode + " 11      7       + 4");
    // Three title lines and 19 of statistics, so this page gets 36 filler lines.
    std::string footer = ExpectedFooter(3 + 19);
    EXPECT_EQ(teamPage.substr(teamPage.size() - footer.size()), footer);
    EXPECT_EQ(Count(Printed(), "\f"), 2u);

    EXPECT_EQ(CurrentWindow, 0);
    // The report has to release the roster and the match table itself; Forget has not run yet at
    // this point.
    EXPECT_EQ(Roster, nullptr);
    EXPECT_EQ(MatchTable, nullptr);
    EXPECT_EQ(HeadlessPrinterJobsEnded(), 1);
}

// Title and school are centred on column 40: "Lincoln Season Summary" has 22 characters, so 40 -
// 11 = 29 blanks. Without a school the same sum would give 33 for the 15 characters left, so the
// 32 is a case of its own.
TEST_F(SeasonSummaryTest, TheHeadingCentresTheSchoolOrStands32BlanksInWithoutOne) {
    PrintSummaryHeader();
    EXPECT_EQ(Printed(), PrintedHeading(32, ""));
    Printed().clear();
    SetSchool("Lincoln");
    PrintSummaryHeader();
    EXPECT_EQ(Printed(), PrintedHeading(29, "Lincoln"));
    // Two headings of eight lines; clearing the printed bytes does not reset the line count.
    EXPECT_EQ(PageLines, 16);
}

TEST_F(SeasonSummaryTest, ThePrintStatusWindowSaysWhatIsPrinting) {
    WriteSmallTeam();
    // The status window is gone when the run returns, so the hook looks at the screen during
    // printing. It waits until Baker has reached the printer and then checks once.
    HeadlessSetPrinterHook([] {
        static bool seen = false;
        if (seen || Printed().find("Baker") == std::string::npos) return;
        seen = true;
        EXPECT_NE(ScreenRow(10).find("PRINT STATUS"), std::string::npos);
        size_t at = ScreenRow(13).find("Printing Season Summary ...");
        // An ASSERT inside the hook leaves only the hook, not the test; it keeps at from being
        // used as a column when the text is missing.
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(AttrAt(static_cast<int>(at) + 1, 13), NoticeAttr());
    });
    ASSERT_EQ(RunReport(PrintSeasonSummary).Message, "");
    HeadlessSetPrinterHook(nullptr);
}

struct PagingCase {
    int Wrestlers;
    std::vector<int> PerPage;  // wrestlers on each page of the summary
};

TEST_F(SeasonSummaryTest, APageHoldsWrestlersUntilItPassesFiftyThreeLinesNeverBreakingAfterTheLast) {
    // A wrestler takes three lines. The first page starts at 1 + 8 = 9, so fifteen bring it to 54,
    // past 53. Later pages start at 8: fifteen give 53, which does not pass, and the sixteenth
    // gives 56. After the last wrestler there is no break, so 15 and 31 need no extra page.
    const PagingCase cases[] = {{15, {15}}, {16, {15, 1}}, {31, {15, 16}}, {32, {15, 16, 1}}};
    for (const PagingCase& c : cases) {
        Printed().clear();
        std::vector<RosterEntry> roster;
        for (int i = 1; i <= c.Wrestlers; ++i) {
            roster.push_back(Entry(std::to_string(i), "Wrestler " + std::to_string(i)));
            // A match file without matches is enough, but it has to exist: the report halts on a
            // missing one.
            WriteMatches(std::to_string(i), {});
        }
        WriteRoster(roster);
        ASSERT_EQ(RunReport(PrintSeasonSummary).Message, "") << c.Wrestlers;
        std::vector<std::string> pages = Split(Printed(), "\f");
        ASSERT_EQ(pages.size(), c.PerPage.size() + 2) << c.Wrestlers;  // the team page and what follows the last form feed
        for (size_t p = 0; p < c.PerPage.size(); ++p) {
            EXPECT_EQ(Count(pages[p], "Wrestler "), static_cast<size_t>(c.PerPage[p])) << c.Wrestlers << " page " << p;
            EXPECT_EQ(Count(pages[p], "Season Summary"), 1u) << c.Wrestlers << " page " << p;
            // The totals belong to the last page of the summary only.
            EXPECT_EQ(Count(pages[p], "Season Totals"), p + 1 == c.PerPage.size() ? 1u : 0u);
        }
        // The first page begins with one empty line; a later page with the heading.
        EXPECT_EQ(pages[0].substr(0, 3), "\r\n" + NormalCode);
        // More than three parts means at least two summary pages. With three, pages[1] is the team
        // page, which starts with a blank and not with the normal print code.
        if (pages.size() > 3) {
            EXPECT_EQ(pages[1].substr(0, 1), NormalCode);
        }
        // The output ends with a form feed, so the last part is empty.
        EXPECT_EQ(pages.back(), "");
    }
}

TEST_F(SeasonSummaryTest, EscWhilePrintingEndsWithTheAbortTrailerAtTheNextWrestler) {
    WriteSmallTeam();
    // Queues Esc in mid-report, once Baker is in the printed bytes. Queued before the run, it
    // would be there from the first wrestler on.
    HeadlessSetPrinterHook([] {
        static bool queued = false;
        if (queued || Printed().find("Baker") == std::string::npos) return;
        queued = true;
        PressEsc();
    });
    HaltResult r = RunReport(PrintSeasonSummary);
    HeadlessSetPrinterHook(nullptr);
    ASSERT_EQ(r.Message, "");
    // The trailer brings its own form feed and takes the place of the footer, so the whole output
    // has a single form feed and no product line.
    std::string trailer = NormalCode + "\r\n----- Printing aborted by user -----\r\n\f";
    ASSERT_GE(Printed().size(), trailer.size());
    EXPECT_EQ(Printed().substr(Printed().size() - trailer.size()), trailer);
    // Esc is noticed between wrestlers: Baker is already printed and Carter, the next one, is not.
    EXPECT_EQ(Printed().find("Carter"), std::string::npos);
    EXPECT_EQ(Printed().find("Season Totals"), std::string::npos);
    EXPECT_EQ(Printed().find(" Grapplex v4.0"), std::string::npos);
    EXPECT_EQ(Count(Printed(), "\f"), 1u);
    EXPECT_EQ(CurrentWindow, 0);
}

// No roster file is written at all here, and the report still has to print both pages.
TEST_F(SeasonSummaryTest, AnEmptyRosterPrintsTheHeadingZeroTotalsAndTheTeamPage) {
    HaltResult r = RunReport(PrintSeasonSummary);
    ASSERT_EQ(r.Message, "");
    // Without wrestlers the page has 1 + 8 + 3 = 12 lines. Bold starts at the heading and is not
    // switched on again by a rule, as there is no wrestler above the totals.
    std::string firstPage = "\r\n" + PrintedHeading(32, "") +
                            Lines({"Season Totals                0    0    0    0    0    0    0    0    0    0",
                                   "  (0-0-0)                    0    0    0    0    0    0    0    0    0    0",
                                   Equals}) +
                            BoldOffCode + ExpectedFooter(12);
    ASSERT_EQ(Printed().substr(0, firstPage.size()), firstPage);
    std::vector<std::string> lines = Split(Printed().substr(firstPage.size()), "\r\n");
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(lines[0], BoldOnCode + TitleOnCode + "  Season Statistics (Team)" + TitleOffCode);
    // With no matches the shares are shown as 0.0%, so the total of 0 must not be used as a
    // divisor.
    EXPECT_EQ(lines[3], BoldOnCode + "  Wins  : " + BoldOffCode + "  0     0.0%");
    EXPECT_EQ(lines[4], BoldOnCode + "  Losses: " + BoldOffCode + "  0     0.0%");
    EXPECT_EQ(lines[5], BoldOnCode + "  Draws : " + BoldOffCode + "  0     0.0%");
}

TEST_F(SeasonSummaryTest, AWrestlerWithoutAFileEndsTheProgram) {
    WriteRoster({Entry("12", "Adams, Tom"), Entry("44", "Nobody, Ned")});
    // Adams has a file, so the halt comes at the second wrestler and names 44.GX1.
    WriteMatches("12", {});
    for (void (*report)() : {PrintSeasonSummary, ViewSeasonSummary}) {
        HaltResult r = RunReport(report);
        EXPECT_TRUE(r.Halted);
        // The program ends with exit code 0 although the message calls the error fatal.
        EXPECT_EQ(r.Code, 0);
        EXPECT_EQ(ScreenText(1, 22, 29), "FATAL ERROR: 44.GX1 not found");
        Forget();
    }
}

TEST_F(SeasonSummaryTest, AFullTeamSumsEveryMatchOfTheSeason) {
    std::vector<RosterEntry> roster;
    // The largest case the limits allow: the expected text stands for 150 wrestlers with 174 wins
    // each. A wrestler has 174 * 12 = 2088 points and the team 313200, with 26100 wins.
    std::vector<MatchRecord> matches(MaxMatches, Bout("Smith", ResultWon, DecisionPoints, 12, 0));
    for (int i = 1; i <= RosterMax; ++i) {
        roster.push_back(Entry(std::to_string(i), "Wrestler " + std::to_string(i)));
        WriteMatches(std::to_string(i), matches);
    }
    WriteRoster(roster);
    ASSERT_EQ(RunReport(PrintSeasonSummary).Message, "");
    EXPECT_EQ(Count(Printed(), "Wrestler "), 150u);
    EXPECT_EQ(Count(Printed(), "  (174-0-0)  "), 150u);
    // The six digits of 313200 fill more than their five columns, so they follow the 0 of the
    // column before without a blank.
    EXPECT_NE(Printed().find("Season Totals                0    0    0    0    0    0    0    0313200    0\r\n"
                             "  (26100-0-0)    "),
              std::string::npos)
        << Printed().substr(Printed().find("Season Totals"), 200);
}

// ---- the viewed summary ----

TEST_F(SeasonSummaryTest, ViewingShowsTheTableUnderItsHeadingsAndLeavesNoWorkFile) {
    SetSchool("Central High");
    WriteSmallTeam();
    TextAttr = 0x07;
    // A mark on the screen below the viewer, read again after the second run to see that the
    // viewer restores what it covered.
    WriteAt(1, 1, "menu underneath");
    HaltResult r = RunReport(ViewSeasonSummary);  // stops in the viewer
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    size_t title = ScreenRow(1).find("Central High Season Summary");
    ASSERT_NE(title, std::string::npos);
    EXPECT_EQ(AttrAt(static_cast<int>(title) + 1, 1), BodyAttr());
    EXPECT_EQ(ScreenText(1, 2, 79), Pad(SummaryViewHeadings[0], 79));
    EXPECT_EQ(ScreenText(1, 3, 79), Pad(SummaryViewHeadings[1], 79));
    // The figures of the printed summary again, but with the record indented by three blanks,
    // rules of 76 and no printer codes.
    const std::vector<std::string> body = {
        "Adams, Tom                   3    0    2    0    0    0    0    1   11    1",
        "   (1-1-1)                   4    1    1    1    0    1    0    0    7    0",
        std::string(76, '-'),
        "Baker, Sam                  10    0    0    2    1    1    1    0    0    0",
        "   (2-0-0)                   1    0    0    0    0    0    0    0    0    0",
        std::string(76, '-'),
        "Carter, Joe                  0    0    0    0    0    0    0    0    0    0",
        "   (0-0-0)                   0    0    0    0    0    0    0    0    0    0",
        std::string(76, '='),
        "Season Totals               13    0    2    2    1    1    1    1   11    1",
        "   (3-1-1)                   5    1    1    1    0    1    0    0    7    0",
        std::string(76, '='),
    };
    for (size_t i = 0; i < body.size(); ++i) {
        // Row 1 holds the title and rows 2 and 3 the headings, so the twelve lines of the table
        // stand in rows 4 to 15.
        int row = 4 + static_cast<int>(i);
        EXPECT_EQ(ScreenText(1, row, 79), Pad(body[i], 79)) << "row " << row;
        EXPECT_EQ(AttrAt(1, row), DesktopAttr()) << "row " << row;
    }
    EXPECT_EQ(ScreenText(5, 25, 12), "Page  1 of 1");
    // The run stopped inside the viewer, which still has its work file on disk. After the Esc of
    // the second run it must be gone.
    EXPECT_TRUE(FileThere("OUTPUT.XXX"));
    Forget();

    TextAttr = 0x07;
    // Written again because the second run needs the mark in place before the viewer opens.
    WriteAt(1, 1, "menu underneath");
    PressEsc();
    r = RunReport(ViewSeasonSummary);
    ASSERT_EQ(r.Message, "");
    EXPECT_FALSE(FileThere("OUTPUT.XXX"));
    EXPECT_EQ(ScreenText(1, 1, 15), "menu underneath");
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(Roster, nullptr);
    EXPECT_EQ(MatchTable, nullptr);
}

TEST_F(SeasonSummaryTest, AWorkFileThatCannotBeCreatedIsSaidAndNothingIsShown) {
    WriteSmallTeam();
    // A directory of that name makes creating the work file fail.
    std::filesystem::create_directory("OUTPUT.XXX");
    TextAttr = 0x07;
    WriteAt(1, 1, "menu underneath");
    HaltResult r = RunReport(ViewSeasonSummary);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    bool said = false;
    // Looks through all rows, as the place of the message box is not what is tested.
    for (int y = 1; y <= 25; ++y) said = said || ScreenRow(y).find("Error creating Output.XXX") != std::string::npos;
    EXPECT_TRUE(said);
    Forget();
    // Any key answers the message; the report then has to close its window and free the roster
    // although it never reached the viewer.
    Keys("x");
    ASSERT_EQ(RunReport(ViewSeasonSummary).Message, "");
    EXPECT_EQ(ScreenText(1, 1, 15), "menu underneath");
    EXPECT_EQ(CurrentWindow, 0);
    EXPECT_EQ(Roster, nullptr);
}

TEST_F(SeasonSummaryTest, TheViewerUsesFiftyRowsWhenTheOptionIsOnAndComesBackToTwentyFive) {
    WriteSmallTeam();
    // The option is set together with a terminal that has 50 rows; the next test keeps the
    // terminal and the adapter and turns only the option off.
    ExtendedLines = true;
    VideoAdapter = 6;
    HeadlessSetTerminalRows(50);
    HaltResult r = RunReport(ViewSeasonSummary);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    EXPECT_EQ(ScreenRows, 50);
    EXPECT_EQ(DisplayRows(), 50);
    EXPECT_EQ(ScreenText(5, 50, 12), "Page  1 of 1");
    // The tenth line of the table, in row 4 + 9 = 13 as on 25 rows: the extra rows are added
    // below.
    EXPECT_EQ(ScreenText(1, 13, 13), "Season Totals");
    Forget();
    // The first run stopped in the viewer and left 50 rows set. Forget does not undo that, so it
    // is done here, before the second run notes the rows it has to come back to.
    LeaveViewerRows({25, 25});

    PressEsc();
    ASSERT_EQ(RunReport(ViewSeasonSummary).Message, "");
    EXPECT_EQ(ScreenRows, 25);
    EXPECT_EQ(DisplayRows(), 25);
    // The text region must shrink along with the screen, or later output could go to rows that are
    // no longer there.
    EXPECT_EQ(CurrentRegion().Bottom, 25);
    // The terminal size and the option are globals and are put back for the tests that follow.
    HeadlessSetTerminalRows(25);
    ExtendedLines = false;
}

TEST_F(SeasonSummaryTest, WithoutTheOptionTheViewerStaysOnTwentyFiveRows) {
    WriteSmallTeam();
    ExtendedLines = false;
    VideoAdapter = 6;
    HeadlessSetTerminalRows(50);
    HaltResult r = RunReport(ViewSeasonSummary);
    ASSERT_NE(r.Message.find("waited for a key"), std::string::npos) << r.Message;
    // The terminal offers 50 rows, so staying on 25 is due to the option alone; the page line
    // stands in row 25 and not in row 50.
    EXPECT_EQ(DisplayRows(), 25);
    EXPECT_EQ(ScreenText(5, 25, 12), "Page  1 of 1");
    HeadlessSetTerminalRows(25);
}

}  // namespace
