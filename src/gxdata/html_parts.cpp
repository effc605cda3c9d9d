// The parts every page of the team's site is made of.
#include "gxdata/html_parts.h"

#include <charconv>

namespace html {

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
.who, td.op { overflow-wrap: anywhere; }
thead th.n { white-space: normal; }
.nw, .lead strong { white-space: nowrap; }
.who .wt { display: block; font-size: .85em; color: #4a4a4a; }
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

// Appends the text as it stands, without escaping, so it is for markup and fixed strings; names,
// dates and other data go through PutText.
void Put(std::string& out, std::string_view text) { out.append(text); }

// Also serves PutCoordinate, which writes its whole part through it.
void PutNumber(std::string& out, long long n) {
    // The longest long long, the lowest negative one, takes 20 characters with its sign, so 24
    // bytes always hold it and the error code of to_chars need not be looked at.
    char digits[24];
    // to_chars writes no terminating zero; the length comes from the end pointer it returns, less
    // the start of the buffer.
    out.append(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
}

// A coordinate with at most one decimal.
void PutCoordinate(std::string& out, double v) {
    // The cast cuts toward zero, so half a tenth is added away from zero first to round to the
    // nearest: 12.34 becomes 123.9 and then 123, which is written 12.3.
    long long tenths = static_cast<long long>(v * 10.0 + (v < 0 ? -0.5 : 0.5));
    // The sign is written on its own because the whole part may be 0 and would lose it: -0.25
    // becomes -3 tenths and is written -0.3. It is tested after rounding, so -0.04 gives 0 and no
    // minus sign.
    if (tenths < 0) {
        out.push_back('-');
        tenths = -tenths;
    }
    PutNumber(out, tenths / 10);
    // A whole value gets no point: 120.0 is 1200 tenths and is written 120.
    if (tenths % 10 != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + tenths % 10));
    }
}

// The way for data into a page. A text that is escaped already must not come here, as its
// ampersands would be escaped again.
void PutText(std::string& out, std::string_view text) { AppendHtmlText(out, text); }

// Leaves body and main open for the caller's content; EndPage closes both, so each call needs one
// of EndPage after it. The policy lets a page load nothing but stylesheets of its own origin:
// scripts, outside images and inline style attributes are blocked, so looks must come from classes
// in the stylesheet. The links are relative, so a page has to lie in the same directory as
// style.css, index.html and records.html.
void BeginPage(std::string& out, const std::string& title, std::string_view school, std::string_view heading) {
    Put(out,
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'self'\">\n"
        "<title>");
    // The title is plain text and is escaped here; the caller must not escape it first. The same
    // holds for school and heading.
    PutText(out, title);
    Put(out, "</title>\n<link rel=\"stylesheet\" href=\"style.css\">\n</head>\n<body>\n<header>\n<p class=\"school\">");
    PutText(out, school);
    Put(out, "</p>\n<h1>");
    PutText(out, heading);
    Put(out,
        "</h1>\n<nav aria-label=\"Pages\"><a href=\"index.html\">Team</a><a href=\"records.html\">Record "
        "books</a></nav>\n</header>\n<main>\n");
}

// Closes what BeginPage left open, in reverse order. The apostrophe in the fixed text is a
// character reference by hand, since Put does not escape.
void EndPage(std::string& out, std::string_view school, const std::string& season) {
    Put(out, "</main>\n<footer>\n<p>");
    PutText(out, school);
    Put(out, ", season ");
    PutText(out, season);
    Put(out, ". Written by GXDATA of Grapplex from the team&#39;s own files.</p>\n</footer>\n</body>\n</html>\n");
}

// The head of a table (of the class given, "" for none): one header cell per
// column.
void BeginTable(std::string& out, const char* tableClass, std::initializer_list<Column> columns) {
    // With a class the text stops inside the opened attribute, and the branch below adds the name
    // and the closing quote; with "" it stops after the tag's name. The bracket written next ends
    // the tag in both cases.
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
            // Class names go out unescaped, here and in the cells below, so they must be plain
            // names from the code and not data.
            Put(out, column.Class);
            Put(out, "\"");
        }
        Put(out, ">");
        PutText(out, column.Header);
        Put(out, "</th>");
    }
    Put(out, "</tr>\n</thead>\n<tbody>\n");
}

// Closes tbody, table and the div around it, the three that BeginTable opened.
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

// A number has only digits and perhaps a minus sign, so it needs no escaping.
void NumberCell(std::string& out, long long n, const char* cls) {
    Put(out, "<td class=\"");
    Put(out, cls);
    Put(out, "\">");
    PutNumber(out, n);
    Put(out, "</td>");
}

// The names match the stylesheet's rules for colour. Another letter, such as the blank of a match
// without a result, gives "" and not null, so the answer can go straight to Cell as a class.
const char* ResultClass(char letter) {
    return letter == 'W' ? "won" : letter == 'L' ? "lost" : letter == 'T' ? "tied" : "";
}

}  // namespace html

// Copies the text in runs: plain is the start of the stretch not yet copied. For A&B the loop
// stops at index 1, appends A and the reference, and sets plain to 2; the last append adds B.
// Bytes of multi-byte UTF-8 characters never equal these five ASCII characters and pass unchanged.
// The text must not be a view into out, whose buffer may move as it grows.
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
            // This continue belongs to the for loop: an ordinary character only lengthens the run,
            // and entity is read only where a case has set it.
            default: continue;
        }
        out.append(text.data() + plain, i - plain);
        out.append(entity);
        plain = i + 1;
    }
    // The tail after the last escaped character, or the whole text when there was none; for an
    // empty text it appends nothing.
    out.append(text.data() + plain, text.size() - plain);
}

std::string HtmlText(std::string_view text) {
    std::string out;
    AppendHtmlText(out, text);
    return out;
}
