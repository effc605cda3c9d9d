// GXDATA end to end: the real program of build/dist in a team directory. Its
// CSV files and JSON document are read back by Python's csv and json modules
// (tests/e2e/gxdata_read.py) and compared with the team's own files, read
// here byte by byte; a season summary printed by DAROVOV to pdf:DIR reads
// back through poppler's pdftotext; a sheet with one bad row is refused; the
// workbook holds the rows of the CSV files (read by openpyxl), a career
// report reads back through pdftotext, and both refuse what they cannot do
// with one line and exit code 1.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_team.h"
#include "pty_harness.h"
#include "support/poppler_read.h"
#include "support/meets_team.h"

#ifndef GX_E2E_SOURCE_DIR
#error "GX_E2E_SOURCE_DIR names the folder of the end-to-end tests"
#endif

namespace fs = std::filesystem;

namespace {

const std::string Reader = std::string(GX_E2E_SOURCE_DIR) + "/gxdata_read.py";

// A team directory with the distribution's fresh data files.
struct Team : ScratchDir {
    // ScratchDir is built first, so Path already names the new directory when the fresh files are
    // copied in. SETUP.GX1 comes along too, because withSetup is left at its default.
    Team() : ScratchDir("grapplex-gxdata") { CopyFreshTeam(Path); }
};

// Both exports, read back by the independent readers: one line per row.
std::vector<std::string> Exported(const Team& team) {
    Ran csv = Gxdata(team, "EXPORT CSV out");
    EXPECT_EQ(csv.Code, 0) << csv.Err;
    // With "-" the document goes to standard output and the shell writes team.json, so this also
    // covers output through a redirection. Error text stays apart in json.Err.
    Ran json = Gxdata(team, "EXPORT JSON - > team.json");
    EXPECT_EQ(json.Code, 0) << json.Err;
    Ran read = Shell(team.Path, "python3 '" + Reader + "' out team.json");
    EXPECT_EQ(read.Code, 0) << read.Err;
    std::vector<std::string> lines;
    std::istringstream in(read.Out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// rfind from position 0 can match only at the very start, so a prefix occurring later in a line
// does not count.
std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

// The value of one column in a row such as "roster|roster_number=1|id_number=12|name=...". For
// id_number the search finds "|id_number=", skips its 9 + 2 characters and takes "12" up to the
// next bar. The bar in front keeps a column from matching the tail of a longer name. A missing
// column gives "?".
std::string Field(const std::string& line, const std::string& column) {
    size_t at = line.find("|" + column + "=");
    if (at == std::string::npos) return "?";
    at += column.size() + 2;
    // In the last column find gives npos, and substr then takes the rest of the line.
    return line.substr(at, line.find('|', at) - at);
}

// A 102-byte match record with the fields a test gives.
std::string MatchBytes(const std::string& school, const std::string& opponent, const std::string& date,
                       uint8_t result, uint8_t decision, uint8_t scored, uint8_t allowed, int16_t fallTime,
                       uint8_t season, const std::string& comment) {
    // The four counted fields take 16 + 16 + 9 + 4 = 45 bytes, so counts begins at offset 45 and
    // the result, counts[12], lies at 57. With 18 counts, 2 bytes of fall time, 1 of season and 36
    // of comment the record comes to 102.
    std::string r = Counted(school, 15) + Counted(opponent, 15) + Counted(date, 8) + Counted("119", 3);
    std::string counts(18, '\0');
    counts[0] = 3;  // takedowns scored
    counts[10] = static_cast<char>(scored);
    counts[11] = static_cast<char>(allowed);
    counts[12] = static_cast<char>(result);
    counts[13] = static_cast<char>(decision);
    r += counts;
    // The two bytes are copied in the byte order of the machine running the test.
    r += std::string(reinterpret_cast<const char*>(&fallTime), 2);
    r += std::string(1, static_cast<char>(season));
    return r + Counted(comment, 35);
}

// The Epson printer's codes in PRT.FDF: bold ESC E / ESC F, wide ESC W 1 /
// ESC W 0, normal ESC P DC2, small SI.
void WriteEpsonCodes(const Team& team) {
    std::string fdf;
    // The code with a zero byte needs its length given, or the string would end before it. "\x1B"
    // stands apart from E and F because both are hex digits and would be read into the escape.
    for (std::string code : {std::string("\x1BW\x01"), std::string("\x1BW\0", 3), std::string("\x1B" "E"),
                             std::string("\x1B" "F"), std::string("\x1BP\x12"), std::string("\x0F")})
        fdf += code + std::string(8 - code.size(), '\xFE');
    WriteFile(team / "PRT.FDF", fdf);
}

}  // namespace

TEST(GxdataE2E, SampleTeamExportsReadBackAsItsFilesHoldIt) {
    Team team;
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    std::vector<std::string> rows = Exported(team);

    // The roster and each wrestler's file, read here from their bytes.
    std::string roster = ReadFile(team / "ID.GX1");
    ASSERT_EQ(roster.size() % 32, 0u);
    auto rosterRows = Starting(rows, "roster|");
    ASSERT_EQ(rosterRows.size(), roster.size() / 32);
    size_t matches = 0, wins = 0;
    for (size_t i = 0; i < rosterRows.size(); ++i) {
        const char* e = roster.data() + i * 32;
        std::string id(e + 1, static_cast<size_t>(e[0])), name(e + 6, static_cast<size_t>(e[5]));
        EXPECT_EQ(Field(rosterRows[i], "id_number"), id);
        EXPECT_EQ(Field(rosterRows[i], "name"), name);
        EXPECT_EQ(Field(rosterRows[i], "active"), e[31] ? "true" : "false");
        std::string file = ReadFile(team / (id + ".GX1"));
        for (size_t at = 102; at + 102 <= file.size(); at += 102) {
            ++matches;
            wins += file[at + 57] == 1;
        }
    }
    EXPECT_EQ(Starting(rows, "matches|").size(), matches);
    // Every meet is stored: each dual of the 14 weights, each tournament a
    // named event; together they hold every match once and the weights we
    // forfeited, which the store holds beside them.
    sqlite3* store = nullptr;
    ASSERT_EQ(sqlite3_open_v2((team / "GRAPPLEX.DB").c_str(), &store, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    int forfeitedByUs = -1;
    sqlite3_exec(store, "SELECT count(*) FROM bouts WHERE outcome = 2",
                 [](void* n, int, char** v, char**) { return *static_cast<int*>(n) = std::atoi(v[0]), 0; },
                 &forfeitedByUs, nullptr);
    sqlite3_close(store);
    EXPECT_GT(forfeitedByUs, 0);
    size_t meetMatches = 0;
    std::set<std::string> events;
    for (const std::string& row : Starting(rows, "meets|")) {
        EXPECT_EQ(Field(row, "source"), "stored") << row;
        if (Field(row, "kind") == "tournament") events.insert(Field(row, "event"));
        else EXPECT_EQ(Field(row, "kind") + " " + Field(row, "matches"), "dual 14") << row;
        meetMatches += std::stoul(Field(row, "matches"));
    }
    EXPECT_EQ(meetMatches, matches + static_cast<size_t>(forfeitedByUs));
    EXPECT_EQ(events, (std::set<std::string>{"County", "District", "Holiday Classic", "Sectional", "State", "Turkey Tussle"}));
    EXPECT_EQ(Starting(rows, "dual_meets|").size(), 20u);
    size_t seasonWins = 0, meetWins = 0;
    for (const std::string& row : Starting(rows, "season_stats|")) seasonWins += std::stoul(Field(row, "wins"));
    for (const std::string& row : Starting(rows, "meets|")) meetWins += std::stoul(Field(row, "wins"));
    EXPECT_EQ(seasonWins, wins);
    EXPECT_EQ(meetWins, wins);
    // The sample names its school, and its dual schools send the same
    // opponent against a wrestler every season.
    EXPECT_EQ(nlohmann::json::parse(team.Bytes("team.json"))["school"], "Hillsdale");
    size_t rematches = 0;
    for (const std::string& row : Starting(rows, "opponents|")) rematches += std::stoul(Field(row, "bouts")) > 1;
    EXPECT_GT(rematches, 10u);
    EXPECT_FALSE(Starting(rows, "record_books|book=year-to-date").empty());
    EXPECT_FALSE(Starting(rows, "record_books|book=lifetime").empty());
}

TEST(GxdataE2E, AccentsQuotesAndCommasReadBackUnchanged) {
    Team team;
    WriteFile(team / "ID.GX1", RosterEntryBytes("12", "Jos\x82 N\xA3\xA4" "ez", true) +
                                   RosterEntryBytes("7", "O'Brien, \"Bud\"", false));
    std::string first(102, '\0');
    WriteFile(team / "12.GX1", first + MatchBytes("Ste-Ad\x8Ale, Inc", "\"Chip\" M\x81ller", "01/10/93", 1, 5, 0, 0,
                                                  105, 92, "Fall, \"pinned\" in 2nd"));
    WriteFile(team / "7.GX1", first);
    std::vector<std::string> rows = Exported(team);
    EXPECT_EQ(Starting(rows, "roster|"),
              (std::vector<std::string>{"roster|roster_number=1|id_number=12|name=José Núñez|active=true",
                                        "roster|roster_number=2|id_number=7|name=O'Brien, \"Bud\"|active=false"}));
    auto matches = Starting(rows, "matches|");
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(Field(matches[0], "school"), "Ste-Adèle, Inc");
    EXPECT_EQ(Field(matches[0], "opponent"), "\"Chip\" Müller");
    EXPECT_EQ(Field(matches[0], "date"), "1993-01-10");
    EXPECT_EQ(Field(matches[0], "fall_time"), "1:05");
    EXPECT_EQ(Field(matches[0], "comment"), "Fall, \"pinned\" in 2nd");
    EXPECT_EQ(Field(Starting(rows, "meets|")[0], "team_points"), "6");
    EXPECT_EQ(Field(Starting(rows, "season_stats|")[0], "takedowns_scored"), "3");
}

TEST(GxdataE2E, DualMeetsAndOpponentsReadBackFromBothExports) {
    // The hand-made team: a dual meet won on points, one tied and won on
    // bouts won, a tournament day, and Dan Reyes against John Smith three
    // times under two spellings.
    Team team;
    const int season = team.Bytes("SETUP.GX1").at(1);
    for (const auto& [name, bytes] : meets_team::Files(season)) WriteFile(team / name, bytes);
    std::vector<std::string> rows = Exported(team);
    auto year = [](int yy) { return std::to_string(yy >= 70 ? 1900 + yy : 2000 + yy); };
    EXPECT_EQ(Starting(rows, "dual_meets|"),
              (std::vector<std::string>{
                  "dual_meets|date=" + year(season) + "-12-05|school=Central|matches=8|wins=5|losses=2|draws=1"
                  "|team_points=26|opponent_team_points=11|result=W|decided_by=team score|source=inferred"
                  "|team_points_deducted=0|opponent_team_points_deducted=0",
                  "dual_meets|date=" + year(season) + "-12-12|school=Lakeview|matches=7|wins=4|losses=2|draws=1"
                  "|team_points=14|opponent_team_points=14|result=W|decided_by=most bouts won|source=inferred"
                  "|team_points_deducted=0|opponent_team_points_deducted=0"}));
    auto opponents = Starting(rows, "opponents|id_number=1|");
    EXPECT_EQ(opponents,
              (std::vector<std::string>{
                  "opponents|id_number=1|wrestler=Dan Reyes|school=Central|opponent=John Smith|bouts=3|wins=2"
                  "|losses=1|draws=0",
                  "opponents|id_number=1|wrestler=Dan Reyes|school=Lakeview|opponent=Pete Moss|bouts=1|wins=1"
                  "|losses=0|draws=0",
                  "opponents|id_number=1|wrestler=Dan Reyes|school=Valley|opponent=Al Grant|bouts=1|wins=1"
                  "|losses=0|draws=0"}));
    // Every other bout is against an opponent met once: a row each.
    EXPECT_EQ(Starting(rows, "opponents|").size(), std::size(meets_team::Bouts) - 2);
}

TEST(GxdataE2E, CheckNamesAMatchWhoseTakedownsGiveAnotherScoreAndEndsWithItsTotals) {
    // Three takedowns and a 6-0 decision, in 91-92 (2 points a takedown) and
    // in 24-25 (3 points); a fall is passed over.
    Team team;
    WriteFile(team / "ID.GX1", RosterEntryBytes("12", "Jos\x82 N\xA3\xA4" "ez", true));
    WriteFile(team / "12.GX1", std::string(102, '\0') +
                                   MatchBytes("Central", "Al Grant", "01/10/92", 1, 1, 6, 0, 0, 91, "") +
                                   MatchBytes("Central", "Al Grant", "01/10/25", 1, 1, 6, 0, 0, 24, "") +
                                   MatchBytes("Central", "Al Grant", "01/17/25", 1, 5, 0, 0, 105, 24, ""));
    Ran all = Gxdata(team, "CHECK");
    EXPECT_EQ(all.Code, 0) << all.Err;
    EXPECT_EQ(all.Out,
              "12 José Núñez, match 2 of 01/10/25: the moves give 9-0 under High school from 2024-25, the score is 6-0\n"
              "3 matches: 1 add up, 1 do not, 0 cannot be told, 1 passed over\n");
    Ran one = Gxdata(team, "check --season 91-92");
    EXPECT_EQ(one.Code, 0) << one.Err;
    EXPECT_EQ(one.Out, "1 match: 1 add up, 0 do not, 0 cannot be told, 0 passed over\n");
    EXPECT_EQ(Gxdata(team, "CHECK --season 91-93").Code, 2);
}

TEST(GxdataE2E, ASheetWithOneBadRowIsRefusedAndAGoodOneAdded) {
    Team team;
    std::string roster = ReadFile(team / "ID.GX1");
    WriteFile(team / "bad.csv", "Name,ID\r\nAl Able,1\r\nBad Row,LPT1\r\nCy Cole,3\r\n");
    Ran bad = Gxdata(team, "IMPORT ROSTER bad.csv");
    EXPECT_EQ(bad.Code, 1);
    EXPECT_NE(bad.Err.find("bad.csv: line 3: \"LPT1\" names a file of the system"), std::string::npos) << bad.Err;
    EXPECT_NE(bad.Err.find("nothing was written"), std::string::npos);
    EXPECT_EQ(ReadFile(team / "ID.GX1"), roster);
    EXPECT_FALSE(fs::exists(team / "1.GX1"));

    WriteFile(team / "good.csv", "id,name,active\n1,Al Able,\n3,Zoë Zane,no\n");
    Ran dry = Gxdata(team, "IMPORT ROSTER good.csv --dry-run");
    EXPECT_EQ(dry.Code, 0) << dry.Err;
    EXPECT_NE(dry.Out.find("nothing was written"), std::string::npos) << dry.Out;
    EXPECT_EQ(ReadFile(team / "ID.GX1"), roster);
    Ran good = Gxdata(team, "import roster good.csv");
    EXPECT_EQ(good.Code, 0) << good.Err;
    EXPECT_EQ(ReadFile(team / "1.GX1").size(), 102u);
    EXPECT_EQ(Starting(Exported(team), "roster|"),
              (std::vector<std::string>{"roster|roster_number=1|id_number=1|name=Al Able|active=true",
                                        "roster|roster_number=2|id_number=3|name=Zoë Zane|active=false"}));
    EXPECT_NE(good.Out.find("\n2 wrestlers added (the roster holds 2)\n"), std::string::npos) << good.Out;
    // One wrestler is one.
    WriteFile(team / "one.csv", "id,name\n4,Di Dunn\n");
    Ran dryOne = Gxdata(team, "IMPORT ROSTER one.csv --dry-run");
    EXPECT_NE(dryOne.Out.find("\n1 wrestler can be added (the roster would hold 3)"), std::string::npos) << dryOne.Out;
    Ran one = Gxdata(team, "IMPORT ROSTER one.csv");
    EXPECT_NE(one.Out.find("\n1 wrestler added (the roster holds 3)\n"), std::string::npos) << one.Out;
}

TEST(GxdataE2E, UsageAndTheTeamLock) {
    Team team;
    Ran usage = Gxdata(team, "EXPORT XML out");
    // Wrong usage ends with 2, while a refused or failed command ends with 1.
    EXPECT_EQ(usage.Code, 2);
    EXPECT_NE(usage.Err.find("Usage: GXDATA EXPORT CSV DIR"), std::string::npos);
    // While DAROVOV has the team open, GXDATA leaves it alone.
    PtySession s;
    PtyOptions options;
    options.Program = Dist + "/DAROVOV.EXE";
    options.Directory = team.Path;
    ASSERT_TRUE(PtyStart(s, options));
    // The banner must be up before GXDATA runs, or the export could come before DAROVOV has opened
    // the team.
    ASSERT_TRUE(PtyWaitForText(s, "school wrestling")) << PtyScreenText(s);
    Ran locked = Gxdata(team, "EXPORT CSV out");
    EXPECT_EQ(locked.Code, 1);
    EXPECT_NE(locked.Err.find("DAROVOV"), std::string::npos) << locked.Err;
    EXPECT_FALSE(fs::exists(team / "out"));
}

// Whether the program has cairo's library mapped.
bool MapsCairo(const PtySession& s) {
    return ReadFile("/proc/" + std::to_string(s.Pid) + "/maps").find("/libcairo") != std::string::npos;
}

// Print Reports > Season Summary from the main menu.
void PrintSeasonSummary(PtySession& s) {
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "PRINT REPORTS")) << PtyScreenText(s);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
}

// DAROVOV starts without the PDF libraries and loads them (its module
// GXPDF.OVR) for the first job to a pdf: destination.
TEST(GxdataE2E, SeasonSummaryPrintedToPdfDirReadsBack) {
    Team team;
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    WriteEpsonCodes(team);
    PtySession s;
    ASSERT_TRUE(StartDarovovAtMenu(s, team.Path, "pdf:" + team / "pdfs")) << PtyScreenText(s);
    EXPECT_FALSE(MapsCairo(s));
    PrintSeasonSummary(s);
    std::string pdf;
    ASSERT_TRUE(PtyWaitFor(s, [&] {
        if (!fs::exists(team / "pdfs")) return false;
        for (const auto& entry : fs::directory_iterator(team / "pdfs"))
            if (entry.path().extension() == ".pdf") pdf = entry.path().string();
        return !pdf.empty();
    }, 10000)) << PtyScreenText(s);
    EXPECT_TRUE(MapsCairo(s));
    EXPECT_EQ(fs::path(pdf).filename().string().rfind("season-summary-", 0), 0u) << pdf;
    PopplerRead read = ReadPdfWithPoppler(pdf);
    EXPECT_EQ(read.Complaints, "");
    EXPECT_TRUE(read.FontsEmbedded);
    EXPECT_NE(read.Text.find("Season Totals"), std::string::npos) << read.Text;
    EXPECT_NE(read.Text.find("Tyler Brennan"), std::string::npos);
    EXPECT_NE(read.Text.find("Statistics"), std::string::npos);
    Ran xml = Shell(team.Path, "pdftohtml -xml -i -stdout '" + pdf + "'");
    EXPECT_NE(xml.Out.find("<b>Season Totals"), std::string::npos);
}

// A DAROVOV without GXPDF.OVR beside it says why it cannot print to pdf:,
// then shows the printer error box; Esc there gives up and it goes on.
TEST(GxdataE2E, WithoutItsPdfModuleDarovovSaysSoAndGoesOn) {
    Team team;
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    for (const char* program : {"DAROVOV.EXE", "DAROVOV.OVR"})
        fs::copy_file(Dist + "/" + program, team / program);
    PtyOptions options;
    options.Program = team / "DAROVOV.EXE";
    options.Directory = team.Path;
    options.Unset = {"NO_COLOR", "ESCDELAY"};
    options.Env = {{"GRAPPLEX_LPT1", "pdf:" + team / "pdfs"}};
    PtySession s;
    ASSERT_TRUE(PtyStart(s, options) && ToMainMenu(s)) << PtyScreenText(s);
    PrintSeasonSummary(s);
    ASSERT_TRUE(PtyWaitForText(s, "Cannot load GXPDF.OVR for PDF printing")) << PtyScreenText(s);
    PtySend(s, " ");
    ASSERT_TRUE(PtyWaitForText(s, "PRINTER ERROR")) << PtyScreenText(s);
    PtySend(s, "\x1b");
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "PRINTER ERROR") && PtyScreenHas(s, "PRINT REPORTS"); }))
        << PtyScreenText(s);
    EXPECT_FALSE(s.Exited);
    EXPECT_FALSE(MapsCairo(s));
    EXPECT_FALSE(fs::exists(team / "pdfs"));
}

