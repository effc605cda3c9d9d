// The workbook export, read back by Python's openpyxl (tests/gxdata/
// xlsx_read.py): what a spreadsheet program finds in each cell, the frozen
// and bold header, the filter, the column widths and the chart's series.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "gxdata/team_tables.h"
#include "gxdata/xlsx_export.h"
#include "reports/report_fixture.h"

#ifndef GX_GXDATA_TEST_DIR
#error "GX_GXDATA_TEST_DIR names the folder of these tests"
#endif

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using XlsxExportTest = ReportTest;

// The workbook at path as openpyxl reads it.
json ReadBack(const std::string& path) {
    // Both paths stand in single quotes for the shell that popen starts, so blanks in them do no
    // harm; neither may hold a single quote itself.
    std::string command = "/usr/bin/python3 '" + std::string(GX_GXDATA_TEST_DIR) + "/xlsx_read.py' '" + path + "'";
    std::string out;
    // If popen fails, out stays empty and json::parse below throws, so the test fails there and
    // not on a missing sheet.
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
        // EXPECT and not ASSERT, because an ASSERT can only leave a function that returns nothing.
        // The message carries the command, to be run again by hand.
        EXPECT_EQ(pclose(p), 0) << command;
    }
    return json::parse(out);
}

// The result is a reference into book, so book must outlive it. A missing sheet throws, as there
// is no cell to hand back; gtest reports the exception as a failure.
const json& Sheet(const json& book, const std::string& title) {
    for (const json& s : book["sheets"])
        if (s["title"] == title) return s;
    throw std::runtime_error("no sheet " + title);
}

// The cell of a sheet by row (0: the header) and column name.
const json& Cell(const json& sheet, size_t row, const std::string& column) {
    const json& header = sheet["rows"][0];
    // The column's place comes from the header, and the same index is then used in the wanted row.
    // This holds as long as a row lists as many cells as the header. As with Sheet, the result
    // points into the book.
    for (size_t c = 0; c < header.size(); ++c)
        if (header[c]["v"] == column) return sheet["rows"][row][c];
    throw std::runtime_error("no column " + column);
}

// A wrestler of a hand-made model: two wins and a loss of the season 26-27,
// the first on date.
TeamWrestler Wrestler(int number, const std::string& name, bool active, CalendarDate date) {
    TeamWrestler w;
    w.RosterNumber = number;
    w.IdNumber = std::to_string(number);
    w.Name = name;
    w.Active = active;
    // The matches get the numbers 1, 2 and 3 from the size of the list before each push. Only the
    // first has a date; the others keep the empty CalendarDate, which the tests expect as an empty
    // cell.
    for (uint8_t result : {ResultWon, ResultWon, ResultLost}) {
        TeamMatch m;
        m.Number = static_cast<int>(w.Matches.size()) + 1;
        m.Season = 26;
        m.Date = w.Matches.empty() ? date : CalendarDate{};
        m.Result = result;
        m.Decision = DecisionPoints;
        w.Matches.push_back(m);
    }
    // The totals are set by hand to agree with the three matches above. The percentages of the
    // stats sheet follow these totals, so a test may change them without touching the matches.
    SeasonFigures f;
    f.Season = 26;
    f.Totals[Wins] = 2;
    f.Totals[Losses] = 1;
    w.Seasons.push_back(f);
    return w;
}

// ours goes to the team's points and theirs to the opponents'. Every meet made here is a dual
// meet; a test that wants another kind clears Dual afterwards.
TeamMeet DualMeet(CalendarDate date, const std::string& school, uint8_t season, int ours, int theirs) {
    TeamMeet m;
    m.Date = date;
    m.School = school;
    m.Counts.Season = season;
    m.Counts.Matches = 7;
    m.Counts.Team.TeamPoints = ours;
    m.Counts.Opponents.TeamPoints = theirs;
    m.Dual = true;
    return m;
}

}  // namespace

