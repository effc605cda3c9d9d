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
    std::string command = "/usr/bin/python3 '" + std::string(GX_GXDATA_TEST_DIR) + "/xlsx_read.py' '" + path + "'";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[65536];
        size_t got;
        while ((got = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, got);
        EXPECT_EQ(pclose(p), 0) << command;
    }
    return json::parse(out);
}

const json& Sheet(const json& book, const std::string& title) {
    for (const json& s : book["sheets"])
        if (s["title"] == title) return s;
    throw std::runtime_error("no sheet " + title);
}

// The cell of a sheet by row (0: the header) and column name.
const json& Cell(const json& sheet, size_t row, const std::string& column) {
    const json& header = sheet["rows"][0];
    for (size_t c = 0; c < header.size(); ++c)
        if (header[c]["v"] == column) return sheet["rows"][row][c];
    throw std::runtime_error("no column " + column);
}

Table MakeTable(const std::string& name, std::vector<std::string> columns, std::vector<std::vector<TableValue>> rows) {
    return Table{name, name + ".csv", std::move(columns), std::move(rows)};
}


}  // namespace

TEST_F(XlsxExportTest, EveryTextIsAStringAndEveryTypeKeptAsItIs) {
    // Texts a spreadsheet would take for formulas, numbers or dates were they typed.
    const char* texts[] = {"=1+2", "+49 170", "-5", "@SUM(A1)", "José Nuñez", "007", "2026-01-17", "TRUE"};
    std::vector<std::vector<TableValue>> rows;
    for (const char* t : texts)
        rows.push_back({TextValue(t), IntegerValue(-3), DecimalValue("66.7"), BooleanValue(true), EmptyValue(),
                        TextValue("2026-01-17"), DecimalValue("2.5")});
    TeamTables team{"Central", "26-27",
                    {MakeTable("season_stats", {"name", "count", "win_pct", "active", "none", "date", "average"}, rows)},
                    {}, ""};
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");
    const json& sheet = Sheet(book, "Season Stats");
    ASSERT_EQ(sheet["rows"].size(), 1 + std::size(texts));
    for (size_t r = 1; r <= std::size(texts); ++r) {
        const json& name = Cell(sheet, r, "name");
        EXPECT_EQ(name["t"], "s") << texts[r - 1];
        EXPECT_EQ(name["v"], texts[r - 1]);
        EXPECT_EQ(Cell(sheet, r, "count")["v"], -3);
        EXPECT_EQ(Cell(sheet, r, "count")["t"], "n");
        EXPECT_DOUBLE_EQ(Cell(sheet, r, "win_pct")["v"].get<double>(), 0.667);
        EXPECT_EQ(Cell(sheet, r, "win_pct")["f"], "0.0%");
        EXPECT_EQ(Cell(sheet, r, "active")["v"], true);
        EXPECT_EQ(Cell(sheet, r, "active")["t"], "b");
        EXPECT_TRUE(Cell(sheet, r, "none")["v"].is_null());
        EXPECT_EQ(Cell(sheet, r, "date")["v"], "2026-01-17");
        EXPECT_EQ(Cell(sheet, r, "date")["date"], true);
        EXPECT_EQ(Cell(sheet, r, "date")["f"], "yyyy-mm-dd");
        EXPECT_DOUBLE_EQ(Cell(sheet, r, "average")["v"].get<double>(), 2.5);
    }
    // The header: bold, frozen, with the filter over every row and column.
    for (const json& c : sheet["rows"][0]) EXPECT_TRUE(c["bold"].get<bool>()) << c["v"];
    EXPECT_FALSE(Cell(sheet, 1, "name")["bold"].get<bool>());
    EXPECT_EQ(sheet["freeze"], "A2");
    EXPECT_EQ(sheet["filter"], "A1:G9");
    EXPECT_TRUE(book["charts"].empty());  // no dual meets, no chart
}