TEST(GxdataE2E, PdfCommandTurnsAPrintedStreamFromTheStandardInputIntoAPdf) {
    Team team;
    WriteEpsonCodes(team);
    WriteFile(team / "report.prn", "\x1BP\x12\x1B" "EBold Head\x1B" "F\r\nplain Jos\x82 line \xC9\xCD\xBB\r\n\x0C");
    Ran made = Shell(team.Path, "cat report.prn | '" + Dist + "/GXDATA.EXE' PDF - report.pdf");
    ASSERT_EQ(made.Code, 0) << made.Err;
    EXPECT_EQ(made.Out, "report.pdf: 1 page\n");
    PopplerRead read = ReadPdfWithPoppler(team / "report.pdf");
    EXPECT_EQ(read.Complaints, "");
    EXPECT_TRUE(read.FontsEmbedded);
    EXPECT_NE(read.Text.find("Bold Head"), std::string::npos) << read.Text;
    EXPECT_NE(read.Text.find("plain José line ╔═╗"), std::string::npos) << read.Text;
    Ran xml = Shell(team.Path, "pdftohtml -xml -i -stdout report.pdf");
    EXPECT_NE(xml.Out.find("<b>Bold Head</b>"), std::string::npos) << xml.Out;
    EXPECT_EQ(xml.Out.find("<b>plain"), std::string::npos);

    Ran missing = Gxdata(team, "PDF nothere.prn x.pdf");
    EXPECT_EQ(missing.Code, 1);
    EXPECT_NE(missing.Err.find("cannot open nothere.prn"), std::string::npos) << missing.Err;
    EXPECT_FALSE(fs::exists(team / "x.pdf"));
}