TEST_F(XlsxExportTest, EveryTextIsAStringAndEveryTypeKeptAsItIs) {
    // Texts a spreadsheet would take for formulas, numbers or dates were they typed.
    const char* texts[] = {"=1+2", "+49 170", "-5", "@SUM(A1)", "José Nuñez", "007", "2026-01-17", "TRUE"};
    TeamModel team;
    team.School = "Central";
    team.CurrentSeason = "26-27";
    // Both arguments are worked out before the push, so the list's size is still the index of the
    // new wrestler: index 0 gets number 1 and is active, index 1 gets number 2 and is not. Odd
    // numbers are therefore the active ones, which the loop below relies on.
    for (const char* t : texts)
        team.Wrestlers.push_back(Wrestler(static_cast<int>(team.Wrestlers.size()) + 1, t,
                                          team.Wrestlers.size() % 2 == 0, {2026, 1, 17}));
    // An empty string means success; otherwise the result is the text of the error, which
    // ASSERT_EQ then prints.
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");
    const json& roster = Sheet(book, "Roster");
    ASSERT_EQ(roster["rows"].size(), 1 + std::size(texts));
    const json& matches = Sheet(book, "Matches");
    const json& stats = Sheet(book, "Season Stats");
    for (size_t r = 1; r <= std::size(texts); ++r) {
        // Type and value are checked apart: a text such as "007" must come back with its zeros and
        // as a string, not as the number 7.
        const json& name = Cell(roster, r, "name");
        EXPECT_EQ(name["t"], "s") << texts[r - 1];
        EXPECT_EQ(name["v"], texts[r - 1]);
        EXPECT_EQ(Cell(roster, r, "roster_number")["v"], r);
        EXPECT_EQ(Cell(roster, r, "roster_number")["t"], "n");
        EXPECT_EQ(Cell(roster, r, "active")["v"], r % 2 == 1);
        EXPECT_EQ(Cell(roster, r, "active")["t"], "b");
        // Two wins and one loss give 2/3. The cell holds the full fraction and only its format
        // rounds it, so 66.7% is shown while sums over the column stay exact.
        EXPECT_DOUBLE_EQ(Cell(stats, r, "win_pct")["v"].get<double>(), 2.0 / 3);
        EXPECT_EQ(Cell(stats, r, "win_pct")["f"], "0.0%");
    }
    // Row 1 of Matches is the first wrestler's first match and row 2 his second, which has no
    // date. The cell there must be empty, not a zero that a spreadsheet would show as some day.
    EXPECT_EQ(Cell(matches, 1, "date")["v"], "2026-01-17");
    EXPECT_EQ(Cell(matches, 1, "date")["date"], true);
    EXPECT_EQ(Cell(matches, 1, "date")["f"], "yyyy-mm-dd");
    EXPECT_TRUE(Cell(matches, 2, "date")["v"].is_null());
    EXPECT_TRUE(Cell(matches, 1, "fall_time")["v"].is_null());
    // The header: bold, frozen, with the filter over every row and column.
    for (const json& c : roster["rows"][0]) EXPECT_TRUE(c["bold"].get<bool>()) << c["v"];
    // A cell below the header shows that bold ends with row 1.
    EXPECT_FALSE(Cell(roster, 1, "name")["bold"].get<bool>());
    // A2 is the first cell that still scrolls, so exactly row 1 is frozen. The filter runs over
    // the four columns A to D and nine rows, the header and eight wrestlers.
    EXPECT_EQ(roster["freeze"], "A2");
    EXPECT_EQ(roster["filter"], "A1:D9");
    EXPECT_TRUE(book["charts"].empty());  // no dual meets, no chart
}

