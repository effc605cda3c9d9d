// What a coach meets in everyday use, end to end: DAROVOV of build/dist with
// the sample team on a pseudo-terminal. The roster chooser and its keys, the
// data sheet's F10, a time corrected after the check refused it, the error
// box of a refused save, refused keys that keep what was typed, the "A"
// switch through the report viewers, the Backup and Restore menu's place,
// INSTALL's first screen.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"

namespace fs = std::filesystem;

namespace {

// A team directory with fresh data files and the sample team, written by
// the real INITIAL /S.
struct SampleTeam : ScratchDir {
    SampleTeam() : ScratchDir("grapplex-coach") {
        CopyFreshTeam(Path);
        std::string command = "cd '" + Path + "' && '" + Dist + "/INITIAL.EXE' /Q /S";
        Written = std::system(command.c_str()) == 0;
    }
    bool Written = false;
};

bool Start(PtySession& s, const SampleTeam& team, const std::vector<std::string>& args = {}, int rows = 25) {
    return StartIn(s, team.Path, Dist + "/DAROVOV.EXE", args, rows);
}

bool WaitForCells(PtySession& s, int x, int y, const std::string& text, int len) {
    return PtyWaitFor(s, [&] { return PtyCellsText(s, x, y, len) == text; });
}

struct CellText {
    int X, Y;
    std::string Text;
    int Len;
};

// Wait until all the texts show (a screen arrives in pieces), then check
// each, so that a failure names the one missing.
void ExpectScreen(PtySession& s, const std::vector<CellText>& texts) {
    PtyWaitFor(s, [&] {
        for (const CellText& t : texts)
            if (PtyCellsText(s, t.X, t.Y, t.Len) != t.Text) return false;
        return true;
    });
    for (const CellText& t : texts) EXPECT_EQ(PtyCellsText(s, t.X, t.Y, t.Len), t.Text) << PtyScreenText(s);
}

// Database > Enter Match Statistics from the main menu: the sheet of the
// first wrestler.
bool OpenSheet(PtySession& s) {
    PtySend(s, "\r");
    if (!PtyWaitForText(s, "DATABASE")) return false;
    PtySend(s, "\r");
    return PtyWaitForText(s, "Career Match");
}

// DAROVOV started in the team and taken to the data sheet.
bool StartAtSheet(PtySession& s, const SampleTeam& team) {
    return Start(s, team) && ToMainMenu(s) && OpenSheet(s);
}

// The sheet's header: the wrestler's name and his roster number.
std::string SheetName(const PtySession& s) { return PtyCellsText(s, 8, 6, 16); }
bool WaitForHeader(PtySession& s, const std::string& name, const std::string& number) {
    return PtyWaitFor(s, [&] { return SheetName(s) == name && PtyCellsText(s, 56, 6, 4) == number; });
}

// The roster chooser's key bar, row 21 of the screen from column 21.
const std::string ChooserKeyBar = " ↑↓-Scroll Enter=Choose  Esc-EXIT      ";
constexpr int KeyBarRow = 21;

}  // namespace

