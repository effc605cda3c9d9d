// The meets of a team and their dual-meet team scores.
#include "gxdata/meets.h"

#include <algorithm>
#include <tuple>

#include "screen/formatting.h"

namespace {

std::string MeetKey(const std::string& date, const std::string& school) {
    return date + '|' + UpperCase(TrimText(school));
}

void CountWin(MeetSide& side, const MatchRecord& match) {
    int points = TeamPointsFor(match.Decision);
    side.TeamPoints += points;
    ++side.MatchesWon;
    if (points == 6) ++side.SixPointWins;
    if (points == 5) ++side.FivePointWins;
    if (points == 4) ++side.FourPointWins;
}

// Year, month and day of a stored "MM/DD/YY" date, the year counted from the
// season's first year so that the months of one season sort in order.
std::tuple<int, int, int, int> DateOrder(const Meet& meet) {
    auto number = [&](size_t at) {
        if (meet.Date.size() < at + 2) return 0;
        return std::atoi(meet.Date.substr(at, 2).c_str());
    };
    int year = number(6);
    int intoSeason = year == meet.Season ? 0 : 1;
    return {meet.Season, intoSeason, number(0), number(3)};
}

}  // namespace

int TeamPointsFor(uint8_t decision) {
    switch (decision) {
        case DecisionFall:
        case DecisionForfeit:
        case DecisionDefault:
        case DecisionDisq: return 6;
        case DecisionTechFall:
        case DecisionSuperior: return 5;
        case DecisionMajor: return 4;
        case DecisionPoints: return 3;
        case DecisionDraw: return 2;
        default: return 0;
    }
}

void AddMeetMatch(MeetList& list, const MatchRecord& match) {
    std::string date = match.MatchDate.Text();
    std::string school = match.School.Text();
    auto [found, added] = list.Index.try_emplace(MeetKey(date, school), list.Meets.size());
    if (added) {
        Meet meet;
        meet.Date = date;
        meet.School = TrimText(school);
        meet.Season = match.Season;
        list.Meets.push_back(meet);
    }
    Meet& meet = list.Meets[found->second];
    ++meet.Matches;
    meet.Team.MatchPoints += match.PointsScored;
    meet.Opponents.MatchPoints += match.PointsAllowed;
    if (match.Result == ResultWon) {
        CountWin(meet.Team, match);
    } else if (match.Result == ResultLost) {
        CountWin(meet.Opponents, match);
    } else if (match.Result == ResultTied) {
        ++meet.Draws;
        meet.Team.TeamPoints += 2;
        meet.Opponents.TeamPoints += 2;
    }
}

std::vector<Meet> SortedMeets(MeetList& list) {
    std::vector<Meet> meets = list.Meets;
    std::stable_sort(meets.begin(), meets.end(), [](const Meet& a, const Meet& b) {
        auto ka = DateOrder(a), kb = DateOrder(b);
        if (ka != kb) return ka < kb;
        return UpperCase(a.School) < UpperCase(b.School);
    });
    return meets;
}
