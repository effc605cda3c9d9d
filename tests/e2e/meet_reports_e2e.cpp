// Dual Meets and Opponents end to end: DAROVOV of build/dist on a
// pseudo-terminal with the hand-made team. The viewed reports are read back
// from the screen; the printed ones from the file LPT1 writes to, line by
// line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"
#include "support/meets_team.h"

namespace fs = std::filesystem;

namespace {

// Drives the program by hot keys through a pseudo-terminal and compares its dual meet and opponent
// reports with literal expected lines. Each test builds its own scratch team and session, and its
// dates and season labels come from the season byte in that team's setup file, so the expected
// text follows the season. One list of body lines serves both the screen and the paper version of
// the dual meets report. Each key is sent after a wait for the screen it belongs to, because a key
// sent too early could reach the wrong screen.
struct MeetsTeam : ScratchDir {
    int Season = 0;
    MeetsTeam() : ScratchDir("grapplex-meets") {
        CopyFreshTeam(Path);
        // The season can be read once the fresh team is copied, and it must be known before the
        // meet files are built, since their contents depend on it.
        Season = Bytes("SETUP.GX1").at(1);
        for (const auto& [name, bytes] : meets_team::Files(Season)) WriteFile(*this / name, bytes);
    }
    // Adding 100 before the remainder keeps a negative offset in range: with Season 0 and offset
    // -1 the sum is 99, not -1. With Season 26, Year(1) is "27" and Label(-1) is "25-26".
    std::string Year(int offset) const { return meets_team::TwoDigits((Season + 100 + offset) % 100); }
    std::string Label(int offset) const { return Year(offset) + "-" + Year(offset + 1); }
};

std::string TrimmedRow(const PtySession& s, int y) {
    std::string row = PtyRowText(s, y);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

// Rows first.. of the screen, as many as expected, against the expected lines.
void ExpectRows(const PtySession& s, int first, const std::vector<std::string>& expected) {
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(TrimmedRow(s, first + static_cast<int>(i)), expected[i]) << "row " << first + i << "\n"
                                                                            << PtyScreenText(s);
}

bool Start(PtySession& s, const MeetsTeam& team, const std::string& printer = "") {
    return StartDarovovAtMenu(s, team.Path, printer);
}

// The lines of a printed file (CR LF), each without trailing blanks.
std::vector<std::string> FileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0, end;
    // Only lines closed by CR LF are kept: "a  \r\nb\r\nc" gives "a" and "b", and the unfinished
    // "c" is dropped.
    while ((end = bytes.find("\r\n", start)) != std::string::npos) {
        std::string line = bytes.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        start = end + 2;
    }
    return lines;
}

// The body of the team's Dual Meets report, the same on the screen and on
// paper: its dual meets, the other meets, the season's record.
std::vector<std::string> DualMeetLines(const MeetsTeam& team) {
    // A season spans two calendar years, so December meets carry Year(0) and January ones Year(1).
    // The 14-14 dual is still a win because its bouts stand at 4-2-1, which is how the record
    // comes to 2-0-0.
    return {
        "12/05/" + team.Year(0) + " Central        *  8  5-2-1     26-11  W",
        "12/12/" + team.Year(0) + " Lakeview       *  7  4-2-1     14-14  W on most bouts won",
        "",
        "Other meets",
        "01/09/" + team.Year(1) + " 3 schools      *  4  2-2-0    CENTRAL, Northside, Valley",
        "",
        "Dual meets: 2-0-0",
        "Other meets: 1, bouts won-lost-drawn 2-2-0",
        "",
        "* from the bouts alone: no meet stored",
    };
}

}  // namespace

TEST(MeetReportsE2E, ViewReportsShowsDualMeetsAndOpponentsOnTheirHotKeys) {
    MeetsTeam team;
    PtySession s;
    ASSERT_TRUE(Start(s, team)) << PtyScreenText(s);
    PtySend(s, "v");
    ASSERT_TRUE(PtyWaitForText(s, "VIEW REPORTS")) << PtyScreenText(s);
    PtySend(s, "d");
    ASSERT_TRUE(PtyWaitForText(s, "Dual Meets " + team.Label(0))) << PtyScreenText(s);
    // The heading, the rule, ten body lines and a closing blank fill rows 2 to 14. The rule is 76
    // wide here but 80 on paper, so only the body is shared.
    std::vector<std::string> view = {"Date     School         Bouts  W-L-D     Score  Result", std::string(76, '=')};
    for (const std::string& line : DualMeetLines(team)) view.push_back(line);
    view.push_back("");
    ExpectRows(s, 2, view);
    EXPECT_NE(PtyRowText(s, 25).find("Page  1 of 1"), std::string::npos) << PtyScreenText(s);

    PtySend(s, "\x1B");
    // Waiting for the title to vanish makes sure the report has closed before "o" is sent to the
    // menu.
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Dual Meets " + team.Label(0)); })) << PtyScreenText(s);
    PtySend(s, "o");
    ASSERT_TRUE(PtyWaitForText(s, "ROSTER")) << PtyScreenText(s);
    PtySend(s, "\r");  // Dan Reyes
    ASSERT_TRUE(PtyWaitForText(s, "Opponents of Dan Reyes")) << PtyScreenText(s);
    const std::string at = std::string(16, ' ');
    // January of Year(0) still belongs to the season before: with Season 26, 01/15/26 is labelled
    // 25-26 while 12/05/26 is labelled 26-27. John Smith's 2-1-0 therefore adds up bouts of two
    // seasons, and he is the one opponent met more than once.
    ExpectRows(s, 2, {
        "School          Opponent      Bouts  W-L-D",
        "                Date     Season Wt.   Outcome",
        std::string(76, '='),
        "Opponents: 3, met more than once: 1",
        "",
        "Central         John Smith        3  2-1-0",
        at + "01/15/" + team.Year(0) + " " + team.Label(-1) + "  103 W  4-2",
        at + "12/05/" + team.Year(0) + " " + team.Label(0) + "  103 W  F-1:35",
        at + "01/09/" + team.Year(1) + " " + team.Label(0) + "  103 L  4-3",
        "",
        "Lakeview        Pete Moss         1  1-0-0",
        at + "12/12/" + team.Year(0) + " " + team.Label(0) + "  103 W  6-4",
        "",
        "Valley          Al Grant          1  1-0-0",
        at + "01/09/" + team.Year(1) + " " + team.Label(0) + "  103 W 10-1 MD",
        "",
    });
    PtySend(s, "\x1B");
    ASSERT_TRUE(PtyWaitForText(s, "VIEW REPORTS")) << PtyScreenText(s);
    EXPECT_FALSE(fs::exists(team / "Output.XXX"));
}

