// A dual meet stored through GXDATA IMPORT MEET, read back from every
// export: the weight we forfeited flips a won 31-29 into a lost 31-35 in the
// CSV files, the JSON document, the web pages and the workbook; a sheet with
// a bad row is named line by line and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "e2e_team.h"

namespace fs = std::filesystem;

namespace {

// A fresh team of 13 wrestlers, numbered 1 to 13, without matches.
struct ThirteenTeam : ScratchDir {
    std::string Year;  // of the current season's first half, "26"
    ThirteenTeam() : ScratchDir("grapplex-meetstore") {
        CopyFreshTeam(Path);
        std::string roster;
        for (int n = 1; n <= 13; ++n) {
            roster += RosterEntryBytes(std::to_string(n), "Wrestler " + std::to_string(n));
            WriteFile(*this / (std::to_string(n) + ".GX1"), std::string(102, '\0'));
        }
        WriteFile(*this / "ID.GX1", roster);
        int season = static_cast<unsigned char>(Bytes("SETUP.GX1").at(1));
        Year = (season < 10 ? "0" : "") + std::to_string(season);
    }
    std::string Date() const { return "12/04/" + Year; }
};

// Our six wins (four falls, a decision, a major: 31 points) and their seven
// (two falls, two majors, three decisions: 29 points), then, with
// forfeit, the heavyweight we had no one for.
std::string Sheet(bool forfeit) {
    std::string sheet =
        "weight,id,opponent,result,decision,score,time\n"
        "106,1,Al Ames,W,F,,1:30\n113,2,Bo Best,W,F,,2:10\n120,3,Cy Cole,W,F,,3:00\n126,4,Di Dorn,W,F,,0:45\n"
        "132,5,Ed Eck,W,Dec,5-2,\n138,6,Fy Fox,W,MD,11-2,\n144,7,Gu Gale,L,F,,1:00\n150,8,Hy Hale,L,F,,2:00\n"
        "157,9,Io Iles,L,MD,2-10,\n165,10,Jo Jett,L,MD,1-9,\n175,11,Ky Kane,L,Dec,2-4,\n"
        "190,12,Lu Lott,L,Dec,1-3,\n215,13,Mo Mott,L,Dec,0-2,\n";
    return forfeit ? sheet + "285,,,forfeit-us,,,\n" : sheet;
}

std::string ImportArgs(const ThirteenTeam& team) {
    return "IMPORT MEET sheet.csv --date " + team.Date() + " --kind dual --school Central";
}

// What every export says of the dual: "31-35 L stored" from the CSV file,
// the JSON document, the team's web page and the workbook.
std::vector<std::string> ScoresEverywhere(const ThirteenTeam& team) {
    std::vector<std::string> said;
    EXPECT_EQ(Gxdata(team, "EXPORT CSV out").Code, 0);
    std::string csv = team.Bytes("out/dual-meets.csv");
    std::string row = csv.substr(csv.find("\r\n") + 2);
    said.push_back("csv " + row.substr(0, row.find("\r\n")));
    EXPECT_EQ(Gxdata(team, "EXPORT JSON team.json").Code, 0);
    nlohmann::json dual = nlohmann::json::parse(team.Bytes("team.json"))["dual_meets"].at(0);
    said.push_back("json " + std::to_string(dual["team_points"].get<int>()) + "-" +
                   std::to_string(dual["opponent_team_points"].get<int>()) + " " + dual["result"].get<std::string>() +
                   " " + dual["source"].get<std::string>());
    EXPECT_EQ(Gxdata(team, "EXPORT HTML site").Code, 0);
    std::string html = team.Bytes("site/index.html");
    size_t at = html.find(">Central<");
    std::string tr = at == std::string::npos ? "" : html.substr(at, html.find("</tr>", at) - at);
    for (const char* result : {"Won 31-29", "Lost 31-35"})
        if (tr.find(result) != std::string::npos) said.push_back(std::string("html ") + result);
    EXPECT_EQ(Gxdata(team, "EXPORT XLSX team.xlsx").Code, 0);
    Ran book = Shell(team.Path, "/usr/bin/python3 -c 'import openpyxl, sys; s = openpyxl.load_workbook(sys.argv[1])"
                                "[\"Dual Meets\"]; h = [c.value for c in s[1]]; r = [c.value for c in s[2]]; "
                                "print(r[h.index(\"team_points\")], r[h.index(\"opponent_team_points\")], "
                                "r[h.index(\"result\")], r[h.index(\"source\")])' team.xlsx");
    EXPECT_EQ(book.Code, 0) << book.Err;
    said.push_back("xlsx " + book.Out.substr(0, book.Out.find('\n')));
    return said;
}

}  // namespace

