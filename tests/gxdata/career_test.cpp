// The career report of a hand-made wrestler: his figures counted by hand, the
// PDF read back by poppler (its text as typed, no complaint, one page), and a
// picture of the page kept in the build tree (build/artifacts/career-1.png, ...) to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "gxdata/career_figures.h"
#include "teamfiles/team_batch.h"
#include "gxdata/career_pdf.h"
#include "gxdata/html_export.h"
#include "gxdata/output_files.h"
#include "gxdata/team_tables.h"
#include "reports/report_fixture.h"
#include "support/poppler_read.h"

#ifndef GX_TEST_ARTIFACT_DIR
#error "GX_TEST_ARTIFACT_DIR names where the tests keep what a person looks at"
#endif

namespace fs = std::filesystem;

namespace {

using CareerTest = ReportTest;

MatchRecord Match(const std::string& opponent, uint8_t result, uint8_t decision, int scored, int allowed,
                  uint8_t season, const std::string& date, const std::string& weight) {
    MatchRecord m = Bout(opponent, result, decision, scored, allowed);
    m.Season = season;
    m.MatchDate.Set(date);
    m.Weight.Set(weight);
    return m;
}

MatchRecord Moves(MatchRecord m, uint8_t takedowns, uint8_t escapes, uint8_t reversals, uint8_t nearFalls2,
                  uint8_t nearFalls3, uint8_t takedownsAllowed) {
    m.TakedownsScored = takedowns;
    m.EscapesScored = escapes;
    m.ReversalsScored = reversals;
    m.NearFall2Scored = nearFalls2;
    m.NearFall3Scored = nearFalls3;
    m.TakedownsAllowed = takedownsAllowed;
    return m;
}

// José Nuñez of Ste-Adèle: two seasons at 119 and 125, every way of winning,
// a loss by fall and a draw; another wrestler of the roster with a match of
// his own that must not count.
void WriteJose() {
    WriteSetupAndBooks("Ste-Ad\x8Ale", 93);
    WriteRoster({Entry("3", "Other One"), Entry("7", "Jos\x82 Nu\xA4" "ez")});
    WriteMatches("3", {Match("Zed", ResultWon, DecisionFall, 0, 0, 93, "12/04/93", "160")});
    WriteMatches("7", {
        Moves(Timed(Match("Al Quick", ResultWon, DecisionFall, 0, 0, 92, "01/09/93", "119"), 105), 1, 0, 0, 0, 0, 0),
        Moves(Match("Bo Day", ResultWon, DecisionPoints, 8, 3, 92, "01/16/93", "119"), 3, 1, 0, 1, 0, 0),
        Moves(Match("Cy Major", ResultWon, DecisionMajor, 14, 4, 92, "01/23/93", "119"), 4, 0, 1, 0, 1, 0),
        Moves(Match("Di Win", ResultLost, DecisionPoints, 2, 5, 92, "01/30/93", "119"), 0, 2, 0, 0, 0, 2),
        Moves(Timed(Match("Ed Tech", ResultWon, DecisionTechFall, 0, 0, 92, "02/06/93", "119"), 412), 5, 0, 0, 0, 0, 0),
        Moves(Match("Fe Tie", ResultTied, DecisionDraw, 3, 3, 92, "02/13/93", "119"), 1, 0, 0, 0, 0, 0),
        Moves(Match("Gus Big", ResultWon, DecisionSuperior, 18, 2, 93, "12/04/93", "125"), 6, 0, 0, 0, 0, 0),
        Timed(Match("Hal Fast", ResultWon, DecisionFall, 0, 0, 93, "12/11/93", "125"), 45),
        Match("Ike Gone", ResultWon, DecisionForfeit, 0, 0, 93, "12/18/93", "125"),
        Timed(Match("Jon Pin", ResultLost, DecisionFall, 0, 0, 93, "01/08/94", "125"), 230),
        Match("Kip Close", ResultWon, DecisionPoints, 6, 5, 93, "01/15/94", "125"),
        Match("Lou Nine", ResultWon, DecisionMajor, 12, 3, 93, "01/22/94", "125"),
        Match("Max Two", ResultWon, DecisionPoints, 4, 2, 93, "01/29/94", "125"),
    });
}

// The pages of a PDF as PNG pictures in the build tree (name-1.png, ...), and
// the width and height of each.
std::vector<std::pair<int, int>> KeepPictures(const std::string& pdf, const std::string& name) {
    fs::create_directories(GX_TEST_ARTIFACT_DIR);
    std::string stem = std::string(GX_TEST_ARTIFACT_DIR) + "/" + name;
    for (int page = 1; page <= 2; ++page) fs::remove(stem + "-" + std::to_string(page) + ".png");
    if (std::system(("pdftoppm -r 100 -png '" + pdf + "' '" + stem + "'").c_str()) != 0) return {};
    std::vector<std::pair<int, int>> sizes;
    for (int page = 1; fs::exists(stem + "-" + std::to_string(page) + ".png"); ++page) {
        std::ifstream picture(stem + "-" + std::to_string(page) + ".png", std::ios::binary);
        unsigned char header[24] = {};
        picture.read(reinterpret_cast<char*>(header), sizeof header);
        auto big = [&](int at) { return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3]; };
        sizes.emplace_back(big(16), big(20));  // the IHDR chunk's width and height
    }
    return sizes;
}

