// The career report drawn with cairo.
#include "gxdata/career_pdf.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/cp437_text.h"
#include "platform/pdf_renderer.h"
#include "screen/formatting.h"

namespace {

// Lengths are in points, 72 to the inch, with y growing downwards from the top of the page. Right
// and Bottom are positions, not sizes. On a Letter page 612 points wide ContentWidth is 516, and
// the column widths of each table below add up to exactly that, so widening one column means
// narrowing another.
constexpr double Margin = 48;
constexpr double Right = LetterWidth - Margin;
constexpr double Bottom = LetterHeight - Margin;
constexpr double ContentWidth = Right - Margin;
constexpr double RowHeight = 13;
constexpr double TableFont = 9;

// Components run from 0 to 1, as cairo takes them.
struct Colour {
    double R, G, B;
};
constexpr Colour Ink{0.1, 0.1, 0.1}, Grey{0.45, 0.45, 0.45}, Rule{0.75, 0.75, 0.75};
constexpr Colour Ours{0.16, 0.38, 0.67}, Theirs{0.80, 0.33, 0.25}, Won{0.22, 0.56, 0.27};

// ---- fonts

// DejaVu Sans, regular and bold.
struct Fonts {
    // Plain pointers: copying Fonts into a Pen shares the same faces, and neither struct releases
    // them.
    cairo_font_face_t* Regular = nullptr;
    cairo_font_face_t* Bold = nullptr;
};

// ---- drawing

enum class Align { Left, Right, Centre };

// The drawing state handed through every section. Sections run from top to bottom by moving Y;
// Text, Line and Box take explicit positions and leave Y alone. Font and colour live in the cairo
// context, so whatever was set last applies to the next call.
struct Pen {
    cairo_t* Cr;
    Fonts Faces;
    double Y = Margin;  // the top of what comes next
    int Pages = 1;

