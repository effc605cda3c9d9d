// The web pages of a season: texts escaped wherever they stand, the figures
// of a hand-made team on the team's and the wrestler's pages, the chart's
// marks, the meets, the record books, and the files an export leaves.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>

#include "database/record_books.h"
#include "gxdata/html_export.h"
#include "reports/report_fixture.h"

namespace {

using HtmlExportTest = ReportTest;

// Keyed by name, so two files of one name would fold into one and show up as a smaller count. The
// tests look pages up with files[...], which makes an empty string for a name that is absent: a
// check that some text is absent passes on such a page too, and needs an ASSERT on count, or a
// check that some text is present, beside it.
std::map<std::string, std::string> SiteFiles(const TeamModel& team, const std::string& season) {
    std::map<std::string, std::string> files;
    for (HtmlFile& f : HtmlSite(team, season)) files[f.Name] = std::move(f.Bytes);
    return files;
}

// The texts of the cells (header and data) of the table row holding marker,
// their tags removed.
std::vector<std::string> RowCells(const std::string& page, const std::string& marker) {
    // The first occurrence on the page counts, so a marker must appear first inside the wanted
    // row. That is why callers pass markers with a bracket or quote around them, such as
    // ">Lincoln<".
    size_t at = page.find(marker);
    // The sentence comes back as the one cell, so a failed comparison prints which marker was not
    // found.
    if (at == std::string::npos) return {"(no row with " + marker + ")"};
    // rfind also accepts a match that starts exactly at the marker, so a marker may itself be the
    // row's opening tag, as "<tr class=\"now\">" is.
    size_t begin = page.rfind("<tr", at), end = page.find("</tr>", at);
    std::string row = page.substr(begin, end - begin);
    std::vector<std::string> cells;
    // The lazy group ends a cell at its first closing tag, which suffices as long as no table is
    // nested in a cell. A dot does not match a line break, so a cell must stand on one line. The
    // pattern would match <thead> as well, but the row text begins at <tr, after any such tag.
    std::regex cell("<t[hd][^>]*>(.*?)</t[hd]>");
    for (auto it = std::sregex_iterator(row.begin(), row.end(), cell); it != std::sregex_iterator(); ++it)
        cells.push_back(std::regex_replace((*it)[1].str(), std::regex("<[^>]*>"), ""));
    // References such as &amp; are left as they stand in the page. Where a tag is cut nothing
    // takes its place, so a name and the weight in a span after it run together: "Al Berg119".
    return cells;
}

// An empty cell between two others still shows, as two bars in a row, so a value that went missing
// shifts nothing unnoticed.
std::string Joined(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& c : cells) text += (text.empty() ? "" : "|") + c;
    return text;
}

// The season is set apart from the date and is the year it starts in: 92 stands for 92-93, so a
// bout of 01/17/93 keeps the default, while one of 12/01/93 must be given 93.
MatchRecord On(MatchRecord m, const std::string& date, uint8_t season = 92) {
    m.MatchDate.Set(date);
    m.Season = season;
    return m;
}

// Works on a copy, like On, so the two can be nested around one Bout. A bout not passed through
// here keeps the fixture's school, which the expected rows show as Central.
MatchRecord Against(MatchRecord m, const std::string& school) {
    m.School.Set(school);
    return m;
}

}  // namespace

TEST(HtmlText, EveryMarkupCharacterBecomesAReference) {
    // The third row demands that text already looking like a reference is escaped again, so that
    // the reader sees exactly what was stored. The UTF-8 bytes of the accented letters pass
    // unchanged. The literal is split before "ez" because a hex escape takes every hex digit after
    // it, and \xB1e would be read as one escape.
    const std::pair<const char*, const char*> table[] = {
        {"<b>Joe & \"Sam\"</b>", "&lt;b&gt;Joe &amp; &quot;Sam&quot;&lt;/b&gt;"},
        {"O'Brien", "O&#39;Brien"},
        {"&amp;", "&amp;amp;"},
        {"Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez", "Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez"},
        {"plain text", "plain text"},
        {"", ""}};
    for (auto [text, html] : table) EXPECT_EQ(HtmlText(text), html) << text;
}

