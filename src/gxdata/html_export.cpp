// The web pages of a season.
#include "gxdata/html_export.h"


#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "database/match_records.h"
#include "gxdata/output_files.h"
#include "reports/meets.h"

namespace {

// The stylesheet: one column for a phone, the same page wider on a desktop,
// black on white for paper.
const char* const StyleSheet = R"css(/* The team's pages: a phone first, a desktop from 48rem, paper last. */
* { box-sizing: border-box; }
html { -webkit-text-size-adjust: 100%; text-size-adjust: 100%; }
body { margin: 0; color: #1a1a1a; background: #fff; overflow-wrap: break-word;
       font: 1rem/1.45 "DejaVu Sans", "Segoe UI", Roboto, Helvetica, Arial, sans-serif; }
header, main, footer { max-width: 72rem; margin: 0 auto; padding: 0 .75rem; }
header { border-bottom: .25rem solid #0b3d6b; padding-top: .5rem; padding-bottom: .5rem; }
.school { margin: 0; font-weight: bold; color: #0b3d6b; }
h1 { margin: .1rem 0 .3rem; font-size: 1.6rem; line-height: 1.2; }
h2 { margin: 1.6rem 0 .5rem; font-size: 1.3rem; color: #0b3d6b; }
h3 { margin: 1.2rem 0 .4rem; font-size: 1.05rem; }
nav a { display: inline-block; margin: 0 1rem .2rem 0; padding: .2rem 0; }
a { color: #0b4f8a; }
a:visited { color: #5a2d82; }
a:focus { outline: .15rem solid #0b4f8a; outline-offset: .1rem; }
.lead { font-size: 1.1rem; margin: .5rem 0; }
.wide { width: 100%; overflow-x: auto; }
table { border-collapse: collapse; width: 100%; margin: .3rem 0 1rem; font-size: .9rem; }
caption { text-align: left; font-weight: bold; padding: .2rem 0; }
th, td { padding: .3rem .35rem; text-align: left; vertical-align: top; border-bottom: 1px solid #c9c9c9; }
thead th { background: #0b3d6b; color: #fff; font-weight: bold; }
tbody th { font-weight: normal; }
tfoot th, tfoot td { font-weight: bold; border-top: 2px solid #1a1a1a; }
.n { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
.who { overflow-wrap: anywhere; }
thead th.n { white-space: normal; }
.nw { white-space: nowrap; }
tr.now th, tr.now td { background: #e8f0f8; }
.won { color: #1b5e20; font-weight: bold; }
.lost { color: #a4161a; font-weight: bold; }
.tied { color: #4a4a4a; font-weight: bold; }
.books { display: grid; grid-template-columns: repeat(auto-fill, minmax(19rem, 1fr)); gap: 0 2rem; }
.books h3 { margin-top: .8rem; }
.books td:first-child, .books th:first-child { width: 3.5rem; }
figure { margin: 1rem 0; }
figcaption { font-size: .9rem; margin-top: .4rem; }
.key { list-style: none; margin: .3rem 0 0; padding: 0; }
.key li { display: inline-block; margin: 0 1rem .2rem 0; }
.key svg { vertical-align: middle; margin-right: .3rem; }
svg.chart { display: block; max-width: 100%; height: auto; }
svg .grid { stroke: #d6d6d6; stroke-width: 1; }
svg .axis { stroke: #5f5f5f; stroke-width: 1; }
svg text { fill: #333; font-size: 12px; font-family: "DejaVu Sans", Arial, sans-serif; }
svg .gap { stroke: #8c8c8c; stroke-width: 1.5; }
svg .opp { stroke: #1a1a1a; stroke-width: 2; }
svg .w { fill: #1b5e20; }
svg .ring { fill: none; stroke: #1b5e20; stroke-width: 2; }
svg .l { fill: #a4161a; }
svg .t { fill: #5f5f5f; }
svg .x { fill: #fff; stroke: #5f5f5f; stroke-width: 1.5; }
footer { margin-top: 2rem; padding-top: .5rem; padding-bottom: 1rem; border-top: 1px solid #c9c9c9;
         font-size: .85rem; color: #4a4a4a; }
@media (max-width: 40rem) {
  h1 { font-size: 1.35rem; }
  table { font-size: .8rem; }
  th, td { padding: .25rem .15rem; }
  /* A match to a card: number, date and school; the opponent; result, how
     decided and weight. The header row stays for screen readers only. */
  table.matches thead { position: absolute; width: 1px; height: 1px; overflow: hidden; clip: rect(0 0 0 0); }
  table.matches, table.matches tbody { display: block; }
  table.matches tr { display: flex; flex-wrap: wrap; gap: 0 .6rem; padding: .4rem 0;
                     border-bottom: 1px solid #c9c9c9; }
  table.matches td { display: block; padding: 0; border: 0; text-align: left; overflow-wrap: anywhere; }
  table.matches .no::before { content: "#"; }
  table.matches .dt, table.matches .sc { color: #4a4a4a; }
  table.matches .op { flex-basis: 100%; font-weight: bold; font-size: 1rem; }
  table.matches .wt { order: 1; }
  svg.chart text { font-size: 17px; }
  table.matches .wt::before { content: "Weight "; }
}
@media print {
  @page { margin: 1.5cm; }
  body { font-size: 10pt; color: #000; }
  header, main, footer { max-width: none; padding: 0; }
  header { border-bottom: 2pt solid #000; }
  nav { display: none; }
  .school { color: #000; }
  a, a:visited { color: #000; text-decoration: none; }
  h2, h3 { color: #000; break-after: avoid; page-break-after: avoid; }
  .wide { overflow: visible; }
  thead { display: table-header-group; }
  thead th { background: none; color: #000; border-bottom: 1.5pt solid #000; }
  tr { break-inside: avoid; page-break-inside: avoid; }
  tr.now th, tr.now td { background: none; }
  figure, .books section { break-inside: avoid; page-break-inside: avoid; }
  .books { display: block; }
  svg .w, svg .ring, svg .l, svg .t { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)css";

// ---- Reading the tables ----

using Row = std::vector<TableValue>;

struct Record {
    int Wins = 0, Losses = 0, Draws = 0;
    int Matches() const { return Wins + Losses + Draws; }
};

struct MatchLine {
    std::string_view Date, School, Opponent, Weight, Result, Decision, FallTime;
    int Scored = 0, Allowed = 0;
    char Letter = ' ';             // of the result: 'W', 'L', 'T' or ' '
    uint8_t Code = DecisionNone;   // of the decision
    bool Bonus = false;            // a win worth more than a decision
};

struct SeasonLine {
    std::string_view Season;
    Record Tally;
};

struct WrestlerPage {
    std::string_view IdNumber, Name;
    bool Active = false;
    std::string File;
    std::vector<MatchLine> Matches;   // of the season, in date order
    std::vector<SeasonLine> Seasons;  // every season he wrestled, as stored
    Record Season, Career;
    int Falls = 0, TechFalls = 0, Majors = 0, BonusWins = 0, PointsFor = 0, PointsAgainst = 0;
};

char ResultLetter(std::string_view result) { return " WLT"[MatchResultCode(result)]; }

void Count(Record& r, char letter) {
    if (letter == 'W') ++r.Wins;
    else if (letter == 'L') ++r.Losses;
    else if (letter == 'T') ++r.Draws;
}

// The wrestlers of the roster, each with a page name of his own (a second
// wrestler under the same number, in any case, gets his roster number too).
std::vector<WrestlerPage> RosterPages(const Table& roster, std::unordered_map<int, size_t>& byNumber) {
    std::vector<WrestlerPage> pages;
    std::vector<std::string> taken;
    size_t number = ColumnOf(roster, "roster_number"), id = ColumnOf(roster, "id_number"),
           name = ColumnOf(roster, "name"), active = ColumnOf(roster, "active");
    for (const Row& row : roster.Rows) {
        WrestlerPage w;
        w.IdNumber = TextAt(row, id);
        w.Name = TextAt(row, name);
        w.Active = NumberAt(row, active) != 0;
        std::string file = WrestlerPageName(w.IdNumber);
        std::string folded = file;
        std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find(taken.begin(), taken.end(), folded) != taken.end() || w.IdNumber.empty()) {
            file.resize(file.size() - 5);
            file += "-r" + std::to_string(NumberAt(row, number)) + ".html";
        }
        taken.push_back(folded);
        w.File = file;
        byNumber[NumberAt(row, number)] = pages.size();
        pages.push_back(std::move(w));
    }
    return pages;
}

void AddMatches(std::vector<WrestlerPage>& pages, const std::unordered_map<int, size_t>& byNumber,
                const Table& matches, const std::string& season) {
    size_t number = ColumnOf(matches, "roster_number"), seasonAt = ColumnOf(matches, "season"),
           date = ColumnOf(matches, "date"), school = ColumnOf(matches, "school"),
           opponent = ColumnOf(matches, "opponent"), weight = ColumnOf(matches, "weight"),
           result = ColumnOf(matches, "result"), decision = ColumnOf(matches, "decision"),
           scored = ColumnOf(matches, "points_scored"), allowed = ColumnOf(matches, "points_allowed"),
           fallTime = ColumnOf(matches, "fall_time");
    for (const Row& row : matches.Rows) {
        auto found = byNumber.find(NumberAt(row, number));
        if (found == byNumber.end()) continue;
        WrestlerPage& w = pages[found->second];
        MatchLine m{TextAt(row, date),   TextAt(row, school),   TextAt(row, opponent),
                    TextAt(row, weight), TextAt(row, result),   TextAt(row, decision),
                    TextAt(row, fallTime), NumberAt(row, scored), NumberAt(row, allowed)};
        m.Letter = ResultLetter(m.Result);
        Count(w.Career, m.Letter);
        if (TextAt(row, seasonAt) != season) continue;
        Count(w.Season, m.Letter);
        m.Code = DecisionCode(m.Decision);
        // A win that gives the team more than a decision's three points.
        m.Bonus = m.Letter == 'W' && TeamPointsFor(m.Code) > 3;
        if (m.Letter == 'W') {
            w.Falls += m.Code == DecisionFall;
            w.TechFalls += m.Code == DecisionTechFall;
            w.Majors += m.Code == DecisionMajor;
            w.BonusWins += m.Bonus;
        }
        w.PointsFor += m.Scored;
        w.PointsAgainst += m.Allowed;
        w.Matches.push_back(m);
    }
    // Date order; a match without a valid date after the dated ones, as stored.
    for (WrestlerPage& w : pages)
        std::stable_sort(w.Matches.begin(), w.Matches.end(), [](const MatchLine& a, const MatchLine& b) {
            if (a.Date.empty() != b.Date.empty()) return b.Date.empty();
            return a.Date < b.Date;
        });
}

void AddSeasons(std::vector<WrestlerPage>& pages, const std::unordered_map<int, size_t>& byNumber,
                const Table& stats) {
    size_t number = ColumnOf(stats, "roster_number"), season = ColumnOf(stats, "season"),
           wins = ColumnOf(stats, "wins"), losses = ColumnOf(stats, "losses"), draws = ColumnOf(stats, "draws");
    for (const Row& row : stats.Rows) {
        auto found = byNumber.find(NumberAt(row, number));
        if (found == byNumber.end()) continue;
        pages[found->second].Seasons.push_back(
            {TextAt(row, season), {NumberAt(row, wins), NumberAt(row, losses), NumberAt(row, draws)}});
    }
}

// ---- Writing ----

void Put(std::string& out, std::string_view text) { out.append(text); }

void PutNumber(std::string& out, long long n) {
    char digits[24];
    out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

// A coordinate with at most one decimal.
void PutCoordinate(std::string& out, double v) {
    long long tenths = static_cast<long long>(v * 10.0 + (v < 0 ? -0.5 : 0.5));
    if (tenths < 0) {
        out.push_back('-');
        tenths = -tenths;
    }
    PutNumber(out, tenths / 10);
    if (tenths % 10 != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + tenths % 10));
    }
}

void PutText(std::string& out, std::string_view text) { AppendHtmlText(out, text); }

std::string RecordText(const Record& r) {
    return std::to_string(r.Wins) + "-" + std::to_string(r.Losses) + "-" + std::to_string(r.Draws);
}

void BeginPage(std::string& out, const std::string& title, std::string_view school, std::string_view heading) {
    Put(out,
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'self'\">\n"
        "<title>");
    PutText(out, title);
    Put(out, "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n<header>\n<p class=\"school\">");
    PutText(out, school);
    Put(out, "</p>\n<h1>");
    PutText(out, heading);
    Put(out,
        "</h1>\n<nav aria-label=\"Pages\"><a href=\"index.html\">Team</a><a href=\"records.html\">Record "
        "books</a></nav>\n</header>\n<main>\n");
}

void EndPage(std::string& out, std::string_view school, const std::string& season) {
    Put(out, "</main>\n<footer>\n<p>");
    PutText(out, school);
    Put(out, ", season ");
    PutText(out, season);
    Put(out, ". Written by GXDATA of Grapplex from the team&#39;s own files.</p>\n</footer>\n</body>\n</html>\n");
}

// A column of a table: its header and the class of its cells ("n" for
// figures, "" for none).
struct Column {
    std::string_view Header;
    const char* Class;
};

// The head of a table (of the class given, "" for none): one header cell per
// column.
void BeginTable(std::string& out, const char* tableClass, std::initializer_list<Column> columns) {
    Put(out, *tableClass ? "<div class=\"wide\">\n<table class=\"" : "<div class=\"wide\">\n<table");
    if (*tableClass) {
        Put(out, tableClass);
        Put(out, "\"");
    }
    Put(out, ">\n<thead>\n<tr>");
    for (const Column& column : columns) {
        Put(out, "<th scope=\"col\"");
        if (*column.Class) {
            Put(out, " class=\"");
            Put(out, column.Class);
            Put(out, "\"");
        }
        Put(out, ">");
        PutText(out, column.Header);
        Put(out, "</th>");
    }
    Put(out, "</tr>\n</thead>\n<tbody>\n");
}

void EndTable(std::string& out) { Put(out, "</tbody>\n</table>\n</div>\n"); }

// A cell of text, and one of the class given.
void Cell(std::string& out, std::string_view text) {
    Put(out, "<td>");
    PutText(out, text);
    Put(out, "</td>");
}

void Cell(std::string& out, const char* cls, std::string_view text) {
    Put(out, "<td class=\"");
    Put(out, cls);
    Put(out, "\">");
    PutText(out, text);
    Put(out, "</td>");
}

void NumberCell(std::string& out, long long n, const char* cls = "n") {
    Put(out, "<td class=\"");
    Put(out, cls);
    Put(out, "\">");
    PutNumber(out, n);
    Put(out, "</td>");
}

void WrestlerLink(std::string& out, const WrestlerPage& w) {
    Put(out, "<a href=\"");
    PutText(out, w.File);
    Put(out, "\">");
    PutText(out, w.Name.empty() ? std::string_view("(no name)") : w.Name);
    Put(out, "</a>");
}

const char* ResultClass(char letter) {
    return letter == 'W' ? "won" : letter == 'L' ? "lost" : letter == 'T' ? "tied" : "";
}

// How a match was decided: the decision with his score and the opponent's,
// a fall with its time, a technical fall with both; a forfeit, default or
// disqualification by its name alone.
std::string DecidedText(const MatchLine& m) {
    std::string text(m.Decision);
    uint8_t code = m.Code;
    bool score = code != DecisionFall && code != DecisionForfeit && code != DecisionDefault && code != DecisionDisq &&
                 (code != DecisionNone || m.Scored != 0 || m.Allowed != 0);
    if (score) text += (text.empty() ? "" : " ") + std::to_string(m.Scored) + "-" + std::to_string(m.Allowed);
    bool timed = code == DecisionFall || code == DecisionTechFall;
    if (timed && !m.FallTime.empty()) text += (score ? ", " : " ") + std::string(m.FallTime);
    return text;
}

// ---- The chart ----

constexpr double ChartLeft = 34, ChartRight = 12, ChartTop = 12, ChartPlot = 160, ChartBottom = 30;

void PutLine(std::string& out, const char* cls, double x1, double y1, double x2, double y2) {
    Put(out, "<line class=\"");
    Put(out, cls);
    Put(out, "\" x1=\"");
    PutCoordinate(out, x1);
    Put(out, "\" y1=\"");
    PutCoordinate(out, y1);
    Put(out, "\" x2=\"");
    PutCoordinate(out, x2);
    Put(out, "\" y2=\"");
    PutCoordinate(out, y2);
    Put(out, "\"/>");
}

void PutLabel(std::string& out, double x, double y, const char* anchor, long long n) {
    Put(out, "<text x=\"");
    PutCoordinate(out, x);
    Put(out, "\" y=\"");
    PutCoordinate(out, y);
    Put(out, "\" text-anchor=\"");
    Put(out, anchor);
    Put(out, "\">");
    PutNumber(out, n);
    Put(out, "</text>");
}

void PutCircle(std::string& out, const char* cls, double x, double y, double r) {
    Put(out, "<circle class=\"");
    Put(out, cls);
    Put(out, "\" cx=\"");
    PutCoordinate(out, x);
    Put(out, "\" cy=\"");
    PutCoordinate(out, y);
    Put(out, "\" r=\"");
    PutCoordinate(out, r);
    Put(out, "\"/>");
}

// The mark of one result centred on (x, y).
void PutMark(std::string& out, char result, bool bonus, double x, double y) {
    if (result == 'W') {
        if (bonus) PutCircle(out, "ring", x, y, 8);
        PutCircle(out, "w", x, y, 4.5);
    } else if (result == 'L') {
        Put(out, "<rect class=\"l\" x=\"");
        PutCoordinate(out, x - 4);
        Put(out, "\" y=\"");
        PutCoordinate(out, y - 4);
        Put(out, "\" width=\"8\" height=\"8\"/>");
    } else if (result == 'T') {
        Put(out, "<path class=\"t\" d=\"M");
        PutCoordinate(out, x);
        Put(out, " ");
        PutCoordinate(out, y - 5.5);
        Put(out, "l5.5 5.5-5.5 5.5-5.5-5.5z\"/>");
    } else {
        PutCircle(out, "x", x, y, 3.5);
    }
}

// A small picture of one mark for the chart's key.
void PutKeyMark(std::string& out, char result, bool bonus, bool dash) {
    Put(out, "<svg width=\"20\" height=\"20\" viewBox=\"0 0 20 20\" aria-hidden=\"true\" focusable=\"false\">");
    if (dash) PutLine(out, "opp", 5, 10, 15, 10);
    else PutMark(out, result, bonus, 10, 10);
    Put(out, "</svg>");
}


// ---- The pages ----

// What every page of the site shares.
struct Site {
    std::string School;  // "" when the setup file gave none
    std::string Season;
    std::vector<WrestlerPage> Wrestlers;
};

std::string_view SchoolName(const Site& site) {
    return site.School.empty() ? std::string_view("Our team") : std::string_view(site.School);
}

std::string ChartDescription(const WrestlerPage& w, const Site& site) {
    std::string text = std::to_string(w.Matches.size()) + (w.Matches.size() == 1 ? " match" : " matches") +
                       " of the season " + site.Season + " in date order, each with his score and the opponent's: ";
    text += std::to_string(w.Season.Wins) + " won (" + std::to_string(w.BonusWins) + " with bonus points), " +
            std::to_string(w.Season.Losses) + " lost, " + std::to_string(w.Season.Draws) + " drawn.";
    for (size_t i = 0; i < w.Matches.size(); ++i) {
        const MatchLine& m = w.Matches[i];
        char letter = m.Letter;
        text += " " + std::to_string(i + 1) + ": ";
        text += letter == 'W' ? "won " : letter == 'L' ? "lost " : letter == 'T' ? "drew " : "no result ";
        text += std::to_string(m.Scored) + "-" + std::to_string(m.Allowed);
        if (m.Bonus) text += ", bonus points";
        text += i + 1 < w.Matches.size() ? ";" : ".";
    }
    return text;
}

void PutChart(std::string& out, const WrestlerPage& w, const Site& site) {
    std::vector<ChartMatch> marks;
    marks.reserve(w.Matches.size());
    for (const MatchLine& m : w.Matches) marks.push_back({m.Scored, m.Allowed, m.Letter, m.Bonus});
    std::string title = "Season " + site.Season + " of " + std::string(w.Name) + ": " + RecordText(w.Season) +
                        " (won-lost-drawn)";
    Put(out, "<figure>\n");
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
    PutKeyMark(out, ' ', false, true);
    Put(out, "opponent&#39;s score</li>\n</ul>\n</figcaption>\n</figure>\n");
}

void PutRecords(std::string& out, const WrestlerPage& w, const Site& site) {
    Put(out, "<h2>Season and career</h2>\n");
    BeginTable(out, "", {{"Season", ""}, {"Matches", "n"}, {"Won", "n"}, {"Lost", "n"}, {"Drawn", "n"}});
    for (const SeasonLine& s : w.Seasons) {
        Put(out, s.Season == site.Season ? "<tr class=\"now\"><th scope=\"row\">" : "<tr><th scope=\"row\">");
        PutText(out, s.Season);
        Put(out, "</th>");
        for (int n : {s.Tally.Matches(), s.Tally.Wins, s.Tally.Losses, s.Tally.Draws}) NumberCell(out, n);
        Put(out, "</tr>\n");
    }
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
        NumberCell(out, static_cast<long long>(i + 1), "n no");
        Cell(out, "dt", m.Date);
        Cell(out, "sc", m.School);
        Cell(out, "op", m.Opponent);
        Cell(out, "n wt", m.Weight);
        Put(out, "<td class=\"rs ");
        Put(out, ResultClass(m.Letter));
        Put(out, "\">");
        PutText(out, m.Result);
        Put(out, "</td>");
        Cell(out, "dc", DecidedText(m));
        Put(out, "</tr>\n");
    }
    EndTable(out);
}

std::string WrestlerHtml(const WrestlerPage& w, const Site& site) {
    std::string out;
    out.reserve(6000 + w.Matches.size() * 420);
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

// A meet of the season as the team's page lists it.
struct MeetLine {
    std::string_view Date, School;
    int Matches = 0, Wins = 0, Losses = 0, Draws = 0;
    // A dual meet: its team score, its result ('W', 'L' or 'T') and what
    // decided it ("team score", a tie-break criterion, or "").
    bool Dual = false;
    int TeamPoints = 0, OpponentPoints = 0;
    char Result = 'T';
    std::string_view DecidedBy;
};

// The meets of a season, from the table of every meet; the dual meets among
// them are those of the dual-meet table, which lists them in the same order.
std::vector<MeetLine> SeasonMeets(const TeamTables& team, const std::string& season) {
    std::vector<MeetLine> meets;
    const Table* table = TableNamed(team, "meets");
    const Table* duals = TableNamed(team, "dual_meets");
    if (!table) return meets;
    const Table& t = *table;
    static const Table none;
    const Table& d = duals ? *duals : none;
    size_t date = ColumnOf(t, "date"), school = ColumnOf(t, "school"), seasonAt = ColumnOf(t, "season"),
           matches = ColumnOf(t, "matches"), wins = ColumnOf(t, "wins"), losses = ColumnOf(t, "losses"),
           draws = ColumnOf(t, "draws");
    size_t dualDate = ColumnOf(d, "date"), dualSchool = ColumnOf(d, "school"), ours = ColumnOf(d, "team_points"),
           theirs = ColumnOf(d, "opponent_team_points"), result = ColumnOf(d, "result"),
           decided = ColumnOf(d, "decided_by");
    size_t next = 0;  // the first dual meet not yet met
    for (const Row& row : t.Rows) {
        bool dual = next < d.Rows.size() && TextAt(d.Rows[next], dualDate) == TextAt(row, date) &&
                    TextAt(d.Rows[next], dualSchool) == TextAt(row, school);
        const Row* dualRow = dual ? &d.Rows[next++] : nullptr;
        if (TextAt(row, seasonAt) != season) continue;
        MeetLine m;
        m.Date = TextAt(row, date);
        m.School = TextAt(row, school);
        m.Matches = NumberAt(row, matches);
        m.Wins = NumberAt(row, wins);
        m.Losses = NumberAt(row, losses);
        m.Draws = NumberAt(row, draws);
        if (dualRow) {
            m.Dual = true;
            m.TeamPoints = NumberAt(*dualRow, ours);
            m.OpponentPoints = NumberAt(*dualRow, theirs);
            std::string_view r = TextAt(*dualRow, result);
            m.Result = r.empty() ? 'T' : r[0];
            m.DecidedBy = TextAt(*dualRow, decided);
        }
        meets.push_back(m);
    }
    return meets;
}

void PutMeets(std::string& out, const std::vector<MeetLine>& meets) {
    SeasonMeetRecord record;
    for (const MeetLine& m : meets) {
        if (!m.Dual) continue;
        ++record.DualMeets;
        record.DualWon += m.Result == 'W';
        record.DualLost += m.Result == 'L';
        record.DualTied += m.Result == 'T';
    }
    Put(out, "<h2>Dual meets</h2>\n<p class=\"lead\"><strong>");
    PutText(out, MeetRecordText(record));
    Put(out, "</strong> (won-lost-tied)</p>\n");
    if (record.DualMeets > 0) {
        BeginTable(out, "",
                   {{"Date", ""}, {"School", ""}, {"Bouts", "n"}, {"W-L-D", "n"}, {"Score", "n"}, {"Result", ""}});
        for (const MeetLine& m : meets) {
            if (!m.Dual) continue;
            Put(out, "<tr>");
            Cell(out, "nw", m.Date);
            Cell(out, m.School);
            NumberCell(out, m.Matches);
            Cell(out, "n", RecordText({m.Wins, m.Losses, m.Draws}));
            Cell(out, "n", std::to_string(m.TeamPoints) + "-" + std::to_string(m.OpponentPoints));
            char r = m.Result;
            std::string result = r == 'W' ? "Won" : r == 'L' ? "Lost" : "Tied";
            if (!m.DecidedBy.empty() && m.DecidedBy != TieBreakText(TieBreak::TeamScore))
                result += " on " + std::string(m.DecidedBy);
            Cell(out, ResultClass(r), result);
            Put(out, "</tr>\n");
        }
        EndTable(out);
    }
    Put(out, "<h2>Other meets</h2>\n");
    size_t others = 0;
    for (const MeetLine& m : meets) others += !m.Dual;
    if (others == 0) {
        Put(out, "<p>None in this season.</p>\n");
        return;
    }
    BeginTable(out, "", {{"Date", ""}, {"School", ""}, {"Bouts", "n"}, {"W-L-D", "n"}});
    for (const MeetLine& m : meets) {
        if (m.Dual) continue;
        Put(out, "<tr>");
        Cell(out, "nw", m.Date);
        Cell(out, m.School);
        NumberCell(out, m.Matches);
        Cell(out, "n", RecordText({m.Wins, m.Losses, m.Draws}));
        Put(out, "</tr>\n");
    }
    EndTable(out);
}

void PutStandings(std::string& out, const Site& site) {
    Put(out, "<h2 id=\"standings\">Standings</h2>\n");
    BeginTable(out, "",
               {{"Wrestler", ""}, {"W-L-D", "n"}, {"Falls", "n"}, {"Tech falls", "n"}, {"Majors", "n"},
                {"Points for", "n"}, {"Points against", "n"}});
    for (const WrestlerPage& w : site.Wrestlers) {
        Put(out, "<tr><th scope=\"row\" class=\"who\">");
        WrestlerLink(out, w);
        Put(out, "</th>");
        Cell(out, "n", RecordText(w.Season));
        for (int n : {w.Falls, w.TechFalls, w.Majors, w.PointsFor, w.PointsAgainst}) NumberCell(out, n);
        Put(out, "</tr>\n");
    }
    EndTable(out);
}

std::string IndexHtml(const TeamTables& team, const Site& site) {
    std::string out;
    out.reserve(8000 + site.Wrestlers.size() * 400);
    BeginPage(out, std::string(SchoolName(site)) + " wrestling, season " + site.Season, SchoolName(site),
              "Season " + site.Season);
    PutMeets(out, SeasonMeets(team, site.Season));
    PutStandings(out, site);
    EndPage(out, SchoolName(site), site.Season);
    return out;
}

// ---- The record books ----

std::string RecordsHtml(const TeamTables& team, const Site& site) {
    std::string out;
    BeginPage(out, std::string(SchoolName(site)) + " wrestling, record books", SchoolName(site), "Record books");
    const Table* table = TableNamed(team, "record_books");
    static const Table none;
    const Table& t = table ? *table : none;
    size_t bookAt = ColumnOf(t, "book"), category = ColumnOf(t, "category"), titleAt = ColumnOf(t, "title"),
           standing = ColumnOf(t, "standing"), id = ColumnOf(t, "id_number"), name = ColumnOf(t, "name"),
           value = ColumnOf(t, "value"), season = ColumnOf(t, "season");
    for (const char* book : {"year-to-date", "lifetime"}) {
        Put(out, book[0] == 'y' ? "<h2>Year-to-date record book</h2>\n" : "<h2>Lifetime record book</h2>\n");
        size_t shown = 0;
        for (size_t i = 0; i < t.Rows.size();) {
            if (TextAt(t.Rows[i], bookAt) != book) {
                ++i;
                continue;
            }
            // The rows of one category, one after the other.
            size_t end = i;
            bool seasons = false;
            while (end < t.Rows.size() && TextAt(t.Rows[end], bookAt) == book &&
                   NumberAt(t.Rows[end], category) == NumberAt(t.Rows[i], category)) {
                seasons = seasons || !TextAt(t.Rows[end], season).empty();
                ++end;
            }
            Put(out, shown == 0 ? "<div class=\"books\">\n<section>\n<h3>" : "<section>\n<h3>");
            PutText(out, TextAt(t.Rows[i], titleAt));
            Put(out, "</h3>\n");
            if (seasons) BeginTable(out, "", {{"Place", "n"}, {"Wrestler", ""}, {"Record", "n"}, {"Season", ""}});
            else BeginTable(out, "", {{"Place", "n"}, {"Wrestler", ""}, {"Record", "n"}});
            for (; i < end; ++i) {
                const Row& row = t.Rows[i];
                Put(out, "<tr>");
                NumberCell(out, NumberAt(row, standing));
                Put(out, "<th scope=\"row\" class=\"who\">");
                auto on = std::find_if(site.Wrestlers.begin(), site.Wrestlers.end(), [&](const WrestlerPage& w) {
                    return w.IdNumber == TextAt(row, id) && w.Name == TextAt(row, name);
                });
                if (on != site.Wrestlers.end()) WrestlerLink(out, *on);
                else PutText(out, TextAt(row, name));
                Put(out, "</th>");
                Cell(out, "n", value < row.size() ? ValueText(row[value]) : "");
                if (seasons) Cell(out, TextAt(row, season));
                Put(out, "</tr>\n");
            }
            EndTable(out);
            Put(out, "</section>\n");
            ++shown;
        }
        Put(out, shown == 0 ? "<p>No places in this book yet.</p>\n" : "</div>\n");
    }
    EndPage(out, SchoolName(site), site.Season);
    return out;
}

Site BuildSite(const TeamTables& team, const std::string& season) {
    Site site;
    site.School = team.School;
    site.Season = season;
    std::unordered_map<int, size_t> byNumber;
    if (const Table* roster = TableNamed(team, "roster")) site.Wrestlers = RosterPages(*roster, byNumber);
    if (const Table* matches = TableNamed(team, "matches")) AddMatches(site.Wrestlers, byNumber, *matches, season);
    if (const Table* stats = TableNamed(team, "season_stats")) AddSeasons(site.Wrestlers, byNumber, *stats);
    return site;
}

}  // namespace

void AppendHtmlText(std::string& out, std::string_view text) {
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* entity;
        switch (text[i]) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            case '\'': entity = "&#39;"; break;
            default: continue;
        }
        out.append(text.data() + plain, i - plain);
        out.append(entity);
        plain = i + 1;
    }
    out.append(text.data() + plain, text.size() - plain);
}

std::string HtmlText(std::string_view text) {
    std::string out;
    AppendHtmlText(out, text);
    return out;
}

std::string SeasonChartSvg(const std::vector<ChartMatch>& matches, std::string_view title,
                           std::string_view description) {
    size_t n = matches.size();
    double step = std::clamp(640.0 / static_cast<double>(std::max<size_t>(n, 1)), 14.0, 40.0);
    int most = 0;
    for (const ChartMatch& m : matches) most = std::max({most, m.Scored, m.Allowed});
    int grid = most > 20 ? 10 : 5;
    int top = std::max(10, (most + grid - 1) / grid * grid);
    double width = ChartLeft + step * static_cast<double>(std::max<size_t>(n, 1)) + ChartRight;
    double height = ChartTop + ChartPlot + ChartBottom;
    double base = ChartTop + ChartPlot;
    auto y = [&](int points) { return base - ChartPlot * points / top; };

    std::string out;
    out.reserve(600 + n * 160);
    Put(out, "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"");
    PutCoordinate(out, width);
    Put(out, "\" height=\"");
    PutCoordinate(out, height);
    Put(out, "\" viewBox=\"0 0 ");
    PutCoordinate(out, width);
    Put(out, " ");
    PutCoordinate(out, height);
    Put(out, "\" aria-labelledby=\"chart-title chart-desc\">\n<title id=\"chart-title\">");
    PutText(out, title);
    Put(out, "</title>\n<desc id=\"chart-desc\">");
    PutText(out, description);
    Put(out, "</desc>\n<g aria-hidden=\"true\">");
    for (int points = 0; points <= top; points += grid) {
        PutLine(out, points == 0 ? "axis" : "grid", ChartLeft, y(points), width - ChartRight, y(points));
        PutLabel(out, ChartLeft - 5, y(points) + 4, "end", points);
    }
    size_t every = n <= 15 ? 1 : n <= 40 ? 5 : 10;
    for (size_t i = 0; i < n; ++i) {
        double x = ChartLeft + step * (static_cast<double>(i) + 0.5);
        if (i == 0 || (i + 1) % every == 0) PutLabel(out, x, base + 16, "middle", static_cast<long long>(i + 1));
    }
    Put(out, "\n");
    for (size_t i = 0; i < n; ++i) {
        const ChartMatch& m = matches[i];
        double x = ChartLeft + step * (static_cast<double>(i) + 0.5);
        if (m.Scored != m.Allowed) PutLine(out, "gap", x, y(m.Allowed), x, y(m.Scored));
        PutLine(out, "opp", x - 5, y(m.Allowed), x + 5, y(m.Allowed));
        PutMark(out, m.Result, m.Bonus && m.Result == 'W', x, y(m.Scored));
        Put(out, "\n");
    }
    Put(out, "</g>\n</svg>");
    return out;
}

std::string WrestlerPageName(std::string_view idNumber) {
    static const char hex[] = "0123456789ABCDEF";
    std::string name = "w-";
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
    if (label.size() != 5 || label[2] != '-' || !digit(0) || !digit(1) || !digit(3) || !digit(4)) return false;
    int first = (label[0] - '0') * 10 + (label[1] - '0'), second = (label[3] - '0') * 10 + (label[4] - '0');
    return second == (first + 1) % 100;
}

std::vector<HtmlFile> HtmlSite(const TeamTables& team, const std::string& season) {
    Site site = BuildSite(team, season);
    std::vector<HtmlFile> files;
    files.reserve(site.Wrestlers.size() + 3);
    files.push_back({"style.css", StyleSheet});
    files.push_back({"index.html", IndexHtml(team, site)});
    files.push_back({"records.html", RecordsHtml(team, site)});
    for (const WrestlerPage& w : site.Wrestlers) files.push_back({w.File, WrestlerHtml(w, site)});
    return files;
}

std::string ExportHtml(const std::string& dir, const std::string& season, HtmlSummary* summary) {
    TeamTables team = ReadTeamTables();
    HtmlSummary done;
    done.Warnings = team.Warnings;
    done.Season = season.empty() ? team.CurrentSeason : season;
    if (summary) *summary = done;
    if (!team.Stop.empty()) return team.Stop + ": nothing was written";
    if (!IsSeasonLabel(done.Season)) return "the team has no current season: name one with --season YY-YY";
    std::vector<HtmlFile> files = HtmlSite(team, done.Season);
    if (std::string problem = MakeOutputFolder(dir); !problem.empty()) return problem;
    // Every name is looked at before the first file is written, so that a
    // name that cannot be replaced leaves the folder as it was.
    std::vector<ReplaceItem> pages;
    pages.reserve(files.size());
    for (const HtmlFile& file : files) pages.push_back({dir + "/" + file.Name, {file.Bytes}});
    if (std::string problem = WriteWholeFiles(pages, dir + "/" + ExportManifestName); !problem.empty())
        return problem;
    done.Pages = files.size();
    if (const Table* roster = TableNamed(team, "roster")) done.Wrestlers = roster->Rows.size();
    if (const Table* matches = TableNamed(team, "matches")) {
        size_t seasonAt = ColumnOf(*matches, "season");
        for (const Row& row : matches->Rows) done.Matches += TextAt(row, seasonAt) == done.Season;
    }
    if (summary) *summary = done;
    return "";
}
