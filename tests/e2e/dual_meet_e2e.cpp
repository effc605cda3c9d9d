// Enter Dual Meet end to end: DAROVOV of build/dist on a pseudo-terminal. A
// dual of seven bouts is typed once on the meet screen and once, bout by
// bout, on the data sheet, in two copies of one team; the keys of each are
// counted, and both leave the same matches in every wrestler's file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"

namespace {

// Seven wrestlers "1".."7" on the roster, each with a file of his first
// record alone.
struct Team : ScratchDir {
    Team() : ScratchDir("grapplex-dual") {
        CopyFreshTeam(Path);
        std::string roster;
        for (int i = 1; i <= 7; ++i) {
            roster += RosterEntryBytes(std::to_string(i), "Wrestler " + std::to_string(i));
            WriteFile(*this / (std::to_string(i) + ".GX1"), std::string(102, '\0'));
        }
        WriteFile(*this / "ID.GX1", roster);
    }
    int Season() const { return static_cast<uint8_t>(Bytes("SETUP.GX1")[1]); }
};

std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

// The keys sent to the program, counted: a character or a named key is one.
struct CountedKeys {
    PtySession& S;
    int Count = 0;
    void Type(const std::string& chars) {
        Count += static_cast<int>(chars.size());
        PtySend(S, chars);
    }
    bool Key(const std::string& capability, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ++Count;
            if (!PtySendKey(S, capability)) return false;
        }
        return true;
    }
};

// One bout as the coach reads it off the score sheet.
struct Bout {
    const char* Weight;
    const char* Opponent;
    const char* Code;     // on the meet screen
    const char* Score;    // ours first, or the time
    bool Lost, Tied;
    int DecisionRight, DecisionDown;  // the decision's place in the sheet's grid
    const char* First;    // on the sheet: points scored, or the time's digits
    const char* Second;   // points allowed ("" for a time)
};
const Bout Bouts[7] = {
    {"106", "Ames", "WD", "7-3", false, false, 0, 0, "7", "3"},
    {"113", "Baker", "WF", "1:35", false, false, 1, 1, "135", ""},
    {"120", "Cole", "LD", "2-5", true, false, 0, 0, "2", "5"},
    {"126", "Dunn", "WMD", "12-3", false, false, 1, 0, "12", "3"},
    {"132", "Egan", "LTF", "4:10", true, false, 2, 0, "410", ""},
    {"138", "Ford", "WSD", "17-2", false, false, 2, 2, "17", "2"},
    {"144", "Gray", "DRAW", "4-4", false, true, 0, 1, "4", "4"},
};

bool Start(PtySession& s, const Team& team) {
    return StartIn(s, team.Path, Dist + "/DAROVOV.EXE") && ToMainMenu(s);
}

// The dual on the meet screen, from the main menu to the saved meet.
int TypeOnMeetScreen(PtySession& s, const std::string& date) {
    CountedKeys k{s};
    k.Type("\r");
    if (!PtyWaitForText(s, "DATABASE") || !k.Key("kcud1")) return -1;
    k.Type("\r");
    if (!PtyWaitForText(s, "Date of the meet")) return -1;
    k.Type(date + "\rCentral\r");
    if (!PtyWaitForText(s, "Wrestler")) return -1;
    for (int i = 0; i < 7; ++i)
        k.Type(std::to_string(i + 1) + "\r" + Bouts[i].Opponent + "\r" + Bouts[i].Code + Bouts[i].Score + "\r");
    if (!PtyWaitForTextAt(s, 57, 2, "Score 20-10 Won")) return -1;
    if (!k.Key("kf3") || !PtyWaitForText(s, "Dual meet saved")) return -1;
    return k.Count;
}

// The same bouts on the data sheet: the first wrestler comes up, F5 goes
// to the next one; each bout's school, date and weight are typed or
// carried, the scoring moves passed over with Enter.
int TypeOnDataSheet(PtySession& s, const std::string& date) {
    CountedKeys k{s};
    k.Type("\r");
    if (!PtyWaitForText(s, "DATABASE")) return -1;
    k.Type("\r");
    if (!PtyWaitForText(s, "Career Match")) return -1;
    for (int i = 0; i < 7; ++i) {
        const Bout& b = Bouts[i];
        if (i > 0 && (!k.Key("kf5") || !PtyWaitForTextAt(s, 8, 6, "Wrestler " + std::to_string(i + 1)))) return -1;
        k.Type(i == 0 ? "Central\r" : "\r");
        k.Type(std::string(b.Opponent) + "\r");
        k.Type(i == 0 ? date + "\r" : "\r");
        k.Type(std::string(b.Weight) + "\r");
        k.Type(std::string(static_cast<size_t>(EntersToResultGrid(s)), '\r'));  // the moves: to the grid, Won
        if (!k.Key("kcuf1", b.Lost ? 1 : b.Tied ? 2 : 0)) return -1;
        k.Type("\r");  // the decision grid, Decision
        if (!k.Key("kcud1", b.DecisionDown) || !k.Key("kcuf1", b.DecisionRight)) return -1;
        k.Type(std::string("\r") + b.First + (*b.Second ? std::string("\r") + b.Second : std::string()));
        if (!k.Key("kf3") || !PtyWaitForTextAt(s, 76, 6, "  2")) return -1;
    }
    return k.Count;
}

std::vector<std::string> MatchFiles(const Team& team) {
    std::vector<std::string> files;
    for (int i = 1; i <= 7; ++i) files.push_back(team.Bytes(std::to_string(i) + ".GX1"));
    return files;
}

}  // namespace

TEST(DualMeetE2E, ASevenBoutDualTakesAtMostHalfTheKeysOfTheDataSheetAndWritesTheSameMatches) {
    Team meetTeam, sheetTeam;
    std::string date = "1215" + TwoDigits(meetTeam.Season());

    PtySession meet;
    ASSERT_TRUE(Start(meet, meetTeam));
    int meetKeys = TypeOnMeetScreen(meet, date);
    ASSERT_GT(meetKeys, 0) << PtyScreenText(meet);
    ASSERT_TRUE(LeaveFromDatabaseScreen(meet, "Deducted:")) << PtyScreenText(meet);

    PtySession sheet;
    ASSERT_TRUE(Start(sheet, sheetTeam));
    int sheetKeys = TypeOnDataSheet(sheet, date);
    ASSERT_GT(sheetKeys, 0) << PtyScreenText(sheet);
    ASSERT_TRUE(LeaveFromDatabaseScreen(sheet, "Career Match")) << PtyScreenText(sheet);

    RecordProperty("meet_screen_keys", meetKeys);
    RecordProperty("data_sheet_keys", sheetKeys);
    EXPECT_LE(2 * meetKeys, sheetKeys) << meetKeys << " keys on the meet screen, " << sheetKeys << " on the sheet";
    std::vector<std::string> fromMeet = MatchFiles(meetTeam), fromSheet = MatchFiles(sheetTeam);
    for (size_t i = 0; i < fromMeet.size(); ++i) {
        EXPECT_EQ(fromMeet[i].size(), 2u * 102) << "wrestler " << i + 1;
        EXPECT_EQ(fromMeet[i], fromSheet[i]) << "wrestler " << i + 1;
    }
    EXPECT_EQ(meetTeam.Bytes("YTD.GX1"), sheetTeam.Bytes("YTD.GX1"));
    EXPECT_EQ(meetTeam.Bytes("LIFE.GX1"), sheetTeam.Bytes("LIFE.GX1"));
    EXPECT_FALSE(meetTeam.Bytes("GRAPPLEX.DB").empty()) << "the meet is stored";
}
