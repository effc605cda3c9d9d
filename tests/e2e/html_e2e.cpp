// GXDATA EXPORT HTML end to end: the real program writes the pages of the
// sample team and of a hand-made team with hostile names, and headless
// Chromium loads every page (tests/e2e/html_browser.py): parsed with every
// element closed, no console message, no request outside the directory, no
// wider than a 390 px phone; the screenshots at 390 and 1280 px stay in
// build/artifacts (sample-index-390.png, hostile-wrestler-1280.png, ...).
// The command line's faults give their exit codes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "e2e_team.h"

#ifndef GX_E2E_SOURCE_DIR
#error "GX_E2E_SOURCE_DIR names the folder of the end-to-end tests"
#endif

namespace fs = std::filesystem;

namespace {

const std::string Browser = std::string(GX_E2E_SOURCE_DIR) + "/html_browser.py";
const std::string Artifacts = fs::path(Dist).parent_path() / "artifacts";

struct Team : ScratchDir {
    Team() : ScratchDir("grapplex-html") { CopyFreshTeam(Path); }
};

// The browser's verdict on the pages of dir; screenshots named shots-PAGE-WIDTH.png.
Ran InBrowser(const Team& team, const std::string& dir, const std::string& shots, const std::string& more = "") {
    fs::create_directories(Artifacts);
    for (const auto& entry : fs::directory_iterator(Artifacts))
        if (entry.path().filename().string().rfind(shots + "-", 0) == 0) fs::remove(entry.path());
    return Shell(team.Path, "python3 '" + Browser + "' " + dir + " '" + Artifacts + "/" + shots + "' " + more);
}

// A 102-byte match record of season 26.
std::string MatchBytes(const std::string& school, const std::string& opponent, const std::string& date,
                       uint8_t result, uint8_t decision, uint8_t scored, uint8_t allowed) {
    std::string r = Counted(school, 15) + Counted(opponent, 15) + Counted(date, 8) + Counted("119", 3);
    std::string counts(18, '\0');
    counts[10] = static_cast<char>(scored);
    counts[11] = static_cast<char>(allowed);
    counts[12] = static_cast<char>(result);
    counts[13] = static_cast<char>(decision);
    return r + counts + std::string(2, '\0') + "\x1A" + Counted("", 35);
}

// The setup block with a school name and the current season 26-27.
void WriteSetup(const Team& team, const std::string& school) {
    std::string setup = ReadFile(team / "SETUP.GX1");
    setup.resize(1024, '\0');
    setup[1] = 26;
    setup.replace(25, 31, Counted(school, 30));
    WriteFile(team / "SETUP.GX1", setup);
}

bool HaveChromium() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

}  // namespace

TEST(HtmlE2E, SampleTeamPagesLoadCleanlyInChromium) {
    if (!HaveChromium()) GTEST_SKIP() << "chromium is not installed: the pages were not loaded in a browser";
    Team team;
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    Ran run = Gxdata(team, "EXPORT HTML site");
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_NE(run.Out.find("15 wrestlers, "), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find(" files written to site"), std::string::npos) << run.Out;
    EXPECT_TRUE(fs::is_regular_file(team / "site/index.html"));
    EXPECT_TRUE(fs::is_regular_file(team / "site/records.html"));
    EXPECT_TRUE(fs::is_regular_file(team / "site/style.css"));
    // A page for each wrestler and each dual meet, the team page and the books.
    size_t pages = 0, duals = 0;
    for (const auto& entry : fs::directory_iterator(team / "site")) {
        std::string name = entry.path().filename().string();
        pages += name.size() > 5 && name.compare(name.size() - 5, 5, ".html") == 0;
        duals += name.rfind("d-", 0) == 0;
    }
    EXPECT_GT(duals, 0u);
    Ran browser = InBrowser(team, "site", "sample");
    EXPECT_EQ(browser.Code, 0) << browser.Out << browser.Err;
    EXPECT_NE(browser.Out.find(std::to_string(pages) + " pages loaded, 0 problems"), std::string::npos) << browser.Out;
    for (const char* page : {"index", "records", "wrestler"})
        for (const char* width : {"390", "1280"}) {
            std::string shot = Artifacts + "/sample-" + page + "-" + width + ".png";
            EXPECT_TRUE(fs::is_regular_file(shot) && fs::file_size(shot) > 1000) << shot;
        }
}