TEST(GxdataE2E, PdfCommandMakesReportsOfThousandsOfPagesAndRefusesTooLongOnes) {
    Team team;
    std::string pages;
    for (int i = 1; i <= 32769; ++i) pages += "Page " + std::to_string(i) + "\r\n\x0C";
    WriteFile(team / "long.prn", pages);
    Ran made = Gxdata(team, "PDF long.prn long.pdf");
    ASSERT_EQ(made.Code, 0) << made.Err;
    EXPECT_EQ(made.Out, "long.pdf: 32769 pages\n");
    PopplerRead read = ReadPdfWithPoppler(team / "long.pdf", 32769, 32769);
    EXPECT_EQ(read.Complaints, "");
    EXPECT_EQ(read.Pages, 32769);
    EXPECT_NE(read.Text.find("Page 32769"), std::string::npos) << read.Text;

    WriteFile(team / "endless.prn", std::string(100000, '\x0C') + "one more");
    Ran refused = Gxdata(team, "PDF endless.prn endless.pdf");
    EXPECT_EQ(refused.Code, 1);
    EXPECT_EQ(refused.Out, "");
    EXPECT_NE(refused.Err.find("the report has 100001 pages, more than the 100000 one PDF is made with"),
              std::string::npos) << refused.Err;
    EXPECT_FALSE(fs::exists(team / "endless.pdf"));
}