    // Call this before Text, Width or Fit, as all three work in the font set last. Leaving out the
    // colour goes back to Ink, so a grey note does not tint the text after it.
    void Use(double size, bool bold, Colour c = Ink) {
        cairo_set_font_face(Cr, bold ? Faces.Bold : Faces.Regular);
        cairo_set_font_size(Cr, size);
        cairo_set_source_rgb(Cr, c.R, c.G, c.B);
    }
    double Width(const std::string& text) {
        cairo_text_extents_t e;
        cairo_text_extents(Cr, text.c_str(), &e);
        // The advance is used rather than the inked width, so blanks at the ends of the text count
        // too.
        return e.x_advance;
    }
    // text at baseline y, its left edge, right edge or middle at x.
    void Text(const std::string& text, double x, double y, Align align = Align::Left) {
        double w = align == Align::Left ? 0 : Width(text);
        // For right alignment the start moves back by the whole width, for centring by half of it.
        // y is the baseline, not the top of the letters.
        cairo_move_to(Cr, align == Align::Left ? x : align == Align::Right ? x - w : x - w / 2, y);
        cairo_show_text(Cr, text.c_str());
    }
    // text cut (with "…") to fit width.
    std::string Fit(std::string text, double width) {
        if (Width(text) <= width) return text;
        // Each round removes one whole UTF-8 character: first its continuation bytes, then its
        // lead byte, so that no broken character reaches cairo. If not even the ellipsis fits, the
        // text runs empty and the ellipsis alone is returned.
        while (!text.empty() && Width(text + "…") > width) {
            while (!text.empty() && IsUtf8Continuation(static_cast<unsigned char>(text.back()))) text.pop_back();
            if (!text.empty()) text.pop_back();
        }
        return text + "…";
    }
    // Leaves c as the current colour, as Box does, so text drawn afterwards needs a new Use.
    void Line(double x1, double y1, double x2, double y2, Colour c, double width = 0.5) {
        cairo_set_source_rgb(Cr, c.R, c.G, c.B);
        cairo_set_line_width(Cr, width);
        cairo_move_to(Cr, x1, y1);
        cairo_line_to(Cr, x2, y2);
        cairo_stroke(Cr);
    }
    void Box(double x, double y, double w, double h, Colour c) {
        cairo_set_source_rgb(Cr, c.R, c.G, c.B);
        cairo_rectangle(Cr, x, y, w, h);
        cairo_fill(Cr);
    }
    void Heading(const std::string& text) {
        // A heading takes 26 points in all, 10 of them as space above it; the space estimates in
        // DrawCareer have to cover this.
        Y += 10;
        Use(11.5, true);
        Text(text, Margin, Y + 11);
        Y += 16;
    }
    // A new page when fewer than height points are left on this one.
    bool Room(double height) { return Y + height <= Bottom; }
    void NextPage() {
        // Emits the finished page. Only breaks between pages go through here; the last page is
        // emitted by DrawCareer, so Pages does not count a page too many.
        cairo_show_page(Cr);
        ++Pages;
        Y = Margin;
    }
};

// A table's column: its header, width and alignment.
struct Column {
    std::string Header;
    double Width;
    Align Side;
};

// Draws one row at Y and moves Y below it. Cells are matched to columns by position, and the
// shorter of the two lists ends the row.
void TableRow(Pen& pen, const std::vector<Column>& columns, const std::vector<std::string>& cells, bool bold) {
    pen.Use(TableFont, bold);
    double x = Margin;
    for (size_t i = 0; i < columns.size() && i < cells.size(); ++i) {
        const Column& c = columns[i];
        // The 4 points are the padding of 2 on each side: a column 50 wide leaves 46 for its text.
        std::string text = pen.Fit(cells[i], c.Width - 4);
        if (c.Side == Align::Right) pen.Text(text, x + c.Width - 2, pen.Y + 9.5, Align::Right);
        else pen.Text(text, x + 2, pen.Y + 9.5);
        x += c.Width;
    }
    pen.Y += RowHeight;
}

// Headers are not cut as cells are, so a column has to be wide enough for its header.
void TableHeader(Pen& pen, const std::vector<Column>& columns) {
    pen.Use(TableFont, true, Grey);
    double x = Margin;
    for (const Column& c : columns) {
        if (c.Side == Align::Right) pen.Text(c.Header, x + c.Width - 2, pen.Y + 9.5, Align::Right);
        else pen.Text(c.Header, x + 2, pen.Y + 9.5);
        x += c.Width;
    }
    pen.Y += RowHeight;
    // Y already stands at the first row, so the rule is drawn 2 points above it. It leaves the
    // rule colour set, which TableRow replaces with its own Use.
    pen.Line(Margin, pen.Y - 2, Right, pen.Y - 2, Rule);
}

std::string Joined(const std::vector<std::string>& items) {
    std::string text;
    // The text is still empty only before the first item, so no comma leads the list.
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text.empty() ? "-" : text;
}

void DrawHeader(Pen& pen, const Career& c) {
    pen.Use(22, true);
    pen.Text(c.Name.empty() ? "(no name)" : c.Name, Margin, pen.Y + 20);
    pen.Use(9, false, Grey);
    pen.Text("Career report", Right, pen.Y + 8, Align::Right);
    pen.Y += 30;
    pen.Use(11, false);
    // The separator belongs to the school, so without a school the line starts at the ID number.
    std::string school = c.School.empty() ? "" : c.School + "  ·  ";
    pen.Text(school + "ID number " + c.IdNumber, Margin, pen.Y + 11);
    pen.Y += 16;
    pen.Text("Seasons: " + Joined(c.Seasons) + "    Weights: " + Joined(c.Weights), Margin, pen.Y + 11);
    pen.Y += 22;
    const CareerRecord& t = c.Total;
    pen.Use(12, true);
    pen.Text("Career: " + RecordText(t) + " in " + std::to_string(t.Matches) + (t.Matches == 1 ? " match" : " matches"),
             Margin, pen.Y + 12);
    // The right half of the line starts at the middle of the page. The share is of wins, not of
    // matches, and reads "-" for a wrestler without a win.
    pen.Text("Bonus-point rate: " + ShareText(BonusWins(t), t.Wins), Margin + ContentWidth / 2, pen.Y + 12);
    pen.Y += 16;
    pen.Use(8.5, false, Grey);
    pen.Text(std::to_string(BonusWins(t)) + " of " + std::to_string(t.Wins) +
                 " wins with bonus points",
             Margin + ContentWidth / 2, pen.Y + 9);
    pen.Y += 12;
}

void DrawRecordTable(Pen& pen, const Career& c) {
    pen.Heading("Record by season");
    const std::vector<Column> columns = {
        {"Season", 50, Align::Left},     {"Matches", 50, Align::Right},    {"Won-Lost-Drawn", 90, Align::Right},
        {"Falls", 40, Align::Right},     {"Tech falls", 56, Align::Right}, {"Majors", 48, Align::Right},
        {"Decisions", 56, Align::Right}, {"Other wins", 62, Align::Right}, {"Bonus rate", 64, Align::Right}};
    TableHeader(pen, columns);
    // Seasons and the career total go through the same row function, so their columns cannot drift
    // apart.
    auto row = [&](const CareerRecord& r, bool bold) {
        TableRow(pen, columns,
                 {r.Season, std::to_string(r.Matches), RecordText(r), std::to_string(r.Falls),
                  std::to_string(r.TechFalls), std::to_string(r.Majors), std::to_string(r.Decisions),
                  std::to_string(r.OtherWins), ShareText(BonusWins(r), r.Wins)},
                 bold);
    };
    for (const CareerRecord& r : c.BySeason) row(r, false);
    pen.Line(Margin, pen.Y, Right, pen.Y, Rule);
    row(c.Total, true);
    pen.Use(7.5, false, Grey);
    pen.Text("Tech falls count superior decisions; other wins are forfeits, defaults and disqualifications.", Margin,
             pen.Y + 8);
    pen.Y += 10;
}

void DrawPerMatchTable(Pen& pen, const Career& c) {
    pen.Heading("Per match");
    // His four columns, a gap, his opponents' four.
    constexpr double First = 60, Each = 55, Gap = 16;
    // The column with the empty header is the gap between the two groups. Each row must pass an
    // empty cell for it, or the opponents' figures would shift one column to the left.
    const std::vector<Column> columns = {
        {"Season", First, Align::Left},   {"Takedowns", Each, Align::Right}, {"Escapes", Each, Align::Right},
        {"Reversals", Each, Align::Right}, {"Near falls", Each, Align::Right}, {"", Gap, Align::Left},
        {"Takedowns", Each, Align::Right}, {"Escapes", Each, Align::Right},  {"Reversals", Each, Align::Right},
        {"Near falls", Each, Align::Right}};
    // x is the left edge of a group of four columns, and two column widths further is its middle:
    // 48 + 60 + 110 = 218 for his, 344 + 110 = 454 for his opponents'.
    for (auto [x, label] : {std::pair{Margin + First, "his"}, std::pair{Margin + First + 4 * Each + Gap, "his opponents'"}}) {
        // Set anew for each group, because the Line below changes the colour.
        pen.Use(8, true, Grey);
        pen.Text(label, x + 2 * Each, pen.Y + 8, Align::Centre);
        pen.Line(x + 4, pen.Y + 11, x + 4 * Each - 2, pen.Y + 11, Rule);
    }
    pen.Y += 12;
    TableHeader(pen, columns);
    auto row = [&](const CareerRecord& r, bool bold) {
        // The divisor is the record's own number of matches, so the career row is a true average
        // over all matches, not an average of the season averages.
        int n = r.Matches;
        TableRow(pen, columns,
                 {r.Season, PerMatchText(r.Takedowns, n), PerMatchText(r.Escapes, n), PerMatchText(r.Reversals, n),
                  PerMatchText(r.NearFalls, n), "", PerMatchText(r.TakedownsAllowed, n),
                  PerMatchText(r.EscapesAllowed, n), PerMatchText(r.ReversalsAllowed, n),
                  PerMatchText(r.NearFallsAllowed, n)},
                 bold);
    };
    for (const CareerRecord& r : c.BySeason) row(r, false);
    pen.Line(Margin, pen.Y, Right, pen.Y, Rule);
    row(c.Total, true);
}

// ---- charts

// A step for the value axis from 0 to most: 1, 2 or 5 times a power of ten,
// at most five steps.
int AxisStep(int most) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first that reaches most in five steps.
    // For 23, steps of 1 and 2 reach only 5 and 10, while 5 reaches 25, so the step is 5.
    for (int scale = 1;; scale *= 10)
        for (int step : {1, 2, 5})
            if (most <= 5 * step * scale) return step * scale;
}