TEST_F(XlsxExportTest, FallTimesAreTimesAndSharesTheirTrueFractions) {
    TeamModel team;
    team.Wrestlers = {Wrestler(1, "Al", true, {})};
    team.Wrestlers[0].Matches[0].Decision = DecisionFall;
    // A fall time is minutes times 100 plus seconds: 105 is 1:05 and not 105 seconds. The same
    // goes for the record books below, where 17 is 0:17 and 1205 is 12:05.
    team.Wrestlers[0].Matches[0].FallTime = 105;
    // The reference points into Seasons and must not be used after the push_back below, which may
    // move the elements.
    SeasonFigures& seven = team.Wrestlers[0].Seasons[0];
    seven.Totals[Wins] = 7;
    seven.Totals[Losses] = 5;
    seven.Totals[Ties] = 1;
    SeasonFigures none;
    none.Season = 27;
    team.Wrestlers[0].Seasons.push_back(none);  // a season of no match
    // Times and a count take turns in one column, so the format has to be chosen for each row and
    // not for the whole column. The first element names std::tuple so that the type of the braced
    // ones can be deduced.
    for (auto [title, time, value] : {std::tuple{"QUICKEST PIN", true, 17}, {"MOST WINS", false, 25},
                                      {"QUICKEST PIN", true, 1205}}) {
        BookPlace p;
        p.Title = title;
        p.IsTime = time;
        p.Value = value;
        team.Books.push_back(p);
    }
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");
    const json& matches = Sheet(book, "Matches");
    EXPECT_EQ(Cell(matches, 1, "fall_time")["v"], "00:01:05");
    EXPECT_EQ(Cell(matches, 1, "fall_time")["t"], "d");  // a number shown as a time
    EXPECT_EQ(Cell(matches, 1, "fall_time")["f"], "m:ss");
    EXPECT_TRUE(Cell(matches, 2, "fall_time")["v"].is_null());
    // A value column holds numbers only: times and counts.
    const json& books = Sheet(book, "Record Books");
    // Rows 1 and 3 are the times; row 2 between them is the count 25, checked after the loop.
    for (auto [row, value] : {std::pair{1, "00:00:17"}, {3, "00:12:05"}}) {
        EXPECT_EQ(Cell(books, static_cast<size_t>(row), "value")["v"], value);
        EXPECT_EQ(Cell(books, static_cast<size_t>(row), "value")["f"], "m:ss");
    }
    EXPECT_EQ(Cell(books, 2, "value")["v"], 25);
    for (size_t r = 1; r <= 3; ++r) EXPECT_NE(Cell(books, r, "value")["t"], "s") << r;
    const json& stats = Sheet(book, "Season Stats");
    // The shares are of 7 + 5 + 1 = 13 matches, ties included. Row 2 is the season without a
    // match, where a division by zero must come out as 0.0 and not as an error or an empty cell.
    for (auto [column, part] : {std::pair{"win_pct", 7}, {"loss_pct", 5}, {"draw_pct", 1}}) {
        EXPECT_DOUBLE_EQ(Cell(stats, 1, column)["v"].get<double>(), part / 13.0) << column;
        EXPECT_EQ(Cell(stats, 1, column)["f"], "0.0%") << column;
        EXPECT_EQ(Cell(stats, 2, column)["v"].get<double>(), 0.0) << column;
    }
}

TEST_F(XlsxExportTest, ColumnsAreAsWideAsTheirContents) {
    TeamModel team;
    // The second name has 11 characters but 17 bytes in UTF-8, so a width counted in bytes would
    // be 19 instead of 13. The number 123456 is shorter than its 13-character header, which
    // therefore sets the width of column A.
    team.Wrestlers = {Wrestler(1, "Al", true, {}), Wrestler(123456, "Ñúñez Ñúñez", true, {})};
    team.Wrestlers[0].Matches[0].Comment = std::string(35, 'x');
    // 80 characters would ask for a width of 82; the expected 50 shows the upper limit. The
    // comment of 35 characters stays below it and gets its full 37.
    team.Wrestlers[0].Matches[0].Opponent = std::string(80, 'y');
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");
    // Each column takes its widest entry, header included, and two more; a
    // character of several bytes counts once.
    const json& roster = Sheet(book, "Roster")["widths"];
    const json& matches = Sheet(book, "Matches")["widths"];
    const std::tuple<const json*, const char*, double> expected[] = {
        {&roster, "A", 13 + 2}, {&roster, "B", 9 + 2}, {&roster, "C", 11 + 2},
        {&matches, "H", 50}, {&matches, "AG", 35 + 2}};
    // The tolerance of one character is smaller than the margin of two, so a column that lacks its
    // margin still fails.
    for (auto [widths, column, width] : expected) {
        ASSERT_TRUE(widths->contains(column)) << column;
        EXPECT_NEAR((*widths)[column].get<double>(), width, 1.0) << column;
    }
}

