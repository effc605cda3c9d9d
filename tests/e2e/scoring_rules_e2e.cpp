// Scoring rules by season, end to end: DAROVOV of build/dist on a
// pseudo-terminal with a team of a season 91-92 and a season 24-25. The data
// sheet of a 91-92 match is the sheet of today, cell for cell and colour for
// colour, whatever was shown before it; a 24-25 match has its rows of 4- and
// 5-point near falls, which are kept in the meet store and come back after
// a restart; GXDATA CHECK counts a takedown 2 points in one season and 3 in
// the other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"

namespace {

struct Team : ScratchDir {
    // Jim's one match: a 4-0 decision of 91-92, two takedowns; the current
    // season 24-25 (or 91-92).
    explicit Team(int season) : ScratchDir("grapplex-rules") {
        CopyFreshTeam(Path);
        std::string setup = Bytes("SETUP.GX1");
        setup[1] = static_cast<char>(season);
        WriteFile(*this / "SETUP.GX1", setup);
        WriteFile(*this / "ID.GX1", RosterEntryBytes("12", "Jim Carter"));
        std::string match = Counted("Central", 15) + Counted("Lee", 15) + Counted("01/10/92", 8) + Counted("119", 3);
        std::string counts(18, '\0');
        counts[0] = 2;                            // takedowns scored
        counts[10] = 4;                           // points scored
        counts[12] = 1;                           // won
        counts[13] = 1;                           // by decision
        match += counts + std::string(2, '\0') + std::string(1, '\x5B') + Counted("", 35);  // season 91
        std::string first(102, '\0');
        first[41] = 3;
        first.replace(42, 3, "119");
        WriteFile(*this / "12.GX1", first + match);
    }
};

bool OpenSheet(PtySession& s, const Team& team) {
    return StartIn(s, team.Path, Dist + "/DAROVOV.EXE") && ToMainMenu(s) && (PtySend(s, "\r"), true) &&
           PtyWaitForText(s, "DATABASE") && (PtySend(s, "\r"), true) && PtyWaitForText(s, "Career Match");
}

// F8 to one of his matches.
bool ShowMatchNumber(PtySession& s, int n) {
    if (!PtySendKey(s, "kf8") || !PtyWaitForText(s, "Enter match number:")) return false;
    PtySend(s, std::to_string(n) + "\r");
    return PtyWaitForTextAt(s, 76, 6, "  " + std::to_string(n));
}

// Rows 5..22 of the sheet, every cell's glyph and colour.
std::vector<std::string> SheetCells(const PtySession& s) {
    std::vector<std::string> rows;
    for (int y = 5; y <= 22; ++y) {
        std::string row = PtyRowText(s, y) + "|";
        for (int x = 1; x <= 80; ++x) row += static_cast<char>(PtyCellDosAttr(s, x, y));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

TEST(ScoringRulesE2E, TheSheetOfEachSeasonAndTheNearFallsKeptInTheStore) {
    // Today's sheet of the 91-92 match: a team whose current season is
    // 91-92 has never drawn anything else.
    Team old(91);
    PtySession before;
    ASSERT_TRUE(OpenSheet(before, old)) << PtyScreenText(before);
    ASSERT_TRUE(ShowMatchNumber(before, 1)) << PtyScreenText(before);
    ASSERT_TRUE(PtyWaitForTextAt(before, 15, 12, "2 ")) << PtyScreenText(before);
    std::vector<std::string> today = SheetCells(before);
    EXPECT_EQ(PtyCellsText(before, 2, 17, 20), "│ Penalty Pt 0  0  │");
    EXPECT_EQ(PtyCellsText(before, 2, 19, 20), "│ Riding Time 0  0 │");
    ASSERT_TRUE(LeaveFromDatabaseScreen(before, "Career Match"));

    Team team(24);
    PtySession s;
    ASSERT_TRUE(OpenSheet(s, team)) << PtyScreenText(s);
    const std::vector<std::pair<int, std::string>> rows = {
        {16, "│ NearFall-3 0  0  │"}, {17, "│ NearFall-4 0  0  │"}, {18, "│ NearFall-5 0  0  │"},
        {19, "│ Penalty Pt 0  0  │"}, {20, "│ Riding Time 0  0 │"}, {21, "└──────────────────┘"}};
    for (const auto& [y, text] : rows) EXPECT_TRUE(PtyWaitForTextAt(s, 2, y, text)) << PtyScreenText(s);
    // A won decision 11-0 of 24-25: a takedown (3) and two 4-point near falls.
    PtySend(s, "Central\rKim\r011025\r\r1\r\r\r\r\r2");
    PtySend(s, std::string(13, '\r') + "\r\r11\r0\r");
    ASSERT_TRUE(PtyWaitForTextAt(s, 15, 17, "2 ")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kf3"));
    ASSERT_TRUE(PtyWaitForTextAt(s, 76, 6, "  3")) << PtyScreenText(s);
    // The 91-92 match after it: the sheet of today.
    ASSERT_TRUE(ShowMatchNumber(s, 1)) << PtyScreenText(s);
    ASSERT_TRUE(PtyWaitForTextAt(s, 15, 12, "2 ")) << PtyScreenText(s);
    EXPECT_EQ(SheetCells(s), today) << PtyScreenText(s);
    ASSERT_TRUE(LeaveFromDatabaseScreen(s, "Career Match"));

    // Started again: the near falls of match 2 are there.
    PtySession again;
    ASSERT_TRUE(OpenSheet(again, team)) << PtyScreenText(again);
    ASSERT_TRUE(ShowMatchNumber(again, 2)) << PtyScreenText(again);
    EXPECT_TRUE(PtyWaitForTextAt(again, 15, 17, "2 ")) << PtyScreenText(again);
    EXPECT_TRUE(PtyWaitForTextAt(again, 15, 12, "1 ")) << PtyScreenText(again);
    ASSERT_TRUE(LeaveFromDatabaseScreen(again, "Career Match"));

    // Both add up, each by its season's rules.
    Ran check = Gxdata(team, "CHECK");
    EXPECT_EQ(check.Code, 0) << check.Err;
    EXPECT_EQ(check.Out, "2 matches: 2 add up, 0 do not, 0 cannot be told, 0 passed over\n");
}