// Values are matched to the chart's labels by position; BarGroup draws a missing one as 0.
struct Series {
    std::string Name;
    Colour Fill;
    std::vector<int> Values;
};

// The plotting area of a bar chart, and the value at its top.
struct Plot {
    double X, Y, W, H;
    int Top;
};

// The legend over the plot: a box of each series' colour and its name.
void Legend(Pen& pen, double x, double y, const std::vector<Series>& series) {
    // x moves on by the measured name, so the Use before it must set the same font the name is
    // drawn in. y is the top of the chart box; the legend sits below the title.
    for (const Series& s : series) {
        pen.Box(x, y + 16, 8, 8, s.Fill);
        pen.Use(8, false);
        pen.Text(s.Name, x + 11, y + 23.5);
        x += 11 + pen.Width(s.Name) + 14;
    }
}

// The value axis on the left, with a rule at every step from 0 to the top.
void ValueAxis(Pen& pen, Plot& plot, const std::vector<Series>& series) {
    // Starting at 1 keeps Top above 0 even when every value is 0; Top is a divisor here and in
    // BarGroup.
    int most = 1;
    for (const Series& s : series)
        for (int v : s.Values) most = std::max(most, v);
    int step = AxisStep(most);
    // Rounds up to a whole number of steps, so the top rule lies at or above the tallest bar: 23
    // with a step of 5 gives 27 / 5 * 5 = 25.
    plot.Top = (most + step - 1) / step * step;
    pen.Use(7, false, Grey);
    for (int v = 0; v <= plot.Top; v += step) {
        // Page y grows downwards, so heights are taken off the bottom edge of the plot.
        double at = plot.Y + plot.H - plot.H * v / plot.Top;
        pen.Line(plot.X, at, plot.X + plot.W, at, v == 0 ? Grey : Rule, v == 0 ? 0.7 : 0.3);
        // Needed in each round, since Line has just set the colour of the rule.
        pen.Use(7, false, Grey);
        pen.Text(std::to_string(v), plot.X - 3, at + 2.5, Align::Right);
    }
}