// The key names stand over their words in the key label colour, the words
// between them in the window's: wherever the chooser opens.
TEST(CoachUseE2E, TheRosterChooserShowsItsKeysOverTheirWords) {
    struct Way {
        const char* Name;
        std::function<bool(PtySession&)> Open;
    };
    const Way ways[] = {
        {"View Reports > Individual Statistics > F10",
         [](PtySession& s) {
             PtySend(s, "v");
             if (!PtyWaitForText(s, "VIEW REPORTS")) return false;
             PtySend(s, "i");
             if (!PtyWaitForText(s, "F10-Roster")) return false;
             return PtySendKey(s, "kf10");
         }},
        {"Print Reports > Individual Statistics > One Wrestler",
         [](PtySession& s) {
             PtySend(s, "p");
             if (!PtyWaitForText(s, "PRINT REPORTS")) return false;
             PtySend(s, "i");
             if (!PtyWaitForText(s, "SELECT WRESTLERS")) return false;
             PtySend(s, "o");
             return true;
         }},
        {"Database > Delete Wrestler from Roster > F10",
         [](PtySession& s) {
             PtySend(s, "\r");
             if (!PtyWaitForText(s, "DATABASE")) return false;
             for (int i = 0; i < 3; ++i)
                 if (!PtySendKey(s, "kcud1")) return false;
             PtySend(s, "\r");
             if (!PtyWaitForText(s, "-Choose from the roster")) return false;
             return PtySendKey(s, "kf10");
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        SampleTeam team;
        ASSERT_TRUE(team.Written);
        PtySession s;
        ASSERT_TRUE(Start(s, team));
        ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
        ASSERT_TRUE(way.Open(s)) << PtyScreenText(s);
        ASSERT_TRUE(WaitForCells(s, 21, KeyBarRow, ChooserKeyBar, 39)) << PtyScreenText(s);
        const std::vector<int> labels = {22, 23, 32, 33, 34, 35, 36, 46, 47, 48};
        const std::vector<int> words = {21, 24, 31, 37, 45, 49, 59};
        auto attr = [&](int x) { return PtyCellDosAttr(s, x, KeyBarRow); };
        PtyWaitFor(s, [&] {
            for (int x : labels)
                if (attr(x) != attr(22)) return false;
            for (int x : words)
                if (attr(x) != attr(24)) return false;
            return attr(22) != attr(24);
        });
        EXPECT_NE(attr(22), attr(24));
        for (int x : labels) EXPECT_EQ(attr(x), attr(22)) << "column " << x;
        for (int x : words) EXPECT_EQ(attr(x), attr(24)) << "column " << x;
    }
}

// F10 on the data sheet: Enter on a wrestler takes the sheet to him; a
// changed match is offered for saving first.
TEST(CoachUseE2E, EnterInTheDataSheetsRosterGoesToThatWrestler) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    PtySession s;
    ASSERT_TRUE(StartAtSheet(s, team)) << PtyScreenText(s);
    ASSERT_TRUE(WaitForHeader(s, "Tyler Brennan   ", "1   ")) << PtyScreenText(s);

    ASSERT_TRUE(PtySendKey(s, "kf10"));
    ASSERT_TRUE(WaitForCells(s, 21, KeyBarRow, ChooserKeyBar, 39)) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ASSERT_TRUE(WaitForHeader(s, "Ethan Kowalski  ", "3   ")) << PtyScreenText(s);
    EXPECT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "ROSTER"); })) << PtyScreenText(s);

    // A school typed: the match has changed.
    PtySend(s, "Central");
    ASSERT_TRUE(WaitForCells(s, 11, 9, "Central", 7)) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kf10"));
    ASSERT_TRUE(WaitForCells(s, 21, KeyBarRow, ChooserKeyBar, 39)) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));  // the bar starts on the first wrestler again
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "Save current match?")) << PtyScreenText(s);
    EXPECT_EQ(SheetName(s), "Ethan Kowalski  ");
    PtySend(s, "n");
    ASSERT_TRUE(WaitForHeader(s, "Marcus Delgado  ", "2   ")) << PtyScreenText(s);
    EXPECT_TRUE(WaitForCells(s, 11, 9, "       ", 7)) << "the typed school was dropped: " << PtyScreenText(s);
}

// A fall at "1:75" is refused; the digits typed after the message replace
// the time, and F3 saves the match.
TEST(CoachUseE2E, ATimeRefusedByTheCheckIsTypedAgainAtOnce) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    const std::string setup = team.Bytes("SETUP.GX1");
    ASSERT_GE(setup.size(), 2u);
    const int season = static_cast<uint8_t>(setup[1]);
    const std::string year = {static_cast<char>('0' + (season + 1) % 100 / 10),
                              static_cast<char>('0' + (season + 1) % 10)};
    const size_t before = team.Bytes("1.GX1").size();

    PtySession s;
    ASSERT_TRUE(StartAtSheet(s, team)) << PtyScreenText(s);
    const std::string career = PtyCellsText(s, 76, 6, 3);

    // Lost by Fall: the result grid's Lost, the decision grid's Fall.
    PtySend(s, "Central\rKim\r0115" + year + "\r\r");
    PtySend(s, std::string(static_cast<size_t>(EntersToResultGrid(s)), '\r'));
    ASSERT_TRUE(PtySendKey(s, "kcuf1"));  // Lost
    PtySend(s, "\r");                     // the decision grid
    ASSERT_TRUE(PtySendKey(s, "kcud1"));  // Draw
    ASSERT_TRUE(PtySendKey(s, "kcuf1"));  // Fall
    ASSERT_TRUE(WaitForCells(s, 60, 13, "Fall", 4)) << PtyScreenText(s);
    PtySend(s, "\r175");
    ASSERT_TRUE(PtySendKey(s, "kf3"));
    ASSERT_TRUE(PtyWaitForText(s, "Incorrect time entered - Seconds must be under 60")) << PtyScreenText(s);
    EXPECT_EQ(PtyCellsText(s, 76, 6, 3), career) << "nothing saved";

    PtySend(s, "x");  // closes the box
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Incorrect time entered"); })) << PtyScreenText(s);
    PtySend(s, "135");
    ASSERT_TRUE(PtyWaitForText(s, "Time 1:35")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kf3"));
    ASSERT_TRUE(PtyWaitFor(s, [&] { return PtyCellsText(s, 76, 6, 3) != career; })) << PtyScreenText(s);
    EXPECT_FALSE(PtyScreenHas(s, "Incorrect time entered")) << PtyScreenText(s);

    const std::string file = team.Bytes("1.GX1");
    ASSERT_EQ(file.size(), before + 102);
    const std::string saved = file.substr(before);
    EXPECT_EQ(static_cast<uint8_t>(saved[57]), 2) << "Lost";
    EXPECT_EQ(static_cast<uint8_t>(saved[58]), 5) << "by Fall";
    EXPECT_EQ(static_cast<uint8_t>(saved[63]) | static_cast<uint8_t>(saved[64]) << 8, 135);
}

