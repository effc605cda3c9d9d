// The team's meets: stored meets counted from their bouts, the other matches
// inferred into meets, tournament days as one event each.
#include <algorithm>
#include <map>
#include <string_view>

#include "reports/meets.h"
#include "screen/formatting.h"

namespace {

// Where each wrestler's matches are, by his ID number, and which of them a
// stored meet holds.
struct TeamIndex {
    const std::vector<MatchesOfWrestler>& Team;
    std::map<std::string_view, size_t> ById;
    std::vector<std::vector<bool>> Held;

    explicit TeamIndex(const std::vector<MatchesOfWrestler>& team) : Team(team), Held(team.size()) {
        for (size_t w = 0; w < team.size(); ++w) {
            ById.emplace(team[w].IdNumber, w);
            Held[w].assign(team[w].Count, false);
        }
    }
    // The match a bout names, marked held, and its counted extra values;
    // nullptr when it is gone.
    const MatchRecord* Take(const MeetBout& bout, ExtraNearFalls& counted) {
        if (!bout.Match || bout.MatchGone) return nullptr;
        auto at = ById.find(bout.Match->WrestlerId);
        if (at == ById.end()) return nullptr;
        const MatchesOfWrestler& w = Team[at->second];
        int slot = FindMatch(*bout.Match, w.Matches, w.Count);
        if (slot == 0) return nullptr;
        Held[at->second][static_cast<size_t>(slot) - 1] = true;
        counted = w.Counted != nullptr ? w.Counted[slot - 1] : ExtraNearFalls{};
        return &w.Matches[slot - 1];
    }
};

// A weight won by forfeit with no match on file.
void CountForfeit(Meet& meet, MeetSide& winner) {
    ++meet.Matches;
    winner.TeamPoints += 6;
    ++winner.MatchesWon;
    ++winner.SixPointWins;
}

void CountBout(Meet& meet, const MeetBout& bout, TeamIndex& index) {
    ExtraNearFalls counted;
    switch (bout.Outcome) {
        case BoutOutcome::Wrestled:
        case BoutOutcome::ForfeitedByThem:
            if (const MatchRecord* match = index.Take(bout, counted)) CountMeetMatch(meet, *match, counted);
            else if (bout.Outcome == BoutOutcome::ForfeitedByThem) CountForfeit(meet, meet.Team);
            else ++meet.GoneBouts;
            break;
        case BoutOutcome::ForfeitedByUs: CountForfeit(meet, meet.Opponents); break;
        case BoutOutcome::DoubleForfeit:
        case BoutOutcome::NotWrestled: break;
    }
}

void CountDeduction(MeetSide& side, const Deduction& d) {
    switch (d.Kind) {
        case DeductionKind::Conduct:
            side.ConductDeducted += d.Points;
            side.TeamPoints -= d.Points;
            break;
        case DeductionKind::Other:
            side.OtherDeducted += d.Points;
            side.TeamPoints -= d.Points;
            break;
        case DeductionKind::ConductMatchPoints: side.ConductMatchPoints += d.Points; break;
    }
}

Meet CountStoredMeet(const StoredMeet& stored, TeamIndex& index) {
    Meet meet;
    meet.Date = stored.Date;
    meet.School = stored.School;
    meet.Season = stored.Season;
    meet.Source = MeetSource::Stored;
    meet.Kind = stored.Kind;
    meet.Event = stored.Event;
    meet.Place = stored.Place;
    meet.Points = stored.Points;
    meet.StoreId = stored.Id;
    for (const MeetBout& bout : stored.Bouts) CountBout(meet, bout, index);
    for (const Deduction& d : stored.Deductions) CountDeduction(d.Ours ? meet.Team : meet.Opponents, d);
    return meet;
}

void AddSide(MeetSide& into, const MeetSide& side) {
    for (int MeetSide::*count :
         {&MeetSide::TeamPoints, &MeetSide::MatchesWon, &MeetSide::SixPointWins, &MeetSide::FivePointWins,
          &MeetSide::FourPointWins, &MeetSide::MatchPoints, &MeetSide::NearFallPoints, &MeetSide::Takedowns,
          &MeetSide::Reversals, &MeetSide::Escapes})
        into.*count += side.*count;
}

// The inferred meets (sorted): duals as they are, the others of one date
// made one event named by the schools met.
std::vector<Meet> InferredEvents(std::vector<Meet> sorted) {
    std::vector<Meet> events;
    std::map<std::pair<int, std::string>, size_t> eventOfDay;
    for (Meet& meet : sorted) {
        if (IsDualMeet(meet)) {
            meet.Kind = MeetKind::Dual;
            events.push_back(std::move(meet));
            continue;
        }
        auto [at, added] = eventOfDay.emplace(std::make_pair(meet.Season, meet.Date), events.size());
        if (added) {
            meet.Event = meet.School;
            meet.SchoolsMet = 1;
            events.push_back(std::move(meet));
            continue;
        }
        Meet& event = events[at->second];
        event.Event += ", " + meet.School;
        ++event.SchoolsMet;
        event.Matches += meet.Matches;
        event.Draws += meet.Draws;
        AddSide(event.Team, meet.Team);
        AddSide(event.Opponents, meet.Opponents);
    }
    return events;
}

}  // namespace

const std::string& MeetName(const Meet& meet) { return IsDualMeet(meet) || meet.Event.empty() ? meet.School : meet.Event; }

std::vector<Meet> TeamMeets(const std::vector<StoredMeet>& stored, const std::vector<MatchesOfWrestler>& team,
                            int season) {
    TeamIndex index(team);
    std::vector<Meet> meets;
    for (const StoredMeet& s : stored) {
        Meet meet = CountStoredMeet(s, index);  // every season's, so that each holds its matches
        if (season < 0 || s.Season == season) meets.push_back(std::move(meet));
    }
    MeetList inferred;
    for (size_t w = 0; w < team.size(); ++w)
        for (size_t i = 0; i < team[w].Count; ++i)
            if (!index.Held[w][i] && (season < 0 || team[w].Matches[i].Season == season))
                AddMeetMatch(inferred, team[w].Matches[i],
                             team[w].Counted != nullptr ? team[w].Counted[i] : ExtraNearFalls{});
    for (Meet& meet : InferredEvents(SortedMeets(inferred))) meets.push_back(std::move(meet));
    struct Order {
        std::tuple<int, int, int, int> Date;
        std::string Name;
    };
    std::vector<std::pair<Order, size_t>> order;
    order.reserve(meets.size());
    for (size_t i = 0; i < meets.size(); ++i)
        order.push_back({{DateOrder(meets[i].Season, meets[i].Date), UpperCase(MeetName(meets[i]))}, i});
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first.Date, a.first.Name) < std::tie(b.first.Date, b.first.Name);
    });
    std::vector<Meet> sorted;
    sorted.reserve(meets.size());
    for (const auto& [o, at] : order) sorted.push_back(std::move(meets[at]));
    return sorted;
}
