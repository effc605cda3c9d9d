// A wrestler's career from the team's tables.
#include "gxdata/career_figures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "database/match_records.h"
#include "platform/cp437_text.h"

namespace {

std::string Trim(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Where a season label stands in time: its first year.
int SeasonYear(const std::string& label) {
    if (label.size() == 5 && label[2] == '-' && label[0] >= '0' && label[0] <= '9' && label[1] >= '0' &&
        label[1] <= '9') {
        int yy = (label[0] - '0') * 10 + (label[1] - '0');
        return yy >= 70 ? 1900 + yy : 2000 + yy;
    }
    return 10000 + std::atoi(label.c_str());  // a season code beyond 99, as its number
}

bool Is(const std::string& name, uint8_t decision) { return DecisionCode(name) == decision; }

// The match history's short form of a decision whose scores are not kept.
std::string MarkOf(const std::string& decision) {
    const std::pair<uint8_t, const char*> marks[] = {{DecisionFall, "F"},    {DecisionTechFall, "TF"},
                                                      {DecisionForfeit, "FF"}, {DecisionDefault, "DF"},
                                                      {DecisionDisq, "DQ"}};
    for (auto [kind, mark] : marks)
        if (Is(decision, kind)) return mark;
    return "";
}

// One match as the tables hold it.
struct MatchRow {
    std::string Season, Date, School, Opponent, Weight, Result, Decision, FallTime;
    int Scored = 0, Allowed = 0;
    int Takedowns = 0, Escapes = 0, Reversals = 0, NearFalls = 0;
    int TakedownsAllowed = 0, EscapesAllowed = 0, ReversalsAllowed = 0, NearFallsAllowed = 0;
};

std::vector<MatchRow> MatchesOf(const Table& matches, int rosterNumber) {
    auto c = [&](const char* name) { return ColumnOf(matches, name); };
    size_t number = c("roster_number"), season = c("season"), date = c("date"), school = c("school"),
           opponent = c("opponent"), weight = c("weight"), result = c("result"), decision = c("decision"),
           scored = c("points_scored"), allowed = c("points_allowed"), fallTime = c("fall_time"),
           td = c("takedowns_scored"), esc = c("escapes_scored"), rev = c("reversals_scored"),
           nf2 = c("near_falls_2_scored"), nf3 = c("near_falls_3_scored"), tdA = c("takedowns_allowed"),
           escA = c("escapes_allowed"), revA = c("reversals_allowed"), nf2A = c("near_falls_2_allowed"),
           nf3A = c("near_falls_3_allowed");
    std::vector<MatchRow> found;
    for (const auto& row : matches.Rows) {
        if (NumberAt(row, number) != rosterNumber) continue;
        MatchRow m;
        m.Season = TextAt(row, season);
        m.Date = TextAt(row, date);
        m.School = TextAt(row, school);
        m.Opponent = TextAt(row, opponent);
        m.Weight = TextAt(row, weight);
        m.Result = TextAt(row, result);
        m.Decision = TextAt(row, decision);
        m.FallTime = TextAt(row, fallTime);
        m.Scored = NumberAt(row, scored);
        m.Allowed = NumberAt(row, allowed);
        m.Takedowns = NumberAt(row, td);
        m.Escapes = NumberAt(row, esc);
        m.Reversals = NumberAt(row, rev);
        m.NearFalls = NumberAt(row, nf2) + NumberAt(row, nf3);
        m.TakedownsAllowed = NumberAt(row, tdA);
        m.EscapesAllowed = NumberAt(row, escA);
        m.ReversalsAllowed = NumberAt(row, revA);
        m.NearFallsAllowed = NumberAt(row, nf2A) + NumberAt(row, nf3A);
        found.push_back(std::move(m));
    }
    return found;
}

void Count(CareerRecord& r, const MatchRow& m) {
    ++r.Matches;
    if (m.Result == MatchResultName(ResultWon)) {
        ++r.Wins;
        if (Is(m.Decision, DecisionFall)) ++r.Falls;
        else if (Is(m.Decision, DecisionTechFall) || Is(m.Decision, DecisionSuperior)) ++r.TechFalls;
        else if (Is(m.Decision, DecisionMajor)) ++r.Majors;
        else if (Is(m.Decision, DecisionPoints)) ++r.Decisions;
        else ++r.OtherWins;
    } else if (m.Result == MatchResultName(ResultLost)) {
        ++r.Losses;
    } else if (m.Result == MatchResultName(ResultTied)) {
        ++r.Draws;
    }
    r.Takedowns += m.Takedowns;
    r.Escapes += m.Escapes;
    r.Reversals += m.Reversals;
    r.NearFalls += m.NearFalls;
    r.TakedownsAllowed += m.TakedownsAllowed;
    r.EscapesAllowed += m.EscapesAllowed;
    r.ReversalsAllowed += m.ReversalsAllowed;
    r.NearFallsAllowed += m.NearFallsAllowed;
}

CareerWin WinOf(const MatchRow& m) {
    CareerWin w{m.Date, m.Season, m.Opponent, m.School, m.Weight, "", "", m.Scored - m.Allowed};
    if (Is(m.Decision, DecisionFall)) {
        w.How = "F " + m.FallTime;
        w.Time = m.FallTime;
    } else {
        w.How = std::to_string(m.Scored) + "-" + std::to_string(m.Allowed);
        if (Is(m.Decision, DecisionMajor)) w.How += " MD";
        if (Is(m.Decision, DecisionSuperior)) w.How += " SD";
    }
    return w;
}

// The wins whose score is kept (decisions, majors, superior decisions), by
// their margins, largest first; of equal margins the earlier stored first.
std::vector<CareerWin> BestWinsOf(const std::vector<MatchRow>& matches) {
    std::vector<CareerWin> wins;
    for (const MatchRow& m : matches)
        if (m.Result == MatchResultName(ResultWon) &&
            (Is(m.Decision, DecisionPoints) || Is(m.Decision, DecisionMajor) || Is(m.Decision, DecisionSuperior)))
            wins.push_back(WinOf(m));
    std::stable_sort(wins.begin(), wins.end(),
                     [](const CareerWin& a, const CareerWin& b) { return a.Margin > b.Margin; });
    if (wins.size() > BestWinsShown) wins.resize(BestWinsShown);
    return wins;
}

void AddSeasonsAndWeights(Career& career, const std::vector<MatchRow>& matches) {
    for (const MatchRow& m : matches) {
        if (std::find(career.Seasons.begin(), career.Seasons.end(), m.Season) == career.Seasons.end())
            career.Seasons.push_back(m.Season);
        if (!m.Weight.empty() && std::find(career.Weights.begin(), career.Weights.end(), m.Weight) == career.Weights.end())
            career.Weights.push_back(m.Weight);
    }
    std::stable_sort(career.Seasons.begin(), career.Seasons.end(),
                     [](const std::string& a, const std::string& b) { return SeasonYear(a) < SeasonYear(b); });
}

}  // namespace

bool SameIdNumber(const std::string& stored, const std::string& wanted) {
    std::string id = Trim(wanted);
    return !id.empty() && Trim(stored) == id;
}

TeamSnapshot CareerTeam(TeamSnapshot team, const std::string& idNumber) {
    std::erase_if(team.Wrestlers, [&](const WrestlerSnapshot& w) {
        return !SameIdNumber(Cp437TextToUtf8(w.Entry.IdNumber.Text()), idNumber);
    });
    return team;
}

bool FindCareer(const TeamTables& team, const std::string& idNumber, Career& career) {
    const Table* roster = TableNamed(team, "roster");
    const Table* matches = TableNamed(team, "matches");
    if (!roster || !matches) return false;
    size_t number = ColumnOf(*roster, "roster_number"), id = ColumnOf(*roster, "id_number"), name = ColumnOf(*roster, "name");
    auto row = std::find_if(roster->Rows.begin(), roster->Rows.end(),
                            [&](const auto& r) { return SameIdNumber(std::string(TextAt(r, id)), idNumber); });
    if (row == roster->Rows.end()) return false;

    career = Career{};
    career.Name = TextAt(*row, name);
    career.IdNumber = Trim(idNumber);
    career.School = team.School;
    std::vector<MatchRow> all = MatchesOf(*matches, NumberAt(*row, number));
    AddSeasonsAndWeights(career, all);
    career.Total.Season = "Career";
    for (const std::string& season : career.Seasons) {
        CareerRecord r;
        r.Season = season;
        for (const MatchRow& m : all)
            if (m.Season == season) Count(r, m);
        career.BySeason.push_back(r);
    }
    for (const MatchRow& m : all) {
        Count(career.Total, m);
        if (m.Result == MatchResultName(ResultWon) && Is(m.Decision, DecisionFall)) career.Falls.push_back(WinOf(m));
    }
    career.BestWins = BestWinsOf(all);
    if (!career.Seasons.empty()) career.LastSeason = career.Seasons.back();
    for (const MatchRow& m : all) {
        if (m.Season != career.LastSeason) continue;
        char result = " WLT"[MatchResultCode(m.Result)];
        career.LastSeasonBouts.push_back({m.Scored, m.Allowed, result, MarkOf(m.Decision)});
    }
    return true;
}

std::string ShareText(int part, int whole) {
    if (whole <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", 100.0 * part / whole);
    return text;
}

std::string PerMatchText(int count, int matches) {
    if (matches <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(count) / matches);
    return text;
}

int BonusWins(const CareerRecord& r) { return r.Falls + r.TechFalls + r.Majors; }

std::string RecordText(const CareerRecord& r) {
    return std::to_string(r.Wins) + "-" + std::to_string(r.Losses) + "-" + std::to_string(r.Draws);
}
