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
    // The match a bout names, marked held by meet, and its counted extra
    // values; nullptr when it is gone.
    const MatchRecord* Take(const MeetBout& bout, Meet& meet, ExtraNearFalls& counted) {
        if (!bout.Match || bout.MatchGone) return nullptr;
        auto at = ById.find(bout.Match->WrestlerId);
        if (at == ById.end()) return nullptr;
        const MatchesOfWrestler& w = Team[at->second];
        int slot = FindMatch(*bout.Match, w.Matches, w.Count);
        // A match counts once, however many bouts name it.
        if (slot == 0 || Held[at->second][static_cast<size_t>(slot) - 1]) return nullptr;
        Held[at->second][static_cast<size_t>(slot) - 1] = true;
        meet.Held.emplace_back(static_cast<uint32_t>(at->second), static_cast<uint32_t>(slot - 1));
        counted = w.Counted != nullptr ? w.Counted[slot - 1] : ExtraNearFalls{};
        return &w.Matches[slot - 1];
    }
};

void CountBout(Meet& meet, const MeetBout& bout, TeamIndex& index) {
    ExtraNearFalls counted;
    switch (bout.Outcome) {
        case BoutOutcome::Wrestled:
        case BoutOutcome::ForfeitedByThem:
            if (const MatchRecord* match = index.Take(bout, meet, counted)) CountMeetMatch(meet, *match, counted);
            else if (bout.Outcome == BoutOutcome::ForfeitedByThem) CountForfeitWin(meet, true);
            else ++meet.GoneBouts;
            break;
        case BoutOutcome::ForfeitedByUs: CountForfeitWin(meet, false); break;
        case BoutOutcome::DoubleForfeit:
        case BoutOutcome::NotWrestled: break;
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
    CountDeductions(meet, stored.Deductions);
    return meet;
}

void AddSide(MeetSide& into, const MeetSide& side) {
    for (int MeetSide::*count :
         {&MeetSide::TeamPoints, &MeetSide::MatchesWon, &MeetSide::SixPointWins, &MeetSide::FivePointWins,
          &MeetSide::FourPointWins, &MeetSide::MatchPoints, &MeetSide::NearFallPoints, &MeetSide::Takedowns,
          &MeetSide::Reversals, &MeetSide::Escapes})
        into.*count += side.*count;
}

// The key a match is inferred into a meet by: its date and school as the
// meet list tells meets apart.
std::string InferredKey(std::string_view date, std::string_view school) {
    return std::string(date) + "|" + UpperCase(std::string(school));
}

// The inferred meets (sorted): duals as they are, the others of one date
// made one event named by the schools met. placeOf tells, for each meet's
// key, where it went among the events.
std::vector<Meet> InferredEvents(std::vector<Meet> sorted, std::map<std::string, size_t>& placeOf) {
    std::vector<Meet> events;
    std::map<std::pair<int, std::string>, size_t> eventOfDay;
    for (Meet& meet : sorted) {
        std::string key = InferredKey(meet.Date, meet.School);
        if (IsDualMeet(meet)) {
            meet.Kind = MeetKind::Dual;
            placeOf[key] = events.size();
            events.push_back(std::move(meet));
            continue;
        }
        auto [at, added] = eventOfDay.emplace(std::make_pair(meet.Season, meet.Date), events.size());
        placeOf[key] = at->second;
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

// The school of a match as the meet list keys it: blanks around it removed.
std::string_view SchoolOf(const MatchRecord& m) {
    std::string_view school(m.School.Chars, std::min<size_t>(m.School.Length, 15));
    while (!school.empty() && (school.front() == ' ' || school.front() == '\t' || school.front() == 0)) school.remove_prefix(1);
    while (!school.empty() && (school.back() == ' ' || school.back() == '\t' || school.back() == 0)) school.remove_suffix(1);
    return school;
}

// The team's matches no stored meet holds, of season, into inferred events.
std::vector<Meet> InferredMeets(const TeamIndex& index, int season) {
    const std::vector<MatchesOfWrestler>& team = index.Team;
    MeetList inferred;
    auto counted = [&](size_t w, size_t i) {
        return !index.Held[w][i] && (season < 0 || team[w].Matches[i].Season == season);
    };
    for (size_t w = 0; w < team.size(); ++w)
        for (size_t i = 0; i < team[w].Count; ++i)
            if (counted(w, i))
                AddMeetMatch(inferred, team[w].Matches[i], team[w].Counted != nullptr ? team[w].Counted[i] : ExtraNearFalls{});
    std::map<std::string, size_t> placeOf;
    std::vector<Meet> events = InferredEvents(SortedMeets(inferred), placeOf);
    for (size_t w = 0; w < team.size(); ++w)
        for (size_t i = 0; i < team[w].Count; ++i) {
            if (!counted(w, i)) continue;
            const MatchRecord& m = team[w].Matches[i];
            std::string_view date(m.MatchDate.Chars, std::min<size_t>(m.MatchDate.Length, 8));
            auto at = placeOf.find(InferredKey(date, SchoolOf(m)));
            if (at != placeOf.end()) events[at->second].Held.emplace_back(static_cast<uint32_t>(w), static_cast<uint32_t>(i));
        }
    return events;
}

}  // namespace

void CountForfeitWin(Meet& meet, bool ours) {
    MeetSide& winner = ours ? meet.Team : meet.Opponents;
    ++meet.Matches;
    winner.TeamPoints += TeamPointsFor(DecisionForfeit);
    ++winner.MatchesWon;
    ++winner.SixPointWins;
}

void CountDeductions(Meet& meet, const std::vector<Deduction>& deductions) {
    for (const Deduction& d : deductions) {
        MeetSide& side = d.Ours ? meet.Team : meet.Opponents;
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
}

const std::string& MeetName(const Meet& meet) { return IsDualMeet(meet) || meet.Event.empty() ? meet.School : meet.Event; }

std::vector<Meet> TeamMeets(const std::vector<StoredMeet>& stored, const std::vector<MatchesOfWrestler>& team,
                            int season) {
    TeamIndex index(team);
    std::vector<Meet> meets;
    for (const StoredMeet& s : stored) {
        Meet meet = CountStoredMeet(s, index);  // every season's, so that each holds its matches
        if (season < 0 || s.Season == season) meets.push_back(std::move(meet));
    }
    for (Meet& meet : InferredMeets(index, season)) meets.push_back(std::move(meet));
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
