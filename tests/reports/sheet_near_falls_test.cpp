// The data sheet of a season whose rules score 4- and 5-point near falls:
// its moves box, the fields of the new rows and how the keys move through
// them, and the sheet of a season of the original rules drawn again as it
// was after a match of such a season.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/match_records.h"
#include "platform/screen_memory.h"
#include "reports/data_sheet.h"
#include "reports/sheet_near_falls.h"
#include "screen/keyboard.h"
#include "screen/palettes.h"
#include "screen/windows.h"
#include "support/system_state.h"
#include "support/test_support.h"

namespace {

constexpr uint8_t Desktop = 0x21, Body = 0x2D;

struct SheetNearFallsTest : HeadlessTest {
    void SetUp() override {
        HeadlessTest::SetUp();
        ResetReportsState();
        for (int i = 0; i < PaletteSize; ++i) Palette[i] = static_cast<uint8_t>(0x21 + i);
        SetupLoaded = true;
        AllocateMatchTable();
        MatchCount = 2;
        CurrentMatch = 1;
        ActiveSeason = 24;
        Match(1, 24);
        Match(2, 91);
    }
    void TearDown() override {
        FreeMatchTable();
        HeadlessTest::TearDown();
    }
    static MatchRecord& Match(int slot, int season) {
        MatchRecord& m = MatchTable[slot];
        std::memset(static_cast<void*>(&m), 0, sizeof m);
        m.Season = static_cast<uint8_t>(season);
        m.TakedownsScored = 3;
        m.PenaltyAllowed = 7;
        m.RidingScored = 1;
        return m;
    }
    // Rows 11..21 of columns 1..22: the moves box and the frame beside it.
    static std::vector<std::string> MovesBox() {
        std::vector<std::string> rows;
        for (int y = 11; y <= 21; ++y) {
            std::string row;
            for (int x = 1; x <= 22; ++x) row += static_cast<char>(CharAt(x, y)), row += static_cast<char>(AttrAt(x, y));
            rows.push_back(row);
        }
        return rows;
    }
};

std::vector<int> EnterTour() {
    std::vector<int> fields;
    EnterField(TakedownsScoredField);
    for (int i = 0; i < 40 && CurrentField != ResultGridField; ++i) {
        MoveOnKey(KeyEnter);
        fields.push_back(CurrentField);
    }
    return fields;
}

}  // namespace

TEST_F(SheetNearFallsTest, TheMovesBoxOfANewRulesSeasonHasItsRowsOfFourAndFivePoints) {
    MatchTableExtras[1].NearFall4Scored = 2;
    MatchTableExtras[1].NearFall5Allowed = 1;
    DrawDataSheet();
    ShowMatch(1);
    const struct {
        int Row;
        const char* Text;
    } rows[] = {{11, "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 S  A \xBF"},
                {16, "\xB3 NearFall-3 0  0  \xB3"}, {17, "\xB3 NearFall-4 2  0  \xB3"},
                {18, "\xB3 NearFall-5 0  1  \xB3"}, {19, "\xB3 Penalty Pt 0  7  \xB3"},
                {20, "\xB3 Riding Time 1  0 \xB3"},
                {21, "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"}};
    for (const auto& r : rows) EXPECT_EQ(ScreenText(2, r.Row, 20), r.Text) << "row " << r.Row << "\n" << ScreenDump();
    EXPECT_EQ(AttrAt(4, 17), Desktop);
    EXPECT_EQ(AttrAt(15, 17), Body);
    EXPECT_EQ(AttrAt(19, 18), Body);

    // College rules have no 5-point near falls: that row stays empty.
    TeamRuleChoices.Chosen[24] = static_cast<uint8_t>(RuleSet::CollegeFrom2023);
    ShowMatch(1);
    EXPECT_EQ(ScreenText(2, 18, 20), "\xB3                  \xB3");
    EXPECT_EQ(ScreenText(2, 17, 20), "\xB3 NearFall-4 2  0  \xB3");
}

TEST_F(SheetNearFallsTest, KeysMoveThroughTheNewRowsLikeTheOtherMoves) {
    DrawDataSheet();
    ShowMatch(1);
    EXPECT_EQ(EnterTour(), (std::vector<int>{5, 6, 7, 8, 24, 25, 9, 10, 11, 12, 13, 14, 15, 26, 27, 16, 17, 20}));
    struct MoveCase {
        int From;
        uint8_t Key;
        int To;
    };
    for (const MoveCase& c : std::vector<MoveCase>{{24, ScanRight, 26}, {26, ScanLeft, 24}, {25, ScanDown, 9},
                                                   {9, ScanUp, 25},     {27, ScanRight, 20}, {16, KeyBackspace, 27},
                                                   {24, ScanLeft, 21},  {8, ScanDown, 24}}) {
        EnterField(c.From);
        MoveOnKey(c.Key);
        EXPECT_EQ(CurrentField, c.To) << "from " << c.From << " key " << int(c.Key);
    }
    // A typed value goes into the match's extra values; the moved penalty
    // field sits one row lower, where its cursor goes.
    EnterField(NearFall5ScoredField);
    EditBuffer = "3";
    MoveOnKey(KeyEnter);
    EXPECT_EQ(MatchTableExtras[1].NearFall5Scored, 3);
    EXPECT_EQ(CursorScreenX(), 15);
    EXPECT_EQ(CursorScreenY(), 19);

    TeamRuleChoices.Chosen[24] = static_cast<uint8_t>(RuleSet::CollegeFrom2023);
    ShowMatch(1);
    EXPECT_EQ(EnterTour(), (std::vector<int>{5, 6, 7, 8, 24, 9, 10, 11, 12, 13, 14, 15, 26, 16, 17, 20}));
}

TEST_F(SheetNearFallsTest, ASeasonOfTheOriginalRulesShowsTheOriginalSheetAfterANewOne) {
    // The sheet drawn with a match of 91-92 alone, and after a match of
    // 24-25: the same cells, character and colour.
    DrawDataSheet();
    ShowMatch(2);
    std::vector<std::string> original = MovesBox();
    EXPECT_EQ(ScreenText(2, 17, 20), "\xB3 Penalty Pt 0  7  \xB3");
    EXPECT_EQ(ScreenText(2, 19, 20), "\xB3 Riding Time 1  0 \xB3");
    CloseWindow();
    DrawDataSheet();
    ShowMatch(1);
    ASSERT_NE(MovesBox(), original);
    ShowMatch(2);
    EXPECT_EQ(MovesBox(), original) << ScreenDump();
    EXPECT_EQ(EnterTour(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20}));
}
