// GXDATA SEED end to end: four hand-made team directories, each exported by
// the real GXDATA EXPORT JSON, seeded by the real GXDATA SEED; its CSV files
// are read back by Python's csv module (tests/e2e/seed_read.py).
//
// The district at 119 (season 26-27):
//   Ames    Al Adams   beat "Robert Browne" of Boone twice (Bo Brown, by the
//                      aliases file; Boone did not enter those matches), lost
//                      to "Clark, Cy"; 7-1
//           Hank Hill  4-2
//           Ivan Irons at 119 first, his latest match (by date, not by its
//                      place in his file) at 125: not in the class
//   Boone   Bo Brown   beat Cy Clark; 7-1
//           Fred Fox   lost to "ZED   ZORN" of "york"; 5-1
//   Cedar   Cy Clark   beat "A. Adams" (Al Adams by his last name), lost to
//                      Bo Brown; 7-1
//           Gus Grün   4-2, one of the wins a forfeit
//   Dallas  Dan Davis  beat "Zorn, Zed" of York (Fox's opponent, spelt
//                      another way); 4-1
//           Ed Evans   3-0: three matches, under a minimum of 5
// Every other opponent is a wrestler of Xenia, met by one wrestler only.
// So: Adams over Brown over Clark over Adams head to head (a cycle, in which
// Brown is over Adams and Adams over Clark on common opponents); Davis
// over Fox on common opponents though Fox's win % is higher; Hill and Grün
// tied; the minimum puts Evans last; Grün's forfeit skipped puts Hill over him.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_team.h"

#ifndef GX_E2E_SOURCE_DIR
#error "GX_E2E_SOURCE_DIR names the folder of the end-to-end tests"
#endif

namespace fs = std::filesystem;