TEST_F(XlsxExportTest, FallTimesAreTimesAndSharesTheirTrueFractions) {
    TeamTables team{"", "",
                    {MakeTable("matches", {"decision", "fall_time"},
                               {{TextValue("Fall"), TextValue("1:05")}, {TextValue("Decision"), EmptyValue()}}),
                     MakeTable("season_stats", {"matches", "wins", "losses", "draws", "win_pct", "loss_pct", "draw_pct"},
                               {{IntegerValue(13), IntegerValue(7), IntegerValue(5), IntegerValue(1), DecimalValue("53.8"),
                                 DecimalValue("38.5"), DecimalValue("7.7")},
                                {IntegerValue(0), IntegerValue(0), IntegerValue(0), IntegerValue(0), DecimalValue("0.0"),
                                 DecimalValue("0.0"), DecimalValue("0.0")}}),
                     MakeTable("record_books", {"title", "value"},
                               {{TextValue("QUICKEST PIN"), TextValue("0:17")}, {TextValue("MOST WINS"), IntegerValue(25)},
                                {TextValue("QUICKEST PIN"), TextValue("12:05")}})},
                    {}, ""};
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");
    const json& matches = Sheet(book, "Matches");
    EXPECT_EQ(Cell(matches, 1, "fall_time")["v"], "00:01:05");
    EXPECT_EQ(Cell(matches, 1, "fall_time")["t"], "d");  // a number shown as a time
    EXPECT_EQ(Cell(matches, 1, "fall_time")["f"], "m:ss");
    EXPECT_TRUE(Cell(matches, 2, "fall_time")["v"].is_null());
    // A value column holds numbers only: times and counts.
    const json& books = Sheet(book, "Record Books");
    for (auto [row, value] : {std::pair{1, "00:00:17"}, {3, "00:12:05"}}) {
        EXPECT_EQ(Cell(books, static_cast<size_t>(row), "value")["v"], value);
        EXPECT_EQ(Cell(books, static_cast<size_t>(row), "value")["f"], "m:ss");
    }
    EXPECT_EQ(Cell(books, 2, "value")["v"], 25);
    for (size_t r = 1; r <= 3; ++r) EXPECT_NE(Cell(books, r, "value")["t"], "s") << r;
    const json& stats = Sheet(book, "Season Stats");
    for (auto [column, part] : {std::pair{"win_pct", 7}, {"loss_pct", 5}, {"draw_pct", 1}}) {
        EXPECT_DOUBLE_EQ(Cell(stats, 1, column)["v"].get<double>(), part / 13.0) << column;
        EXPECT_EQ(Cell(stats, 1, column)["f"], "0.0%") << column;
        EXPECT_EQ(Cell(stats, 2, column)["v"].get<double>(), 0.0) << column;
    }
}

TEST_F(XlsxExportTest, ColumnsAreAsWideAsTheirContents) {
    std::string longComment(35, 'x');
    std::string overlong(80, 'y');
    TeamTables team{"", "", {MakeTable("matches", {"id", "wrestler_name", "comment", "notes"},
                                       {{TextValue("1"), TextValue("Al"), TextValue(longComment), TextValue(overlong)},
                                        {IntegerValue(123456), TextValue("Ñúñez"), EmptyValue(), EmptyValue()}})},
                    {}, ""};
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");
    const json& widths = Sheet(book, "Matches")["widths"];
    // Each column takes its widest entry, header included, and two more.
    const std::pair<const char*, double> expected[] = {{"A", 6 + 2}, {"B", 13 + 2}, {"C", 35 + 2}, {"D", MaxColumnWidth}};
    for (auto [column, width] : expected) {
        ASSERT_TRUE(widths.contains(column)) << column;
        EXPECT_NEAR(widths[column].get<double>(), width, 1.0) << column;
    }
}