TEST(HtmlNames, PageNamesAndSeasonLabels) {
    // Letters, digits and the hyphen stand for themselves; the other characters tried become an
    // underscore and two hex digits, as & becomes _26. The underscore is coded too, as _5F, so an
    // underscore in a page name cannot be mistaken for one from the ID.
    const std::pair<const char*, const char*> names[] = {
        {"12", "w-12.html"}, {"&B", "w-_26B.html"}, {"A-1", "w-A-1.html"}, {"_", "w-_5F.html"},
        {"'%~", "w-_27_25_7E.html"}, {"", "w-.html"}};
    for (auto [id, page] : names) EXPECT_EQ(WrestlerPageName(id), page) << id;
    // The second year must follow the first, counted modulo 100, so 99-00 holds and 26-28 does
    // not. The label has to match from end to end: a trailing space is enough to refuse it.
    const std::pair<const char*, bool> labels[] = {{"26-27", true}, {"99-00", true}, {"00-01", true},
                                                   {"26-28", false}, {"2627", false}, {"26/27", false},
                                                   {"a6-27", false}, {"26-27 ", false}, {"", false}};
    for (auto [label, valid] : labels) EXPECT_EQ(IsSeasonLabel(label), valid) << label;
}

TEST(SeasonChart, ShapesInMatchOrderAtTheHeightOfEachScore) {
    // The last two without a score: a fall won, a technical fall lost.
    std::vector<ChartMatch> matches = {{10, 0, 'W', true, "", ""}, {5, 2, 'W', false, "", ""},
                                       {3, 8, 'L', false, "", ""},  {4, 4, 'T', false, "", ""},
                                       {0, 0, ' ', false, "", ""},  {0, 0, 'W', true, "F", "1:35"},
                                       {0, 0, 'L', false, "TF", "4:10"}};
    // Both texts carry markup characters because they end up inside the SVG's own title and desc
    // elements, where a raw < would open a tag.
    std::string svg = SeasonChartSvg(matches, "Season 92-93 of A & <B>", "5 matches: \"won\" first");
    EXPECT_NE(svg.find("<title id=\"chart-title\">Season 92-93 of A &amp; &lt;B&gt;</title>"), std::string::npos);
    EXPECT_NE(svg.find("<desc id=\"chart-desc\">5 matches: &quot;won&quot; first</desc>"), std::string::npos);
    EXPECT_NE(svg.find("role=\"img\""), std::string::npos);
    // The names listed here must equal the ids of the title and desc elements checked above, or a
    // screen reader finds no text for the picture.
    EXPECT_NE(svg.find("aria-labelledby=\"chart-title chart-desc\""), std::string::npos);

    // The marks in order, each with the height of its centre (a circle's cy,
    // a square's top plus 4, a diamond's top plus 5.5).
    std::regex mark("<(?:circle|rect|path) class=\"(\\w+)\"([^>]*)/>");
    std::string kinds;
    std::vector<double> heights;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator(); ++it) {
        kinds += (*it)[1].str() + " ";
        std::string attributes = (*it)[2].str();
        std::smatch y;
        // The three shapes are told apart by the attribute that is found. The space before each
        // name matters: without it, the search for y= would also hit the end of cy=. A mark that
        // fits none of them adds no height, which the count of nine below would reveal.
        if (std::regex_search(attributes, y, std::regex(" cy=\"([\\d.]+)\"")))
            heights.push_back(std::stod(y[1]));
        else if (std::regex_search(attributes, y, std::regex(" y=\"([\\d.]+)\"")))
            heights.push_back(std::stod(y[1]) + 4);
        else if (std::regex_search(attributes, y, std::regex(" d=\"M[\\d.]+ ([\\d.]+)")))
            heights.push_back(std::stod(y[1]) + 5.5);
    }
    // Seven matches give nine marks, since the first and the sixth, both with the flag set, have a
    // ring drawn before their own mark. The match with a blank result becomes an x.
    EXPECT_EQ(kinds, "ring w w l t x ring w l ");
    // An ASSERT, because the lines below index up to heights[8] and would read past the end of a
    // shorter list.
    ASSERT_EQ(heights.size(), 9u);
    // SVG heights grow downwards, so in these comparisons the smaller number is the higher mark
    // and the better score.
    EXPECT_EQ(heights[0], heights[1]);  // the ring around its win
    EXPECT_LT(heights[1], heights[2]);  // 10 points above 5
    EXPECT_LT(heights[2], heights[3]);  // 5 above 3
    EXPECT_GT(heights[3], heights[4]);  // 3 below 4
    EXPECT_GT(heights[5], heights[4]);  // nothing entered: at 0
    EXPECT_EQ(heights[7], heights[1]);  // the fall won at the top of the scale, here 10
    EXPECT_EQ(heights[8], heights[5]);  // the technical fall lost at 0
    // One opponent's dash per match; the marks and times of the two.
    size_t dashes = 0;
    // The search resumes one character after each hit, so the count ends when find returns npos.
    for (size_t at = svg.find("class=\"opp\""); at != std::string::npos; at = svg.find("class=\"opp\"", at + 1))
        ++dashes;
    EXPECT_EQ(dashes, 7u);
    for (const char* word : {">F 1:35</text>", ">TF 4:10</text>"})
        EXPECT_NE(svg.find(word), std::string::npos) << word;
}

