// The meets of a team and their dual-meet team scores.
#include "gxdata/meets.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "screen/formatting.h"

namespace {

// Groups matches into meets, one for each date and school, and totals both sides' team scores.
// AddMeetMatch takes one match at a time: it clips and trims the texts, builds a key, finds or
// makes the meet through an open-addressing hash table and adds the points. Slots holds indexes
// into Keys and Meets, which grow together, so an index means the same meet in both. SortedMeets
// then copies the meets out in season and date order.
bool Blank(char c) { return c == 0 || c == 9 || c == ' '; }

// A 3-point win shows only in TeamPoints and MatchesWon; the counters below cover 6, 5 and 4.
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
        char two[3] = {meet.Date[at], meet.Date[at + 1], 0};
        return std::atoi(two);
    };
    int year = number(6);
    // With Season 99, "12/04/99" gives {99, 0, 12, 4} and "01/10/00" gives {99, 1, 1, 10}, so
    // January follows December even across the century.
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

namespace {

// The caller must clip the date to 8 characters and the school to 15, which fills at most 25
// bytes. Unused bytes stay zero so that equal meets compare equal, and a to z are raised so that
// case does not split a meet.
MeetKey KeyOf(const char* date, size_t dateLength, const char* school, size_t schoolLength) {
    char bytes[sizeof(MeetKey)] = {};
    std::memcpy(bytes, date, dateLength);
    bytes[8] = static_cast<char>(dateLength);
    bytes[9] = static_cast<char>(schoolLength);
    for (size_t i = 0; i < schoolLength; ++i) {
        char c = school[i];
        bytes[10 + i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    MeetKey key;
    std::memcpy(key.Words, bytes, sizeof bytes);
    return key;
}

size_t HashOf(const MeetKey& key) {
    uint64_t h = key.Words[0] * 0x9E3779B97F4A7C15ull;
    for (int i = 1; i < 4; ++i) h = (h ^ (h >> 29) ^ key.Words[i]) * 0xBF58476D1CE4E5B9ull;
    return static_cast<size_t>(h ^ (h >> 32));
}

// The place of the meet of key in list.Meets, or -1 after where it would go.
int32_t& SlotOf(MeetList& list, const MeetKey& key) {
    // The mask needs a power-of-two size, which Rehash keeps by doubling from 64. The probe ends
    // because at least half the slots are empty.
    size_t mask = list.Slots.size() - 1;
    for (size_t at = HashOf(key) & mask;; at = (at + 1) & mask) {
        int32_t& slot = list.Slots[at];
        if (slot < 0 || list.Keys[static_cast<size_t>(slot)] == key) return slot;
    }
}

void Rehash(MeetList& list) {
    list.Slots.assign(std::max<size_t>(64, list.Slots.size() * 2), -1);
    // A key's slot depends on the table size, so every key is placed again.
    for (size_t i = 0; i < list.Keys.size(); ++i) SlotOf(list, list.Keys[i]) = static_cast<int32_t>(i);
}

}  // namespace

void AddMeetMatch(MeetList& list, const MatchRecord& match) {
    const char* date = match.MatchDate.Chars;
    size_t dateLength = match.MatchDate.Length > 8 ? 8 : match.MatchDate.Length;
    const char* school = match.School.Chars;
    size_t first = 0, last = match.School.Length > 15 ? 15 : match.School.Length;
    while (first < last && Blank(school[first])) ++first;
    while (last > first && Blank(school[last - 1])) --last;
    MeetKey key = KeyOf(date, dateLength, school + first, last - first);
    // Grow before SlotOf, as Rehash would invalidate the reference it returns. With 64 slots the
    // 33rd meet gives 66 > 64 and doubles the table; a repeat match can trigger this too.
    if (2 * (list.Keys.size() + 1) > list.Slots.size()) Rehash(list);
    int32_t& slot = SlotOf(list, key);
    if (slot < 0) {
        slot = static_cast<int32_t>(list.Meets.size());
        list.Keys.push_back(key);
        Meet meet;
        meet.Date.assign(date, dateLength);
        meet.School.assign(school + first, last - first);
        meet.Season = match.Season;
        list.Meets.push_back(meet);
    }
    Meet& meet = list.Meets[static_cast<size_t>(slot)];
    ++meet.Matches;
    meet.Team.MatchPoints += match.PointsScored;
    meet.Opponents.MatchPoints += match.PointsAllowed;
    if (match.Result == ResultWon) {
        CountWin(meet.Team, match);
    } else if (match.Result == ResultLost) {
        CountWin(meet.Opponents, match);
    } else if (match.Result == ResultTied) {
        ++meet.Draws;
        // A tie gives each side 2 whatever its Decision says.
        meet.Team.TeamPoints += 2;
        meet.Opponents.TeamPoints += 2;
    }
}

std::vector<Meet> SortedMeets(MeetList& list) {
    // Each meet's order worked out once, then the meets sorted by it.
    struct Order {
        std::tuple<int, int, int, int> Date;
        std::string School;
        size_t At;
    };
    std::vector<Order> order;
    order.reserve(list.Meets.size());
    for (size_t i = 0; i < list.Meets.size(); ++i)
        order.push_back({DateOrder(list.Meets[i]), UpperCase(list.Meets[i].School), i});
    // Meets equal in date and school keep the order in which they were first added.
    std::stable_sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
        if (a.Date != b.Date) return a.Date < b.Date;
        return a.School < b.School;
    });
    std::vector<Meet> meets;
    meets.reserve(order.size());
    for (const Order& o : order) meets.push_back(list.Meets[o.At]);
    return meets;
}
