// The season chart of a wrestler's page.
#include "gxdata/html_chart.h"

#include <algorithm>

#include "gxdata/html_parts.h"

using namespace html;

namespace {

// Draws the chart as SVG text appended to one string. SeasonChartSvg first fixes the scale from
// the number of matches and the highest score, then writes the grid and its numbers, then each
// match from left to right through the small Put helpers. Texts go through PutText and coordinates
// through PutCoordinate, while Put takes finished markup. The key's pictures use the same helpers
// as the chart, so the two look alike.
constexpr double ChartLeft = 34, ChartRight = 12, ChartPlot = 160, ChartBottom = 30;
// Above the plot: a little room, or room for the marks of the matches
// without a score and their times, written upwards.
constexpr double PlainTop = 12, MarkedTop = 74;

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

// anchor is SVG's text-anchor: "end" puts the number's right edge at x, "middle" centres it there.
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

// Words of the chart from (x, y) upwards, so that the words of matches side
// by side never meet.
void PutWord(std::string& out, double x, double y, std::string_view word) {
    Put(out, "<text x=\"");
    PutCoordinate(out, x);
    Put(out, "\" y=\"");
    PutCoordinate(out, y);
    // The turn is about the word's own starting point, so that (x, y) stays where the text begins
    // and it runs upwards from there.
    Put(out, "\" dominant-baseline=\"middle\" transform=\"rotate(-90 ");
    PutCoordinate(out, x);
    Put(out, " ");
    PutCoordinate(out, y);
    Put(out, ")\">");
    PutText(out, word);
    Put(out, "</text>");
}

// The mark of one result centred on (x, y).
void PutMark(std::string& out, char result, bool bonus, double x, double y) {
    if (result == 'W') {
        if (bonus) PutCircle(out, "ring", x, y, 8);
        PutCircle(out, "w", x, y, 4.5);
    } else if (result == 'L') {
        Put(out, "<rect class=\"l\" x=\"");
        // A rect is placed by its top left corner, so half of its side of 8 is taken off to centre
        // it.
        PutCoordinate(out, x - 4);
        Put(out, "\" y=\"");
        PutCoordinate(out, y - 4);
        Put(out, "\" width=\"8\" height=\"8\"/>");
    } else if (result == 'T') {
        Put(out, "<path class=\"t\" d=\"M");
        PutCoordinate(out, x);
        Put(out, " ");
        PutCoordinate(out, y - 5.5);
        // Relative steps from the top corner to the right, the bottom and the left one; z closes
        // the diamond.
        Put(out, "l5.5 5.5-5.5 5.5-5.5-5.5z\"/>");
    } else {
        PutCircle(out, "x", x, y, 3.5);
    }
}

}  // namespace

namespace html {

// A small picture of one mark for the chart's key.
void PutKeyMark(std::string& out, char result, bool bonus, bool dash) {
    Put(out, "<svg width=\"20\" height=\"20\" viewBox=\"0 0 20 20\" aria-hidden=\"true\" focusable=\"false\">");
    // With dash set, result and bonus are not looked at.
    if (dash) PutLine(out, "opp", 5, 10, 15, 10);
    else PutMark(out, result, bonus, 10, 10);
    Put(out, "</svg>");
}

}  // namespace html

std::string SeasonChartSvg(const std::vector<ChartMatch>& matches, std::string_view title,
                           std::string_view description) {
    size_t n = matches.size();
    // The width of one match: 640 shared out, kept within 14 to 40. 10 matches get 40 each, 20 get
    // 32, and 60 get 14, which makes the chart wider (886) rather than the marks tighter. Counting
    // at least one match avoids a division by zero.
    double step = std::clamp(640.0 / static_cast<double>(std::max<size_t>(n, 1)), 14.0, 40.0);
    int most = 0;
    for (const ChartMatch& m : matches) most = std::max({most, m.Scored, m.Allowed});
    int grid = most > 20 ? 10 : 5;
    // Rounded up to a whole grid step, so that the last grid line is the top of the plot: a
    // highest score of 17 gives steps of 5 up to 20, 23 gives steps of 10 up to 30. The floor of
    // 10 fits both steps and keeps top from being 0, by which y divides.
    int top = std::max(10, (most + grid - 1) / grid * grid);
    bool marked = std::any_of(matches.begin(), matches.end(), [](const ChartMatch& m) { return !m.Mark.empty(); });
    double plotTop = marked ? MarkedTop : PlainTop;
    double width = ChartLeft + step * static_cast<double>(std::max<size_t>(n, 1)) + ChartRight;
    double height = plotTop + ChartPlot + ChartBottom;
    double base = plotTop + ChartPlot;
    // SVG counts y downwards, so 0 points lie at base and top points at plotTop. Without marks
    // base is 172, and 5 points of 10 come to 92.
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
    // Numbers would run into each other in a long season: up to 15 matches each is numbered, up to
    // 40 the first and every fifth, beyond that the first and every tenth.
    size_t every = n <= 15 ? 1 : n <= 40 ? 5 : 10;
    for (size_t i = 0; i < n; ++i) {
        double x = ChartLeft + step * (static_cast<double>(i) + 0.5);
        if (i == 0 || (i + 1) % every == 0) PutLabel(out, x, base + 16, "middle", static_cast<long long>(i + 1));
    }
    Put(out, "\n");
    for (size_t i = 0; i < n; ++i) {
        const ChartMatch& m = matches[i];
        double x = ChartLeft + step * (static_cast<double>(i) + 0.5);
        // A match without a score: the winner at the top, the other at 0.
        int scored = m.Scored, allowed = m.Allowed;
        if (!m.Mark.empty()) {
            // The stored scores are passed over here; a result other than 'W' puts him at 0 and
            // the opponent at the top.
            scored = m.Result == 'W' ? top : 0;
            allowed = m.Result == 'W' ? 0 : top;
            PutWord(out, x, plotTop - 6, m.Time.empty() ? m.Mark : m.Mark + " " + m.Time);
        }
        if (scored != allowed) PutLine(out, "gap", x, y(allowed), x, y(scored));
        // Drawn before the mark, so that at equal scores the mark lies over the dash.
        PutLine(out, "opp", x - 5, y(allowed), x + 5, y(allowed));
        PutMark(out, m.Result, m.Bonus && m.Result == 'W', x, y(scored));
        Put(out, "\n");
    }
    Put(out, "</g>\n</svg>");
    return out;
}