// A roster the user made read-only is not written by the import: GXDATA says
// so, exits 1, and neither the roster nor a wrestler's file changes.
TEST(GxdataE2E, AReadOnlyRosterIsNotWrittenByTheImport) {
    Team team;
    std::string roster = ReadFile(team / "ID.GX1");
    fs::permissions(team / "ID.GX1", fs::perms(0444));
    WriteFile(team / "good.csv", "id,name\n1,Al Able\n");
    Ran r = Gxdata(team, "IMPORT ROSTER good.csv");
    EXPECT_EQ(r.Code, 1);
    EXPECT_NE(r.Err.find("GXDATA: cannot save the roster ID.GX1 (it is read-only): nothing was written"), std::string::npos)
        << r.Err;
    EXPECT_EQ(ReadFile(team / "ID.GX1"), roster);
    EXPECT_EQ(fs::status(team / "ID.GX1").permissions(), fs::perms(0444));
    EXPECT_FALSE(fs::exists(team / "1.GX1"));
}

// What GXDATA reads is a plain file or the standard input, of at most
// 64 MiB: a device, a FIFO without a writer or a directory is refused at
// once, a larger file or input is refused without being held, and no PDF is
// written. The usage text names the limit.
TEST(GxdataE2E, PdfInputIsAPlainFileOrTheStandardInputOfAtMost64MiB) {
    Team team;
    ASSERT_EQ(mkfifo((team / "job.fifo").c_str(), 0644), 0);
    fs::create_directory(team / "jobs");
    WriteFile(team / "big.prn", "");
    fs::resize_file(fs::path(team / "big.prn"), (64u << 20) + 1);  // sparse
    struct Case {
        std::string Command;
        std::string Said;
    };
    const Case cases[] = {
        {"PDF /dev/zero out.pdf", "cannot read /dev/zero: it is not a plain file"},
        {"PDF job.fifo out.pdf", "cannot read job.fifo: it is not a plain file"},
        {"PDF jobs out.pdf", "cannot read jobs: it is not a plain file"},
        {"PDF big.prn out.pdf", "cannot read big.prn: it is larger than 64 MiB"},
        {"IMPORT ROSTER /dev/zero", "cannot read /dev/zero: it is not a plain file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        Ran r = Gxdata(team, c.Command);
        EXPECT_EQ(r.Code, 1);
        EXPECT_NE(r.Err.find(c.Said), std::string::npos) << r.Err;
        EXPECT_FALSE(fs::exists(team / "out.pdf"));
    }
    Ran piped = Shell(team.Path, "head -c 70000000 /dev/zero | '" + Dist + "/GXDATA.EXE' PDF - out.pdf");
    EXPECT_EQ(piped.Code, 1);
    EXPECT_NE(piped.Err.find("cannot read the standard input: it is larger than 64 MiB"), std::string::npos)
        << piped.Err;
    EXPECT_FALSE(fs::exists(team / "out.pdf"));
    Ran usage = Gxdata(team, "PDF");
    EXPECT_EQ(usage.Code, 2);
    EXPECT_NE(usage.Err.find("at most 64 MiB"), std::string::npos) << usage.Err;
}

// A lock file that is a second name of the roster is never written: every
// program refuses the team, and ID.GX1 keeps its bytes.
TEST(TeamLockFileE2E, AHardLinkAsTheLockFileLeavesTheRosterIntact) {
    Team team;
    WriteFile(team / "ID.GX1", std::string(48, 'R'));
    fs::create_hard_link(team / "ID.GX1", team / "GRAPPLEX.LCK");
    const std::pair<const char*, const char*> commands[] = {
        {"GXDATA.EXE", "EXPORT CSV out"}, {"GXDATA.EXE", "IMPORT ROSTER none.csv"}, {"INITIAL.EXE", "/S /Q"},
        {"DAROVOV.EXE", ""}};
    for (const auto& [program, args] : commands) {
        SCOPED_TRACE(std::string(program) + " " + args);
        Ran r = Shell(team.Path, "'" + Dist + "/" + program + "' " + args);
        EXPECT_EQ(r.Code, 1);
        EXPECT_NE(r.Err.find("cannot be locked"), std::string::npos) << r.Err;
        EXPECT_EQ(ReadFile(team / "ID.GX1"), std::string(48, 'R'));
        EXPECT_EQ(fs::hard_link_count(team / "ID.GX1"), 2u);
    }
    EXPECT_FALSE(fs::exists(team / "out"));
}

namespace {

// The cells of a sheet's column (the header is row 0), from what
// xlsx_read.py found.
std::vector<nlohmann::json> ColumnCells(const nlohmann::json& book, const std::string& title, const std::string& column) {
    std::vector<nlohmann::json> cells;
    for (const nlohmann::json& sheet : book["sheets"]) {
        if (sheet["title"] != title) continue;
        const nlohmann::json& header = sheet["rows"][0];
        for (size_t c = 0; c < header.size(); ++c)
            if (header[c]["v"] == column)
                for (size_t r = 1; r < sheet["rows"].size(); ++r) cells.push_back(sheet["rows"][r][c]);
    }
    return cells;
}

// What a spreadsheet reader expects of the workbook's values: times and
// counts as numbers, shares as their fractions, a chart over all its rows.
void ExpectSpreadsheetValues(const nlohmann::json& book) {
    std::vector<nlohmann::json> values = ColumnCells(book, "Record Books", "value"),
                                times = ColumnCells(book, "Matches", "fall_time");
    ASSERT_FALSE(values.empty());
    for (const auto* cells : {&values, &times})
        for (const nlohmann::json& cell : *cells) EXPECT_NE(cell["t"], "s") << cell;
    EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](const auto& c) { return c["f"] == "m:ss"; }));
    std::vector<nlohmann::json> wins = ColumnCells(book, "Season Stats", "wins"),
                                matches = ColumnCells(book, "Season Stats", "matches"),
                                shares = ColumnCells(book, "Season Stats", "win_pct");
    ASSERT_EQ(shares.size(), wins.size());
    for (size_t r = 0; r < shares.size(); ++r) {
        if (matches[r]["v"].get<int>() == 0) continue;
        EXPECT_DOUBLE_EQ(shares[r]["v"].get<double>(), wins[r]["v"].get<double>() / matches[r]["v"].get<double>());
    }
    // Each series names its sheet and rows 2..n: n is that sheet's last row.
    ASSERT_EQ(book["charts"].size(), 1u);
    for (const nlohmann::json& series : book["charts"][0]["series"])
        for (const char* range : {"categories", "values"}) {
            std::string ref = series[range];
            std::smatch m;
            ASSERT_TRUE(std::regex_match(ref, m, std::regex("'(.*)'!\\$[A-Z]\\$2:\\$[A-Z]\\$([0-9]+)"))) << ref;
            size_t last = std::stoul(m[2]);
            std::vector<nlohmann::json> column = ColumnCells(book, m[1], "dual_meet");
            EXPECT_EQ(column.size() + 1, last) << ref;
        }
}

}  // namespace

