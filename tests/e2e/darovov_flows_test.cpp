// DAROVOV end to end: the real program of build/dist on a pseudo-terminal.
#include <gtest/gtest.h>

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

const std::string Darovov = Dist + "/DAROVOV.EXE";

// A team directory with the distribution's fresh data files and help file.
struct TeamDir : ScratchDir {
    explicit TeamDir(bool withSetup = true) : ScratchDir("grapplex-e2e") { CopyFreshTeam(Path, withSetup); }
    std::vector<uint8_t> Bytes(const std::string& file) const {
        std::string bytes = ScratchDir::Bytes(file);
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }
};

bool Start(PtySession& s, const std::string& dir, const std::vector<std::string>& args = {},
           const std::string& program = Darovov) {
    return StartIn(s, dir, program, args);
}

bool RowIsDesktop(const PtySession& s, int y) {
    for (int x = 1; x <= 80; ++x)
        if (PtyCellChar(s, x, y) != U'\u2591') return false;
    return true;
}

// The main menu's first frame is complete: its footer, the highlight bar on
// its first item, and the banner gone from rows 14 to 17 below it.
bool MainMenuComplete(PtySession& s, int timeoutMs = 5000, uint8_t bar = 0x0E) {
    return PtyWaitFor(s, [&] {
        if (PtyRowText(s, 12).find("Enter  Esc=Exit  F1=Help") == std::string::npos) return false;
        if (PtyCellDosAttr(s, 8, 6) != bar) return false;
        for (int y = 14; y <= 17; ++y)
            if (!RowIsDesktop(s, y)) return false;
        return true;
    }, timeoutMs);
}

// From the start to the main menu: the banner is skipped with a key.
bool ToCompleteMainMenu(PtySession& s, uint8_t bar = 0x0E) {
    if (!PtyWaitForText(s, "school wrestling")) return false;  // the banner's notice line
    PtySend(s, " ");
    return MainMenuComplete(s, 5000, bar);
}

std::string Text(const PtySession& s, int x, int y, int len) {
    std::string row = PtyRowText(s, y);
    // PtyRowText is UTF-8; the texts looked at here are plain ASCII.
    std::string out;
    int col = 1;
    for (size_t i = 0; i < row.size() && col < x + len; ++col) {
        size_t n = 1;
        unsigned char c = static_cast<unsigned char>(row[i]);
        if (c >= 0xF0) n = 4; else if (c >= 0xE0) n = 3; else if (c >= 0xC0) n = 2;
        if (col >= x) out += row.substr(i, n);
        i += n;
    }
    return out;
}

}  // namespace

TEST(DarovovE2E, StartsToTheMainMenuAndEndsOnTheClosingScreen) {
    TeamDir team;
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path));
    ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
    EXPECT_TRUE(PtyWaitForTextAt(s, 38, 1, " Grapplex"));
    EXPECT_EQ(Text(s, 76, 1, 4), "v4.0");
    EXPECT_EQ(PtyCellDosAttr(s, 10, 1), 0x1F);
    EXPECT_EQ(PtyCellChar(s, 50, 20), U'░');
    EXPECT_EQ(PtyCellDosAttr(s, 50, 20), 0x1F);
    EXPECT_EQ(PtyCellChar(s, 3, 3), U'╔');
    EXPECT_EQ(PtyCellChar(s, 32, 13), U'╝');
    EXPECT_EQ(PtyCellChar(s, 3, 5), U'╟');
    EXPECT_EQ(PtyCellDosAttr(s, 7, 4), 0x4F);
    EXPECT_EQ(PtyCellDosAttr(s, 8, 6), 0x0E) << "Database highlighted";
    EXPECT_EQ(Text(s, 6, 12, 24), "Enter  Esc=Exit  F1=Help");

    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitForText(s, "Press any key...")) << PtyScreenText(s);
    EXPECT_TRUE(PtyWaitForTextAt(s, 37, 3, "Version 4.0"));
    EXPECT_FALSE(s.Exited);
    PtySend(s, "x");
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    EXPECT_TRUE(PtyScreenHas(s, "Press any key...")) << "the closing screen stays: " << PtyScreenText(s);
    EXPECT_FALSE(PtyScreenHas(s, "OOPS"));
}

TEST(DarovovE2E, ASubMenuOpensAtColumn12AndEscReturnsWithTheSameItem) {
    TeamDir team;
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path));
    ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForTextAt(s, 15, 5, "PRINT REPORTS")) << PtyScreenText(s);
    EXPECT_EQ(PtyCellChar(s, 12, 4), U'╔');
    EXPECT_TRUE(PtyWaitForTextAt(s, 15, 12, "Roster"));
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitFor(s, [&] { return PtyCellChar(s, 40, 8) == U'░'; })) << PtyScreenText(s);
    EXPECT_EQ(PtyCellDosAttr(s, 8, 8), 0x0E) << "Print Reports still highlighted";
    EXPECT_EQ(PtyCellDosAttr(s, 8, 6), 0x4F);
}