namespace {

// One stored match: its date, the opponent's school and name, the weight,
// W, L or T, F for a forfeit win and N for a match without a result.
struct Bout {
    std::string Date, School, Opponent, Weight = "119";
    char Result = 'W';
};

std::string MatchRecord(const Bout& b) {
    bool forfeit = b.Result == 'F';
    uint8_t result = b.Result == 'N' ? 0 : b.Result == 'L' ? 2 : b.Result == 'T' ? 3 : 1;
    uint8_t decision = b.Result == 'N' ? 0 : forfeit ? 6 : b.Result == 'T' ? 4 : 1;
    uint8_t scored = forfeit ? 0 : b.Result == 'L' ? 2 : 5, allowed = forfeit ? 0 : b.Result == 'L' ? 5 : 2;
    std::string r = Counted(b.School, 15) + Counted(b.Opponent, 15) + Counted(b.Date, 8) + Counted(b.Weight, 3);
    std::string counts(18, '\0');
    counts[10] = static_cast<char>(scored);
    counts[11] = static_cast<char>(allowed);
    counts[12] = static_cast<char>(result);
    counts[13] = static_cast<char>(decision);
    r += counts + std::string(2, '\0');
    r += static_cast<char>(std::stoi(b.Date.substr(6)) == 27 ? 26 : std::stoi(b.Date.substr(6)));
    return r + Counted("", 35);
}

// Wins over wrestlers of Xenia that no one else meets.
std::vector<Bout> Others(const std::string& who, int wins, int losses) {
    std::vector<Bout> bouts;
    for (int i = 0; i < wins + losses; ++i)
        bouts.push_back({"11/" + std::to_string(20 + i) + "/26", "Xenia", who + " " + std::to_string(i), "119",
                         i < wins ? 'W' : 'L'});
    return bouts;
}

std::vector<Bout> Joined(std::vector<Bout> a, const std::vector<Bout>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Wrestler {
    std::string Name;  // code page 437
    std::vector<Bout> Bouts;
};

// A team directory: the distribution's fresh files with the school and the
// season 26-27 set, the roster and each wrestler's file; then its export.
void MakeTeam(const std::string& dir, const std::string& school, const std::vector<Wrestler>& roster) {
    fs::create_directories(dir);
    CopyFreshTeam(dir);
    std::string setup = ReadFile(dir + "/SETUP.GX1");
    setup[1] = 26;
    setup.replace(25, 31, Counted(school, 30));
    WriteFile(dir + "/SETUP.GX1", setup);
    std::string ids;
    for (size_t i = 0; i < roster.size(); ++i) {
        std::string id = std::to_string(i + 1);
        ids += RosterEntryBytes(id, roster[i].Name);
        std::string file(102, '\0');
        for (const Bout& b : roster[i].Bouts) file += MatchRecord(b);
        WriteFile(dir + "/" + id + ".GX1", file);
    }
    WriteFile(dir + "/ID.GX1", ids);
}

struct District : ScratchDir {
    District() : ScratchDir("grapplex-seed") {
        MakeTeam(*this / "ames", "Ames",
                 {{"Al Adams", Joined({{"12/05/26", "Boone", "Robert Browne"},
                                       {"12/12/26", "Boone", "Robert Browne"},
                                       {"01/09/27", "Cedar", "Clark, Cy", "119", 'L'}},
                                      Others("Xa", 5, 0))},
                  {"Hank Hill", Others("Xh", 4, 2)},
                  {"Ivan Irons", {{"01/15/27", "Xenia", "Xi 1", "125"}, {"12/10/26", "Xenia", "Xi 2"}}}});
        MakeTeam(*this / "boone", "Boone",
                 {{"Bo Brown", Joined({{"01/16/27", "Cedar", "Cy Clark"}}, Others("Xb", 6, 1))},
                  {"Fred Fox", Joined({{"12/20/26", "york", "ZED   ZORN", "119", 'L'}}, Others("Xf", 5, 0))}});
        MakeTeam(*this / "cedar", "Cedar",
                 {{"Cy Clark", Joined({{"01/09/27", "Ames", "A. Adams"}, {"01/16/27", "Boone", "Bo Brown", "119", 'L'}},
                                      Others("Xc", 6, 0))},
                  {"Gus Gr\x81n", Joined({{"12/28/26", "Xenia", "Xg forfeit", "119", 'F'}}, Others("Xg", 3, 2))}});
        MakeTeam(*this / "dallas", "Dallas",
                 {{"Dan Davis", Joined({{"12/19/26", "York", "Zorn, Zed"}}, Others("Xd", 3, 1))},
                  {"Ed Evans", Others("Xe", 3, 0)}});
        for (const char* team : {"ames", "boone", "cedar", "dallas"}) {
            Ran r = Shell(*this / team, "'" + Dist + "/GXDATA.EXE' EXPORT JSON ../" + team + ".json");
            EXPECT_EQ(r.Code, 0) << r.Err;
        }
        WriteFile(*this / "aliases.csv", "school,name,same_school,same_name\r\nBoone,Robert Browne,Boone,Bo Brown\r\n");
    }

    Ran Seed(const std::string& args) const {
        return Shell(Path, "'" + Dist + "/GXDATA.EXE' SEED 119 ames.json boone.json cedar.json dallas.json " + args);
    }
    // A CSV file as Python reads it: one line per row.
    std::vector<std::string> Rows(const std::string& file) const {
        Ran read = Shell(Path, "python3 '" GX_E2E_SOURCE_DIR "/seed_read.py' '" + file + "'");
        EXPECT_EQ(read.Code, 0) << read.Err;
        std::vector<std::string> lines;
        std::istringstream in(read.Out);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

const std::string SeedsHeader = "seed|name|school|wins|losses|draws|win_pct|matches|decided_by";

}  // namespace

TEST(SeedE2E, EachCriterionDecidesAPairTheCycleIsSettledWithinAndTheMeetingDecidesTheTie) {
    District d;
    Ran r = d.Seed("--aliases aliases.csv --min-matches 5 --out seeds.csv --pairs pairs.csv");
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out, "8 wrestlers at 119 seeded into seeds.csv\n");
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(d.Rows("seeds.csv"),
              (std::vector<std::string>{SeedsHeader,
                                        "1|Bo Brown|Boone|7|1|0|0.875|8|common opponents 1-0 vs 0-1 (in the cycle of places 1-3)",
                                        "2|Al Adams|Ames|7|1|0|0.875|8|common opponents 2-0 vs 0-1 (in the cycle of places 1-3)",
                                        "3|Cy Clark|Cedar|7|1|0|0.875|8|win % 0.875 vs 0.800",
                                        "4|Dan Davis|Dallas|4|1|0|0.800|5|common opponents 1-0 vs 0-1",
                                        "5|Fred Fox|Boone|5|1|0|0.833|6|win % 0.833 vs 0.667",
                                        "6|Hank Hill|Ames|4|2|0|0.667|6|tie: the meeting decides places 6-7",
                                        "7|Gus Grün|Cedar|4|2|0|0.667|6|win % 0.667 vs 1.000 (minimum 5 matches: 6 vs 3)",
                                        "8|Ed Evans|Dallas|3|0|0|1.000|3|"}));
    std::vector<std::string> pairs = d.Rows("pairs.csv");
    ASSERT_EQ(pairs.size(), 1u + 8 * 7 / 2);
    EXPECT_EQ(pairs[0], "name_a|school_a|name_b|school_b|criterion|result|winner");
    for (const char* line : {"Bo Brown|Boone|Al Adams|Ames|common opponents|1-0 vs 0-1 (in the cycle of places 1-3)|Bo Brown",
                             "Al Adams|Ames|Cy Clark|Cedar|common opponents|2-0 vs 0-1 (in the cycle of places 1-3)|Al Adams",
                             "Bo Brown|Boone|Cy Clark|Cedar|head-to-head|1-0 (in the cycle of places 1-3)|Bo Brown",
                                    "Dan Davis|Dallas|Fred Fox|Boone|common opponents|1-0 vs 0-1|Dan Davis",
                                    "Hank Hill|Ames|Gus Grün|Cedar|tie||",
                                    "Al Adams|Ames|Ed Evans|Dallas|win %|0.875 vs 1.000 (minimum 5 matches: 8 vs 3)|Al Adams",
                                    "Fred Fox|Boone|Gus Grün|Cedar|win %|0.833 vs 0.667|Fred Fox"})
        EXPECT_NE(std::find(pairs.begin(), pairs.end(), line), pairs.end()) << line;
}

TEST(SeedE2E, TheRulesOfTheCommandLineChangeTheSeeds) {
    District d;
    struct Case {
        std::string Args;
        std::vector<std::string> Seeds;  // name and decided_by
    };
    const Case cases[] = {
        // No minimum: Evans' 3-0 is the best win %.
        {"--aliases aliases.csv",
         {"Ed Evans|win % 1.000 vs 0.875", "Bo Brown|common opponents 1-0 vs 0-1 (in the cycle of places 2-4)",
          "Al Adams|common opponents 2-0 vs 0-1 (in the cycle of places 2-4)", "Cy Clark|win % 0.875 vs 0.800",
          "Dan Davis|common opponents 1-0 vs 0-1", "Fred Fox|win % 0.833 vs 0.667",
          "Hank Hill|tie: the meeting decides places 7-8", "Gus Grün|"}},
        // Grün's forfeit win left out: 3-2.
        {"--aliases aliases.csv --min-matches 5 --forfeits skip",
         {"Bo Brown|common opponents 1-0 vs 0-1 (in the cycle of places 1-3)",
          "Al Adams|common opponents 2-0 vs 0-1 (in the cycle of places 1-3)", "Cy Clark|win % 0.875 vs 0.800",
          "Dan Davis|common opponents 1-0 vs 0-1", "Fred Fox|win % 0.833 vs 0.667", "Hank Hill|win % 0.667 vs 0.600",
          "Gus Grün|win % 0.600 vs 1.000 (minimum 5 matches: 5 vs 3)", "Ed Evans|"}},
        // Without the alias Adams' wins over Brown are over an unknown
        // wrestler of Boone: Brown is over Adams on their common opponent Clark.
        {"--min-matches 5",
         {"Bo Brown|head-to-head 1-0", "Cy Clark|head-to-head 1-0", "Al Adams|win % 0.875 vs 0.800",
          "Dan Davis|common opponents 1-0 vs 0-1", "Fred Fox|win % 0.833 vs 0.667",
          "Hank Hill|tie: the meeting decides places 6-7", "Gus Grün|win % 0.667 vs 1.000 (minimum 5 matches: 6 vs 3)",
          "Ed Evans|"}},
    };
    for (const Case& c : cases) {
        Ran r = d.Seed(c.Args + " --out seeds.csv");
        ASSERT_EQ(r.Code, 0) << c.Args << "\n" << r.Err;
        std::vector<std::string> rows = d.Rows("seeds.csv");
        ASSERT_EQ(rows.size(), c.Seeds.size() + 1) << c.Args;
        for (size_t i = 0; i < c.Seeds.size(); ++i) {
            std::vector<std::string> f;
            std::istringstream in(rows[i + 1]);
            for (std::string field; std::getline(in, field, '|');) f.push_back(field);
            f.resize(9);
            EXPECT_EQ(f[0], std::to_string(i + 1)) << c.Args;
            EXPECT_EQ(f[1] + "|" + f[8], c.Seeds[i]) << c.Args;
        }
    }
    // The opponent no wrestler of Boone answers to is named once, with the
    // file his matches are in.
    Ran r = d.Seed("--out seeds.csv");
    EXPECT_EQ(r.Err, "GXDATA: warning: ames.json: the opponent \"Robert Browne\" of Boone is no wrestler of boone.json\n");
}

TEST(SeedE2E, TheSeedsGoToTheStandardOutputAndTheSeasonCanBeNamed) {
    District d;
    Ran r = d.Seed("--aliases aliases.csv --min-matches 5");
    ASSERT_EQ(r.Code, 0) << r.Err;
    EXPECT_EQ(r.Out.substr(0, r.Out.find('\n') + 1), "seed,name,school,wins,losses,draws,win_pct,matches,decided_by\r\n");
    EXPECT_NE(r.Out.find("\r\n7,Gus Grün,Cedar,4,2,0,0.667,6,win % 0.667 vs 1.000 (minimum 5 matches: 6 vs 3)\r\n"),
              std::string::npos)
        << r.Out;
    Ran last = d.Seed("--season 25-26");
    EXPECT_EQ(last.Code, 0) << last.Err;
    EXPECT_EQ(last.Out, "seed,name,school,wins,losses,draws,win_pct,matches,decided_by\r\n");
    EXPECT_EQ(last.Err, "GXDATA: warning: no wrestler's latest match of 25-26 is at 119\n");
}

// A team that sent the export of the version before: SEED reads it as it
// stands and seeds as from today's.
TEST(SeedE2E, AnExportOfTheVersionBeforeSeedsAsTodaysDoes) {
    District d;
    Ran today = d.Seed("");
    ASSERT_EQ(today.Code, 0) << today.Err;
    std::string ames = d.Bytes("ames.json");
    size_t at = ames.find("\"version\": ") + 11;
    int version = std::stoi(ames.substr(at));
    ames.replace(at, std::to_string(version).size(), std::to_string(version - 1));
    WriteFile(d / "ames.json", ames);
    Ran before = d.Seed("");
    EXPECT_EQ(before.Code, 0) << before.Err;
    EXPECT_EQ(before.Out, today.Out);
}

TEST(SeedE2E, ABadFileIsNamedWithItsReasonAndNothingIsWritten) {
    District d;
    std::string ames = d.Bytes("ames.json");
    size_t at = ames.find("\"version\": ") + 11;
    int version = std::stoi(ames.substr(at));
    std::string older = ames;
    older.replace(at, std::to_string(version).size(), std::to_string(version - 2));
    std::string noSchool = ames;
    noSchool.replace(noSchool.find("\"school\": \"Ames\""), 16, "\"school\": \"\"");
    WriteFile(d / "older.json", older);
    WriteFile(d / "noschool.json", noSchool);
    WriteFile(d / "ames2.json", ames);
    // a number no double holds, in a field SEED does not look at
    std::string huge = ames;
    size_t number = huge.find("\"points_scored\":") + 16;
    huge.replace(number, huge.find_first_not_of("0123456789", number) - number, "1e400");
    std::string before = huge.substr(0, number);
    std::string hugeAt = "line " + std::to_string(1 + std::count(before.begin(), before.end(), '\n')) + ", column " +
                         std::to_string(number - before.rfind('\n'));
    WriteFile(d / "huge.json", huge);
    // another team's texts with the terminal's escape and bell
    std::string escapes = ames;
    escapes.replace(escapes.find("\"school\": \"Ames\""), 16, "\"school\": \"\\u001b[2JAm\\u0007es\"");
    WriteFile(d / "esc1.json", escapes);
    WriteFile(d / "esc2.json", escapes);
    WriteFile(d / "text.json", "roster,matches\n");
    WriteFile(d / "other.json", "{\"format\": \"something\", \"version\": 2}");
    WriteFile(d / "badalias.csv", "school,name,same_school,same_name\nBoone,Robert Browne,Boone,Bob Brown\n");
    struct Case {
        std::string Args, Err;
    };
    const Case cases[] = {
        {"older.json", "GXDATA: older.json: it is an export of version " + std::to_string(version - 2) +
                           ": SEED reads versions " + std::to_string(version - 1) + " to " + std::to_string(version) +
                           " (export the team again with this GXDATA)\n"},
        {"noschool.json", "GXDATA: noschool.json has no school name (it is set under Configuration > Options)\n"},
        {"ames2.json", "GXDATA: ames2.json is of the same school as ames.json (Ames)\n"},
        {"text.json", "GXDATA: text.json: not JSON (line 1, column 1: a comma, colon, brace or bracket missing or out "
                      "of place)\n"},
        {"other.json", "GXDATA: other.json: it is not a GXDATA export (no \"format\": \"grapplex-team\")\n"},
        {"missing.json", "GXDATA: cannot open missing.json: No such file or directory\n"},
        {"huge.json", "GXDATA: huge.json: not JSON (" + hugeAt + ": the number 1e400 is out of range)\n"},
        {"esc1.json esc2.json", "GXDATA: esc2.json is of the same school as esc1.json ( [2JAm es)\n"},
        {"--aliases badalias.csv", "GXDATA: badalias.csv: line 2: \"Bob Brown\" is not on the roster of boone.json\n"},
    };
    for (const Case& c : cases) {
        Ran r = d.Seed(c.Args + " --out seeds.csv --pairs pairs.csv");
        EXPECT_EQ(r.Code, 1) << c.Args;
        EXPECT_EQ(r.Err, c.Err) << c.Args;
        EXPECT_EQ(r.Out, "");
        EXPECT_FALSE(fs::exists(d / "seeds.csv")) << c.Args;
        EXPECT_FALSE(fs::exists(d / "pairs.csv")) << c.Args;
    }
    Ran usage = d.Seed("--forfeits never");
    EXPECT_EQ(usage.Code, 2);
    EXPECT_EQ(usage.Err.substr(0, usage.Err.find('\n')), "GXDATA: --forfeits takes count or skip");
    EXPECT_NE(usage.Err.find("GXDATA SEED WEIGHT TEAM.json..."), std::string::npos);
}

// Small districts seeded at 119, each from its teams' exports: the seeds by
// name, with why each stands above the next.
TEST(SeedE2E, SmallDistrictsAreSeededAsTheirPairsSay) {
    struct Team {
        std::string School;
        std::vector<Wrestler> Roster;
    };
    struct Case {
        std::string What;
        std::vector<Team> Teams;
        std::string Args;
        std::vector<std::string> Seeds;  // name and decided_by
    };
    auto beat = [](const std::string& date, const std::string& who, char result = 'W') {
        return Bout{date, "East", who, "119", result};
    };
    const Case cases[] = {
        {"a chain whose ends are equal on every criterion",
         {{"East",
           {{"Ann", Joined({beat("12/05/26", "Bea")}, Others("Xa", 1, 1))},
            {"Bea", Joined({beat("12/06/26", "Cat")}, Others("Xb", 1, 1))},
            {"Cat", Others("Xc", 2, 1)}}}},
         "",
         {"Ann|head-to-head 1-0", "Bea|head-to-head 1-0", "Cat|"}},
        {"a tie across a pair that head-to-head decides",
         {{"East",
           {{"Ann", Joined({beat("12/05/26", "Bea")}, Others("Xa", 1, 1))},
            {"Bea", Others("Xb", 2, 1)},
            {"Cat", Others("Xc", 2, 1)},
            {"Dot", Others("Xd", 0, 3)}}}},
         "",
         {"Ann|tie: the meeting decides places 1-3", "Cat|tie: the meeting decides places 1-3",
          "Bea|win % 0.667 vs 0.000", "Dot|"}},
        {"a cycle that a common opponent and then head-to-head settle",
         {{"East",
           {{"Ann", {beat("12/05/26", "Bea"), {"12/01/26", "Xenia", "Zed"}}},
            {"Bea", {beat("12/06/26", "Cat"), {"12/02/26", "Xenia", "Zed", "119", 'L'}}},
            {"Cat", {beat("12/07/26", "Ann"), {"12/03/26", "Xenia", "Zed", "119", 'L'}}}}}},
         "",
         {"Ann|common opponents 1-0 vs 0-1 (in the cycle of places 1-3)",
          "Bea|head-to-head 1-0 (in the cycle of places 1-3)", "Cat|"}},
        {"a cycle that no criterion settles",
         {{"East",
           {{"Dot", Others("Xd", 0, 2)},
            {"Ann", Joined({beat("12/05/26", "Bea")}, Others("Xa", 0, 1))},
            {"Bea", Joined({beat("12/06/26", "Cat")}, Others("Xb", 0, 1))},
            {"Cat", Joined({beat("12/07/26", "Ann")}, Others("Xc", 0, 1))}}}},
         "",
         {"Ann|cycle: the meeting decides places 1-3", "Bea|cycle: the meeting decides places 1-3",
          "Cat|win % 0.500 vs 0.000", "Dot|"}},
        {"wrestlers with no counted matches go below every other",
         {{"East",
           {{"Ned", {{"12/05/26", "Xenia", "Xn", "119", 'N'}}},
            {"Flo", {{"12/05/26", "Xenia", "Xf 1", "119", 'F'}, {"12/12/26", "Xenia", "Xf 2", "119", 'F'}}},
            {"Lou", Others("Xl", 1, 4)}}}},
         "--forfeits skip",
         {"Lou|win % 0.200 vs no matches", "Ned|tie: the meeting decides places 2-3", "Flo|"}},
        {"a school cut at 15 characters before a blank",
         {{"East", {{"Al", Joined({{"12/05/26", "Central Valley ", "Cy"}}, Others("Xa", 0, 2))}}},
          {"Central Valley High", {{"Cy", Others("Xc", 3, 0)}}}},
         "",
         {"Al|head-to-head 1-0", "Cy|"}},
    };
    for (const Case& c : cases) {
        ScratchDir d("grapplex-seed");
        std::string files;
        for (size_t t = 0; t < c.Teams.size(); ++t) {
            std::string team = "team" + std::to_string(t);
            MakeTeam(d / team, c.Teams[t].School, c.Teams[t].Roster);
            Ran r = Shell(d / team, "'" + Dist + "/GXDATA.EXE' EXPORT JSON ../" + team + ".json");
            ASSERT_EQ(r.Code, 0) << c.What << "\n" << r.Err;
            files += " " + team + ".json";
        }
        Ran r = Shell(d.Path, "'" + Dist + "/GXDATA.EXE' SEED 119" + files + " " + c.Args + " --out seeds.csv");
        ASSERT_EQ(r.Code, 0) << c.What << "\n" << r.Err;
        EXPECT_EQ(r.Err, "") << c.What;
        Ran read = Shell(d.Path, "python3 '" GX_E2E_SOURCE_DIR "/seed_read.py' seeds.csv");
        ASSERT_EQ(read.Code, 0) << read.Err;
        std::vector<std::string> seeds;
        std::istringstream in(read.Out);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::istringstream fields(line);
            for (std::string field; std::getline(fields, field, '|');) f.push_back(field);
            f.resize(9);
            if (f[0] != "seed") seeds.push_back(f[1] + "|" + f[8]);
        }
        EXPECT_EQ(seeds, c.Seeds) << c.What;
    }
}