// The bars of group i (one of each series) centred on middle, each with its
// value over it when bars are wide enough.
void BarGroup(Pen& pen, const Plot& plot, const std::vector<Series>& series, size_t i, double middle, double bar) {
    // Half the group's width left of the middle: two bars of 18 start 18 points before it.
    double left = middle - bar * static_cast<double>(series.size()) / 2;
    for (size_t k = 0; k < series.size(); ++k) {
        int v = i < series[k].Values.size() ? series[k].Values[i] : 0;
        double height = plot.H * v / plot.Top;
        // The bar is drawn 0.6 narrower than its share, which leaves a thin gap to its neighbour.
        pen.Box(left + bar * static_cast<double>(k), plot.Y + plot.H - height, bar - 0.6, height, series[k].Fill);
        // In narrower bars the numbers would run into each other; a 0 has no bar to stand on and
        // gets no number.
        if (bar >= 9 && v > 0) {
            pen.Use(6.5, false);
            pen.Text(std::to_string(v), left + bar * (static_cast<double>(k) + 0.5), plot.Y + plot.H - height - 2,
                     Align::Centre);
        }
    }
}

// A bar chart in the box (x, y, w, h): one group of bars per label, one bar
// of each series in a group, the value axis on the left and the legend on top.
void BarChart(Pen& pen, double x, double y, double w, double h, const std::string& title,
              const std::vector<std::string>& labels, const std::vector<Series>& series,
              const std::vector<std::string>& marks) {
    pen.Use(10, true);
    pen.Text(title, x, y + 10);
    Legend(pen, x, y, series);
    // Leaves 24 points on the left for the axis numbers, 32 on top for title and legend, and 24
    // below for the labels. The last value is only a start; ValueAxis sets the real top, so it
    // must run before any BarGroup.
    Plot plot{x + 24, y + 32, w - 24, h - 32 - 24, 1};
    // Returning here also keeps the group width below from being divided by zero labels.
    if (labels.empty()) {
        pen.Use(9, false, Grey);
        pen.Text("no matches", plot.X + plot.W / 2, plot.Y + plot.H / 2, Align::Centre);
        return;
    }
    ValueAxis(pen, plot, series);
    double group = plot.W / static_cast<double>(labels.size());
    // The bars of a group share 80% of its width, and the rest separates the groups. In a plot 224
    // wide, 4 seasons give groups of 56 and bars capped at 18; 20 matches give groups of 11.2 and
    // bars of 4.48, too narrow for numbers.
    double bar = std::min(18.0, group * 0.8 / static_cast<double>(series.size()));
    // A label under every group when they fit, else under every n-th.
    pen.Use(7, false, Grey);
    double widest = 0;
    for (const std::string& l : labels) widest = std::max(widest, pen.Width(l));
    // The 3 points are the least space between labels. With a widest label of 8 and groups of 5,
    // 11 / 5 rounds up to 3, so the 1st, 4th and 7th groups are labelled.
    size_t every = std::max<size_t>(1, static_cast<size_t>(std::ceil((widest + 3) / group)));
    for (size_t i = 0; i < labels.size(); ++i) {
        double middle = plot.X + group * (static_cast<double>(i) + 0.5);
        BarGroup(pen, plot, series, i, middle, bar);
        // marks may be shorter than labels, or empty as for the season chart. Groups under 7
        // points wide get no mark, and those under 10 a smaller one.
        if (i < marks.size() && !marks[i].empty() && group >= 7) {
            pen.Use(group >= 10 ? 6.5 : 5, true, Grey);
            pen.Text(marks[i], middle, plot.Y + plot.H - 2, Align::Centre);
        }
        if (i % every == 0) {
            // BarGroup and the mark may have changed font and colour, so the label sets its own.
            pen.Use(7, false, Grey);
            pen.Text(labels[i], middle, plot.Y + plot.H + 9, Align::Centre);
        }
    }
}

