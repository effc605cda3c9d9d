// The parts every page of the team's site is made of: the stylesheet, the
// head and foot of a page, tables and their cells, and the one escape of a
// text for HTML. The page writers build a page by appending to one string.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

// A text as it stands in an element or a quoted attribute value: &, <, >, "
// and ' as character references, everything else as it is.
void AppendHtmlText(std::string& out, std::string_view text);
std::string HtmlText(std::string_view text);

namespace html {

// The stylesheet: one column for a phone, the same page wider on a desktop,
// black on white for paper.
extern const char* const StyleSheet;

void Put(std::string& out, std::string_view text);
void PutNumber(std::string& out, long long n);
// A coordinate with at most one decimal.
void PutCoordinate(std::string& out, double v);
// A text escaped by AppendHtmlText.
void PutText(std::string& out, std::string_view text);

// The head of a page, up to its <main>, and its foot from </main>.
void BeginPage(std::string& out, const std::string& title, std::string_view school, std::string_view heading);
void EndPage(std::string& out, std::string_view school, const std::string& season);

// A column of a table: its header and the class of its cells ("n" for
// figures, "" for none).
struct Column {
    std::string_view Header;
    const char* Class;
};

// The head of a table (of the class given, "" for none): one header cell per
// column; EndTable closes its body.
void BeginTable(std::string& out, const char* tableClass, std::initializer_list<Column> columns);
void EndTable(std::string& out);

// A cell of text, one of the class given, and one of a figure.
void Cell(std::string& out, std::string_view text);
void Cell(std::string& out, const char* cls, std::string_view text);
void NumberCell(std::string& out, long long n, const char* cls = "n");

// The class of a result's cell: "won", "lost", "tied", or "" for none.
const char* ResultClass(char letter);

}  // namespace html
