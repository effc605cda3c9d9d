// A wrestler's career from the team model.
#include "gxdata/career_figures.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "database/match_records.h"
#include "platform/cp437_text.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

namespace {

// Where a season label stands in time: its first year.
int SeasonYear(const std::string& label) {
    // Only the two leading digits and the dash are checked; the year after the dash is not read. A
    // label of any other shape goes to the fallback below.
    if (label.size() == 5 && label[2] == '-' && label[0] >= '0' && label[0] <= '9' && label[1] >= '0' &&
        label[1] <= '9') {
        // The century turns at 70: "70-71" gives 1970, while "69-70" gives 2069.
        int yy = (label[0] - '0') * 10 + (label[1] - '0');
        return yy >= 70 ? 1900 + yy : 2000 + yy;
    }
    // The offset puts such a season after every two-digit label, whose year is at most 2069. Text
    // without a leading number counts as 0 and gives 10000.
    return 10000 + std::atoi(label.c_str());  // a season code beyond 99, as its number
}

// The match history's short form of a decision whose scores are not kept.
std::string MarkOf(uint8_t decision) {
    const std::pair<uint8_t, const char*> marks[] = {{DecisionFall, "F"},    {DecisionTechFall, "TF"},
                                                      {DecisionForfeit, "FF"}, {DecisionDefault, "DF"},
                                                      {DecisionDisq, "DQ"}};
    for (auto [kind, mark] : marks)
        if (decision == kind) return mark;
    // An empty mark tells the chart that the bout has a score to draw instead.
    return "";
}

std::string FallTimeOf(const TeamMatch& m) { return m.FallTime != 0 ? FallTimeText(m.FallTime) : ""; }

// Adds one match to a record. FindCareer runs it for the match's season and again for the career
// total. A match with no stored result still raises Matches, so Matches can exceed wins, losses
// and draws together.
void Count(CareerRecord& r, const TeamMatch& m) {
    ++r.Matches;
    if (m.Result == ResultWon) {
        ++r.Wins;
        // The default branch takes every remaining kind, so the five counts always add up to Wins.
        switch (WinKindOf(m.Result, m.Decision)) {
            case WinKind::Fall: ++r.Falls; break;
            case WinKind::TechnicalFall: ++r.TechFalls; break;
            case WinKind::Major: ++r.Majors; break;
            case WinKind::Decision: ++r.Decisions; break;
            default: ++r.OtherWins; break;
        }
        r.BonusWins += IsBonusWin(m.Result, m.Decision);
    } else if (m.Result == ResultLost) {
        ++r.Losses;
    } else if (m.Result == ResultTied) {
        ++r.Draws;
    }
    r.Takedowns += m.Ours.Takedowns;
    r.Escapes += m.Ours.Escapes;
    r.Reversals += m.Ours.Reversals;
    // These are numbers of near falls, not points: one of 2 points and two of 3 points add 3.
    r.NearFalls += m.Ours.NearFalls2 + m.Ours.NearFalls3 + m.Ours.NearFalls4 + m.Ours.NearFalls5;
    r.TakedownsAllowed += m.Theirs.Takedowns;
    r.EscapesAllowed += m.Theirs.Escapes;
    r.ReversalsAllowed += m.Theirs.Reversals;
    r.NearFallsAllowed += m.Theirs.NearFalls2 + m.Theirs.NearFalls3 + m.Theirs.NearFalls4 + m.Theirs.NearFalls5;
}

CareerWin WinOf(const TeamMatch& m) {
    // The values follow the field order of CareerWin; the two empty strings are How and Time,
    // filled in below.
    CareerWin w{IsoText(m.Date), SeasonText(m.Season), m.Opponent, m.School, m.Weight, "", "", m.Scored - m.Allowed};
    if (m.Decision == DecisionFall) {
        w.Time = FallTimeOf(m);
        w.How = "F " + w.Time;
    } else {
        w.How = std::to_string(m.Scored) + "-" + std::to_string(m.Allowed);
        if (m.Decision == DecisionMajor) w.How += " MD";
        if (m.Decision == DecisionSuperior) w.How += " SD";
    }
    return w;
}

// The wins whose score is kept (decisions, majors, superior decisions), by
// their margins, largest first; of equal margins the earlier stored first.
std::vector<CareerWin> BestWinsOf(const std::vector<TeamMatch>& matches) {
    std::vector<CareerWin> wins;
    for (const TeamMatch& m : matches)
        if (m.Result == ResultWon &&
            (m.Decision == DecisionPoints || m.Decision == DecisionMajor || m.Decision == DecisionSuperior))
            wins.push_back(WinOf(m));
    std::stable_sort(wins.begin(), wins.end(),
                     [](const CareerWin& a, const CareerWin& b) { return a.Margin > b.Margin; });
    // The size test matters because resize on a shorter list would append empty wins.
    if (wins.size() > BestWinsShown) wins.resize(BestWinsShown);
    return wins;
}

void AddSeasonsAndWeights(Career& career, const std::vector<TeamMatch>& matches) {
    for (const TeamMatch& m : matches) {
        const std::string& season = SeasonText(m.Season);
        if (std::find(career.Seasons.begin(), career.Seasons.end(), season) == career.Seasons.end())
            career.Seasons.push_back(season);
        // Weights stay in the order first met; a match without a weight adds nothing.
        if (!m.Weight.empty() && std::find(career.Weights.begin(), career.Weights.end(), m.Weight) == career.Weights.end())
            career.Weights.push_back(m.Weight);
    }
    std::stable_sort(career.Seasons.begin(), career.Seasons.end(),
                     [](const std::string& a, const std::string& b) { return SeasonYear(a) < SeasonYear(b); });
}

}  // namespace