TEST_F(HtmlExportTest, HostileTextsShowAsTextOnEveryPage) {
    WriteRoster({Entry("&1", "<b>Joe & \"Sam\"</b>"), Entry("A'B", "O'Neil <script>x")});
    // The opponent's name begins with a quote and a bracket, which would end an attribute and its
    // tag if it were ever written raw into one.
    WriteMatches("&1", {Against(Bout("\"><i>Al</i>", ResultWon, DecisionPoints, 5, 2), "<img src=//x>")});
    RecordBook ytd;
    InitRecordBook(ytd, YtdBookKind);
    SetRecordEntry(ytd, 1, 1, RecordEntry{"&1", "<b>Joe & \"Sam\"</b>", 1, ""});
    // Number 9 is not on the roster, so this place has no page to link to and must show as a plain
    // name, while the place above it becomes a link.
    SetRecordEntry(ytd, 1, 2, RecordEntry{"9", "<u>Gone</u>", 1, ""});
    // The book has to be on disk before ReadTeamModel, which is what brings it into the pages.
    WriteFile("YTD.GX1", std::string(ytd.Bytes.begin(), ytd.Bytes.end()));
    TeamModel team = ReadTeamModel();
    // The school is changed in the model alone, after the read, and no file holds it.
    team.School = "<i>St. Joe's & \"Co\"</i>";
    auto files = SiteFiles(team, "92-93");

    ASSERT_TRUE(files.count("w-_261.html"));
    ASSERT_TRUE(files.count("w-A_27B.html"));
    for (const auto& [name, bytes] : files) {
        // The search covers the whole of every file, so the pages' own markup may not use these
        // tags either. "Joe & " ends in a space to tell the raw sign from &amp;, which has a
        // letter there.
        for (const char* raw : {"<b>", "<i>", "<u>", "<img", "<script", "Joe & ", "O'Neil", "\"Sam\""})
            EXPECT_EQ(bytes.find(raw), std::string::npos) << name << " holds " << raw;
    }
    const std::string joe = "&lt;b&gt;Joe &amp; &quot;Sam&quot;&lt;/b&gt;";
    const std::string school = "&lt;i&gt;St. Joe&#39;s &amp; &quot;Co&quot;&lt;/i&gt;";
    const std::string& index = files["index.html"];
    EXPECT_NE(index.find("<a href=\"w-_261.html\">" + joe + "</a>"), std::string::npos);
    EXPECT_NE(index.find("<a href=\"w-A_27B.html\">O&#39;Neil &lt;script&gt;x</a>"), std::string::npos);
    EXPECT_NE(index.find("<p class=\"school\">" + school + "</p>"), std::string::npos);
    const std::string& page = files["w-_261.html"];
    EXPECT_NE(page.find("<title>" + joe + " - " + school + " 92-93</title>"), std::string::npos);
    EXPECT_NE(page.find("<h1>" + joe + "</h1>"), std::string::npos);
    EXPECT_NE(page.find("ID number &amp;1."), std::string::npos);
    EXPECT_NE(page.find("<title id=\"chart-title\">Season 92-93 of " + joe), std::string::npos);
    // The bracket after the 1 keeps the marker from matching 10 or 11. RowCells removes tags, so a
    // school or name written raw would lose its tags here and the comparison would fail.
    EXPECT_EQ(Joined(RowCells(page, "<td class=\"n no\">1<")),
              "1|Sun Jan 10, 1993|&lt;img src=//x&gt;|&quot;&gt;&lt;i&gt;Al&lt;/i&gt;|119|Won|Decision 5-2");
    // The record book links a place to the page of the wrestler it names.
    const std::string& records = files["records.html"];
    EXPECT_NE(records.find("<a href=\"w-_261.html\">" + joe + "</a>"), std::string::npos);
    EXPECT_NE(records.find("<th scope=\"row\" class=\"who\">&lt;u&gt;Gone&lt;/u&gt;</th>"), std::string::npos);
}