std::string Squeezed(const std::string& text) { return std::regex_replace(text, std::regex("[ \t]+"), " "); }

}  // namespace

TEST_F(CareerTest, FiguresOfAHandMadeWrestler) {
    WriteJose();
    TeamModel team = ReadTeamModel();
    ASSERT_TRUE(team.Warnings.empty()) << team.Warnings.front();
    Career c;
    ASSERT_TRUE(FindCareer(team, " 7 ", c));
    EXPECT_EQ(c.Name, "José Nuñez");
    EXPECT_EQ(c.School, "Ste-Adèle");
    EXPECT_EQ(c.Seasons, (std::vector<std::string>{"92-93", "93-94"}));
    EXPECT_EQ(c.Weights, (std::vector<std::string>{"119", "125"}));

    // season, matches, W-L-T, falls, tech falls, majors, decisions, other wins, bonus rate
    struct Row {
        const CareerRecord& Record;
        const char* Season;
        int Matches;
        const char* WonLostDrawn;
        int Falls, TechFalls, Majors, Decisions, Other;
        const char* Bonus;
    };
    ASSERT_EQ(c.BySeason.size(), 2u);
    for (const Row& r : {Row{c.BySeason[0], "92-93", 6, "4-1-1", 1, 1, 1, 1, 0, "75.0%"},
                         Row{c.BySeason[1], "93-94", 7, "6-1-0", 1, 1, 1, 2, 1, "66.7%"},
                         Row{c.Total, "Career", 13, "10-2-1", 2, 2, 2, 3, 1, "70.0%"}}) {
        const CareerRecord& x = r.Record;
        EXPECT_EQ(x.Season, r.Season);
        EXPECT_EQ(x.Matches, r.Matches) << r.Season;
        EXPECT_EQ(RecordText(x), r.WonLostDrawn) << r.Season;
        EXPECT_EQ(std::vector<int>({x.Falls, x.TechFalls, x.Majors, x.Decisions, x.OtherWins}),
                  std::vector<int>({r.Falls, r.TechFalls, r.Majors, r.Decisions, r.Other}))
            << r.Season;
        EXPECT_EQ(ShareText(BonusWins(x), x.Wins), r.Bonus) << r.Season;
    }
    // Per match, 92-93: takedowns 14 / 6, escapes 3 / 6, reversals 1 / 6,
    // near falls 2 / 6, takedowns allowed 2 / 6.
    const CareerRecord& first = c.BySeason[0];
    EXPECT_EQ(PerMatchText(first.Takedowns, first.Matches), "2.3");
    EXPECT_EQ(PerMatchText(first.Escapes, first.Matches), "0.5");
    EXPECT_EQ(PerMatchText(first.Reversals, first.Matches), "0.2");
    EXPECT_EQ(PerMatchText(first.NearFalls, first.Matches), "0.3");
    EXPECT_EQ(PerMatchText(first.TakedownsAllowed, first.Matches), "0.3");
    EXPECT_EQ(PerMatchText(c.Total.Takedowns, c.Total.Matches), "1.5");

    // The five largest margins of the wins with a score; 6-5 is the sixth.
    std::vector<std::string> best;
    for (const CareerWin& w : c.BestWins) best.push_back(w.How + " " + w.Opponent + " " + std::to_string(w.Margin));
    EXPECT_EQ(best, (std::vector<std::string>{"18-2 SD Gus Big 16", "14-4 MD Cy Major 10", "12-3 MD Lou Nine 9",
                                              "8-3 Bo Day 5", "4-2 Max Two 2"}));
    // Every fall he won, with its time; the one he lost is not his.
    std::vector<std::string> falls;
    for (const CareerWin& w : c.Falls) falls.push_back(w.Date + " " + w.Opponent + " " + w.Time);
    EXPECT_EQ(falls, (std::vector<std::string>{"1993-01-09 Al Quick 1:05", "1993-12-11 Hal Fast 0:45"}));

    // His last season's matches as the chart draws them.
    EXPECT_EQ(c.LastSeason, "93-94");
    std::string bouts;
    for (const CareerBout& b : c.LastSeasonBouts)
        bouts += std::to_string(b.Scored) + "-" + std::to_string(b.Allowed) + b.Result + b.Mark + " ";
    EXPECT_EQ(bouts, "18-2W 0-0WF 0-0WFF 0-0LF 6-5W 12-3W 4-2W ");

    // The same from the tables of his part of the team alone.
    TeamSnapshot his = CareerTeam(ReadTeamSnapshot(), "7");
    ASSERT_EQ(his.Wrestlers.size(), 1u);
    EXPECT_EQ(his.Wrestlers[0].RosterNumber, 2);
    Career alone;
    ASSERT_TRUE(FindCareer(BuildTeamModel(his), "7", alone));
    auto shown = [](const Career& k) {
        std::string all = k.Name + k.School + RecordText(k.Total) + k.LastSeason;
        for (const CareerRecord& r : k.BySeason) all += r.Season + RecordText(r) + std::to_string(BonusWins(r));
        for (const CareerWin& w : k.BestWins) all += w.How;
        for (const CareerWin& w : k.Falls) all += w.Time;
        return all + std::to_string(k.Total.Takedowns) + std::to_string(k.LastSeasonBouts.size());
    };
    EXPECT_EQ(shown(alone), shown(c));
}