TEST(MeetReportsE2E, PrintReportsPrintsBothReportsOnLpt1) {
    MeetsTeam team;
    PtySession s;
    ASSERT_TRUE(Start(s, team, team / "lpt1.txt")) << PtyScreenText(s);
    PtySend(s, "p");
    ASSERT_TRUE(PtyWaitForText(s, "PRINT REPORTS")) << PtyScreenText(s);
    PtySend(s, "d");
    ASSERT_TRUE(PtyWaitForText(s, "SELECT OUTPUT DEVICE")) << PtyScreenText(s);
    PtySend(s, "p");  // Printer
    // The footer text shows that the report has reached the file, but the program may still be
    // busy, so the wait for PRINT STATUS to go follows before the file is compared or another key
    // is sent.
    ASSERT_TRUE(PtyWaitFor(s, [&] { return team.Bytes("lpt1.txt").find(" Grapplex v4.0") != std::string::npos; },
                           10000))
        << PtyScreenText(s);
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "PRINT STATUS"); })) << PtyScreenText(s);
    std::vector<std::string> dual = FileLines(team.Bytes("lpt1.txt"));
    // Titles are centred on 80 columns: "Dual Meets" has 10 characters, so (80 - 10) / 2 = 35
    // blanks go before it, and the 12 of the season line leave 34.
    std::vector<std::string> expected = {
        std::string(35, ' ') + "Dual Meets",
        std::string(34, ' ') + "Season " + team.Label(0),
        "",
        std::string(80, '='),
        "Date     School         Bouts  W-L-D     Score  Result",
        std::string(80, '='),
    };
    for (const std::string& line : DualMeetLines(team)) expected.push_back(line);
    ASSERT_GE(dual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(dual[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(dual[expected.size()], "");  // the footer's filler lines

    // LPT1 stays open: the next report is added to the file.
    const size_t before = team.Bytes("lpt1.txt").size();
    PtySend(s, "o");
    ASSERT_TRUE(PtyWaitForText(s, "SELECT WRESTLERS")) << PtyScreenText(s);
    PtySend(s, "a");  // All Wrestlers
    ASSERT_TRUE(PtyWaitForText(s, "SELECT OUTPUT DEVICE")) << PtyScreenText(s);
    PtySend(s, "p");
    ASSERT_TRUE(PtyWaitFor(s, [&] {
        // The search starts at the old end of the file, since the footer of the first report holds
        // the same text and would end the wait at once.
        return team.Bytes("lpt1.txt").find(" Grapplex v4.0", before) != std::string::npos;
    }, 10000)) << PtyScreenText(s);
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "PRINT STATUS"); })) << PtyScreenText(s);
    std::string printed = team.Bytes("lpt1.txt").substr(before);
    // A form feed ends each page, so the text before the first one is Dan Reyes's page.
    std::vector<std::string> first = FileLines(printed.substr(0, printed.find('\f')));
    // The highest index read below is 21, so 22 lines must be there.
    ASSERT_GE(first.size(), 22u);
    EXPECT_EQ(first[0], "Name: Dan Reyes");
    EXPECT_EQ(first[3], std::string(36, ' ') + "OPPONENTS");
    EXPECT_EQ(first[6], "Opponents: 3, met more than once: 1");
    EXPECT_EQ(first[12], "Central         John Smith        3  2-1-0");
    EXPECT_EQ(first[13], std::string(16, ' ') + "01/15/" + team.Year(0) + " " + team.Label(-1) + "  103 W  4-2");
    EXPECT_EQ(first[21], std::string(16, ' ') + "01/09/" + team.Year(1) + " " + team.Label(0) + "  103 W 10-1 MD");
    size_t pages = 0;
    for (char c : printed) pages += c == '\f';
    EXPECT_EQ(pages, 8u);  // a page for each of the eight wrestlers, the last ended by the footer
}