TEST_F(XlsxExportTest, TheChartShowsBothTeamScoresOfEachDualMeetOfTheSeason) {
    // A dual meet of last season, three of this one; a tournament day is a
    // meet but no dual meet.
    std::vector<std::vector<TableValue>> meets, duals;
    for (auto [date, school, season, ours, theirs] :
         {std::tuple{"2025-12-06", "Central", "25-26", 40, 20}, {"2026-12-05", "Central", "26-27", 42, 21},
          {"2026-12-12", "Lincoln", "26-27", 30, 33}, {"2027-01-09", "Bay City", "26-27", 28, 28}}) {
        meets.push_back({TextValue(date), TextValue(school), TextValue(season)});
        duals.push_back({TextValue(date), TextValue(school), IntegerValue(ours), IntegerValue(theirs)});
    }
    meets.insert(meets.begin() + 2, {TextValue("2026-12-10"), TextValue("Open"), TextValue("26-27")});
    // This season's dual meets; before its first, last season's.
    for (const char* current : {"26-27", "27-28"}) {
        TeamTables team{"Ste-Adèle", current,
                        {MakeTable("roster", {"name"}, {{TextValue("Al")}}),
                         MakeTable("meets", {"date", "school", "season"}, meets),
                         MakeTable("dual_meets", {"date", "school", "team_points", "opponent_team_points"}, duals)},
                        {}, ""};
        ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
        json book = ReadBack("team.xlsx");
        EXPECT_EQ(book["order"], json({"Roster", "Meets", "Dual Meets", "Dual Meet Chart", DualMeetChartSheet}));
        ASSERT_EQ(book["charts"].size(), 1u);
        const json& chart = book["charts"][0];
        EXPECT_EQ(chart["sheet"], DualMeetChartSheet);
        EXPECT_EQ(chart["kind"], "barChart");
        EXPECT_EQ(chart["direction"], "col");
        ASSERT_EQ(chart["series"].size(), 2u);
        EXPECT_EQ(chart["series"][0]["name"], "Ste-Adèle");
        EXPECT_EQ(chart["series"][0]["values"], "'Dual Meet Chart'!$D$2:$D$4") << current;
        EXPECT_EQ(chart["series"][1]["name"], "Opponents");
        EXPECT_EQ(chart["series"][1]["values"], "'Dual Meet Chart'!$E$2:$E$4") << current;
        for (const json& s : chart["series"]) EXPECT_EQ(s["categories"], "'Dual Meet Chart'!$A$2:$A$4") << current;
        // The series cover every row of their sheet, which names each meet
        // by its date and school and holds the scores as numbers.
        const json& sheet = Sheet(book, "Dual Meet Chart");
        ASSERT_EQ(sheet["rows"].size(), 4u);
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
    WriteRoster({Entry("1", "Jos\x82 Nu\xA4" "ez"), Entry("2", "=HYPERLINK(\"x\")", 0)});
    MatchRecord fall = Bout("Al Quick", ResultWon, DecisionFall, 0, 0);
    fall.FallTime = 105;
    WriteMatches("1", {fall, Bout("Bo Day", ResultLost, DecisionPoints, 3, 8)});
    WriteMatches("2", {});
    TeamTables team = ReadTeamTables();
    ASSERT_TRUE(team.Warnings.empty()) << team.Warnings.front();
    ASSERT_EQ(WriteTeamWorkbook(team, "team.xlsx"), "");
    json book = ReadBack("team.xlsx");

    // A sheet for every table, in their order, each with the table's columns.
    ASSERT_EQ(book["sheets"].size(), team.Tables.size());
    for (size_t t = 0; t < team.Tables.size(); ++t) {
        const json& sheet = book["sheets"][t];
        EXPECT_EQ(sheet["title"], SheetTitle(team.Tables[t].Name));
        std::vector<std::string> header;
        for (const json& c : sheet["rows"][0]) header.push_back(c["v"]);
        EXPECT_EQ(header, team.Tables[t].Columns) << sheet["title"];
        EXPECT_EQ(sheet["rows"].size(), team.Tables[t].Rows.size() + 1) << sheet["title"];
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
    EXPECT_DOUBLE_EQ(Cell(stats, 1, "win_pct")["v"].get<double>(), 0.5);
    EXPECT_EQ(Cell(stats, 1, "win_pct")["f"], "0.0%");
}

TEST_F(XlsxExportTest, OnlyAPlainFileIsReplacedAndNothingIsLeftBeside) {
    TeamTables team{"", "", {MakeTable("roster", {"name"}, {{TextValue("Al")}})}, {}, ""};
    fs::create_directory("book.xlsx");
    EXPECT_NE(WriteTeamWorkbook(team, "book.xlsx").find("not a plain file"), std::string::npos);
    EXPECT_TRUE(fs::is_directory("book.xlsx"));
    ASSERT_EQ(mkfifo("pipe.xlsx", 0600), 0);
    EXPECT_NE(WriteTeamWorkbook(team, "pipe.xlsx").find("not a plain file"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo("pipe.xlsx"));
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
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"book.xlsx", "link.xlsx", "pipe.xlsx", "team.xlsx"}));
}