void DrawCharts(Pen& pen, const Career& c) {
    constexpr double Height = 178, Gap = 20;
    // The two charts share the width left by the gap: (516 - 20) / 2 = 248 each.
    double half = (ContentWidth - Gap) / 2;
    pen.Y += 14;
    std::vector<std::string> seasons;
    Series won{"won", Won, {}}, lost{"lost", Theirs, {}};
    for (const CareerRecord& r : c.BySeason) {
        seasons.push_back(r.Season);
        won.Values.push_back(r.Wins);
        lost.Values.push_back(r.Losses);
    }
    BarChart(pen, Margin, pen.Y, half, Height, "Won and lost by season", seasons, {won, lost}, {});

    std::vector<std::string> numbers, marks;
    Series scored{"points scored", Ours, {}}, allowed{"points allowed", Theirs, {}};
    // Bouts are numbered from 1 in stored order, and the four lists grow together so that index i
    // means the same bout in each.
    for (size_t i = 0; i < c.LastSeasonBouts.size(); ++i) {
        const CareerBout& b = c.LastSeasonBouts[i];
        numbers.push_back(std::to_string(i + 1));
        scored.Values.push_back(b.Scored);
        allowed.Values.push_back(b.Allowed);
        // A win's mark in capitals, a loss's in small letters: the two differ
        // in shape, not in colour alone.
        marks.push_back(b.Result == 'L' ? LowerCase(b.Mark) : b.Mark);
    }
    std::string title = "Points by match" + (c.LastSeason.empty() ? "" : ", " + c.LastSeason);
    BarChart(pen, Margin + half + Gap, pen.Y, half, Height, title, numbers, {scored, allowed}, marks);
    // BarChart does not move Y, which is what lets both charts start at the same height; the step
    // down comes once, after the second.
    pen.Y += Height;
    pen.Use(7.5, false, Grey);
    pen.Text("Matches in the order wrestled; no score is kept of a fall (F), technical fall (TF), forfeit (FF), "
             "default (DF) or disqualification (DQ):",
             Margin, pen.Y + 4);
    pen.Text("won in capitals (F, TF, FF, DF, DQ), lost in small letters (f, tf, ff, df, dq).", Margin, pen.Y + 13);
    pen.Y += 17;
}