TEST(GxdataE2E, WorkbookAndCareerOfTheSampleTeam) {
    Team team;
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    Ran book = Gxdata(team, "EXPORT XLSX team.xlsx");
    ASSERT_EQ(book.Code, 0) << book.Err;
    EXPECT_EQ(book.Err, "");
    // openpyxl finds a sheet for every CSV file, each with its rows.
    ASSERT_EQ(Gxdata(team, "EXPORT CSV out").Code, 0);
    Ran read = Shell(team.Path, "/usr/bin/python3 '" + std::string(GX_E2E_SOURCE_DIR) +
                                    "/../gxdata/xlsx_read.py' team.xlsx");
    ASSERT_EQ(read.Code, 0) << read.Err;
    std::map<std::string, size_t> sheetRows;
    for (const auto& [file, sheet] : std::map<std::string, std::string>{
             {"roster.csv", "\"Roster\""}, {"matches.csv", "\"Matches\""}, {"season-stats.csv", "\"Season Stats\""},
             {"dual-meets.csv", "\"Dual Meets\""}, {"record-books.csv", "\"Record Books\""}}) {
        std::string csv = ReadFile(team / ("out/" + file));
        size_t lines = 0;
        for (size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2)) ++lines;
        // The sheet's rows follow its title in the reader's document.
        size_t at = read.Out.find("\"title\": " + sheet);
        ASSERT_NE(at, std::string::npos) << sheet;
        size_t rows = 0, end = read.Out.find("\"title\": ", at + 1);
        for (size_t r = read.Out.find("[{\"v\"", at); r < end; r = read.Out.find("[{\"v\"", r + 1)) ++rows;
        EXPECT_EQ(rows, lines) << sheet;
    }
    EXPECT_NE(read.Out.find("\"sheet\": \"Dual Meet Scores\""), std::string::npos);
    ExpectSpreadsheetValues(nlohmann::json::parse(read.Out));
    // The same workbook through the standard output.
    Ran piped = Gxdata(team, "EXPORT XLSX - > piped.xlsx");
    ASSERT_EQ(piped.Code, 0) << piped.Err;
    Ran readPiped = Shell(team.Path, "/usr/bin/python3 '" + std::string(GX_E2E_SOURCE_DIR) +
                                         "/../gxdata/xlsx_read.py' piped.xlsx");
    EXPECT_EQ(readPiped.Out, read.Out);

    Ran career = Gxdata(team, "CAREER 2 career.pdf");
    ASSERT_EQ(career.Code, 0) << career.Err;
    EXPECT_EQ(career.Err, "");
    Ran text = Shell(team.Path, "pdftotext career.pdf -");
    EXPECT_EQ(text.Err, "");
    std::string name = Field(Starting(Exported(team), "roster|roster_number=2|")[0], "name");
    EXPECT_NE(text.Out.find(name), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("Bonus-point rate"), std::string::npos);
    // The same page through the standard output.
    Ran pipedPdf = Gxdata(team, "CAREER 2 - > piped.pdf");
    ASSERT_EQ(pipedPdf.Code, 0) << pipedPdf.Err;
    EXPECT_EQ(Shell(team.Path, "pdftotext piped.pdf -").Out, text.Out);
}