// A forfeit won and a superior decision: two bonus wins, one of them a
// technical fall, on the team's web page and on the career page alike.
TEST_F(CareerTest, TheWebPagesAndTheCareerNameWinsAlike) {
    WriteRoster({Entry("5", "Al Berg")});
    WriteMatches("5", {Match("Forfeit", ResultWon, DecisionForfeit, 0, 0, 92, "01/09/93", "119"),
                       Match("Super", ResultWon, DecisionSuperior, 17, 2, 92, "01/16/93", "119")});
    TeamModel team = ReadTeamModel();
    Career c;
    ASSERT_TRUE(FindCareer(team, "5", c));
    EXPECT_EQ(c.Total.TechFalls, 1);
    EXPECT_EQ(c.Total.OtherWins, 1);
    EXPECT_EQ(ShareText(BonusWins(c.Total), c.Total.Wins), "100.0%");
    std::string index, page;
    for (const HtmlFile& f : HtmlSite(team, "92-93")) {
        if (f.Name == "index.html") index = f.Bytes;
        if (f.Name == "w-5.html") page = f.Bytes;
    }
    // Standings: weight, won-lost-drawn, falls, tech falls, majors, points for and against.
    EXPECT_NE(index.find("Al Berg</a><span class=\"wt\">119</span></th><td class=\"n\">2-0-0</td><td class=\"n\">0</td><td class=\"n\">1</td>"
                         "<td class=\"n\">0</td><td class=\"n\">17</td><td class=\"n\">2</td>"),
              std::string::npos)
        << index;
    EXPECT_NE(page.find("2 won (2 with bonus points)"), std::string::npos);
}