// Started with "A" on a terminal of 50 rows, the report viewers use all 50
// rows: the setup file's option (off) does not undo the switch.
TEST(CoachUseE2E, TheASwitchHoldsInTheReportViewers) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    ASSERT_EQ(team.Bytes("SETUP.GX1").at(3) & 0x08, 0) << "the option is off";
    PtySession s;
    ASSERT_TRUE(Start(s, team, {"A"}, 50));
    ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);

    PtySend(s, "v");
    ASSERT_TRUE(PtyWaitForText(s, "VIEW REPORTS")) << PtyScreenText(s);
    PtySend(s, "s");  // Season Summary
    ASSERT_TRUE(PtyWaitFor(s, [&] {
        std::string last = PtyRowText(s, 50);
        return last.find("Esc-Exit") != std::string::npos && last.find("Page  1 of") != std::string::npos;
    })) << PtyScreenText(s);
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitForText(s, "VIEW REPORTS")) << PtyScreenText(s);

    PtySend(s, "i");  // Individual Statistics
    ExpectScreen(s, {{4, 49, "F2-Find", 7}, {1, 50, "╚═", 2}, {79, 50, "═╝", 2}});
}

// Database > Backup and Restore opens 9 columns right of and 1 row below the
// Database menu, as every sub-menu does; the menus under it stay readable.
TEST(CoachUseE2E, TheBackupMenuCascadesBesideTheDatabaseMenu) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    PtySession s;
    ASSERT_TRUE(Start(s, team));
    ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForTextAt(s, 15, 5, "DATABASE")) << PtyScreenText(s);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ExpectScreen(s, {{21, 5, "╔══", 3},
                     {24, 6, "BACKUP AND RESTORE", 18},
                     {24, 8, "Backup Database Files", 21},
                     {6, 4, "MAIN M", 6},
                     {15, 5, "DATABA", 6}});
}

// INSTALL clears the screen before its title: nothing written before it
// stays above.
TEST(CoachUseE2E, InstallStartsOnACleanScreen) {
    SampleTeam dest;  // INSTALL upgrades it and is stopped at its question
    PtyOptions options;
    options.Program = "/bin/sh";
    options.Args = {"-c", "echo 'an earlier line'; exec \"$0\" \"$1\"", Dist + "/INSTALL.EXE", dest.Path};
    options.Directory = Dist;
    options.Unset = {"NO_COLOR", "ESCDELAY"};
    options.Rows = 60;  // room for every line up to the question
    PtySession s;
    ASSERT_TRUE(PtyStart(s, options));
    ASSERT_TRUE(PtyWaitForText(s, "Install Documentation Files?", 10000)) << PtyScreenText(s);
    EXPECT_EQ(PtyCellsText(s, 1, 1, 27), " GRAPPLEX v4.0 Installation") << PtyScreenText(s);
    EXPECT_FALSE(PtyScreenHas(s, "an earlier line")) << PtyScreenText(s);
}

namespace {

// The second year of the team's season, as a match date needs it.
std::string SeasonYear(const SampleTeam& team) {
    const std::string setup = team.Bytes("SETUP.GX1");
    const int season = setup.size() >= 2 ? static_cast<uint8_t>(setup[1]) : 0;
    return {static_cast<char>('0' + (season + 1) % 100 / 10), static_cast<char>('0' + (season + 1) % 10)};
}

}  // namespace