TEST_F(XlsxExportTest, TheChartShowsBothTeamScoresOfEachDualMeetOfTheSeason) {
    // A dual meet of last season, three of this one; a tournament day is a
    // meet but no dual meet.
    TeamModel team;
    team.School = "Ste-Adèle";
    team.Wrestlers = {Wrestler(1, "Al", true, {})};
    // A season goes by the year it starts in: the meet of January 2027 belongs to season 26, as do
    // those of December 2026. Only the first meet is of season 25.
    team.Meets = {DualMeet({2025, 12, 6}, "Central", 25, 40, 20), DualMeet({2026, 12, 5}, "Central", 26, 42, 21),
                  DualMeet({2026, 12, 10}, "Open", 26, 0, 0), DualMeet({2026, 12, 12}, "Lincoln", 26, 30, 33),
                  DualMeet({2027, 1, 9}, "Bay City", 26, 28, 28)};
    team.Meets[2].Dual = false;
    // This season's dual meets; before its first, last season's.
    for (const char* current : {"26-27", "27-28"}) {
        team.CurrentSeason = current;
        ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
        json book = ReadBack("team.xlsx");
        // The order lists every tab, with the chart's own sheet last, after the eight sheets of
        // tables.
        EXPECT_EQ(book["order"], json({"Roster", "Matches", "Season Stats", "Meets", "Record Books", "Dual Meets",
                                       "Opponents", "Dual Meet Chart", DualMeetChartSheet}));
        ASSERT_EQ(book["charts"].size(), 1u);
        const json& chart = book["charts"][0];
        EXPECT_EQ(chart["sheet"], DualMeetChartSheet);
        EXPECT_EQ(chart["kind"], "barChart");
        EXPECT_EQ(chart["direction"], "col");
        ASSERT_EQ(chart["series"].size(), 2u);
        EXPECT_EQ(chart["series"][0]["name"], "Ste-Adèle");
        // Row 1 is the header, so three meets fill rows 2 to 4. A range ending at row 5 would mean
        // that the tournament day or last season's meet had slipped in.
        EXPECT_EQ(chart["series"][0]["values"], "'Dual Meet Chart'!$D$2:$D$4") << current;
        EXPECT_EQ(chart["series"][1]["name"], "Opponents");
        EXPECT_EQ(chart["series"][1]["values"], "'Dual Meet Chart'!$E$2:$E$4") << current;
        for (const json& s : chart["series"]) EXPECT_EQ(s["categories"], "'Dual Meet Chart'!$A$2:$A$4") << current;
        // The series cover every row of their sheet, which names each meet
        // by its date and school and holds the scores as numbers.
        const json& sheet = Sheet(book, "Dual Meet Chart");
        ASSERT_EQ(sheet["rows"].size(), 4u);
        // The names carry the day without a leading zero and no year. January follows December, so
        // the rows go by the full date and not by the month.
        const char* names[] = {"Dec 5 Central", "Dec 12 Lincoln", "Jan 9 Bay City"};
        for (size_t r = 1; r <= 3; ++r) EXPECT_EQ(Cell(sheet, r, "dual_meet")["v"], names[r - 1]);
        EXPECT_EQ(Cell(sheet, 2, "team_points")["v"], 30);
        EXPECT_EQ(Cell(sheet, 2, "opponent_team_points")["v"], 33);
        EXPECT_EQ(Cell(sheet, 3, "date")["v"], "2027-01-09");
        EXPECT_EQ(Cell(sheet, 3, "date")["date"], true);
        EXPECT_EQ(sheet["freeze"], "A2");
    }
}