TEST_F(HtmlExportTest, StandingsRecordsAndMatchesOfASeason) {
    // Stored out of date order; one match of the next season.
    WriteRoster({Entry("12", "Al Berg"), Entry("7", "No Bouts"), Entry("3", "Cy Dunn", 0)});
    // FallTime holds minutes times 100 plus seconds: 105 shows as 1:05 and, below, 412 as 4:12.
    MatchRecord fall = Bout("Fall Guy", ResultWon, DecisionFall, 7, 0);
    fall.FallTime = 105;
    MatchRecord tech = Bout("Tech Man", ResultWon, DecisionTechFall, 17, 2);
    tech.FallTime = 412;
    WriteMatches("12", {On(Bout("Draw Man", ResultTied, DecisionDraw, 4, 4), "01/17/93"), On(fall, "01/10/93"),
                        On(tech, "01/08/93"),
                        On(Bout("Major Man", ResultWon, DecisionMajor, 12, 3), "12/15/92"),
                        On(Bout("Close Man", ResultLost, DecisionPoints, 3, 5), "02/01/93"),
                        On(Bout("Next Year", ResultWon, DecisionPoints, 6, 1), "12/01/93", 93)});
    WriteMatches("7", {});
    // A forfeit counts as a win, yet adds nothing to the other columns: the row expected below is
    // 1-0-0 followed by zeros.
    WriteMatches("3", {On(Bout("Forfeit", ResultWon, DecisionForfeit, 0, 0), "01/10/93")});
    TeamModel team = ReadTeamModel();
    auto files = SiteFiles(team, "92-93");
    // The count also shows that no dual meet page was made: on 01/10/93 two wrestlers met Central,
    // which is too few bouts here to count as a dual meet.
    ASSERT_EQ(files.size(), 6u);  // style.css, index.html, records.html and three wrestlers

    // In Al Berg's row, 43 is the sum of his own points, 7+17+12+4+3, and 14 that of his
    // opponents', 0+2+3+4+5. The fall's 7-0 is included, although his own page gives that match by
    // its time and not its score.
    const std::string& index = files["index.html"];
    // Each wrestler with the weight of his last match of the season.
    EXPECT_EQ(Joined(RowCells(index, "w-12.html")), "Al Berg119|3-1-1|1|1|1|43|14");
    EXPECT_NE(index.find("Al Berg</a><span class=\"wt\">119</span>"), std::string::npos);
    EXPECT_EQ(Joined(RowCells(index, "w-7.html")), "No Bouts|0-0-0|0|0|0|0|0");
    EXPECT_EQ(Joined(RowCells(index, "w-3.html")), "Cy Dunn119|1-0-0|0|0|0|0|0");

    const std::string& al = files["w-12.html"];
    // The career record takes in the match of 93-94 that this page otherwise leaves out of its
    // list, hence one more win than the season's 3-1-1.
    EXPECT_NE(al.find("Season 92-93: <strong>3-1-1</strong>; career: <strong>4-1-1</strong>"), std::string::npos);
    EXPECT_EQ(Joined(RowCells(al, "<tr class=\"now\">")), "92-93|5|3|1|1");
    EXPECT_EQ(Joined(RowCells(al, ">93-94<")), "93-94|1|1|0|0");
    EXPECT_EQ(Joined(RowCells(al, ">Career<")), "Career|6|4|1|1");
    // The season's matches in date order, numbered as the chart's marks.
    const char* const expected[] = {"1|Tue Dec 15, 1992|Central|Major Man|119|Won|Major 12-3",
                                    "2|Fri Jan 8, 1993|Central|Tech Man|119|Won|Tech Fall 17-2, 4:12",
                                    "3|Sun Jan 10, 1993|Central|Fall Guy|119|Won|Fall 1:05",
                                    "4|Sun Jan 17, 1993|Central|Draw Man|119|Tied|Draw 4-4",
                                    "5|Mon Feb 1, 1993|Central|Close Man|119|Lost|Decision 3-5"};
    EXPECT_NE(al.find("<time datetime=\"1992-12-15\">Tue Dec 15, 1992</time>"), std::string::npos);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Joined(RowCells(al, "<td class=\"n no\">" + std::to_string(i + 1) + "<")), expected[i]);
    // The match exists in the same file and is counted in the career row above, so it is the
    // season, not the file, that decides what the list shows.
    EXPECT_EQ(al.find("Next Year"), std::string::npos);
    // A screen reader hears a fall and a technical fall by name, never 0-0.
    EXPECT_NE(al.find("3 won (3 with bonus points), 1 lost, 1 drawn. 1: won 12-3, bonus points; 2: won by tech "
                      "fall 17-2, 4:12, bonus points; 3: won by fall 1:05, bonus points; 4: drew 4-4; 5: lost "
                      "3-5.</desc>"),
              std::string::npos);
    for (const char* mark : {">TF 4:12</text>", ">F 1:05</text>"})
        EXPECT_NE(al.find(mark), std::string::npos) << mark;
    EXPECT_NE(files["w-7.html"].find("<p>No matches in this season.</p>"), std::string::npos);
    // An absent page would pass this as well; the sentence found just above proves that the page
    // is there.
    EXPECT_EQ(files["w-7.html"].find("<svg class=\"chart\""), std::string::npos);
    EXPECT_NE(files["w-3.html"].find("ID number 3 (not active)."), std::string::npos);

    // The next season on its own.
    auto next = SiteFiles(team, "93-94");
    EXPECT_EQ(Joined(RowCells(next["index.html"], "w-12.html")), "Al Berg119|1-0-0|0|0|0|6|1");
    // Numbering starts again at 1 in each season, although this match is the last of six in the
    // wrestler's file.
    EXPECT_EQ(Joined(RowCells(next["w-12.html"], "<td class=\"n no\">1<")),
              "1|Wed Dec 1, 1993|Central|Next Year|119|Won|Decision 6-1");
    EXPECT_EQ(next["w-12.html"].find("Major Man"), std::string::npos);
}