// A won Major 11-4 fails the check; the error box shows its message alone,
// whichever field the cursor was in when F3 was pressed, and the sheet
// behind it is untouched once it is closed.
TEST(CoachUseE2E, TheErrorBoxOfARefusedSaveHoldsItsMessageAlone) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    // Beep on Errors off: the error sound waits no time, so the box and all
    // that is drawn before the key wait arrive in one present, and the screen
    // read once the box shows is the one the program waits on.
    std::string setup = team.Bytes("SETUP.GX1");
    ASSERT_GE(setup.size(), 4u);
    setup[3] = static_cast<char>(setup[3] & ~0x10);
    WriteFile(team / "SETUP.GX1", setup);
    struct Case {
        const char* Name;
        std::vector<std::string> Moves;  // terminfo keys from the comment field
    };
    const Case cases[] = {
        {"from the comment", {}},
        {"from a moves field", {"kcub1", "kcuu1", "kcub1"}},  // Penalty S
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PtySession s;
        ASSERT_TRUE(StartAtSheet(s, team)) << PtyScreenText(s);
        PtySend(s, "Central\rKim\r0115" + SeasonYear(team) + "\r\r");
        PtySend(s, std::string(static_cast<size_t>(EntersToResultGrid(s)), '\r'));  // the moves, to the grid: Won
        PtySend(s, "\r");                   // the decision grid: Decision
        ASSERT_TRUE(PtySendKey(s, "kcuf1"));  // Major
        PtySend(s, "\r11\r4\rDual meet");
        ASSERT_TRUE(WaitForCells(s, 44, 21, "Dual meet", 9)) << PtyScreenText(s);
        for (const std::string& key : c.Moves) ASSERT_TRUE(PtySendKey(s, key));
        ASSERT_TRUE(PtySendKey(s, "kf3"));
        ExpectScreen(s, {{14, 6, "│                        Error                      │", 53},
                         {14, 8, "│ Not enough margin of victory for a MAJOR DECISION │", 53},
                         {14, 9, "├───────────────────────────────────────────────────┤", 53},
                         {14, 10, "│                    Press any key                  │", 53}});
        PtySend(s, "x");
        ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Not enough margin"); })) << PtyScreenText(s);
        ExpectScreen(s, {{44, 21, "Dual meet ", 10}, {15, 17, "0 ", 2}, {11, 9, "Central", 7}});
        EXPECT_TRUE(PtyWaitFor(s, [&] { return s.CursorX == 68 && s.CursorY == 17; }))
            << "the cursor in the points scored: " << s.CursorX << "," << s.CursorY;
    }
}

// One rule in every kind of field: a key refused (one more digit or letter
// than the field holds) sounds the beep and leaves what was typed before it.
TEST(CoachUseE2E, ARefusedKeyKeepsWhatWasTyped) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    PtySession s;
    ASSERT_TRUE(StartAtSheet(s, team)) << PtyScreenText(s);
    struct Case {
        const char* Kind;
        std::string Typed;  // then Enter to the next field
        int X, Y;
        std::string Kept;
    };
    const Case cases[] = {
        {"free text", "Central High Schools", 11, 9, "Central High Sc"},
        {"free text", "Kim", 38, 9, "Kim            "},
        {"date", "0115" + SeasonYear(team) + "7", 61, 9, "01/15/" + SeasonYear(team)},
        {"weight", "1134", 75, 9, "113"},
        {"number", "456", 15, 12, "45"},
        {"number", "12345", 15, 13, "12"},
    };
    int bells = s.Bells;
    for (const Case& c : cases) {
        PtySend(s, c.Typed);
        ASSERT_TRUE(WaitForCells(s, c.X, c.Y, c.Kept, static_cast<int>(c.Kept.size())))
            << c.Kind << " " << c.Typed << "\n" << PtyScreenText(s);
        PtySend(s, "\r");
    }
    // the escapes field: the cursor left every field with its text kept
    ASSERT_TRUE(PtyWaitFor(s, [&] { return s.CursorX == 15 && s.CursorY == 14; })) << PtyScreenText(s);
    for (const Case& c : cases)
        EXPECT_EQ(PtyCellsText(s, c.X, c.Y, static_cast<int>(c.Kept.size())), c.Kept) << c.Kind << " " << c.Typed;
    EXPECT_EQ(s.Bells - bells, 5 + 1 + 1 + 1 + 3) << "one beep for each refused key";
}