TEST(GxdataE2E, WorkbookAndCareerRefuseWithOneLineAndWriteNothing) {
    Team team;
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    fs::create_directory(team / "dir.pdf");
    ASSERT_EQ(mkfifo((team / "pipe.xlsx").c_str(), 0600), 0);
    struct Case {
        const char* Args;
        const char* Says;
        const char* Unwritten;
    };
    auto Names = [&] {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(team.Path)) names.insert(e.path().filename().string());
        return names;
    };
    std::set<std::string> before = Names();
    auto refused = [&](const Case& c) {
        Ran r = Gxdata(team, c.Args);
        EXPECT_EQ(r.Code, 1) << c.Args;
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << c.Args << ": " << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << c.Args << ": " << r.Err;
        EXPECT_EQ(r.Out, "") << c.Args;
        if (*c.Unwritten) {
            EXPECT_FALSE(fs::exists(team / c.Unwritten)) << c.Args;
        }
    };
    for (const Case& c : {Case{"CAREER 999 c.pdf", "no wrestler of the roster has the ID number \"999\"", "c.pdf"},
                          Case{"CAREER 2 dir.pdf", "dir.pdf: it is not a plain file", ""},
                          Case{"EXPORT XLSX pipe.xlsx", "pipe.xlsx: it is not a plain file", ""}})
        refused(c);
    EXPECT_TRUE(fs::is_directory(team / "dir.pdf"));
    EXPECT_TRUE(fs::is_fifo(team / "pipe.xlsx"));
    EXPECT_EQ(Names(), before);
    // A wrestler's file that cannot be read (a directory in its place): the
    // workbook or a career would pass part of the team for the whole.
    fs::rename(team / "3.GX1", team / "3.kept");
    fs::create_directory(team / "3.GX1");
    before = Names();
    for (const Case& c : {Case{"EXPORT XLSX team.xlsx", "3.GX1", "team.xlsx"}, Case{"CAREER 2 c.pdf", "3.GX1", "c.pdf"}})
        refused(c);
    Ran usage = Gxdata(team, "CAREER 2");
    EXPECT_EQ(usage.Code, 2);
    EXPECT_NE(usage.Err.find("GXDATA CAREER ID OUT.pdf"), std::string::npos);
    // Nothing beside what was there.
    EXPECT_EQ(Names(), before);
}