// Shares and rates of one decimal round a half away from zero, as every
// other figure of the system does.
TEST(CareerFigures, SharesAndRatesRoundHalvesAwayFromZero) {
    const std::tuple<int, int, const char*, const char*> table[] = {
        {1, 16, "6.3%", "0.1"}, {1, 8, "12.5%", "0.1"}, {3, 8, "37.5%", "0.4"}, {1, 40, "2.5%", "0.0"},
        {5, 2, "250.0%", "2.5"}, {2, 3, "66.7%", "0.7"}, {0, 7, "0.0%", "0.0"}, {4, 0, "-", "-"}};
    for (auto [part, whole, share, rate] : table) {
        EXPECT_EQ(ShareText(part, whole), share) << part << "/" << whole;
        EXPECT_EQ(PerMatchText(part, whole), rate) << part << "/" << whole;
    }
}

TEST_F(CareerTest, AnIdNotOnTheRosterHasNoCareer) {
    WriteJose();
    TeamModel team = ReadTeamModel();
    Career c;
    for (const char* id : {"", "  ", "8", "77", "Jos"}) {
        EXPECT_FALSE(FindCareer(team, id, c)) << id;
        EXPECT_TRUE(CareerTeam(ReadTeamSnapshot(), id).Wrestlers.empty()) << id;
    }
}

