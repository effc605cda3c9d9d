// The web pages of a season.
#include "gxdata/html_export.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "database/match_records.h"
#include "gxdata/html_meets.h"
#include "gxdata/html_site.h"
#include "gxdata/output_files.h"
#include "reports/meets.h"
#include "screen/formatting.h"

using namespace html;

namespace {

// ---- Reading the model ----

void Count(Record& r, char letter) {
    // Another letter adds to none of the three, so a match without a result does not change the
    // record.
    if (letter == 'W') ++r.Wins;
    else if (letter == 'L') ++r.Losses;
    else if (letter == 'T') ++r.Draws;
}

// The name of a wrestler's page; a second wrestler under the same number, in
// any case, gets "_r" and his roster number too (a page name of a number
// never holds "_r", since "_" there always comes before two hex digits).
std::string PageFile(const TeamWrestler& w, std::vector<std::string>& taken) {
    std::string file = WrestlerPageName(w.IdNumber);
    // Compared in lower case, because "w-a.html" and "w-A.html" are the same file where the file
    // system ignores case.
    std::string folded = LowerCase(file);
    if (std::find(taken.begin(), taken.end(), folded) != taken.end() || w.IdNumber.empty()) {
        // Takes off the five characters of ".html" to put the suffix before it: an empty number
        // under roster number 7 gives "w-_r7.html".
        file.resize(file.size() - 5);
        file += "_r" + std::to_string(w.RosterNumber) + ".html";
    }
    // The name without the suffix is what is remembered, so a third wrestler under the same number
    // is found as well and gets his own roster number added.
    taken.push_back(folded);
    return file;
}

MatchLine LineOf(const TeamMatch& m) {
    MatchLine line;
    line.Date = IsoText(m.Date);
    // A time of 0 stands for none and is left empty rather than shown as a time.
    line.FallTime = m.FallTime != 0 ? FallTimeText(m.FallTime) : "";
    line.School = m.School;
    line.Opponent = m.Opponent;
    line.Weight = m.Weight;
    // Result and decision come from stored records and are used below as indexes into the name
    // tables, so a value past the last known one is turned into "none" first.
    uint8_t result = m.Result <= ResultTied ? m.Result : uint8_t{ResultNone};
    line.Code = m.Decision <= DecisionSuperior ? m.Decision : uint8_t{DecisionNone};
    line.Result = MatchResultNames[result];
    line.Decision = DecisionNames[line.Code];
    line.Scored = m.Scored;
    line.Allowed = m.Allowed;
    // The letters stand in the order of the result values, from none to tied; a change to those
    // values must be made here too.
    line.Letter = " WLT"[result];
    line.Bonus = IsBonusWin(m.Result, m.Decision);
    return line;
}

// A wrestler's page: his records, and his matches of the season in date
// order (a match without a valid date after the dated ones, as stored).
WrestlerPage PageOf(const TeamWrestler& wrestler, const std::string& season, std::vector<std::string>& taken) {
    WrestlerPage w;
    w.IdNumber = wrestler.IdNumber;
    w.Name = wrestler.Name;
    w.Active = wrestler.Active;
    // Adds to taken, so the order in which the wrestlers are handled decides who keeps the plain
    // page name.
    w.File = PageFile(wrestler, taken);
    for (const TeamMatch& match : wrestler.Matches) {
        MatchLine m = LineOf(match);
        // Counted before the season is looked at, so the career takes in his matches of all
        // seasons; everything after the next line is for the chosen season only.
        Count(w.Career, m.Letter);
        if (SeasonText(match.Season) != season) continue;
        Count(w.Season, m.Letter);
        WinKind kind = WinKindOf(match.Result, match.Decision);
        // Each comparison adds 1 or 0.
        w.Falls += kind == WinKind::Fall;
        w.TechFalls += kind == WinKind::TechnicalFall;
        w.Majors += kind == WinKind::Major;
        w.BonusWins += m.Bonus;
        w.PointsFor += m.Scored;
        w.PointsAgainst += m.Allowed;
        w.Matches.push_back(std::move(m));
    }
    // Dates in ISO form sort correctly as text. When just one of two dates is empty, the dated
    // match goes first. The sort is stable, so that several matches of one day, and those without
    // a date, keep their stored order. The chart, its description and the match table all number
    // the matches by this order.
    std::stable_sort(w.Matches.begin(), w.Matches.end(), [](const MatchLine& a, const MatchLine& b) {
        if (a.Date.empty() != b.Date.empty()) return b.Date.empty();
        return a.Date < b.Date;
    });
    // The season rows are taken from the wrestler's stored season figures, not from the matches
    // counted above for the career line.
    for (const SeasonFigures& f : wrestler.Seasons)
        w.Seasons.push_back({SeasonText(f.Season), {f.Totals[Wins], f.Totals[Losses], f.Totals[Ties]}});
    return w;
}

// ---- The pages ----

std::string ChartDescription(const WrestlerPage& w, const Site& site) {
    // Builds the text that stands in for the picture, one phrase per match, such as " 1: won 7-3,
    // bonus points; 2: lost 2-5." The numbers are those of the chart and of the match table.
    std::string text = std::to_string(w.Matches.size()) + (w.Matches.size() == 1 ? " match" : " matches") +
                       " of the season " + site.Season + " in date order, each with his score and the opponent's: ";
    text += std::to_string(w.Season.Wins) + " won (" + std::to_string(w.BonusWins) + " with bonus points), " +
            std::to_string(w.Season.Losses) + " lost, " + std::to_string(w.Season.Draws) + " drawn.";
    for (size_t i = 0; i < w.Matches.size(); ++i) {
        const MatchLine& m = w.Matches[i];
        char letter = m.Letter;
        text += " " + std::to_string(i + 1) + ": ";
        text += letter == 'W' ? "won " : letter == 'L' ? "lost " : letter == 'T' ? "drew " : "no result ";
        // A fall and the other decisions without a score are told by name.
        if (*NoScoreMark(m.Code) && letter != ' ') {
            text += "by " + LowerCase(DecidedText(m));
        } else {
            text += std::to_string(m.Scored) + "-" + std::to_string(m.Allowed);
        }
        if (m.Bonus) text += ", bonus points";
        // A semicolon parts the matches and a full stop ends the last one.
        text += i + 1 < w.Matches.size() ? ";" : ".";
    }
    return text;
}

void PutChart(std::string& out, const WrestlerPage& w, const Site& site) {
    std::vector<ChartMatch> marks;
    marks.reserve(w.Matches.size());
    for (const MatchLine& m : w.Matches) {
        // Only a won or lost match gets a mark, since the chart needs a winner to put at the top;
        // a draw or a match without a result is drawn at its stored scores.
        const char* mark = m.Letter == 'W' || m.Letter == 'L' ? NoScoreMark(m.Code) : "";
        // A time is handed on for these two decisions only, even when a match of another kind has
        // one stored.
        bool timed = m.Code == DecisionFall || m.Code == DecisionTechFall;
        marks.push_back({m.Scored, m.Allowed, m.Letter, m.Bonus, mark, timed ? m.FallTime : ""});
    }
    std::string title = "Season " + site.Season + " of " + std::string(w.Name) + ": " + RecordText(w.Season) +
                        " (won-lost-drawn)";
    Put(out, "<figure>\n");
    // SeasonChartSvg puts the title and description through PutText itself, so they are passed as
    // plain text, and its result is markup that goes out as it is.
    Put(out, SeasonChartSvg(marks, title, ChartDescription(w, site)));
    Put(out,
        "\n<figcaption>His score (the mark) and the opponent&#39;s (the dash) in each match, numbered as in "
        "the table below.\n<ul class=\"key\">\n<li>");
    PutKeyMark(out, 'W', false, false);
    Put(out, "won</li>\n<li>");
    PutKeyMark(out, 'W', true, false);
    Put(out, "won with bonus points</li>\n<li>");
    PutKeyMark(out, 'L', false, false);
    Put(out, "lost</li>\n<li>");
    PutKeyMark(out, 'T', false, false);
    Put(out, "drawn</li>\n<li>");
    // The last argument asks for the opponent's dash, which makes the blank result unimportant.
    PutKeyMark(out, ' ', false, true);
    Put(out,
        "opponent&#39;s score</li>\n<li>F, TF: a fall or technical fall with its time, FF, DF, DQ: a forfeit, "
        "default or disqualification; the winner at the top</li>\n</ul>\n</figcaption>\n</figure>\n");
}

void PutRecords(std::string& out, const WrestlerPage& w, const Site& site) {
    Put(out, "<h2>Season and career</h2>\n");
    BeginTable(out, "", {{"Season", ""}, {"Matches", "n"}, {"Won", "n"}, {"Lost", "n"}, {"Drawn", "n"}});
    for (const SeasonLine& s : w.Seasons) {
        Put(out, s.Season == site.Season ? "<tr class=\"now\"><th scope=\"row\">" : "<tr><th scope=\"row\">");
        PutText(out, s.Season);
        Put(out, "</th>");
        // The order must follow the column headings given to BeginTable; the career row below
        // keeps to the same one.
        for (int n : {s.Tally.Matches(), s.Tally.Wins, s.Tally.Losses, s.Tally.Draws}) NumberCell(out, n);
        Put(out, "</tr>\n");
    }
    // The table is closed by hand instead of with EndTable, because the career row in the tfoot
    // has to come between the body and the end of the table. The closing div belongs to the one
    // BeginTable opens around the table.
    Put(out, "</tbody>\n<tfoot>\n<tr><th scope=\"row\">Career</th>");
    for (int n : {w.Career.Matches(), w.Career.Wins, w.Career.Losses, w.Career.Draws}) NumberCell(out, n);
    Put(out, "</tr>\n</tfoot>\n</table>\n</div>\n");
}

// One match to a row; on a phone each row is a card (the cells' classes
// place them).
void PutMatches(std::string& out, const WrestlerPage& w) {
    Put(out, "<h2>Matches</h2>\n");
    BeginTable(out, "matches",
               {{"#", "n"}, {"Date", ""}, {"School", ""}, {"Opponent", ""}, {"Weight", "n"}, {"Result", ""},
                {"Decided", ""}});
    for (size_t i = 0; i < w.Matches.size(); ++i) {
        const MatchLine& m = w.Matches[i];
        Put(out, "<tr>");
        // Counts from 1 in the order of w.Matches, as the chart does, so that a number in the
        // picture leads to its row here.
        NumberCell(out, static_cast<long long>(i + 1), "n no");
        DateCell(out, "dt", m.Date);
        Cell(out, "sc", m.School);
        Cell(out, "op", m.Opponent);
        Cell(out, "n wt", m.Weight);
        Put(out, "<td class=\"rs ");
        Put(out, ResultClass(m.Letter));
        Put(out, "\">");
        PutText(out, m.Result);
        Put(out, "</td>");
        DecidedCell(out, "dc", m);
        Put(out, "</tr>\n");
    }
    EndTable(out);
}

std::string WrestlerHtml(const WrestlerPage& w, const Site& site) {
    std::string out;
    // Only an estimate that spares repeated growing of the string; a longer page still fits.
    out.reserve(6000 + w.Matches.size() * 420);
    // Stands in for an empty name in both the page title and the heading, which would otherwise be
    // blank.
    std::string_view name = w.Name.empty() ? std::string_view("(no name)") : w.Name;
    BeginPage(out, std::string(name) + " - " + std::string(SchoolName(site)) + " " + site.Season, SchoolName(site),
              name);
    Put(out, "<p class=\"lead\">ID number ");
    PutText(out, w.IdNumber);
    Put(out, w.Active ? "" : " (not active)");
    Put(out, ". Season ");
    PutText(out, site.Season);
    Put(out, ": <strong>");
    Put(out, RecordText(w.Season));
    Put(out, "</strong>; career: <strong>");
    Put(out, RecordText(w.Career));
    Put(out, "</strong> (won-lost-drawn).</p>\n");
    PutRecords(out, w, site);
    Put(out, "<h2>Season ");
    PutText(out, site.Season);
    Put(out, "</h2>\n");
    // Without a match both the chart and the table are left out; the season and career records
    // above are shown all the same.
    if (w.Matches.empty()) {
        Put(out, "<p>No matches in this season.</p>\n");
    } else {
        PutChart(out, w, site);
        PutMatches(out, w);
    }
    EndPage(out, SchoolName(site), site.Season);
    return out;
}

// ---- The team's page ----

// The weight of his last match of the season that has one.
std::string_view SeasonWeight(const WrestlerPage& w) {
    // Goes backwards through the order PageOf made and passes over matches without a weight, so
    // one missing entry does not hide the weight of an earlier match.
    for (auto m = w.Matches.rbegin(); m != w.Matches.rend(); ++m)
        if (!m->Weight.empty()) return m->Weight;
    return "";
}

void PutStandings(std::string& out, const Site& site) {
    Put(out, "<h2 id=\"standings\">Standings</h2>\n");
    BeginTable(out, "",
               {{"Wrestler, weight", ""}, {"W-L-D", "n"}, {"Falls", "n"}, {"Tech falls", "n"}, {"Majors", "n"},
                {"Points for", "n"}, {"Points against", "n"}});
    for (const WrestlerPage& w : site.Wrestlers) {
        Put(out, "<tr><th scope=\"row\" class=\"who\">");
        WrestlerLink(out, w);
        if (std::string_view weight = SeasonWeight(w); !weight.empty()) {
            Put(out, "<span class=\"wt\">");
            PutText(out, weight);
            Put(out, "</span>");
        }
        Put(out, "</th>");
        Cell(out, "n", RecordText(w.Season));
        // The same order as the last five headings above.
        for (int n : {w.Falls, w.TechFalls, w.Majors, w.PointsFor, w.PointsAgainst}) NumberCell(out, n);
        Put(out, "</tr>\n");
    }
    EndTable(out);
}

// The standings first, the meets after them.
std::string IndexHtml(const std::vector<MeetLine>& meets, const Site& site) {
    std::string out;
    out.reserve(8000 + site.Wrestlers.size() * 400);
    BeginPage(out, std::string(SchoolName(site)) + " wrestling, season " + site.Season, SchoolName(site),
              "Season " + site.Season);
    PutStandings(out, site);
    PutMeets(out, meets);
    EndPage(out, SchoolName(site), site.Season);
    return out;
}

// ---- The record books ----

// A place's mark as the book shows it: a fall time "m:ss", else the number.
std::string MarkText(const BookPlace& p) {
    return p.IsTime ? FallTimeText(static_cast<int16_t>(p.Value)) : std::to_string(p.Value);
}

// The places of one category of a book, places[first] to places[end - 1].
void PutCategory(std::string& out, const Site& site, const std::vector<BookPlace>& places, size_t first, size_t end) {
    bool seasons = false;
    // The season column appears as soon as one place of the category has a season. It is settled
    // before the table begins, because the heading and every row need the same number of cells; a
    // place without a season then gets an empty one.
    for (size_t i = first; i < end; ++i) seasons = seasons || !places[i].Season.empty();
    // RecordsHtml has already opened the section and its h3; the title goes straight into it, and
    // this function closes both.
    PutText(out, places[first].Title);
    Put(out, "</h3>\n");
    if (seasons) BeginTable(out, "", {{"Place", "n"}, {"Wrestler", ""}, {"Record", "n"}, {"Season", ""}});
    else BeginTable(out, "", {{"Place", "n"}, {"Wrestler", ""}, {"Record", "n"}});
    for (size_t i = first; i < end; ++i) {
        const BookPlace& p = places[i];
        Put(out, "<tr>");
        NumberCell(out, p.Standing);
        Put(out, "<th scope=\"row\" class=\"who\">");
        // Number and name must both agree. A holder who is no longer on the team, or whose number
        // now belongs to somebody else, is shown as plain text instead of being linked to the
        // wrong page.
        auto on = std::find_if(site.Wrestlers.begin(), site.Wrestlers.end(), [&](const WrestlerPage& w) {
            return w.IdNumber == p.IdNumber && w.Name == p.Name;
        });
        if (on != site.Wrestlers.end()) WrestlerLink(out, *on);
        else PutText(out, p.Name);
        Put(out, "</th>");
        Cell(out, "n", MarkText(p));
        if (seasons) Cell(out, p.Season);
        Put(out, "</tr>\n");
    }
    EndTable(out);
    Put(out, "</section>\n");
}

std::string RecordsHtml(const TeamModel& team, const Site& site) {
    std::string out;
    BeginPage(out, std::string(SchoolName(site)) + " wrestling, record books", SchoolName(site), "Record books");
    const std::vector<BookPlace>& places = team.Books;
    for (BookKind book : {BookKind::YearToDate, BookKind::Lifetime}) {
        Put(out, book == BookKind::YearToDate ? "<h2>Year-to-date record book</h2>\n" : "<h2>Lifetime record book</h2>\n");
        size_t shown = 0;
        // The loop has no step of its own: i moves on by one past a place of the other book, or to
        // the end of a category just written. With places 0 to 2 in one category and 3 to 4 in the
        // next, the sections cover 0 to 2 and 3 to 4. Places of one category must stand side by
        // side, or it would get several sections.
        for (size_t i = 0; i < places.size();) {
            if (places[i].Book != book) {
                ++i;
                continue;
            }
            // The places of one category, one after the other.
            size_t end = i;
            while (end < places.size() && places[end].Book == book && places[end].Category == places[i].Category) ++end;
            // The div around the sections is opened with the first category only, and closed below
            // only when there was one.
            Put(out, shown == 0 ? "<div class=\"books\">\n<section>\n<h3>" : "<section>\n<h3>");
            PutCategory(out, site, places, i, end);
            i = end;
            ++shown;
        }
        Put(out, shown == 0 ? "<p>No places in this book yet.</p>\n" : "</div>\n");
    }
    EndPage(out, SchoolName(site), site.Season);
    return out;
}

Site BuildSite(const TeamModel& team, const std::string& season) {
    Site site;
    site.School = team.School;
    site.Season = season;
    // Shared by all the wrestlers, so that each page name is compared with those given before it.
    std::vector<std::string> taken;
    site.Wrestlers.reserve(team.Wrestlers.size());
    for (const TeamWrestler& w : team.Wrestlers) site.Wrestlers.push_back(PageOf(w, season, taken));
    return site;
}

}  // namespace

