// Print Reports > Dual Meets and Opponents: the bytes that reach the printer,
// line by line, for the hand-made team; the pages of a long report; a roster
// entry without a file.
#include "reports/meet_reports.h"

#include <cstring>
#include <sstream>

#include "database/setup_file.h"
#include "report_fixture.h"
#include "reports/output.h"
#include "screen/keyboard.h"
#include "screen/windows.h"
#include "support/meets_team.h"

namespace {

using MeetReportsTest = ReportTest;

// SchoolName is length-prefixed: byte 0 takes the length and the characters follow from index 1
// without a terminator, so "Central High" is stored as 12 and then its 12 bytes. Nothing is cut
// here, so the name must fit the field.
void SetSchool(const std::string& name) {
    SetupBuffer.SchoolName[0] = static_cast<uint8_t>(name.size());
    std::memcpy(SetupBuffer.SchoolName + 1, name.data(), name.size());
}

// The files are built for the ActiveSeason of the moment, so a test that reports on another season
// has to change it after this call.
void WriteHandMadeTeam() {
    for (const auto& [name, bytes] : meets_team::Files(ActiveSeason)) WriteFile(name, bytes);
}

// The device menu opens with its bar on Screen, so one Down reaches Printer. Keys are read in the
// order they were queued: answers to a report's own menus must be queued before these.
void ToThePrinter() {
    Key(ScanDown);
    PressEnter();
}

// The lines of printed bytes (split at CR LF; a form feed stays with the
// line it starts).
std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    // "A\r\n\fB\r\n" gives "A" and "\fB": the search looks for CR LF alone, so form feeds and
    // printer codes stay inside the lines.
    while ((end = bytes.find("\r\n", start)) != std::string::npos) {
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// Each expected line against the printed one, then the footer.
void ExpectPrinted(const std::vector<std::string>& expected) {
    std::vector<std::string> printed = LinesOf(Printed());
    for (size_t i = 0; i < expected.size(); ++i) {
        // ASSERT_LT leaves this function when the output is too short, so printed[i] is never read
        // past its end.
        ASSERT_LT(i, printed.size()) << "missing from line " << i + 1 << ": " << expected[i];
        EXPECT_EQ(printed[i], expected[i]) << "line " << i + 1;
    }
    std::string body;
    for (const std::string& line : expected) body += line + "\r\n";
    // The body is rebuilt to learn where the footer starts. Capping the offset at the printed size
    // keeps substr from throwing when too little was printed. The line count is passed because the
    // footer's blank lines depend on it.
    EXPECT_EQ(Printed().substr(std::min(body.size(), Printed().size())),
              ExpectedFooter(static_cast<int>(expected.size())));
}

const std::string Rule80(80, '=');

}  // namespace

// The 14-14 meet is decided by its bouts, 4 won to 2. The four bouts against three schools stay
// out of the dual-meet record: 2-0-0 counts the two meets above, 2-2-0 the bouts of the other one.
// The title's 23 characters, centred on column 40, leave 40 - 11 = 29 blanks.
TEST_F(MeetReportsTest, DualMeetsPrintTheSeasonsMeetsScoresAndRecord) {
    SetSchool("Central High");
    WriteHandMadeTeam();
    ToThePrinter();
    HaltResult r = RunReport(PrintDualMeets);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    ExpectPrinted({
        NormalCode + Blanks(29) + BoldOnCode + TitleOnCode + "Central High Dual Meets" + TitleOffCode + BoldOffCode,
        Blanks(34) + "Season 92-93",
        "",
        BoldOnCode + Rule80,
        "Date     School         Bouts  W-L-D     Score  Result",
        Rule80 + BoldOffCode,
        "12/05/92 Central        *  8  5-2-1     26-11  W",
        "12/12/92 Lakeview       *  7  4-2-1     14-14  W on most bouts won",
        "",
        Bold("Other meets"),
        "01/09/93 3 schools      *  4  2-2-0    CENTRAL, Northside, Valley",
        "",
        Bold("Dual meets: 2-0-0"),
        "Other meets: 1, bouts won-lost-drawn 2-2-0",
        "",
        "* from the bouts alone: no meet stored",
    });
    EXPECT_FALSE(FileThere("OUTPUT.PRN"));
    EXPECT_EQ(Roster, nullptr);
    EXPECT_EQ(MatchTable, nullptr);
    EXPECT_EQ(CurrentWindow, 0);
}

TEST_F(MeetReportsTest, ASeasonWithoutMeetsSaysNoneInBothSections) {
    WriteHandMadeTeam();
    ActiveSeason = 93;  // the team's matches are of 92-93 and 91-92
    ToThePrinter();
    ASSERT_TRUE(RunReport(PrintDualMeets).Message.empty());
    std::vector<std::string> printed = LinesOf(Printed());
    ASSERT_GE(printed.size(), 13u);
    // No school is set here, so the title is "Dual Meets" alone: 10 characters, 40 - 5 = 35
    // blanks.
    EXPECT_EQ(printed[0], NormalCode + Blanks(35) + BoldOnCode + TitleOnCode + "Dual Meets" + TitleOffCode + BoldOffCode);
    EXPECT_EQ(std::vector<std::string>(printed.begin() + 6, printed.begin() + 13),
              (std::vector<std::string>{"None.", "", Bold("Other meets"), "None.", "", Bold("Dual meets: 0-0-0"),
                                        "Other meets: 0, bouts won-lost-drawn 0-0-0"}));
}

// Unlike the dual meets, this report is not held to one season: the 91-92 match is listed and
// counts in John Smith's 3 bouts, 2-1-0.
TEST_F(MeetReportsTest, OpponentsOfOneWrestlerPrintEveryMatchUnderItsOpponent) {
    WriteHandMadeTeam();
    Key(ScanDown);
    PressEnter();  // One Wrestler
    PressEnter();  // Dan Reyes, first on the roster
    ToThePrinter();
    HaltResult r = RunReport(PrintOpponents);
    ASSERT_TRUE(r.Message.empty()) << r.Message;
    const std::string indent = Blanks(16);
    ExpectPrinted({
        NormalCode + Bold("Name: ") + "Dan Reyes",
        "",
        "",
        Blanks(36) + BoldOnCode + TitleOnCode + "OPPONENTS" + TitleOffCode + BoldOffCode,
        "",
        "",
        "Opponents: 3, met more than once: 1",
        "",
        BoldOnCode + Rule80,
        "School          Opponent      Bouts  W-L-D",
        "                Date     Season Wt.   Outcome",
        Rule80 + BoldOffCode,
        "Central         John Smith        3  2-1-0",
        indent + "01/15/92 91-92  103 W  4-2    ",
        indent + "12/05/92 92-93  103 W  F-1:35 ",
        indent + "01/09/93 92-93  103 L  4-3    ",
        "",
        "Lakeview        Pete Moss         1  1-0-0",
        indent + "12/12/92 92-93  103 W  6-4    ",
        "",
        "Valley          Al Grant          1  1-0-0",
        indent + "01/09/93 92-93  103 W 10-1 MD ",
    });
}

TEST_F(MeetReportsTest, AllWrestlersPrintEachOnAPageOfHisOwn) {
    WriteHandMadeTeam();
    PressEnter();  // All Wrestlers
    ToThePrinter();
    ASSERT_TRUE(RunReport(PrintOpponents).Message.empty());
    std::vector<std::string> names;
    for (const std::string& line : LinesOf(Printed()))
        if (line.find("Name: ") != std::string::npos) names.push_back(line);
    // The heading is repeated on a following page, so eight name lines for eight wrestlers also
    // show that none of them ran on to a second page.
    ASSERT_EQ(names.size(), 8u);
    EXPECT_EQ(names[0], NormalCode + Bold("Name: ") + "Dan Reyes");
    // A bare form feed parts two wrestlers, with no footer between them; LinesOf leaves it at the
    // start of the next name line.
    for (size_t i = 1; i < names.size(); ++i)
        EXPECT_EQ(names[i], "\f" + NormalCode + Bold("Name: ") + meets_team::Names[i]) << i;
    EXPECT_EQ(Count(Printed(), "Opponents: 3, met more than once: 0"), 2u);  // Eli Park, Finn Cole
}

TEST_F(MeetReportsTest, AnOpponentAndHisMatchesAreNeverSplitOverTwoPages) {
    // Twenty opponents of one school, each met twice: three lines apiece
    // under the twelve lines of the heading. Thirteen fill a page (51
    // lines); the fourteenth starts the next under the heading again.
    std::vector<MatchRecord> matches;
    for (int i = 0; i < 20; ++i)
        for (int twice = 0; twice < 2; ++twice)
            matches.push_back(Bout("Opponent " + std::to_string(100 + i), ResultWon, DecisionPoints, 5, 3));
    WriteRoster({Entry("1", "Busy Man")});
    WriteMatches("1", matches);
    PressEnter();  // All Wrestlers
    ToThePrinter();
    ASSERT_TRUE(RunReport(PrintOpponents).Message.empty());
    std::vector<std::string> lines = LinesOf(Printed());
    ASSERT_GT(lines.size(), 52u);
    // Opponent n, counted from 0, starts at index 12 + 3n, so "Opponent 112" takes 48 to 50. The
    // next one would end on the 54th line, past the 53 that a printed page holds.
    EXPECT_EQ(lines[12], "Central         Opponent 100      2  2-0-0");
    EXPECT_EQ(lines[48], "Central         Opponent 112      2  2-0-0");
    EXPECT_EQ(lines[51], "\f" + NormalCode + Bold("Name: ") + "Busy Man");
    EXPECT_EQ(lines[51 + 6], BoldOnCode + Rule80);  // no count line on a following page
    // The heading of a following page lacks the count line and the blank after it, so it has 10
    // lines instead of 12.
    EXPECT_EQ(lines[51 + 10], "Central         Opponent 113      2  2-0-0");
}

TEST_F(MeetReportsTest, AWrestlerWithoutAFileIsNamedAndLeftOut) {
    WriteHandMadeTeam();
    std::vector<RosterEntry> roster;
    for (int w = 1; w <= 8; ++w) roster.push_back(Entry(std::to_string(w), meets_team::Names[w - 1]));
    roster.push_back(Entry("44", "Nobody, Ned"));
    WriteRoster(roster);
    ToThePrinter();
    // No key is queued for the message, so this run halts at it and the screen can be checked. The
    // second run queues a space after the device keys to get past it.
    HaltResult waiting = RunReport(PrintDualMeets);
    EXPECT_NE(waiting.Message.find("waited for a key"), std::string::npos) << waiting.Message;
    EXPECT_TRUE(ScreenShows("File 44.GX1 not found"));
    Forget();
    ToThePrinter();
    Keys(" ");
    ASSERT_TRUE(RunReport(PrintDualMeets).Message.empty());
    // The report went on without him: the others' meets stand as they are.
    EXPECT_NE(Printed().find("12/05/92 Central        *  8  5-2-1     26-11  W\r\n"), std::string::npos);
    EXPECT_NE(Printed().find(Bold("Dual meets: 2-0-0")), std::string::npos);
}
