// Configuration > Scoring Rules: a season's rules chosen from the menu are
// kept in the meet store and score the season from then on; Esc keeps
// what was there.
#include <gtest/gtest.h>

#include <string>

#include "database/match_records.h"
#include "screen/menus.h"
#include "screen/windows.h"
#include "shell_fixture.h"
#include "teamfiles/meet_store.h"

namespace {

using ScoringRulesTest = ShellTest;

// From the banner to the rules menu of the season typed.
void KeysToTheRulesOf(const std::string& season) {
    Keys(" ");
    for (int i = 0; i < 3; ++i) Key(ScanDown);
    PressEnter();  // Configuration
    for (int i = 0; i < 4; ++i) Key(ScanDown);
    PressEnter();  // Scoring Rules
    Keys(season);
    PressEnter();
}

std::string Row(int y) { return ScreenText(1, y, 80); }

bool ScreenHas(const std::string& text) {
    for (int y = 1; y <= 25; ++y)
        if (Row(y).find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(ScoringRulesTest, AChoiceIsKeptInTheStoreAndHighlightedNextTime) {
    WriteDataFiles();
    KeysToTheRulesOf("24");
    ASSERT_FALSE(RunProgram().Halted);
    EXPECT_TRUE(ScreenHas("SCORING RULES 24-25")) << ScreenDump();
    EXPECT_TRUE(ScreenHas("High school to 2023-24"));
    EXPECT_TRUE(ScreenHas("High school from 2024-25 (default)"));
    EXPECT_TRUE(ScreenHas("College from 2023-24"));
    EXPECT_EQ(WindowTable[CurrentWindow].Menu.Selected, 2) << "the default is in force";
    EXPECT_FALSE(ReadSeasonRules("", 24).has_value());

    TearDown();
    SetUp();
    WriteDataFiles();
    KeysToTheRulesOf("24");
    Key(ScanDown);
    PressEnter();  // College from 2023-24; back in the Configuration menu
    PressEnter();  // Scoring Rules again
    Keys("24");
    PressEnter();
    ASSERT_FALSE(RunProgram().Halted);
    std::optional<StoredRules> kept = ReadSeasonRules("", 24);
    ASSERT_TRUE(kept.has_value()) << ScreenDump();
    EXPECT_EQ(kept->RuleSet, "College from 2023-24");
    EXPECT_STREQ(RulesOfSeason(24).Name, "College from 2023-24");
    EXPECT_STREQ(RulesOfSeason(25).Name, "High school from 2024-25") << "one season only";
    EXPECT_EQ(WindowTable[CurrentWindow].Menu.Selected, 3);
}

TEST_F(ScoringRulesTest, EscAtTheSeasonOrTheRulesChangesNothing) {
    WriteDataFiles();
    KeysToTheRulesOf("91");
    Key(ScanDown);
    PressEsc();  // leaves the rules menu
    for (int i = 0; i < 4; ++i) Key(ScanDown);
    PressEnter();  // Scoring Rules again
    PressEsc();    // at the season
    ASSERT_FALSE(RunProgram().Halted);
    EXPECT_FALSE(ReadSeasonRules("", 91).has_value());
    EXPECT_EQ(ReadMeetStore("", *std::make_unique<MeetStoreContents>()).Problem, FileProblem::Missing)
        << "no store is made for nothing";
    EXPECT_STREQ(RulesOfSeason(91).Name, "High school to 2023-24");
    EXPECT_EQ(CurrentWindow, 2) << "back in the Configuration menu";
}