std::string DateText(const CareerWin& w) { return w.Date.empty() ? "-" : w.Date; }

void DrawBestWins(Pen& pen, const Career& c) {
    pen.Heading("Best wins");
    if (c.BestWins.empty()) {
        pen.Use(TableFont, false, Grey);
        pen.Text("No win with a score kept (a decision, major or superior decision).", Margin, pen.Y + 9.5);
        pen.Y += RowHeight;
        return;
    }
    const std::vector<Column> columns = {{"Date", 66, Align::Left},     {"Season", 44, Align::Left},
                                         {"Opponent", 140, Align::Left}, {"School", 130, Align::Left},
                                         {"Weight", 42, Align::Right},   {"Score", 54, Align::Right},
                                         {"Margin", 40, Align::Right}};
    TableHeader(pen, columns);
    // The wins arrive sorted and cut to BestWinsShown by FindCareer, so this only prints them.
    for (const CareerWin& w : c.BestWins)
        TableRow(pen, columns, {DateText(w), w.Season, w.Opponent, w.School, w.Weight, w.How, std::to_string(w.Margin)},
                 false);
}

// Every fall, in two columns (three on the second page when two would not
// hold the rest), going on to the second page when the first is full; what
// the second cannot hold is counted in a last line.
void DrawFalls(Pen& pen, const Career& c) {
    constexpr double Line = 11.5, ColumnGap = 14;
    // Asks for the heading and at least one line below it, so that the heading does not stand
    // alone at the foot of a page.
    if (!pen.Room(16 + 2 * Line)) pen.NextPage();
    pen.Heading("Falls (" + std::to_string(c.Falls.size()) + ")");
    if (c.Falls.empty()) {
        pen.Use(TableFont, false, Grey);
        pen.Text("No fall won.", Margin, pen.Y + 9.5);
        pen.Y += RowHeight;
        return;
    }
    size_t next = 0;
    while (next < c.Falls.size()) {
        // At least one row, so that each round shows something and the loop ends.
        size_t rows = static_cast<size_t>(std::max(1.0, std::floor((Bottom - pen.Y) / Line)));
        // Falls may already start on the second page when the charts or the best wins were moved
        // there; then they have to finish on it.
        bool lastPage = pen.Pages == 2;
        size_t left = c.Falls.size() - next;
        size_t columns = lastPage && left > 2 * rows ? 3 : 2;
        size_t room = rows * columns;
        size_t shown = std::min(left, lastPage && left > room ? room - 1 : room);
        // Rounded up, so the columns are balanced instead of the first being filled to the foot of
        // the page: 7 falls in 2 columns stand as 4 and 3.
        size_t perColumn = (shown + columns - 1) / columns;
        double columnWidth = (ContentWidth - ColumnGap * static_cast<double>(columns - 1)) / static_cast<double>(columns);
        for (size_t i = 0; i < shown; ++i) {
            const CareerWin& f = c.Falls[next + i];
            // The quotient picks the column and the remainder the row: with 4 to a column, fall 5
            // (counted from 0) is in column 1, row 1.
            double x = Margin + static_cast<double>(i / perColumn) * (columnWidth + ColumnGap);
            double y = pen.Y + Line * static_cast<double>(i % perColumn) + 9;
            pen.Use(8.5, true);
            pen.Text(f.Time, x + columnWidth, y, Align::Right);
            // Measured while the bold font of the time is still set, and from a fixed sample, so
            // the names get the same room on every line whatever the time's length.
            double timeWidth = pen.Width("00:00") + 6;
            pen.Use(8.5, false);
            pen.Text(DateText(f), x, y);
            // The school in brackets after the opponent when both fit.
            double room = columnWidth - 58 - timeWidth;
            std::string against = f.Opponent + (f.School.empty() ? "" : " (" + f.School + ")");
            // If the line is too long, the school goes first as a whole; Fit then shortens the
            // opponent's name if that alone is still too wide. The 58 points at the left belong to
            // the date.
            pen.Text(pen.Fit(pen.Width(against) <= room ? against : f.Opponent, room), x + 58, y);
        }
        next += shown;
        // The first column is the longest, so its height is what the block takes.
        pen.Y += Line * static_cast<double>(perColumn);
        if (next < c.Falls.size()) {
            if (lastPage) {
                pen.Use(8.5, false, Grey);
                pen.Text("and " + std::to_string(c.Falls.size() - next) + " more falls", Margin, pen.Y + 9);
                return;
            }
            // The next round works out its rows again from the new Y, below the continuation line.
            pen.NextPage();
            pen.Use(9, false, Grey);
            pen.Text(c.Name + ", career report (continued)", Margin, pen.Y + 9);
            pen.Y += 14;
        }
    }
}