namespace {

// The PDF files of a directory once there are count of them.
std::vector<std::string> PdfFiles(PtySession& s, const std::string& dir, size_t count) {
    std::vector<std::string> names;
    PtyWaitFor(s, [&] {
        names.clear();
        if (!fs::exists(dir)) return false;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".pdf") names.push_back(entry.path().filename().string());
        return names.size() >= count;
    }, 10000);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// A print job is named after its report, and after the wrestler only when
// the report is one wrestler's: Individual Statistics of all wrestlers is
// "individual-statistics-...", the Match History of one "match-histories-<his name>-...".
TEST(GxdataE2E, PrintJobsAreNamedAfterTheReportAndItsOneWrestler) {
    Team team;
    ASSERT_EQ(Shell(team.Path, "'" + Dist + "/INITIAL.EXE' /S /Q").Code, 0);
    WriteFile(team / "ID.GX1", RosterEntryBytes("1", "Tyler Brennan") + RosterEntryBytes("2", "Jos\x82 N\xA3\xA4" "ez"));
    PtySession s;
    ASSERT_TRUE(StartDarovovAtMenu(s, team.Path, "pdf:" + team / "pdfs")) << PtyScreenText(s);
    auto printReports = [&] {
        ASSERT_TRUE(PtySendKey(s, "kcud1"));
        ASSERT_TRUE(PtySendKey(s, "kcud1"));
        PtySend(s, "\r");
        ASSERT_TRUE(PtyWaitForText(s, "PRINT REPORTS")) << PtyScreenText(s);
    };
    // Individual Statistics, All Wrestlers, Printer
    printReports();
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "SELECT WRESTLERS")) << PtyScreenText(s);
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "SELECT OUTPUT DEVICE")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    std::vector<std::string> names = PdfFiles(s, team / "pdfs", 1);
    ASSERT_EQ(names.size(), 1u) << PtyScreenText(s);
    EXPECT_TRUE(std::regex_match(names[0], std::regex(R"(individual-statistics-\d{4}-\d\d-\d\d-\d{6}\.pdf)")))
        << names[0];
    // Match Histories, Entire Career, One Wrestler: the second, Printer
    ASSERT_TRUE(PtyWaitFor(s, [&] { return !PtyScreenHas(s, "PRINT STATUS"); }, 10000)) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "PRINT HISTORY")) << PtyScreenText(s);
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "SELECT WRESTLERS")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "ROSTER")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    ASSERT_TRUE(PtyWaitForText(s, "SELECT OUTPUT DEVICE")) << PtyScreenText(s);
    ASSERT_TRUE(PtySendKey(s, "kcud1"));
    PtySend(s, "\r");
    names = PdfFiles(s, team / "pdfs", 2);
    ASSERT_EQ(names.size(), 2u) << PtyScreenText(s);
    EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(match-histories-jose-nunez-\d{4}-\d\d-\d\d-\d{6}\.pdf)")))
        << names[1];
    for (const std::string& name : names) {
        PopplerRead read = ReadPdfWithPoppler(team / "pdfs/" + name);
        EXPECT_EQ(read.Complaints, "") << name;
        EXPECT_TRUE(read.FontsEmbedded) << name;
    }
    EXPECT_NE(ReadPdfWithPoppler(team / "pdfs/" + names[0]).Text.find("Tyler Brennan"), std::string::npos);
    EXPECT_NE(ReadPdfWithPoppler(team / "pdfs/" + names[1]).Text.find("Name: José Núñez"), std::string::npos);
}