// A move of the main menu's bar changes two rows of 28 cells: the blanks
// after each item's text are erased, not written, and the move takes at
// most 88 bytes on every kind of terminal of colours.
TEST(DarovovE2E, AMainMenuMoveIsSmallAndShowsTheBarWhole) {
    for (const char* term : {"xterm-256color", "xterm", "linux"}) {
        SCOPED_TRACE(term);
        TeamDir team;
        PtySession s;
        PtyOptions options;
        options.Program = Darovov;
        options.Directory = team.Path;
        options.Term = term;
        options.Unset = {"NO_COLOR", "ESCDELAY"};
        ASSERT_TRUE(PtyStart(s, options));
        ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
        while (PtyPump(s, 200)) {
        }
        size_t before = s.Output.size();
        ASSERT_TRUE(PtySendKey(s, "kcud1"));
        ASSERT_TRUE(PtyWaitFor(s, [&] { return PtyCellDosAttr(s, 30, 7) == 0x0E; })) << PtyScreenText(s);
        while (PtyPump(s, 200)) {
        }
        EXPECT_LE(s.Output.size() - before, 88u);
        for (int x = 4; x <= 30; ++x) {
            EXPECT_EQ(PtyCellDosAttr(s, x, 6) & 0xF0, 0x40) << "column " << x;
            EXPECT_EQ(PtyCellDosAttr(s, x, 7) & 0xF0, 0x00) << "column " << x;
        }
        EXPECT_EQ(Text(s, 6, 7, 26), "View Reports              ");
    }
}

TEST(DarovovE2E, F1ShowsHelpAndEscReturnsToTheMenu) {
    TeamDir team;
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path));
    ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
    std::string before = PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kf1"));
    ASSERT_TRUE(PtyWaitFor(s, [&] { return PtyScreenText(s) != before; })) << PtyScreenText(s);
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitFor(s, [&] { return PtyScreenText(s) == before; }))
        << PtyScreenText(s) << "\nexpected:\n" << before;
    EXPECT_FALSE(s.Exited);
}

TEST(DarovovE2E, AChosenPaletteSurvivesARestart) {
    TeamDir team;
    {
        PtySession s;
        ASSERT_TRUE(Start(s, team.Path));
        ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
        PtySend(s, "c");  // Configuration
        ASSERT_TRUE(PtyWaitForTextAt(s, 15, 5, "CONFIGURATION"));
        PtySend(s, "c");  // Color Palettes
        ASSERT_TRUE(PtyWaitForText(s, "COLOR PALETTES")) << PtyScreenText(s);
        PtySend(s, "o");  // Ocean
        ASSERT_TRUE(PtyWaitFor(s, [&] { return PtyCellDosAttr(s, 10, 1) == 0x1B; })) << PtyScreenText(s);
        EXPECT_TRUE(PtyWaitForTextAt(s, 15, 5, "CONFIGURATION"));
        EXPECT_EQ(PtyCellDosAttr(s, 15, 5), 0x31);
        EXPECT_EQ(PtyCellDosAttr(s, 7, 4), 0x31);
        PtySend(s, "\x1b");
        PtySend(s, "\x1b");
        ASSERT_TRUE(PtyWaitForText(s, "Press any key..."));
        PtySend(s, "x");
        ASSERT_TRUE(PtyWaitForExit(s));
        EXPECT_EQ(PtyExitCode(s), 0);
    }
    EXPECT_EQ(team.Bytes("SETUP.GX1").at(14), 2);
    PtySession again;
    ASSERT_TRUE(Start(again, team.Path));
    ASSERT_TRUE(ToCompleteMainMenu(again, 0x0F)) << PtyScreenText(again);  // Ocean's bar
    EXPECT_EQ(PtyCellDosAttr(again, 10, 1), 0x1B);
    EXPECT_EQ(PtyCellDosAttr(again, 7, 4), 0x31);
}

TEST(DarovovE2E, WithoutASetupFileItSaysSoAndEndsWithCode2) {
    TeamDir team(false);
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path));
    ASSERT_TRUE(PtyWaitForText(s, "No setup file")) << PtyScreenText(s);
    PtySend(s, " ");
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 2);
}