TEST(HtmlE2E, HostileNamesShowAsTheirCharactersInChromium) {
    if (!HaveChromium()) GTEST_SKIP() << "chromium is not installed: the pages were not loaded in a browser";
    Team team;
    WriteSetup(team, "<i>St. Joe's & \"Co\"</i>");
    // An ID number of marks, a name of markup, a school that would load an
    // image from outside, an unbroken name longer than a phone's line, and
    // enough bouts against it for a dual meet.
    WriteFile(team / "ID.GX1", RosterEntryBytes("&'1", "<b>Joe & \"Sam\"</b>") +
                                   RosterEntryBytes("2", "</th><script>x</script>") +
                                   RosterEntryBytes("3", "Wolfeschlegelsteinhausenb") +
                                   RosterEntryBytes("4", "Jos\x82 N\xA3\xA4" "ez"));
    std::string first(102, '\0');
    // Won 4-3 with a major, a technical fall and a fall: 18-9 on team points.
    const uint8_t results[7] = {2, 1, 1, 2, 1, 1, 2}, decisions[7] = {1, 2, 3, 1, 5, 1, 1};
    std::string bouts;
    for (int i = 0; i < 7; ++i)
        bouts += MatchBytes("<img src=//x>", "\"><b>Al</b>" + std::to_string(i), "01/10/27", results[i], decisions[i],
                            static_cast<uint8_t>(3 + i), 2);
    WriteFile(team / "&'1.GX1", first + bouts);
    WriteFile(team / "3.GX1", first + MatchBytes("Xxxxxxxxxxxxxxx", "Yyyyyyyyyyyyyyy", "01/10/27", 1, 5, 4, 0));
    Ran run = Gxdata(team, "EXPORT HTML site");
    ASSERT_EQ(run.Code, 0) << run.Err;
    EXPECT_TRUE(fs::is_regular_file(team / "site/w-_26_271.html"));
    std::string shown;
    for (const char* text : {"<b>Joe & \"Sam\"</b>", "<i>St. Joe's & \"Co\"</i>", "<img src=//x>",
                             "</th><script>x</script>", "José Núñez", "Dual meets: 1-0-0", "Sun Jan 10, 2027",
                             "Won 18-9", "Dual meet of Sun Jan 10, 2027: Won 18-9"})
        shown += " --text " + ShellQuoted(text);
    Ran browser = InBrowser(team, "site", "hostile", shown + " --no-tag b --no-tag i --no-tag img");
    EXPECT_EQ(browser.Code, 0) << browser.Out << browser.Err;
    EXPECT_NE(browser.Out.find("7 pages loaded, 0 problems"), std::string::npos) << browser.Out;
    // The dual meet's page, and the fall and technical fall at the top of
    // the chart, each with its mark.
    EXPECT_TRUE(fs::is_regular_file(team / "site/d-2027-01-10-_3Cimg_20src_3D_2F_2Fx_3E.html"));
    std::string page = ReadFile(team / "site/w-_26_271.html");
    for (const char* mark : {">TF</text>", ">F</text>", "won by tech fall", "won by fall"})
        EXPECT_NE(page.find(mark), std::string::npos) << mark;
}