TEST_F(HtmlExportTest, DualMeetsWithTheirScoresAndTheOtherMeets) {
    // Central, 01/10/93: seven bouts won 3-2-2 and 13-13 on team points, broken
    // on bouts won. Lincoln, 01/17/93: seven bouts won on points. Bay City,
    // 01/24/93: two bouts of a tournament. Union, 01/31/93: seven draws, a tie
    // that no criterion breaks.
    std::vector<RosterEntry> roster;
    for (int i = 1; i <= 7; ++i) roster.push_back(Entry(std::to_string(i), "W" + std::to_string(i)));
    WriteRoster(roster);
    // A decision brings 3 team points, a fall 6 and a draw 2 to each side: 3+3+3+2+2 = 13 for the
    // team and 6+3+2+2 = 13 against it. Three bouts won to two lost then settles the meet.
    const std::pair<uint8_t, uint8_t> central[] = {{ResultWon, DecisionPoints},  {ResultWon, DecisionPoints},
                                                   {ResultWon, DecisionPoints},  {ResultLost, DecisionFall},
                                                   {ResultLost, DecisionPoints}, {ResultTied, DecisionDraw},
                                                   {ResultTied, DecisionDraw}};
    for (int i = 0; i < 7; ++i) {
        // Every Central bout has the score 3-2, even those lost or drawn, so the team points
        // expected below can come from the result and decision alone.
        std::vector<MatchRecord> m = {Bout("C" + std::to_string(i), central[i].first, central[i].second, 3, 2),
                                      On(Against(Bout("L", i < 5 ? ResultWon : ResultLost, DecisionPoints, 4, 1),
                                                 "Lincoln"),
                                         "01/17/93")};
        m.push_back(On(Against(Bout("U", ResultTied, DecisionDraw, 2, 2), "Union"), "01/31/93"));
        // Bay City's bouts are appended after Union's, though a week earlier, so the files are not
        // in date order.
        if (i < 2)
            m.push_back(On(Against(Bout("B", i == 0 ? ResultWon : ResultLost, DecisionMajor, 9, 1), "Bay City"),
                           "01/24/93"));
        WriteMatches(std::to_string(i + 1), m);
    }
    auto files = SiteFiles(ReadTeamModel(), "92-93");
    const std::string& index = files["index.html"];
    // The tally reads won, lost, tied: Central and Lincoln won, Union tied. Bay City is not in it.
    EXPECT_NE(index.find("<strong>Dual meets: 2-0-1</strong>"), std::string::npos);
    EXPECT_EQ(Joined(RowCells(index, ">Central<")),
              "Sun Jan 10, 1993|Central|Won 13-13 on most bouts won (from the bouts alone)");
    // Five decisions won and two lost, at 3 points each: 15-6.
    EXPECT_EQ(Joined(RowCells(index, ">Lincoln<")), "Sun Jan 17, 1993|Lincoln|Won 15-6 (from the bouts alone)");
    EXPECT_EQ(Joined(RowCells(index, ">Union<")), "Sun Jan 31, 1993|Union|Tied 14-14 (from the bouts alone)");
    // The standings first, the meets after them.
    size_t standings = index.find("<h2 id=\"standings\">"), duals = index.find("<h2>Dual meets</h2>"),
           others = index.find("<h2>Other meets</h2>");
    // Must hold before the comparisons below, since npos is the largest size_t and every position
    // found would count as standing before it.
    ASSERT_NE(others, std::string::npos);
    EXPECT_LT(standings, duals);
    EXPECT_LT(index.find(">Lincoln<"), others);
    // A missing Bay City would give npos and pass here; the row compared next catches that.
    EXPECT_GT(index.find(">Bay City (from the bouts alone)<"), others);
    EXPECT_EQ(Joined(RowCells(index, ">Bay City (from the bouts alone)<")),
              "Sun Jan 24, 1993|Bay City (from the bouts alone)|2|1-1-0");

    // Each dual meet has a page of its bouts, weight by weight, with their
    // team points; the other meets have none.
    EXPECT_NE(index.find("<a href=\"d-1993-01-10-Central.html\">Central</a>"), std::string::npos);
    ASSERT_TRUE(files.count("d-1993-01-10-Central.html"));
    // _20 is the space of Bay City in the same coding as in the wrestlers' page names, so this is
    // the name such a page would have.
    EXPECT_FALSE(files.count("d-1993-01-24-Bay_20City.html"));
    const std::string& page = files["d-1993-01-10-Central.html"];
    EXPECT_NE(page.find("<h1>Central</h1>"), std::string::npos);
    EXPECT_NE(page.find("Dual meet of <time datetime=\"1993-01-10\">Sun Jan 10, 1993</time>: <strong "
                           "class=\"won\">Won 13-13</strong> <span class=\"nw\">on most bouts won</span>"),
              std::string::npos);
    EXPECT_EQ(Joined(RowCells(page, ">C0<")), "119|W1|C0|Won|Decision 3-2|3-0");
    // The fall has no time set, so the row says Fall and nothing after it. The pair of points is
    // the team's first, then the opponent's.
    EXPECT_EQ(Joined(RowCells(page, ">C3<")), "119|W4|C3|Lost|Fall|0-6");
    EXPECT_EQ(Joined(RowCells(page, ">C5<")), "119|W6|C5|Tied|Draw 3-2|2-2");
    EXPECT_EQ(Joined(RowCells(page, ">Team score<")), "Team score|13-13");

    // A season without meets says so.
    const std::string empty = SiteFiles(ReadTeamModel(), "93-94")["index.html"];
    EXPECT_NE(empty.find("<strong>Dual meets: 0-0-0</strong>"), std::string::npos);
    EXPECT_NE(empty.find("<p>None in this season.</p>"), std::string::npos);
}

