// The season chart of a wrestler's page, an inline SVG image, and the small
// pictures of its key.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// One match of a season chart.
struct ChartMatch {
    int Scored = 0;
    int Allowed = 0;
    char Result = ' ';   // 'W', 'L', 'T', or ' ' when none is entered
    bool Bonus = false;  // a win that earns the team more than a decision does
    // A decision that keeps no score: its mark ("F", "TF", ...) and, for a
    // fall or technical fall, its time ("1:35"); "" otherwise.
    std::string Mark, Time;
};

// The season of a wrestler as an inline SVG image: one mark per match, in the
// order given, at the height of his score, with a dash at the height of the
// opponent's and a line between them; a win is a green circle, a loss a red
// square, a draw a grey diamond, a win with bonus points a circle in a ring.
// A match decided without a score (a fall, ...) puts the winner at the top of
// the scale and the other at 0, with its mark and time above, read upwards.
// title and description (plain text) become its <title> and <desc>, which
// screen readers read in place of the picture (one chart to a page: their ids
// are "chart-title" and "chart-desc").
std::string SeasonChartSvg(const std::vector<ChartMatch>& matches, std::string_view title,
                           std::string_view description);

namespace html {

// A small picture of one mark of the chart (or of the opponent's dash) for
// the chart's key.
void PutKeyMark(std::string& out, char result, bool bonus, bool dash);

}  // namespace html