bool SameIdNumber(const std::string& stored, const std::string& wanted) {
    // A blank wanted number matches nobody; otherwise it would find every wrestler stored without
    // one.
    std::string id = TrimmedField(wanted);
    return !id.empty() && TrimmedField(stored) == id;
}

TeamSnapshot CareerTeam(TeamSnapshot team, const std::string& idNumber) {
    // The roster holds CP437 text, so the number is converted before SameIdNumber compares it as
    // UTF-8.
    std::erase_if(team.Wrestlers, [&](const WrestlerSnapshot& w) {
        return !SameIdNumber(Cp437TextToUtf8(w.Entry.IdNumber.Text()), idNumber);
    });
    return team;
}

bool FindCareer(const TeamModel& team, const std::string& idNumber, Career& career) {
    auto wrestler = std::find_if(team.Wrestlers.begin(), team.Wrestlers.end(),
                                 [&](const TeamWrestler& w) { return SameIdNumber(w.IdNumber, idNumber); });
    // On this return the caller's career is left as it was. If several wrestlers share the number,
    // the first one is taken.
    if (wrestler == team.Wrestlers.end()) return false;
    const std::vector<TeamMatch>& all = wrestler->Matches;
    career = Career{};
    career.Name = wrestler->Name;
    career.IdNumber = TrimmedField(idNumber);
    career.School = team.School;
    // This has to come first: the season records and LastSeason below are built from the sorted
    // Seasons.
    AddSeasonsAndWeights(career, all);
    career.Total.Season = "Career";
    for (const std::string& season : career.Seasons) {
        CareerRecord r;
        r.Season = season;
        for (const TeamMatch& m : all)
            if (SeasonText(m.Season) == season) Count(r, m);
        career.BySeason.push_back(r);
    }
    for (const TeamMatch& m : all) {
        Count(career.Total, m);
        if (m.Result == ResultWon && m.Decision == DecisionFall) career.Falls.push_back(WinOf(m));
    }
    career.BestWins = BestWinsOf(all);
    // Seasons is in time order, so the last entry is the latest. Without matches LastSeason stays
    // empty and no bouts are added.
    if (!career.Seasons.empty()) career.LastSeason = career.Seasons.back();
    for (const TeamMatch& m : all) {
        if (SeasonText(m.Season) != career.LastSeason) continue;
        // The lookup relies on ResultWon, ResultLost and ResultTied being 1, 2 and 3; a larger
        // value reads the blank at 0.
        char result = " WLT"[m.Result <= ResultTied ? m.Result : 0];
        career.LastSeasonBouts.push_back({m.Scored, m.Allowed, result, MarkOf(m.Decision)});
    }
    return true;
}

std::string ShareText(int part, int whole) {
    if (whole <= 0) return "-";
    // The 100.0 keeps the division from being done in integers: 5 of 8 gives "62.5%".
    return RealToText(100.0 * part / whole, 0, 1) + "%";
}

std::string PerMatchText(int count, int matches) {
    if (matches <= 0) return "-";
    // 12 takedowns in 5 matches give "2.4".
    return RealToText(static_cast<double>(count) / matches, 0, 1);
}

int BonusWins(const CareerRecord& r) { return r.BonusWins; }

std::string RecordText(const CareerRecord& r) { return WonLostText(r.Wins, r.Losses, r.Draws); }