TEST_F(HtmlExportTest, RecordBooksAsTablesWithSeasonsWhereTheyCount) {
    WriteRoster({Entry("4", "Quick")});
    RecordBook ytd, life;
    InitRecordBook(ytd, YtdBookKind);
    InitRecordBook(life, LifeBookKind);
    SetRecordEntry(ytd, 1, 1, RecordEntry{"4", "Quick", 12, ""});
    SetRecordEntry(ytd, 1, 2, RecordEntry{"5", "Slow", 12, ""});
    // The stored number is not the time itself: 895 must show as 1:05, which fits 1000 - 895 = 105
    // in the minutes-and-seconds form of FallTime. A higher number then means a quicker fall.
    SetRecordEntry(ytd, 11, 1, RecordEntry{"4", "Quick", 895, ""});
    WriteFile("YTD.GX1", std::string(ytd.Bytes.begin(), ytd.Bytes.end()));
    WriteFile("LIFE.GX1", std::string(life.Bytes.begin(), life.Bytes.end()));
    std::string records = SiteFiles(ReadTeamModel(), "92-93")["records.html"];
    size_t lifetime = records.find("<h2>Lifetime record book</h2>");
    ASSERT_NE(lifetime, std::string::npos);
    EXPECT_LT(records.find("<h3>Most Wins</h3>"), lifetime);
    EXPECT_EQ(Joined(RowCells(records, ">Quick</a>")), "1|Quick|12");
    EXPECT_EQ(Joined(RowCells(records, ">Slow<")), "1|Slow|12");  // tied: the same place
    // Quick stands in two tables and RowCells stops at the first, so this row is looked up by its
    // time instead of the name.
    EXPECT_EQ(Joined(RowCells(records, "1:05")), "1|Quick|1:05");
    // The search starts at the lifetime heading, so the sentence cannot come from the book before
    // it.
    EXPECT_NE(records.find("<p>No places in this book yet.</p>", lifetime), std::string::npos);

    SetRecordEntry(life, 2, 1, RecordEntry{"5", "Season Man", 30, "91-92"});
    WriteFile("LIFE.GX1", std::string(life.Bytes.begin(), life.Bytes.end()));
    // The team is read again because the pages follow the file just written, not the RecordBook in
    // memory.
    records = SiteFiles(ReadTeamModel(), "92-93")["records.html"];
    EXPECT_NE(records.find("<h3>Most Wins - SEASON</h3>"), std::string::npos);
    EXPECT_EQ(Joined(RowCells(records, ">Season Man<")), "1|Season Man|30|91-92");
    // This table has a fourth column for the season; the rows compared above, whose entries carry
    // no season, have three cells.
    EXPECT_EQ(Joined(RowCells(records, "<th scope=\"col\">Season</th>")), "Place|Wrestler|Record|Season");
}