// The programs of the distribution carry no test backend: the headless
// backend's names are nowhere in their bytes (they are in a test's).
TEST(DistributionE2E, NoProgramCarriesTheTestBackend) {
    for (const char* program : {"DAROVOV.EXE", "INSTALL.EXE", "INITIAL.EXE", "GXDATA.EXE"}) {
        std::string bytes = ReadFile(Dist + "/" + program);
        ASSERT_GT(bytes.size(), 10000u) << program;
        EXPECT_EQ(bytes.find("HeadlessReset"), std::string::npos) << program;
        EXPECT_EQ(bytes.find("HeadlessOutOfKeys"), std::string::npos) << program;
    }
    EXPECT_NE(ReadFile("/proc/self/exe").find("HeadlessReset"), std::string::npos) << "the test's own bytes have it";
}

// The career page's chart of points by match marks the matches that keep no
// score: a win in capitals, a loss in small letters, as pdftotext reads them.
TEST(GxdataE2E, TheCareerChartTellsAWonFromALostFallByItsLetters) {
    Team team;
    const int season = team.Bytes("SETUP.GX1").at(1);
    for (const auto& [name, bytes] : meets_team::Files(season)) WriteFile(team / name, bytes);
    // Hank Moor: a technical fall won, a fall lost; Ian Webb: two falls lost.
    // The marks stand on one line of the page, under their bars.
    for (auto [id, marks] : {std::pair{"5", "\\bTF +f\\b"}, std::pair{"6", "\\bf +f\\b"}}) {
        ASSERT_EQ(Gxdata(team, std::string("CAREER ") + id + " c.pdf").Code, 0) << id;
        Ran text = Shell(team.Path, "pdftotext -layout c.pdf -");
        EXPECT_EQ(text.Err, "");
        EXPECT_TRUE(std::regex_search(text.Out, std::regex(marks))) << id << "\n" << text.Out;
        std::string squeezed = std::regex_replace(text.Out, std::regex("\\s+"), " ");
        EXPECT_NE(squeezed.find("won in capitals (F, TF, FF, DF, DQ), lost in small letters (f, tf, ff, df, dq)."),
                  std::string::npos)
            << squeezed;
    }
}
