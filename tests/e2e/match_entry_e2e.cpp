// Match entry end to end: DAROVOV of build/dist on a pseudo-terminal. A
// wrestler is added, two matches are typed on the data sheet and saved, the
// program ends; started again, both matches are in his file byte for byte
// and come back on the sheet with F8.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"

namespace fs = std::filesystem;

namespace {

struct Team : ScratchDir {
    Team() : ScratchDir("grapplex-entry") { CopyFreshTeam(Path); }
};

bool Start(PtySession& s, const Team& team) { return StartIn(s, team.Path, Dist + "/DAROVOV.EXE"); }

bool WaitForCells(PtySession& s, int x, int y, const std::string& text) {
    return PtyWaitFor(s, [&] { return PtyCellsText(s, x, y, static_cast<int>(text.size())) == text; });
}

struct CellText {
    int X, Y;
    std::string Text;
};

// Wait until all the texts show (a screen arrives in pieces), then check
// each, so that a failure names the one missing.
void ExpectScreen(PtySession& s, const std::vector<CellText>& texts) {
    PtyWaitFor(s, [&] {
        for (const CellText& t : texts)
            if (PtyCellsText(s, t.X, t.Y, static_cast<int>(t.Text.size())) != t.Text) return false;
        return true;
    });
    for (const CellText& t : texts)
        EXPECT_EQ(PtyCellsText(s, t.X, t.Y, static_cast<int>(t.Text.size())), t.Text) << PtyScreenText(s);
}

void Enters(PtySession& s, int n) { PtySend(s, std::string(static_cast<size_t>(n), '\r')); }

// A match record as the file holds it: 102 bytes, counted strings of 15,
// 15, 8, 3 and 35 characters around 18 counters, the fall time and the
// season.
struct Match {
    std::string School, Opponent, Date, Weight, Comment;
    int Takedowns = 0, PointsScored = 0, PointsAllowed = 0, Result = 0, Decision = 0, FallTime = 0,
        Season = 0;
};

void Counted(std::string& record, size_t at, size_t max, const std::string& text) {
    record[at] = static_cast<char>(text.size());
    record.replace(at + 1, text.size(), text);
    (void)max;
}

std::string RecordBytes(const Match& m) {
    std::string r(102, '\0');
    Counted(r, 0, 15, m.School);
    Counted(r, 16, 15, m.Opponent);
    Counted(r, 32, 8, m.Date);
    Counted(r, 41, 3, m.Weight);
    r[45] = static_cast<char>(m.Takedowns);
    r[55] = static_cast<char>(m.PointsScored);
    r[56] = static_cast<char>(m.PointsAllowed);
    r[57] = static_cast<char>(m.Result);
    r[58] = static_cast<char>(m.Decision);
    r[63] = static_cast<char>(m.FallTime & 0xFF);
    r[64] = static_cast<char>(m.FallTime >> 8);
    r[65] = static_cast<char>(m.Season);
    Counted(r, 66, 35, m.Comment);
    return r;
}

std::string Pad(const std::string& text, size_t width) { return text + std::string(width - text.size(), ' '); }

std::string TwoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

// Database > Enter Match Statistics from the main menu, Database highlighted.
bool OpenSheet(PtySession& s, bool addWrestlerFirst) {
    PtySend(s, "\r");
    if (!PtyWaitForText(s, "DATABASE")) return false;
    if (addWrestlerFirst) {
        if (!PtySendKey(s, "kcud1") || !PtySendKey(s, "kcud1")) return false;
        PtySend(s, "\r");
        if (!PtyWaitForText(s, "ID Number:")) return false;
        PtySend(s, "12\r");
        PtySend(s, "Adams, Tom\r");
        PtySend(s, "119\r");
        if (!PtyWaitForText(s, "Add another wrestler")) return false;
        PtySend(s, "n");
        if (!PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Add another wrestler"); })) return false;
        if (!PtySendKey(s, "kcuu1") || !PtySendKey(s, "kcuu1")) return false;
    }
    PtySend(s, "\r");
    return PtyWaitForText(s, "Career Match");
}

bool LeaveProgram(PtySession& s) { return LeaveFromDatabaseScreen(s, "Career Match"); }

}  // namespace

TEST(MatchEntryE2E, TwoMatchesSavedAndFoundAgain) {
    Team team;
    std::string setup = team.Bytes("SETUP.GX1");
    ASSERT_GE(setup.size(), 2u);
    int season = static_cast<uint8_t>(setup[1]);
    std::string year = TwoDigits(season);

    PtySession s;
    ASSERT_TRUE(Start(s, team));
    ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
    ASSERT_TRUE(OpenSheet(s, true)) << PtyScreenText(s);
    ExpectScreen(s, {{8, 6, "Adams, Tom"}, {56, 6, "12  "}, {76, 6, "  1"}, {75, 9, "119"}});

    // A won decision 7-3.
    PtySend(s, "Central\rLee\r1215" + year + "\r\r3");
    Enters(s, EntersToResultGrid(s));  // to the result grid: Won
    Enters(s, 2);   // the decision grid (Decision), then points scored
    PtySend(s, "7\r3\rGood");
    ASSERT_TRUE(PtySendKey(s, "kf3"));
    ExpectScreen(s, {{76, 6, "  2"}, {11, 9, Pad("Central", 15)}, {61, 9, "12/15/" + year}, {38, 9, Pad("", 15)}});

    // A won fall at 1:35.
    PtySend(s, "\rKim\r1216" + year);
    Enters(s, 2 + EntersToResultGrid(s));
    Enters(s, 1);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    ASSERT_TRUE(PtySendKey(s, "kcuf1"));
    ASSERT_TRUE(WaitForCells(s, 60, 13, "Fall")) << PtyScreenText(s);
    PtySend(s, "\r135");
    ASSERT_TRUE(PtySendKey(s, "kf3"));
    ExpectScreen(s, {{76, 6, "  3"}, {61, 9, "12/16/" + year}});
    ASSERT_TRUE(LeaveProgram(s)) << PtyScreenText(s);

    Match decision;
    decision.School = Pad("Central", 15);
    decision.Opponent = Pad("Lee", 15);
    decision.Date = "12/15/" + year;
    decision.Weight = "119";
    decision.Takedowns = 3;
    decision.PointsScored = 7;
    decision.PointsAllowed = 3;
    decision.Result = 1;
    decision.Decision = 1;
    decision.Season = season;
    decision.Comment = Pad("Good", 35);
    Match fall;
    fall.School = Pad("Central", 15);
    fall.Opponent = Pad("Kim", 15);
    fall.Date = "12/16/" + year;
    fall.Weight = "119";
    fall.Result = 1;
    fall.Decision = 5;
    fall.FallTime = 135;
    fall.Season = season;
    Match first;
    first.Weight = "119";
    const std::string expected = RecordBytes(first) + RecordBytes(decision) + RecordBytes(fall);
    std::string file = team.Bytes("12.GX1");
    ASSERT_EQ(file.size(), expected.size());
    EXPECT_EQ(file, expected);

    // Started again: both matches come back with F8.
    PtySession again;
    ASSERT_TRUE(Start(again, team));
    ASSERT_TRUE(ToMainMenu(again)) << PtyScreenText(again);
    ASSERT_TRUE(OpenSheet(again, false)) << PtyScreenText(again);
    ExpectScreen(again, {{76, 6, "  3"}, {11, 9, Pad("", 15)}});
    ASSERT_TRUE(PtySendKey(again, "kf8"));
    ASSERT_TRUE(PtyWaitForText(again, "Enter match number:")) << PtyScreenText(again);
    PtySend(again, "1\r");
    ExpectScreen(again, {{76, 6, "  1"},
                         {11, 9, "Central"},
                         {38, 9, "Lee"},
                         {61, 9, "12/15/" + year},
                         {15, 12, "3 "},
                         {47, 17, "Pts. Scored  7 "},
                         {47, 19, "Pts. Allowed 3 "},
                         {44, 21, "Good"}});
    EXPECT_EQ(PtyCellDosAttr(again, 26, 13), PtyCellDosAttr(again, 49, 12)) << "Won and Decision chosen";
    EXPECT_NE(PtyCellDosAttr(again, 26, 13), PtyCellDosAttr(again, 31, 13));

    ASSERT_TRUE(PtySendKey(again, "kf8"));
    ASSERT_TRUE(PtyWaitForText(again, "Enter match number:")) << PtyScreenText(again);
    PtySend(again, "2\r");
    ExpectScreen(again, {{76, 6, "  2"}, {38, 9, "Kim"}, {15, 12, "0 "}, {65, 18, "Time 1:35"}, {44, 21, "    "}});
    EXPECT_EQ(PtyCellDosAttr(again, 60, 13), PtyCellDosAttr(again, 26, 13)) << "Fall chosen";
    ASSERT_TRUE(LeaveProgram(again)) << PtyScreenText(again);
    EXPECT_EQ(team.Bytes("12.GX1"), expected) << "reviewing changed nothing";
}

namespace {

// Configuration > Options from the main menu: the school name typed over the
// first field, Space on "Beep on Errors" turns it off, Esc saves and leaves.
bool ChangeOptions(PtySession& s, const std::string& school) {
    PtySend(s, "c");
    if (!PtyWaitForText(s, "CONFIGURATION")) return false;
    PtySend(s, "o");
    if (!PtyWaitForText(s, "Configuration Options")) return false;
    PtySend(s, school + "\r");
    if (!PtySendKey(s, "kcud1")) return false;
    PtySend(s, " ");
    if (!WaitForCells(s, 33, 6, "NO ")) return false;
    PtySend(s, "\x1b");
    if (!PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Configuration Options"); })) return false;
    PtySend(s, "\x1b");
    if (!PtyWaitFor(s, [&] { return !PtyScreenHas(s, "CONFIGURATION"); })) return false;
    PtySend(s, "\x1b");
    if (!PtyWaitForText(s, "Press any key...")) return false;
    PtySend(s, "x");
    return PtyWaitForExit(s) && PtyExitCode(s) == 0;
}

}  // namespace

TEST(OptionsE2E, SchoolNameAndBeepSurviveARestartAndTitleTheDataSheet) {
    Team team;
    PtySession s;
    ASSERT_TRUE(Start(s, team));
    ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
    ASSERT_TRUE(ChangeOptions(s, "Central High")) << PtyScreenText(s);

    std::string setup = team.Bytes("SETUP.GX1");
    ASSERT_EQ(setup.size(), 1024u);
    EXPECT_EQ(setup.substr(25, 13), "\x0c" "Central High");
    EXPECT_EQ(setup[3] & 0x10, 0) << "Beep on Errors is off";

    PtySession again;
    ASSERT_TRUE(Start(again, team));
    ASSERT_TRUE(ToMainMenu(again)) << PtyScreenText(again);
    ASSERT_TRUE(OpenSheet(again, true)) << PtyScreenText(again);
    ExpectScreen(again, {{3, 2, "Central High"}});
    ASSERT_TRUE(LeaveProgram(again)) << PtyScreenText(again);
}

// A Major or Superior is decided on points: one whose winner has fewer
// points is refused on save as a Decision is, and nothing is written.
TEST(MatchEntryE2E, AWonMajorOrSuperiorWithFewerPointsIsRefused) {
    struct Case {
        bool Lost;
        std::vector<std::string> ToDecision;  // keys in the decision grid from Decision
        std::string Scored, Allowed, Message;
    };
    const Case cases[] = {
        {false, {"kcuf1"}, "3", "12", "Must have more points than your opponent to WIN."},
        {true, {"kcud1", "kcud1", "kcuf1", "kcuf1"}, "20", "2", "Must have less points than your opponent to LOSE."},
    };
    for (const Case& c : cases) {
        Team team;
        std::string year = TwoDigits(static_cast<uint8_t>(team.Bytes("SETUP.GX1").at(1)));
        PtySession s;
        ASSERT_TRUE(Start(s, team));
        ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
        ASSERT_TRUE(OpenSheet(s, true)) << PtyScreenText(s);
        std::string before = team.Bytes("12.GX1");
        PtySend(s, "Central\rLee\r1215" + year + "\r\r");
        Enters(s, EntersToResultGrid(s));  // to the result grid: Won
        if (c.Lost) {
            ASSERT_TRUE(PtySendKey(s, "kcuf1"));
        }
        PtySend(s, "\r");  // the decision grid: Decision
        for (const std::string& key : c.ToDecision) ASSERT_TRUE(PtySendKey(s, key));
        PtySend(s, "\r" + c.Scored + "\r" + c.Allowed + "\r");
        ASSERT_TRUE(PtySendKey(s, "kf3"));
        ASSERT_TRUE(PtyWaitForText(s, c.Message)) << c.Message << "\n" << PtyScreenText(s);
        EXPECT_EQ(team.Bytes("12.GX1"), before) << c.Message;
    }
}

namespace {

// The manual's words, its line breaks and indents as single blanks.
std::string ManualText() {
    std::string text, manual = ReadFile(Dist + "/DAROVOV.DOC");
    for (char c : manual) {
        bool blank = c == ' ' || c == '\n' || c == '\r';
        if (!blank || (!text.empty() && text.back() != ' ')) text += blank ? ' ' : c;
    }
    return text;
}

}  // namespace

// What the manual says the keys do where a text is typed holds on each kind
// of screen: a field of the Options form, a box that asks for an answer, the
// data sheet.
TEST(ManualE2E, TheTypingKeysDoOnEachScreenWhatTheManualSays) {
    const std::string manual = ManualText();
    for (const char* words :
         {"In a field of Configuration > Options, Left, Right, Home and End move the cursor inside the field; Del "
          "deletes the character under the cursor and Backspace the one before it; Ctrl-L empties the field; Ins "
          "switches between inserting and typing over.",
          "and F2, F4, F6, F7 and F8 on the data sheet), type the answer: Backspace takes back the last character "
          "typed, Enter gives the answer and Esc leaves the box.",
          "On the data sheet the arrow keys, Enter and Backspace go from field to field",
          "Right and Left go to the field beside, Backspace to the field before. Whatever you type replaces what the "
          "field held; to correct a field, type it again (Home, End, Del and Ins are not used here)."})
        EXPECT_NE(manual.find(words), std::string::npos) << words;

    Team team;
    PtySession s;
    ASSERT_TRUE(Start(s, team));
    ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
    // The school name of the Options form, edited inside the field.
    PtySend(s, "c");
    ASSERT_TRUE(PtyWaitForText(s, "CONFIGURATION"));
    PtySend(s, "o");
    ASSERT_TRUE(PtyWaitForText(s, "Configuration Options"));
    PtySend(s, "XCentrl");
    for (const char* key : {"kcub1", "kich1"}) ASSERT_TRUE(PtySendKey(s, key));
    PtySend(s, "a");
    for (const char* key : {"khome", "kdch1", "kend"}) ASSERT_TRUE(PtySendKey(s, key));
    PtySend(s, "s\x7f");
    ASSERT_TRUE(WaitForCells(s, 33, 4, "Central ")) << PtyScreenText(s);
    PtySend(s, "\x0c");
    ASSERT_TRUE(WaitForCells(s, 33, 4, "        ")) << PtyScreenText(s);
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Configuration Options"); }));
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "CONFIGURATION"); }));

    // The data sheet: Right and Backspace go to the fields beside and before;
    // a field typed again holds only what was typed; Home changes nothing.
    ASSERT_TRUE(PtySendKey(s, "kcuu1"));  // from Configuration up to Database
    ASSERT_TRUE(PtySendKey(s, "kcuu1"));
    ASSERT_TRUE(PtySendKey(s, "kcuu1"));
    ASSERT_TRUE(OpenSheet(s, true)) << PtyScreenText(s);
    PtySend(s, "Ames");
    ASSERT_TRUE(PtySendKey(s, "kcuf1"));
    ASSERT_TRUE(PtyWaitFor(s, [&] { return s.CursorX == 38 && s.CursorY == 9; })) << s.CursorX << "," << s.CursorY;
    PtySend(s, "\x7f");
    ASSERT_TRUE(PtyWaitFor(s, [&] { return s.CursorX == 11 && s.CursorY == 9; })) << s.CursorX << "," << s.CursorY;
    PtySend(s, "B");
    ASSERT_TRUE(PtySendKey(s, "khome"));
    PtySend(s, "C");
    ASSERT_TRUE(WaitForCells(s, 11, 9, Pad("BC", 15))) << PtyScreenText(s);

    // A box that asks: Backspace takes back the last character, Esc leaves.
    ASSERT_TRUE(PtySendKey(s, "kf2"));
    ASSERT_TRUE(PtyWaitForText(s, "Enter wrestler number:")) << PtyScreenText(s);
    PtySend(s, "13\x7f" "2");
    ASSERT_TRUE(PtyWaitForText(s, "Enter wrestler number: 12  ")) << PtyScreenText(s);
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Enter wrestler number:"); })) << PtyScreenText(s);
}

// A letter whose two UTF-8 bytes come in two reads (a slow link splits
// them) is kept until its second byte comes: "Jos", then the first byte of
// é, then after 30 ms the second, types "José".
TEST(KeyboardE2E, ALetterWhoseBytesComeInTwoReadsIsKept) {
    Team team;
    PtySession s;
    ASSERT_TRUE(Start(s, team) && ToMainMenu(s)) << PtyScreenText(s);
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "DATABASE")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1") && PtySendKey(s, "kcud1"));  // Add Wrestlers
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "ID Number:")) << PtyScreenText(s);
    PtySend(s, "12\r");
    PtySend(s, "Jos\xC3");
    ASSERT_TRUE(PtyWaitForText(s, "Jos")) << PtyScreenText(s);
    PtyPump(s, 30);  // nothing more is drawn while the letter is half there
    PtySend(s, "\xA9");
    EXPECT_TRUE(PtyWaitForText(s, "José")) << PtyScreenText(s);
}