// A number given twice gets a page for each wrestler, and the second's name
// never takes the page of a number that looks like it ("7-r2"); the export
// warns that the two share one file.
TEST_F(HtmlExportTest, ANumberGivenTwiceNeverTakesAnotherWrestlersPage) {
    // The second holder of 7 gets w-7_r2.html. No ID can produce that name, since an underscore
    // from an ID is always followed by two hex digits; the real number 7-r2 keeps its hyphen and
    // stays apart.
    WriteRoster({Entry("7", "Al Berg"), Entry("7", "Bo Cole"), Entry("7-r2", "Cy Dunn")});
    WriteMatches("7", {Bout("X", ResultWon, DecisionPoints, 3, 1)});
    WriteMatches("7-r2", {});
    HtmlSummary summary;
    ASSERT_EQ(ExportHtml("site", "92-93", &summary), "");
    const std::pair<const char*, const char*> pages[] = {
        {"w-7.html", "Al Berg"}, {"w-7_r2.html", "Bo Cole"}, {"w-7-r2.html", "Cy Dunn"}};
    for (auto [page, name] : pages) EXPECT_NE(ReadFile(std::string("site/") + page).find(name), std::string::npos) << page;
    std::string warnings;
    for (const std::string& w : summary.Warnings) warnings += w + "\n";
    // The wrestlers are counted from 1 in roster order, and both names lead to the one file
    // written below the roster, 7.GX1.
    EXPECT_NE(warnings.find("wrestlers 1 and 2 of ID.GX1 have the same ID number: both are 7.GX1's wrestler"),
              std::string::npos)
        << warnings;
}