TEST(MeetStoreE2E, TheWeightWeForfeitedFlipsTheDualInEveryExport) {
    ThirteenTeam team;
    WriteFile(team / "sheet.csv", Sheet(false));
    Ran won = Gxdata(team, ImportArgs(team));
    ASSERT_EQ(won.Code, 0) << won.Err;
    EXPECT_NE(won.Out.find("meet: dual against Central of " + team.Date() + ", 13 weights: W 31-29"), std::string::npos)
        << won.Out;
    EXPECT_EQ(ScoresEverywhere(team),
              (std::vector<std::string>{"csv 20" + team.Year + "-12-04,Central,13,6,7,0,31,29,W,team score,stored,0,0",
                                        "json 31-29 W stored", "html Won 31-29", "xlsx 31 29 W stored"}));

    // The same meet again with the heavyweight forfeited: shown first, then stored in its place.
    WriteFile(team / "sheet.csv", Sheet(true));
    const std::string store = team.Bytes("GRAPPLEX.DB");
    Ran dry = Gxdata(team, ImportArgs(team) + " --dry-run");
    ASSERT_EQ(dry.Code, 0) << dry.Err;
    EXPECT_NE(dry.Out.find("line 15: 285 forfeited by us"), std::string::npos) << dry.Out;
    EXPECT_NE(dry.Out.find("14 weights: L 31-35"), std::string::npos) << dry.Out;
    EXPECT_EQ(team.Bytes("GRAPPLEX.DB"), store) << "a dry run writes nothing";
    Ran lost = Gxdata(team, ImportArgs(team));
    ASSERT_EQ(lost.Code, 0) << lost.Err;
    EXPECT_NE(lost.Out.find("0 matches added, the meet stored in place of the one before"), std::string::npos) << lost.Out;
    EXPECT_EQ(ScoresEverywhere(team),
              (std::vector<std::string>{"csv 20" + team.Year + "-12-04,Central,14,6,8,0,31,35,L,team score,stored,0,0",
                                        "json 31-35 L stored", "html Lost 31-35", "xlsx 31 35 L stored"}));
    EXPECT_EQ(team.Bytes("1.GX1").size(), 2u * 102) << "each wrestler's bout is in his file once";

    // The dual's own page lists the forfeited weight in its place, after the 215 bout.
    std::string page = team.Bytes("site/d-20" + team.Year + "-12-04-Central.html");
    size_t heavy = page.find("<td class=\"n\">285</td>");
    ASSERT_NE(heavy, std::string::npos) << page;
    EXPECT_GT(heavy, page.find("<td class=\"n\">215</td>"));
    std::string row = page.substr(heavy, page.find("</tr>", heavy) - heavy);
    EXPECT_NE(row.find(">Lost<"), std::string::npos) << row;
    EXPECT_NE(row.find(">Forfeit<"), std::string::npos) << row;
    EXPECT_NE(row.find(">0-6<"), std::string::npos) << row;
    EXPECT_NE(page.find(">31-35<"), std::string::npos) << "the team score of the page";
}

TEST(MeetStoreE2E, ASheetWithABadRowIsNamedLineByLineAndWritesNothing) {
    ThirteenTeam team;
    const std::string good = "weight,id,opponent,result,decision,score,time\n106,1,Al Ames,W,Dec,5-2,\n";
    const struct {
        std::string Rows, Err;
    } cases[] = {
        {"113,44,Bo Best,W,Dec,5-2,\n", "line 3: ID number 44 is not on the roster"},
        {"113,2,Bo Best,W,Dec,2-5,\n", "line 3: 2 Wrestler 2: Must have more points than your opponent to WIN."},
        {"106,2,Bo Best,L,Dec,2-5,\n", "line 3: a dual meet has one bout at each weight: line 2 is at 106 already"},
        {"113,2,,forfeit-us,,,\n", "line 3: a weight forfeit-us has no wrestler of ours: leave id empty"},
        {"113,2,Bo Best,W,Pin?,,\n", "line 3: \"Pin?\" is no decision"},
    };
    // The team's files by name, each with the hash of its bytes.
    auto before = [&] {
        std::map<std::string, size_t> files;
        for (const auto& e : fs::directory_iterator(team.Path))
            if (e.path().filename() != "sheet.csv" && e.path().filename() != "GRAPPLEX.LCK")
                files[e.path().filename()] = std::hash<std::string>{}(ReadFile(e.path()));
        return files;
    };
    for (const auto& c : cases) {
        WriteFile(team / "sheet.csv", good + c.Rows);
        auto files = before();
        Ran r = Gxdata(team, ImportArgs(team));
        EXPECT_EQ(r.Code, 1) << c.Rows;
        EXPECT_EQ(r.Err, "GXDATA: sheet.csv: " + c.Err + "\nGXDATA: 1 problem: nothing was written\n") << c.Rows;
        EXPECT_EQ(before(), files) << c.Rows;
    }
    Ran usage = Gxdata(team, "IMPORT MEET sheet.csv --date " + team.Date() + " --kind dual");
    EXPECT_EQ(usage.Code, 2);
    EXPECT_EQ(usage.Err.substr(0, usage.Err.find('\n')), "GXDATA: a dual meet needs --school, the opponent's");
}