std::string WrestlerPageName(std::string_view idNumber) {
    static const char hex[] = "0123456789ABCDEF";
    std::string name = "w-";
    // Goes byte by byte, as unsigned char, so that a byte above 127 is a valid argument for
    // isalnum and c >> 4 stays within 0 to 15. "_" is not kept but becomes "_5F"; that way two
    // different numbers never give the same name, though they may differ in case alone, which
    // PageFile looks after.
    for (unsigned char c : idNumber) {
        if (std::isalnum(c) || c == '-') {
            name.push_back(static_cast<char>(c));
        } else {
            name.push_back('_');
            name.push_back(hex[c >> 4]);
            name.push_back(hex[c & 15]);
        }
    }
    return name + ".html";
}

bool IsSeasonLabel(std::string_view label) {
    auto digit = [&](size_t i) { return label[i] >= '0' && label[i] <= '9'; };
    // The length is tested first, so that digit never reads past the end of a short label.
    if (label.size() != 5 || label[2] != '-' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    int first = (label[0] - '0') * 10 + (label[1] - '0'), second = (label[3] - '0') * 10 + (label[4] - '0');
    // The remainder carries the label over the turn of the century: "99-00" passes, since (99 + 1)
    // % 100 is 0, while "26-28" and "26-26" do not.
    return second == (first + 1) % 100;
}

std::vector<HtmlFile> HtmlSite(const TeamModel& team, const std::string& season) {
    // Builds all the wrestlers' lines and page names before any page is written out, because the
    // index, the record books and the meets link to those names.
    Site site = BuildSite(team, season);
    std::vector<MeetLine> meets = SeasonMeets(team, season);
    std::vector<HtmlFile> files;
    // The 3 are the stylesheet, the index and the record books. Room is reserved for every meet,
    // though only dual meets get a page.
    files.reserve(site.Wrestlers.size() + meets.size() + 3);
    files.push_back({"style.css", StyleSheet});
    files.push_back({"index.html", IndexHtml(meets, site)});
    files.push_back({"records.html", RecordsHtml(team, site)});
    for (const WrestlerPage& w : site.Wrestlers) files.push_back({w.File, WrestlerHtml(w, site)});
    for (const MeetLine& m : meets)
        if (m.Dual) files.push_back({m.File, DualMeetHtml(m, site)});
    return files;
}

std::string ExportHtml(const std::string& dir, const std::string& season, HtmlSummary* summary) {
    TeamModel team = ReadTeamModel();
    HtmlSummary done;
    done.Warnings = team.Warnings;
    done.Season = season.empty() ? team.CurrentSeason : season;
    // Handed over once already here, so that a caller sees the season and the warnings when one of
    // the returns below ends the export; the counts are filled in again at the end.
    if (summary) *summary = done;
    if (!team.Stop.empty()) return team.Stop + ": nothing was written";
    // A season named by the caller passes through the same test as the team's own, so no other
    // form of label reaches the page texts.
    if (!IsSeasonLabel(done.Season)) return "the team has no current season: name one with --season YY-YY";
    // Each comparison adds 1 or 0. The count also serves the next test, which concerns only a
    // season the caller named: a current season without matches still gets its site.
    for (const TeamWrestler& w : team.Wrestlers)
        for (const TeamMatch& m : w.Matches) done.Matches += SeasonText(m.Season) == done.Season;
    // A season named that has no match is most likely a slip of the pen.
    if (done.Matches == 0 && !season.empty()) return "the team has no match of " + season + ": nothing was written";
    // All pages are made in memory before the folder is touched.
    std::vector<HtmlFile> files = HtmlSite(team, done.Season);
    if (std::string problem = MakeOutputFolder(dir); !problem.empty()) return problem;
    // Every name is looked at before the first file is written, so that a
    // name that cannot be replaced leaves the folder as it was.
    std::vector<ReplaceItem> pages;
    pages.reserve(files.size());
    for (const HtmlFile& file : files) pages.push_back({dir + "/" + file.Name, {file.Bytes}});
    if (std::string problem = WriteWholeFiles(pages, dir + "/" + ExportManifestName); !problem.empty())
        return problem;
    // Set only after the writing has succeeded, so a failed export reports no pages.
    done.Pages = files.size();
    done.Wrestlers = team.Wrestlers.size();
    if (summary) *summary = done;
    return "";
}