void DrawCareer(Pen& pen, const Career& c) {
    DrawHeader(pen, c);
    DrawRecordTable(pen, c);
    DrawPerMatchTable(pen, c);
    // The charts are placed as one block, because nothing inside DrawCharts breaks a page.
    if (!pen.Room(200)) pen.NextPage();
    DrawCharts(pen, c);
    // 36 and a row more than there are wins cover the 26 points of the heading, the header row and
    // the wins, with 10 to spare; with no wins the single line of text fits as well.
    if (!pen.Room(36 + RowHeight * static_cast<double>(c.BestWins.size() + 1))) pen.NextPage();
    DrawBestWins(pen, c);
    DrawFalls(pen, c);
    // Emits the last page directly rather than through NextPage, which would count one more page.
    cairo_show_page(pen.Cr);
}

}  // namespace

bool RenderCareerPdf(const Career& career, std::string& pdf, std::string& error, int* pages) {
    Fonts fonts{DejaVuFontFace("DejaVuSans.ttf"), DejaVuFontFace("DejaVuSans-Bold.ttf")};
    // Checked before any drawing; on this return pdf still holds what the caller passed in.
    if (!fonts.Regular || !fonts.Bold) {
        error = "the PDF could not be made: DejaVuSans.ttf or DejaVuSans-Bold.ttf cannot be read in " +
                PdfFontDirectory();
        return false;
    }
    pdf.clear();
    // Kept outside the callback because the Pen that counts the pages exists only inside it.
    int drawn = 0;
    cairo_status_t status = DrawCairoPdf(LetterWidth, LetterHeight, career.Name + ", career report", [&](cairo_t* cr) {
        // Only the context and the fonts are given; Y and Pages take their defaults, the top
        // margin and page 1.
        Pen pen{cr, fonts};
        DrawCareer(pen, career);
        drawn = pen.Pages;
    }, pdf);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = CairoFailure(status);
        return false;
    }
    // The page count is optional: a null pointer skips it, and after a failure it is not written.
    if (pages) *pages = drawn;
    return true;
}