TEST_F(XlsxExportTest, ATeamReadsBackWithTheColumnsOfItsTables) {
    WriteSetupAndBooks("Ste-Ad\x8Ale", 92);
    // The names are in the DOS code page, where 82 is é and A4 is ñ; they must come out as UTF-8.
    // The literal is split after A4 because the e that follows would be read as one more hex
    // digit. The third argument 0 makes the second wrestler inactive.
    WriteRoster({Entry("1", "Jos\x82 Nu\xA4" "ez"), Entry("2", "=HYPERLINK(\"x\")", 0)});
    MatchRecord fall = Bout("Al Quick", ResultWon, DecisionFall, 0, 0);
    fall.FallTime = 105;
    WriteMatches("1", {fall, Bout("Bo Day", ResultLost, DecisionPoints, 3, 8)});
    WriteMatches("2", {});
    TeamModel team = ReadTeamModel();
    // gtest evaluates the streamed text only on failure, so front() is never called on an empty
    // list.
    ASSERT_TRUE(team.Warnings.empty()) << team.Warnings.front();
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");

    // A sheet for every table, in their order, each with the table's columns
    // and the rows of its CSV file.
    std::vector<Table> tables = TeamTableLayouts();
    // The same model is also written as CSV to learn how many rows each table has; rows.Rows and
    // book["sheets"] are both in the order of tables.
    TableOutput csv(OutputFormat::Csv, tables);
    TeamSummary rows = WriteTeamRows(team, csv);
    ASSERT_EQ(book["sheets"].size(), tables.size());
    for (size_t t = 0; t < tables.size(); ++t) {
        const json& sheet = book["sheets"][t];
        EXPECT_EQ(sheet["title"], SheetTitle(tables[t].Name));
        std::vector<std::string> header;
        for (const json& c : sheet["rows"][0]) header.push_back(c["v"]);
        EXPECT_EQ(header, tables[t].Columns) << sheet["title"];
        // One row more than the CSV output counts, for the header.
        EXPECT_EQ(sheet["rows"].size(), rows.Rows[t] + 1) << sheet["title"];
    }
    const json& roster = Sheet(book, "Roster");
    EXPECT_EQ(Cell(roster, 1, "name")["v"], "José Nuñez");
    EXPECT_EQ(Cell(roster, 2, "name")["v"], "=HYPERLINK(\"x\")");
    EXPECT_EQ(Cell(roster, 2, "name")["t"], "s");
    EXPECT_EQ(Cell(roster, 2, "active")["v"], false);
    const json& matches = Sheet(book, "Matches");
    EXPECT_EQ(Cell(matches, 1, "date")["v"], "1993-01-10");
    EXPECT_EQ(Cell(matches, 1, "date")["date"], true);
    EXPECT_EQ(Cell(matches, 1, "fall_time")["v"], "00:01:05");
    EXPECT_EQ(Cell(matches, 1, "fall_time")["f"], "m:ss");
    EXPECT_EQ(Cell(matches, 2, "points_allowed")["v"], 8);
    const json& stats = Sheet(book, "Season Stats");
    EXPECT_EQ(Cell(stats, 1, "season")["v"], "92-93");
    // One win by fall and one loss on points make a half.
    EXPECT_DOUBLE_EQ(Cell(stats, 1, "win_pct")["v"].get<double>(), 0.5);
    EXPECT_EQ(Cell(stats, 1, "win_pct")["f"], "0.0%");
}

TEST_F(XlsxExportTest, OnlyAPlainFileIsReplacedAndNothingIsLeftBeside) {
    TeamModel team;
    team.Wrestlers = {Wrestler(1, "Al", true, {})};
    fs::create_directory("book.xlsx");
    EXPECT_NE(WriteTeamWorkbook(team, "book.xlsx").find("not a plain file"), std::string::npos);
    EXPECT_TRUE(fs::is_directory("book.xlsx"));
    // Opening a FIFO for writing waits until somebody reads it, so the export has to look at the
    // kind of file before it opens anything, or this test would hang.
    ASSERT_EQ(mkfifo("pipe.xlsx", 0600), 0);
    EXPECT_NE(WriteTeamWorkbook(team, "pipe.xlsx").find("not a plain file"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo("pipe.xlsx"));
    // The link leads to nothing. A check that followed it would find no file in the way, and
    // writing through it would create elsewhere.xlsx.
    fs::create_symlink("elsewhere.xlsx", "link.xlsx");
    EXPECT_NE(WriteTeamWorkbook(team, "link.xlsx").find("not a plain file"), std::string::npos);
    EXPECT_FALSE(fs::exists("elsewhere.xlsx"));

    // A workbook there is replaced whole; no temporary file stays.
    std::ofstream("team.xlsx") << "old";
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");
    EXPECT_EQ(Cell(Sheet(book, "Roster"), 1, "name")["v"], "Al");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(".")) names.push_back(e.path().filename().string());
    // A directory is listed in no particular order, hence the sort. The full list also shows that
    // elsewhere.xlsx is not there.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"book.xlsx", "link.xlsx", "pipe.xlsx", "team.xlsx"}));
}