TEST_F(HtmlExportTest, ExportWritesEveryPageAndReplacesOnlyPlainFiles) {
    WriteRoster({Entry("12", "Al Berg"), Entry("7", "Bo Cole")});
    WriteMatches("12", {Bout("X", ResultWon, DecisionPoints, 3, 1)});
    HtmlSummary summary;
    ASSERT_EQ(ExportHtml("site", "92-93", &summary), "");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator("site")) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(Joined(names), "index.html|manifest.txt|records.html|style.css|w-12.html|w-7.html");
    std::string manifest = ReadFile("site/manifest.txt");
    // The 35 characters are the whole first line with its line break. The five files are the pages
    // and the style sheet; the manifest does not count itself.
    EXPECT_EQ(manifest.substr(0, 35), "Grapplex export, 5 files, complete\n");
    // Each entry is a name and a size in bytes. The line break in front ties the match to the
    // start of a line.
    EXPECT_NE(manifest.find("\nw-12.html " + std::to_string(ReadFile("site/w-12.html").size()) + "\n"),
              std::string::npos);
    EXPECT_EQ(summary.Wrestlers, 2u);
    EXPECT_EQ(summary.Matches, 1u);
    EXPECT_EQ(summary.Pages, 5u);
    // A second build from the same files must give the same bytes, so nothing that changes from
    // run to run, such as the time, may enter a page.
    EXPECT_EQ(ReadFile("site/w-12.html"), SiteFiles(ReadTeamModel(), "92-93")["w-12.html"]);
    std::string css = ReadFile("site/style.css");
    EXPECT_NE(css.find("@media print"), std::string::npos);
    EXPECT_NE(css.find("@media (max-width: 40rem)"), std::string::npos);

    // A link under a page's name is left as it is, and so is what it names;
    // no other page is written either.
    WriteFile("outside.txt", "keep");
    // Serves as a probe: had the export replaced any style sheet before it came upon the link,
    // this text would be gone.
    WriteFile("site/style.css", "old");
    std::filesystem::remove("site/index.html");
    // The target is resolved from the link's own directory, site, so it names the outside.txt
    // beside that directory.
    std::filesystem::create_symlink("../outside.txt", "site/index.html");
    std::string problem = ExportHtml("site", "92-93");
    EXPECT_NE(problem.find("site/index.html: it is not a plain file"), std::string::npos) << problem;
    EXPECT_TRUE(std::filesystem::is_symlink("site/index.html"));
    EXPECT_EQ(ReadFile("outside.txt"), "keep");
    EXPECT_EQ(ReadFile("site/style.css"), "old");

    // Without a season named and no setup file to give one, nothing is written.
    problem = ExportHtml("other", "");
    EXPECT_NE(problem.find("--season"), std::string::npos) << problem;
    // Not even the directory may be made, so the season has to be settled before anything on disk
    // is touched.
    EXPECT_FALSE(std::filesystem::exists("other"));
}
