// The meets of the team's site.
#include "gxdata/html_meets.h"

#include <algorithm>

#include "gxdata/html_export.h"
#include "gxdata/html_parts.h"
#include "gxdata/readable_dates.h"
#include "reports/meets.h"

namespace html {

namespace {

// A dual meet's page: "d-", its date and its school, as a wrestler's page
// name is made of his ID number ("d-2026-12-04-Bay_20City.html").
std::string MeetPageName(std::string_view date, std::string_view school) {
    // WrestlerPageName does the encoding and adds ".html"; its leading "w-" is cut off and
    // replaced by "d-". The hyphens of the date come through unchanged.
    return "d-" + WrestlerPageName(std::string(date) + "-" + std::string(school)).substr(2);
}

// "Won 42-21", "Tied 30-30".
std::string ScoreText(const MeetLine& m) {
    // Whatever is neither 'W' nor 'L' reads as tied.
    std::string result = m.Result == 'W' ? "Won " : m.Result == 'L' ? "Lost " : "Tied ";
    return result + std::to_string(m.TeamPoints) + "-" + std::to_string(m.OpponentPoints);
}

// The tie-break that settled a tied score, "" for none.
std::string_view TieBreakOf(const MeetLine& m) {
    // A meet settled by the team score itself also has a text in DecidedBy, and that one is not a
    // tie-break to tell.
    return m.DecidedBy == TieBreakText(TieBreak::TeamScore) ? std::string_view() : m.DecidedBy;
}

// The result as a phrase that is never broken, the tie-break as another.
void PutResult(std::string& out, const MeetLine& m) {
    Put(out, "<span class=\"nw\">");
    PutText(out, ScoreText(m));
    Put(out, "</span>");
    if (!TieBreakOf(m).empty()) {
        Put(out, " <span class=\"nw\">on ");
        PutText(out, TieBreakOf(m));
        Put(out, "</span>");
    }
    if (m.Inferred) Put(out, " <span class=\"nw\">(from the bouts alone)</span>");
}

void PutDualMeets(std::string& out, const std::vector<MeetLine>& meets) {
    SeasonMeetRecord record;
    for (const MeetLine& m : meets) {
        if (!m.Dual) continue;
        ++record.DualMeets;
        // Each comparison adds 1 or 0; the totals are counted from the same lines that the table
        // below lists.
        record.DualWon += m.Result == 'W';
        record.DualLost += m.Result == 'L';
        record.DualTied += m.Result == 'T';
    }
    Put(out, "<h2>Dual meets</h2>\n<p class=\"lead\"><strong>");
    PutText(out, MeetRecordText(record));
    Put(out, "</strong> (won-lost-tied)</p>\n");
    // Without a dual meet the heading and the record line stay, and only the table is left out.
    if (record.DualMeets == 0) return;
    BeginTable(out, "", {{"Date", ""}, {"School", ""}, {"Result", ""}});
    for (const MeetLine& m : meets) {
        if (!m.Dual) continue;
        Put(out, "<tr>");
        DateCell(out, "nw", m.Date);
        Put(out, "<td><a href=\"");
        // SeasonMeets sets File for dual meets only, so the link relies on the skip above.
        PutText(out, m.File);
        Put(out, "\">");
        PutText(out, m.School);
        Put(out, "</a></td><td class=\"");
        Put(out, ResultClass(m.Result));
        Put(out, "\">");
        PutResult(out, m);
        Put(out, "</td></tr>\n");
    }
    EndTable(out);
}

bool SameSchool(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts keep characters above 127 valid for tolower.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The number a weight begins with; a weight without one after every other.
int WeightOrder(std::string_view weight) {
    // Compared as numbers, 98 comes before 106, where text order would put "106" first. A weight
    // that begins with no digit, such as "HWT", gets 1 << 30 and so goes to the end.
    int n = 0;
    size_t digits = 0;
    while (digits < weight.size() && weight[digits] >= '0' && weight[digits] <= '9')
        n = n * 10 + (weight[digits++] - '0');
    return digits == 0 ? 1 << 30 : n;
}

// One row of a meet's bouts: our wrestler's match, or a weight of a stored
// meet that no match stands for.
struct Bout {
    // Either Wrestler and Match are set or Unheld alone; Weight relies on one of the two being
    // there. The pointers lead into the site and the meet's stored weights, which must outlive the
    // bout.
    const WrestlerPage* Wrestler = nullptr;
    const MatchLine* Match = nullptr;
    const UnheldWeight* Unheld = nullptr;
    std::string_view Weight() const { return Match ? Match->Weight : std::string_view(Unheld->Weight); }
};

// The bouts of a meet, lightest weight first.
std::vector<Bout> MeetBouts(const MeetLine& meet, const Site& site) {
    std::vector<Bout> bouts;
    // No link between a match and its meet is kept in these lines, so the bouts are found by date
    // and school, the school compared without regard to case.
    for (const WrestlerPage& w : site.Wrestlers)
        for (const MatchLine& m : w.Matches)
            if (m.Date == meet.Date && SameSchool(m.School, meet.School)) bouts.push_back({&w, &m, nullptr});
    // The pointer is null for a meet inferred from its bouts, which has no stored weights to list.
    if (meet.Unheld)
        for (const UnheldWeight& u : *meet.Unheld) bouts.push_back({nullptr, nullptr, &u});
    // Weights with equal numbers are ordered by their text. The sort is stable, so bouts at the
    // same weight keep the order of the wrestlers, with an unheld weight after the matches.
    std::stable_sort(bouts.begin(), bouts.end(), [](const Bout& a, const Bout& b) {
        int x = WeightOrder(a.Weight()), y = WeightOrder(b.Weight());
        return x != y ? x < y : a.Weight() < b.Weight();
    });
    return bouts;
}

// What became of a weight without a match: the result, how it was decided
// and the team points, ours first.
struct UnheldLine {
    char Letter;
    std::string_view Result, Decided, Points;
};
UnheldLine UnheldLineOf(BoutOutcome outcome) {
    switch (outcome) {
        case BoutOutcome::ForfeitedByUs: return {'L', "Lost", "Forfeit", "0-6"};
        case BoutOutcome::ForfeitedByThem: return {'W', "Won", "Forfeit", "6-0"};
        case BoutOutcome::DoubleForfeit: return {' ', "", "Double forfeit", "0-0"};
        // Any other outcome is shown as a weight that was not wrestled and gives points to neither
        // side.
        default: return {' ', "", "Not wrestled", "0-0"};
    }
}

void PutUnheldBout(std::string& out, const UnheldWeight& u) {
    UnheldLine line = UnheldLineOf(u.Outcome);
    Put(out, "<tr>");
    Cell(out, "n", u.Weight);
    // The wrestler's and opponent's cells are written empty, so that the later cells stay under
    // their headings.
    Put(out, "<th scope=\"row\" class=\"who\"></th>");
    Cell(out, "op", "");
    Cell(out, ResultClass(line.Letter), line.Result);
    Cell(out, "", line.Decided);
    Cell(out, "n", line.Points);
    Put(out, "</tr>\n");
}

// The team points of a bout, ours first ("6-0", "2-2").
std::string BoutPoints(const MatchLine& m) {
    int points = TeamPointsFor(m.Code);
    // A draw gives the points of its decision to both sides, a win or a loss to one, and a match
    // without a result leaves 0-0.
    int ours = m.Letter == 'W' || m.Letter == 'T' ? points : 0, theirs = m.Letter == 'L' || m.Letter == 'T' ? points : 0;
    return std::to_string(ours) + "-" + std::to_string(theirs);
}

void PutBouts(std::string& out, const MeetLine& meet, const std::vector<Bout>& bouts) {
    Put(out, "<h2>Bouts</h2>\n");
    BeginTable(out, "",
               {{"Weight", "n"}, {"Wrestler", ""}, {"Opponent", ""}, {"Result", ""}, {"Decided", ""}, {"Points", "n"}});
    for (const Bout& b : bouts) {
        // Must come first: such a row has neither Match nor Wrestler, and both are dereferenced
        // below.
        if (b.Unheld) {
            PutUnheldBout(out, *b.Unheld);
            continue;
        }
        const MatchLine& m = *b.Match;
        Put(out, "<tr>");
        Cell(out, "n", m.Weight);
        Put(out, "<th scope=\"row\" class=\"who\">");
        WrestlerLink(out, *b.Wrestler);
        Put(out, "</th>");
        Cell(out, "op", m.Opponent);
        Cell(out, ResultClass(m.Letter), m.Result);
        DecidedCell(out, "", m);
        Cell(out, "n", BoutPoints(m));
        Put(out, "</tr>\n");
    }
    // Closed by hand because the team score goes into a tfoot. The heading spans the five columns
    // before Points, so that the score stands under the bouts' points.
    Put(out, "</tbody>\n<tfoot>\n<tr><th scope=\"row\" colspan=\"5\">Team score</th>");
    // Taken from the meet's own counts rather than added up from the rows above.
    Cell(out, "n", std::to_string(meet.TeamPoints) + "-" + std::to_string(meet.OpponentPoints));
    Put(out, "</tr>\n</tfoot>\n</table>\n</div>\n");
}

}  // namespace

std::vector<MeetLine> SeasonMeets(const TeamModel& team, const std::string& season) {
    std::vector<MeetLine> meets;
    for (const TeamMeet& meet : team.Meets) {
        const Meet& c = meet.Counts;
        if (SeasonText(c.Season) != season) continue;
        MeetLine m;
        m.Date = IsoText(meet.Date);
        m.School = meet.School;
        m.Matches = c.Matches;
        m.Wins = c.Team.MatchesWon;
        // Our losses are the matches the opponents won.
        m.Losses = c.Opponents.MatchesWon;
        m.Draws = c.Draws;
        m.Event = meet.Event;
        m.Inferred = c.Source == MeetSource::Inferred;
        // For any other meet the score, the page name and the unheld weights keep their defaults;
        // PutMeets lists it without a link.
        if (meet.Dual) {
            m.Dual = true;
            m.File = MeetPageName(m.Date, m.School);
            m.TeamPoints = c.Team.TeamPoints;
            m.OpponentPoints = c.Opponents.TeamPoints;
            m.Result = meet.Score.Result;
            m.DecidedBy = TieBreakText(meet.Score.DecidedBy);
            // Points into team.Meets, so the team must outlive the lines returned. An inferred
            // meet keeps the null that MeetBouts tests for.
            if (!m.Inferred) m.Unheld = &meet.Unheld;
        }
        meets.push_back(std::move(m));
    }
    return meets;
}

void PutMeets(std::string& out, const std::vector<MeetLine>& meets) {
    PutDualMeets(out, meets);
    Put(out, "<h2>Other meets</h2>\n");
    size_t others = 0;
    for (const MeetLine& m : meets) others += !m.Dual;
    if (others == 0) {
        Put(out, "<p>None in this season.</p>\n");
        return;
    }
    BeginTable(out, "", {{"Date", ""}, {"Meet", ""}, {"Bouts", "n"}, {"W-L-D", "n"}});
    for (const MeetLine& m : meets) {
        if (m.Dual) continue;
        Put(out, "<tr>");
        DateCell(out, "nw", m.Date);
        // A meet without an event name is listed under its school.
        Cell(out, std::string(m.Event.empty() ? m.School : m.Event) + (m.Inferred ? " (from the bouts alone)" : ""));
        NumberCell(out, m.Matches);
        Cell(out, "n", RecordText({m.Wins, m.Losses, m.Draws}));
        Put(out, "</tr>\n");
    }
    EndTable(out);
}

std::string DualMeetHtml(const MeetLine& meet, const Site& site) {
    std::string out;
    std::string date = ReadableDate(meet.Date);
    // When no readable form can be made, the date is shown as stored in the line; the datetime
    // attribute below uses that form in either case.
    if (date.empty()) date = meet.Date;
    BeginPage(out, std::string(meet.School) + " - " + std::string(SchoolName(site)) + ", " + date, SchoolName(site),
              meet.School);
    Put(out, "<p class=\"lead\">Dual meet of <time datetime=\"");
    PutText(out, meet.Date);
    Put(out, "\">");
    PutText(out, date);
    Put(out, "</time>: <strong class=\"");
    Put(out, ResultClass(meet.Result));
    Put(out, "\">");
    PutText(out, ScoreText(meet));
    Put(out, "</strong>");
    if (!TieBreakOf(meet).empty()) {
        Put(out, " <span class=\"nw\">on ");
        PutText(out, TieBreakOf(meet));
        Put(out, "</span>");
    }
    if (meet.Inferred) Put(out, " <span class=\"nw\">(from the bouts alone)</span>");
    Put(out, "</p>\n");
    // The bouts are gathered from the wrestlers' pages, so site must be built for the same season
    // as the meet.
    PutBouts(out, meet, MeetBouts(meet, site));
    EndPage(out, SchoolName(site), site.Season);
    return out;
}

}  // namespace html