TEST_F(CareerTest, ThePageReadsBackAsTypedAndIsKeptAsAPicture) {
    WriteJose();
    Career c;
    ASSERT_TRUE(FindCareer(ReadTeamModel(), "7", c));
    std::string pdf, error;
    int pages = 0;
    ASSERT_TRUE(RenderCareerPdf(c, pdf, error, &pages)) << error;
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(WriteWholeFile("career.pdf", pdf), "");
    PopplerRead read = ReadPdfWithPoppler("career.pdf");
    ASSERT_TRUE(read.Ran);
    EXPECT_EQ(read.Complaints, "");
    EXPECT_EQ(read.Pages, 1);
    EXPECT_TRUE(read.FontsEmbedded);
    EXPECT_EQ(read.FontNames, (std::vector<std::string>{"DejaVuSans-Bold", "DejaVuSans"}));
    std::string text = Squeezed(read.Text);
    for (const char* shown :
         {"José Nuñez", "Ste-Adèle · ID number 7", "Seasons: 92-93, 93-94 Weights: 119, 125",
          "Career: 10-2-1 in 13 matches", "Bonus-point rate: 70.0%", "7 of 10 wins with bonus points",
          "92-93 6 4-1-1 1 1 1 1 0 75.0%", "93-94 7 6-1-0 1 1 1 2 1 66.7%", "Career 13 10-2-1 2 2 2 3 1 70.0%",
          "92-93 2.3 0.5 0.2 0.3 0.3", "1994-01-22 93-94 Lou Nine Central 125 12-3 MD 9",
          "1993-12-04 93-94 Gus Big Central 125 18-2 SD 16", "Falls (2)", "1993-01-09 Al Quick (Central) 1:05",
          "1993-12-11 Hal Fast (Central) 0:45", "Won and lost by season", "Points by match, 93-94"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_EQ(text.find("Kip Close"), std::string::npos);  // his sixth-best win
    EXPECT_EQ(text.find("Jon Pin"), std::string::npos);    // a fall he lost

    // The page as a picture, for a person to look at: Letter at 100 dpi.
    EXPECT_EQ(KeepPictures("career.pdf", "career"), (std::vector<std::pair<int, int>>{{850, 1100}}));
}

TEST_F(CareerTest, AWrestlerWithoutMatchesHasAPageThatSaysSo) {
    WriteSetupAndBooks("Central", 93);
    WriteRoster({Entry("5", "New Kid")});
    WriteMatches("5", {});
    Career c;
    ASSERT_TRUE(FindCareer(ReadTeamModel(), "5", c));
    std::string pdf, error;
    ASSERT_TRUE(RenderCareerPdf(c, pdf, error)) << error;
    ASSERT_EQ(WriteWholeFile("career.pdf", pdf), "");
    PopplerRead read = ReadPdfWithPoppler("career.pdf");
    EXPECT_EQ(read.Complaints, "");
    EXPECT_EQ(read.Pages, 1);
    std::string text = Squeezed(read.Text);
    for (const char* shown : {"New Kid", "Seasons: - Weights: -", "Career: 0-0-0 in 0 matches", "Bonus-point rate: -",
                              "Career 0 0-0-0 0 0 0 0 0 -", "no matches", "No fall won."})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

TEST_F(CareerTest, ALongCareerOfFallsTakesTwoPagesAtMost) {
    WriteSetupAndBooks("Central", 93);
    WriteRoster({Entry("1", "Pinner")});
    // 174 matches (a full file), each a fall won: more than two pages could list.
    std::vector<MatchRecord> matches;
    for (int i = 0; i < 174; ++i) {
        char date[9];
        std::snprintf(date, sizeof date, "%02d/%02d/%02d", 1 + i % 12, 1 + i % 28, 90 + i / 60);
        matches.push_back(Timed(Match("Opponent " + std::to_string(i + 1), ResultWon, DecisionFall, 0, 0,
                                      static_cast<uint8_t>(89 + i / 60), date, "152"),
                                static_cast<int16_t>(100 + i % 50)));
    }
    WriteMatches("1", matches);
    Career c;
    ASSERT_TRUE(FindCareer(ReadTeamModel(), "1", c));
    ASSERT_EQ(c.Falls.size(), 174u);
    std::string pdf, error;
    int pages = 0;
    ASSERT_TRUE(RenderCareerPdf(c, pdf, error, &pages)) << error;
    ASSERT_EQ(WriteWholeFile("career.pdf", pdf), "");
    PopplerRead read = ReadPdfWithPoppler("career.pdf");
    EXPECT_EQ(read.Complaints, "");
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(read.Pages, 2);
    std::string text = Squeezed(read.Text);
    EXPECT_NE(text.find("Falls (174)"), std::string::npos);
    EXPECT_NE(text.find("Pinner, career report (continued)"), std::string::npos);
    // The falls the pages hold, and a last line for the rest: each one said.
    std::set<std::string> listed;
    std::regex opponent("Opponent (\\d+)");
    for (auto at = std::sregex_iterator(text.begin(), text.end(), opponent); at != std::sregex_iterator(); ++at)
        listed.insert((*at)[1]);
    size_t shown = listed.size();
    std::smatch more;
    if (std::regex_search(text, more, std::regex("and (\\d+) more falls"))) shown += std::stoul(more[1]);
    EXPECT_EQ(shown, 174u);
    EXPECT_NE(text.find("Opponent 1 (Central)"), std::string::npos);
    EXPECT_EQ(KeepPictures("career.pdf", "career-long"), (std::vector<std::pair<int, int>>{{850, 1100}, {850, 1100}}));
}

TEST_F(CareerTest, NearFallsPerMatchCountTheFourAndFivePointOnesOfTheNewerRules) {
    // One 2-point near fall on each record; a 4- and a 5-point one beside
    // each in the meet store: counted in 24-25, not in 91-92.
    WriteSetupAndBooks("Central", 24);
    std::vector<MatchRecord> matches = {
        Moves(Match("Al", ResultWon, DecisionPoints, 11, 0, 91, "01/10/92", "119"), 0, 0, 0, 1, 0, 0),
        Moves(Match("Bo", ResultWon, DecisionPoints, 11, 0, 24, "01/10/25", "119"), 0, 0, 0, 1, 0, 0)};
    WriteRoster({Entry("7", "Jim")});
    WriteMatches("7", matches);
    TeamBatch batch;
    for (int slot : {1, 2})
        batch.Store.PutExtras.push_back(
            {RefOf("7", matches.data(), slot), {{"nearfall4_scored", "1"}, {"nearfall5_scored", "1"}}});
    ASSERT_TRUE(RunTeamBatch("", batch).Ok());
    Career c;
    ASSERT_TRUE(FindCareer(ReadTeamModel(), "7", c));
    ASSERT_EQ(c.BySeason.size(), 2u);
    EXPECT_EQ(c.BySeason[0].NearFalls, 1) << c.BySeason[0].Season;
    EXPECT_EQ(c.BySeason[1].NearFalls, 3) << c.BySeason[1].Season;
    EXPECT_EQ(c.Total.NearFalls, 4);
}