TEST(DarovovE2E, WithoutTheModuleFileItStops) {
    TeamDir team;
    fs::copy_file(Darovov, team.Path + "/DAROVOV.EXE");
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path, {}, team.Path + "/DAROVOV.EXE"));
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    // The message stands on the first row of the last frame, which is written
    // to the terminal again when the program has ended.
    size_t ended = s.Output.rfind("\x1b[?1049l");
    ASSERT_NE(ended, std::string::npos);
    EXPECT_NE(s.Output.find("FATAL ERROR: Cannot load overlays", ended), std::string::npos) << PtyScreenText(s);
    EXPECT_EQ(s.Output.find("MAIN MENU"), std::string::npos);
    // and it is still there to read when the program has ended
    EXPECT_EQ(PtyRowText(s, 1).substr(0, 33), "FATAL ERROR: Cannot load overlays") << PtyScreenText(s);
}

TEST(DarovovE2E, CWritesConfigSysAndExplainsIt) {
    TeamDir team;
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path, {"C"}));
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    EXPECT_TRUE(PtyScreenHas(s, "CONFIGURATION HELP")) << PtyScreenText(s);
    EXPECT_FALSE(PtyScreenHas(s, "MAIN MENU"));
    std::string expected = "\r\nBUFFERS=4\r\nFILES=12\r\n";
    EXPECT_EQ(team.Bytes("CONFIG.SYS"), std::vector<uint8_t>(expected.begin(), expected.end()));
}

TEST(DarovovE2E, AMissingPrinterFileIsAskedAboutReportedAndWrittenAnew) {
    TeamDir team;
    fs::remove(team.Path + "/PRT.FDF");
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path));
    ASSERT_TRUE(PtyWaitForText(s, "(A)bort, (R)etry?")) << PtyScreenText(s);
    PtySend(s, "a");
    ASSERT_TRUE(PtyWaitForText(s, "PRT.FDF corrupted, setting to generic printer...")) << PtyScreenText(s);
    PtySend(s, " ");
    ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
    EXPECT_EQ(team.Bytes("PRT.FDF"), std::vector<uint8_t>(48, 254));
}

// Names typed as people spell them: every letter of code page 437 typed as
// UTF-8 lands in ID.GX1 as its code page 437 byte and shows again in the
// roster; a character the code page lacks rings the bell and is not taken.
TEST(DarovovE2E, CodePageLettersTypedAsUtf8AreStoredAsTheirBytesAndShownAgain) {
    struct Name {
        std::string Typed;  // UTF-8, as the terminal sends it
        std::string Stored; // the code page 437 bytes of ID.GX1
    };
    const Name names[] = {
        {"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûù",
         "\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f\x90\x91\x92\x93\x94\x95\x96\x97"},
        {"ÿÖÜ€áíóúñÑßø", "\x98\x99\x9a\xa0\xa1\xa2\xa3\xa4\xa5\xe1"},
        {"José Núñez", "Jos\x82 N\xa3\xa4" "ez"},
    };
    TeamDir team;
    PtySession s;
    ASSERT_TRUE(Start(s, team.Path));
    ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
    PtySend(s, "\r");  // Database
    ASSERT_TRUE(PtyWaitForText(s, "Add Wrestler to Roster"));
    PtySend(s, "a");
    for (size_t i = 0; i < std::size(names); ++i) {
        ASSERT_TRUE(PtyWaitForText(s, "ID Number:")) << PtyScreenText(s);
        int bells = s.Bells;
        PtySend(s, std::to_string(i + 1) + "\r");
        PtySend(s, names[i].Typed + "\r");
        PtySend(s, "\r");  // no weight
        ASSERT_TRUE(PtyWaitForText(s, "Add another wrestler")) << PtyScreenText(s);
        // The euro sign and ø of the second name beep once each.
        EXPECT_EQ(s.Bells - bells, i == 1 ? 2 : 0) << names[i].Typed;
        PtySend(s, i + 1 < std::size(names) ? "y" : "n");
    }
    ASSERT_TRUE(PtyWaitForText(s, "View Roster"));
    std::vector<uint8_t> roster = team.Bytes("ID.GX1");
    ASSERT_EQ(roster.size(), 32 * std::size(names));
    for (size_t i = 0; i < std::size(names); ++i) {
        const uint8_t* record = roster.data() + 32 * i;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(record + 6), record[5]), names[i].Stored)
            << names[i].Typed;
    }
    PtySend(s, "v");  // View Roster
    ASSERT_TRUE(PtyWaitForText(s, "ROSTER")) << PtyScreenText(s);
    EXPECT_TRUE(PtyWaitForText(s, "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûù . 1")) << PtyScreenText(s);
    EXPECT_TRUE(PtyWaitForText(s, "ÿÖÜáíóúñÑß ............... 2")) << PtyScreenText(s);
    EXPECT_TRUE(PtyWaitForText(s, "José Núñez ............... 3")) << PtyScreenText(s);
}