// On a terminal whose entry names no paging keys (vt100), the standard
// sequences of PgDn, PgUp, End and Home still page the report viewer.
TEST(CoachUseE2E, PagingKeysWorkOnAVt100) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    PtyOptions options;
    options.Program = Dist + "/DAROVOV.EXE";
    options.Directory = team.Path;
    options.Term = "vt100";
    options.Unset = {"NO_COLOR", "ESCDELAY"};
    PtySession s;
    ASSERT_TRUE(PtyStart(s, options));
    ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
    PtySend(s, "v");
    ASSERT_TRUE(PtyWaitForText(s, "VIEW REPORTS")) << PtyScreenText(s);
    PtySend(s, "s");  // Season Summary
    ASSERT_TRUE(PtyWaitForText(s, "Page  1 of")) << PtyScreenText(s);
    const std::string last = PtyRowText(s, 25);
    const size_t of = last.find("Page  1 of");
    const int pages = std::atoi(last.c_str() + of + 10);
    ASSERT_GE(pages, 2) << last;
    auto page = [&](int n) {
        std::string text = "Page " + std::string(n < 10 ? " " : "") + std::to_string(n) + " of";
        return PtyWaitFor(s, [&] { return PtyRowText(s, 25).find(text) != std::string::npos; });
    };
    const struct {
        const char* Key;
        int Page;
    } steps[] = {{"\033[6~", 2}, {"\033[5~", 1}, {"\033[F", pages}, {"\033[H", 1},
                 {"\033OF", pages}, {"\033OH", 1}};
    for (const auto& step : steps) {
        PtySend(s, step.Key);
        ASSERT_TRUE(page(step.Page)) << std::string(step.Key).substr(1) << "\n" << PtyScreenText(s);
    }
}

// After Ctrl-B in a wrestler's match history the chosen line is marked by
// the blink bit: on a terminal of 16 colours it shows as the bright
// background of a PC with blinking switched off, the text not blinking, the
// other lines in their colours.
TEST(CoachUseE2E, TheChosenLineOfABoxScorePickShowsOnATerminalThatDoesNotBlink) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    PtySession s;
    ASSERT_TRUE(Start(s, team));
    ASSERT_TRUE(ToMainMenu(s)) << PtyScreenText(s);
    PtySend(s, "v");
    ASSERT_TRUE(PtyWaitForText(s, "VIEW REPORTS")) << PtyScreenText(s);
    PtySend(s, "i");
    ASSERT_TRUE(PtyWaitForText(s, "Lifetime Statistics")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kf9"));
    ASSERT_TRUE(PtyWaitForText(s, "MATCH HISTORY")) << PtyScreenText(s);
    PtySend(s, "\x02");
    ASSERT_TRUE(PtyWaitForText(s, "Select DATE and SCHOOL for Box Score to generate")) << PtyScreenText(s);
    ASSERT_EQ(PtyCellsText(s, 1, 5, 9), "   1 11/3") << PtyScreenText(s);
    // the line is marked once the pick's beep has sounded
    EXPECT_TRUE(PtyWaitFor(s, [&] { return PtyCellDosAttr(s, 2, 5) & 0x80; })) << PtyScreenText(s);
    for (int x : {2, 10, 40}) {
        PtyCellStyle chosen = PtyCellStyleAt(s, x, 5), next = PtyCellStyleAt(s, x, 6);
        EXPECT_FALSE(chosen.Blink) << x;
        EXPECT_GE(chosen.Bg, 8) << x;
        EXPECT_LT(next.Bg, 8) << x;
        EXPECT_EQ(PtyCellDosAttr(s, x, 5), PtyCellDosAttr(s, x, 6) | 0x80) << x;
    }
}

// A roster entry whose number cannot name a file ("ID" would be the roster
// itself) is stepped over by F5: the sheet goes round the other wrestlers.
TEST(CoachUseE2E, F5StepsOverAWrestlerWhoseNumberNamesNoFile) {
    SampleTeam team;
    ASSERT_TRUE(team.Written);
    WriteFile(team / "ID.GX1", RosterEntryBytes("1", "Tyler Brennan") + RosterEntryBytes("ID", "Crafted Cy") +
                                   RosterEntryBytes("2", "Marcus Delgado"));
    PtySession s;
    ASSERT_TRUE(StartAtSheet(s, team)) << PtyScreenText(s);
    ASSERT_TRUE(WaitForHeader(s, "Tyler Brennan   ", "1   ")) << PtyScreenText(s);
    for (const auto& [name, number] : {std::pair{"Marcus Delgado  ", "2   "}, std::pair{"Tyler Brennan   ", "1   "},
                                       std::pair{"Marcus Delgado  ", "2   "}}) {
        ASSERT_TRUE(PtySendKey(s, "kf5"));
        ASSERT_TRUE(WaitForHeader(s, name, number)) << PtyScreenText(s);
        EXPECT_FALSE(PtyScreenHas(s, "cannot name a file")) << PtyScreenText(s);
    }
}