TEST(HtmlE2E, TheBrowserCheckFindsWhatIsWrongWithAPage) {
    if (!HaveChromium()) GTEST_SKIP() << "chromium is not installed: the pages were not loaded in a browser";
    // A page that breaks each rule once: an element never closed, a
    // stylesheet from outside, a console message, a box wider than a phone,
    // a box that scrolls sideways, grey text on white, a heading broken over
    // two lines.
    Team team;
    fs::create_directories(team / "bad");
    WriteFile(team / "bad/index.html",
              "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>x</title>"
              "<link rel=\"stylesheet\" href=\"http://example.invalid/x.css\"></head>\n"
              "<body><div><p>wide</p>\n<svg width=\"900\" height=\"10\"></svg>"
              "<section style=\"overflow-x: auto; width: 100px\"><p style=\"width: 300px\">box</p></section>"
              "<p style=\"color: #aaa\">faint</p><h2 style=\"width: 5em\">Points against them</h2>"
              "<script>console.error(\"boom\")</script>\n</body></html>\n");
    Ran browser = InBrowser(team, "bad", "bad");
    EXPECT_EQ(browser.Code, 1);
    for (const char* problem : {"index.html: </body> at line 5 where div is open",
                                "links outside the directory: http://example.invalid/x.css",
                                "index.html: holds a script",
                                "index.html at 390 px: request outside the directory: http://example.invalid/x.css",
                                "index.html at 390 px: console error: boom",
                                "index.html at 390 px: the page is 9",
                                "index.html at 390 px: these scroll sideways: section (box)",
                                "index.html at 390 px: low contrast: p (faint) 2.32",
                                "index.html at 390 px: broken over lines: h2 (Points against them)"})
        EXPECT_NE(browser.Out.find(problem), std::string::npos) << problem << "\n" << browser.Out;
}

TEST(HtmlE2E, CommandLineFaultsAndUnwritableTargets) {
    Team team;
    // The line before the usage says what is wrong with a season given.
    const std::string NotASeason = "GXDATA: --season takes a season as YY-YY, such as 26-27\n";
    const std::pair<const char*, bool> wrong[] = {
        {"EXPORT HTML", false},          {"EXPORT HTML site --season", false},
        {"EXPORT HTML site --season 26-28", true}, {"EXPORT HTML site --season 2026", true},
        {"EXPORT HTML site --season 26-27 more", false}, {"EXPORT HTML site --year 26-27", false},
        {"CHECK --season 26", true}};
    for (auto [args, season] : wrong) {
        Ran run = Gxdata(team, args);
        EXPECT_EQ(run.Code, 2) << args;
        EXPECT_NE(run.Err.find("GXDATA EXPORT HTML DIR [--season YY-YY]"), std::string::npos) << args;
        EXPECT_EQ(run.Err.rfind(NotASeason, 0) == 0, season) << args << "\n" << run.Err;
        EXPECT_FALSE(fs::exists(team / "site")) << args;
    }
    // A season named: its pages, the others' matches left out; a season
    // named that has no match is refused.
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    Ran other = Gxdata(team, "export html old --season 25-26");
    EXPECT_EQ(other.Code, 0) << other.Err;
    EXPECT_NE(other.Out.find(" matches of 25-26, "), std::string::npos) << other.Out;
    EXPECT_NE(other.Out.find(" files written to old"), std::string::npos) << other.Out;
    bool pageWithout = false;
    for (const auto& page : fs::directory_iterator(team / "old"))
        pageWithout = pageWithout || ReadFile(page.path()).find("<p>No matches in this season.</p>") != std::string::npos;
    EXPECT_TRUE(pageWithout) << "a wrestler with no match of 25-26";
    Ran none = Gxdata(team, "export html none --season 98-99");
    EXPECT_EQ(none.Code, 1);
    EXPECT_EQ(none.Err, "GXDATA: the team has no match of 98-99: nothing was written\n");
    EXPECT_FALSE(fs::exists(team / "none"));

    // DIR is a plain file; a page's name is a link to a file outside.
    WriteFile(team / "plain", "x");
    Ran plain = Gxdata(team, "EXPORT HTML plain");
    EXPECT_EQ(plain.Code, 1);
    EXPECT_NE(plain.Err.find("cannot make the directory plain"), std::string::npos) << plain.Err;
    EXPECT_EQ(ReadFile(team / "plain"), "x");
    fs::create_directories(team / "site");
    WriteFile(team / "outside.html", "keep");
    fs::create_symlink("../outside.html", team / "site/records.html");
    Ran link = Gxdata(team, "EXPORT HTML site");
    EXPECT_EQ(link.Code, 1);
    EXPECT_NE(link.Err.find("site/records.html: it is not a plain file"), std::string::npos) << link.Err;
    EXPECT_TRUE(fs::is_symlink(team / "site/records.html"));
    EXPECT_EQ(ReadFile(team / "outside.html"), "keep");
}