// INITIAL /R: both record books built again from the matches on file, and a
// line for each that says what it holds. The sample team's books are what
// saving its matches gives, so the rebuild brings back exactly those.
TEST(InitialE2E, RebuildWritesBothRecordBooksFromTheMatchesAndSaysSo) {
    TeamDir team;
    const std::string initial = Dist + "/INITIAL.EXE";
    {
        PtySession s;
        ASSERT_TRUE(Start(s, team.Path, {"/S"}, initial));
        ASSERT_TRUE(PtyWaitForExit(s));
        ASSERT_EQ(PtyExitCode(s), 0) << PtyScreenText(s);
    }
    const std::vector<uint8_t> ytd = team.Bytes("YTD.GX1"), life = team.Bytes("LIFE.GX1");
    fs::copy_file(Dist + "/YTD.GX1", team.Path + "/YTD.GX1", fs::copy_options::overwrite_existing);
    fs::copy_file(Dist + "/LIFE.GX1", team.Path + "/LIFE.GX1", fs::copy_options::overwrite_existing);

    PtySession s;
    ASSERT_TRUE(Start(s, team.Path, {"/r"}, initial));
    ASSERT_TRUE(PtyWaitForExit(s));
    EXPECT_EQ(PtyExitCode(s), 0);
    EXPECT_TRUE(PtyScreenHas(s, "record books rebuilt from the matches on file")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "  YTD.GX1    written: season ")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "  LIFE.GX1   written: ")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, " of 15 wrestlers,")) << PtyScreenText(s);
    EXPECT_TRUE(PtyScreenHas(s, "                      0 places of wrestlers no longer on the roster kept"))
        << PtyScreenText(s);
    EXPECT_EQ(team.Bytes("YTD.GX1"), ytd);
    EXPECT_EQ(team.Bytes("LIFE.GX1"), life);
}

// Set Current Season to the season before, with the sample team: the
// year-to-date book becomes that season's (the book INITIAL /R builds for
// it), the viewer shows its marks, and going back brings the first book back.
TEST(DarovovE2E, ASeasonChangeToThePastSeasonShowsThatSeasonsMarks) {
    TeamDir team;
    const std::string initial = Dist + "/INITIAL.EXE";
    auto runInitial = [&](const std::string& option) {
        PtySession s;
        ASSERT_TRUE(Start(s, team.Path, {option}, initial));
        ASSERT_TRUE(PtyWaitForExit(s));
        ASSERT_EQ(PtyExitCode(s), 0) << PtyScreenText(s);
    };
    runInitial("/S");
    const int season = team.Bytes("SETUP.GX1").at(1), past = (season + 99) % 100;
    const std::vector<uint8_t> currentBook = team.Bytes("YTD.GX1");
    auto changeSeason = [&](PtySession& s, int to) {
        PtySend(s, "c");
        ASSERT_TRUE(PtyWaitForText(s, "Set Current Season"));
        PtySend(s, "s");
        ASSERT_TRUE(PtyWaitForText(s, "Enter Season Number:")) << PtyScreenText(s);
        PtySend(s, std::to_string(to) + "\r");
        ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Enter Season Number:"); })) << PtyScreenText(s);
        PtySend(s, "\x1b");
        ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Set Current Season"); })) << PtyScreenText(s);
    };
    std::vector<uint8_t> pastBook;
    {
        PtySession s;
        ASSERT_TRUE(Start(s, team.Path));
        ASSERT_TRUE(ToCompleteMainMenu(s)) << PtyScreenText(s);
        changeSeason(s, past);
        pastBook = team.Bytes("YTD.GX1");
        PtySend(s, "v");
        ASSERT_TRUE(PtyWaitForText(s, "Year-to-Date Records"));
        PtySend(s, "y");
        ASSERT_TRUE(PtyWaitForText(s, "YEAR-TO-DATE RECORDS")) << PtyScreenText(s);
        EXPECT_TRUE(PtyWaitForTextAt(s, 14, 8, "   1.  ")) << PtyScreenText(s);
        PtySend(s, "\x1b");
        ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "YEAR-TO-DATE RECORDS"); }));
        PtySend(s, "\x1b");
        ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "Year-to-Date Records"); })) << PtyScreenText(s);
        changeSeason(s, season);
        EXPECT_EQ(team.Bytes("YTD.GX1"), currentBook) << "back to the current season";
        changeSeason(s, past);
        PtySend(s, "\x1b");
        ASSERT_TRUE(PtyWaitForText(s, "Press any key..."));
        PtySend(s, "x");
        ASSERT_TRUE(PtyWaitForExit(s));
    }
    EXPECT_EQ(team.Bytes("SETUP.GX1").at(1), past);
    EXPECT_NE(pastBook, currentBook);
    runInitial("/R");  // the book of the past season, built from its matches
    EXPECT_EQ(team.Bytes("YTD.GX1"), pastBook);
}
