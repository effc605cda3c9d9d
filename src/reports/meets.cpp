// Meets, their dual-meet team scores and tie-breaks, and opponents.
#include "reports/meets.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

// Turns stored match records into meets and opponents, and works out the scores, tie-breaks and
// records that reports show. Matches go one by one through AddMeetMatch, which finds or creates
// the meet of their date and school in a hash table and lets CountMeetMatch add up both sides.
// SortedMeets then copies the meets out in date order, and ScoreDualMeet and MeetRecordOf read
// those totals, so all matches must be counted first. Opponents take a separate path:
// GroupOpponents folds each match's school and name into comparable keys, sorts by them and cuts
// the list into groups, which OpponentsOf turns into values with their own texts.
WinKind WinKindOf(uint8_t result, uint8_t decision) {
    // The decision says how the bout ended, whoever won it, so a loss by fall has to be turned
    // away before the switch.
    if (result != ResultWon) return WinKind::NotAWin;
    switch (decision) {
        case DecisionFall: return WinKind::Fall;
        case DecisionTechFall:
        case DecisionSuperior: return WinKind::TechnicalFall;
        case DecisionMajor: return WinKind::Major;
        case DecisionPoints: return WinKind::Decision;
        // Forfeits, defaults, disqualifications and wins with no decision entered end up here.
        default: return WinKind::Other;
    }
}

// The result is tested too because a lost bout carries the same decision and would give the same
// points. A win with no decision is worth 0 and so is no bonus win.
bool IsBonusWin(uint8_t result, uint8_t decision) { return result == ResultWon && TeamPointsFor(decision) > 3; }

namespace {

// The moves of one bout, for the side that made them.
void CountMoves(MeetSide& side, int nearFallPoints, int takedowns, int reversals, int escapes) {
    side.NearFallPoints += nearFallPoints;
    side.Takedowns += takedowns;
    side.Reversals += reversals;
    side.Escapes += escapes;
}

// Credits a decided bout to the side passed in: for a bout we lost, the caller passes the
// opponents, and the decision then gives their points. A win with no decision adds 0 points but
// still counts as a bout won.
void CountWin(MeetSide& side, const MatchRecord& match) {
    int points = TeamPointsFor(match.Decision);
    side.TeamPoints += points;
    ++side.MatchesWon;
    // The classes are told by points, not by decision, so these tests must change together with
    // TeamPointsFor. A 3-point win has no count of its own.
    if (points == 6) ++side.SixPointWins;
    if (points == 5) ++side.FivePointWins;
    if (points == 4) ++side.FourPointWins;
}

}  // namespace

// Gives the winner's points without knowing who won, so callers must look at the result first.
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

// Packs date and school into 32 fixed bytes so that two meets compare as four words: date at 0-7,
// the two lengths at 8 and 9, school from 10. The caller's limits of 8 and 15 characters keep the
// last byte used at 24; longer input would need a larger key.
MeetListKey KeyOf(const char* date, size_t dateLength, const char* school, size_t schoolLength) {
    // The zero fill matters: unused bytes take part in both the comparison and the hash, so they
    // must be equal for equal meets.
    char bytes[sizeof(MeetListKey)] = {};
    std::memcpy(bytes, date, dateLength);
    bytes[8] = static_cast<char>(dateLength);
    bytes[9] = static_cast<char>(schoolLength);
    for (size_t i = 0; i < schoolLength; ++i) {
        char c = school[i];
        bytes[10 + i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    }
    MeetListKey key;
    std::memcpy(key.Words, bytes, sizeof bytes);
    return key;
}

size_t HashOf(const MeetListKey& key) {
    uint64_t h = key.Words[0] * 0x9E3779B97F4A7C15ull;
    for (int i = 1; i < 4; ++i) h = (h ^ (h >> 29) ^ key.Words[i]) * 0xBF58476D1CE4E5B9ull;
    // The slot is taken from the low bits alone, so the high half is mixed down into them.
    return static_cast<size_t>(h ^ (h >> 32));
}

// The place of the meet of key in list.Meets, or -1 after where it would go.
int32_t& SlotOf(MeetList& list, const MeetListKey& key) {
    // Works as a mask because the table starts at 64 slots and doubles, which keeps its size a
    // power of two. The table must not be empty here.
    size_t mask = list.Slots.size() - 1;
    // Probes slot by slot, wrapping at the end. The loop has no other exit than a match or a free
    // slot, so it relies on the table being kept at most half full.
    for (size_t at = HashOf(key) & mask;; at = (at + 1) & mask) {
        int32_t& slot = list.Slots[at];
        if (slot < 0 || list.Keys[static_cast<size_t>(slot)] == key) return slot;
    }
}

// Doubles the table and enters all keys again, since a key's slot depends on the table size.
// Positions in Meets and Keys do not change.
void Rehash(MeetList& list) {
    list.Slots.assign(std::max<size_t>(64, list.Slots.size() * 2), -1);
    for (size_t i = 0; i < list.Keys.size(); ++i) SlotOf(list, list.Keys[i]) = static_cast<int32_t>(i);
}

}  // namespace

void AddMeetMatch(MeetList& list, const MatchRecord& match, const ExtraNearFalls& counted) {
    const char* date = match.MatchDate.Chars;
    size_t dateLength = match.MatchDate.Length > 8 ? 8 : match.MatchDate.Length;
    std::string_view school =
        TrimmedView(std::string_view(match.School.Chars, match.School.Length > 15 ? 15 : match.School.Length));
    MeetListKey key = KeyOf(date, dateLength, school.data(), school.size());
    // Makes room before the lookup, because growing afterwards would leave the slot reference
    // dangling. With 64 slots, 32 meets fit; the next call finds 2 * 33 = 66 > 64 and grows to
    // 128, even if its match belongs to a known meet.
    if (2 * (list.Keys.size() + 1) > list.Slots.size()) Rehash(list);
    int32_t& slot = SlotOf(list, key);
    if (slot < 0) {
        // Keys and Meets grow together, so one index serves both. The slot refers into Slots,
        // which these additions leave alone, and stays valid for the count below.
        slot = static_cast<int32_t>(list.Meets.size());
        list.Keys.push_back(key);
        Meet meet;
        meet.Date.assign(date, dateLength);
        meet.School.assign(school);
        // The season is not part of the key: the first match sets it, and later matches of the
        // same date and school leave it as it is.
        meet.Season = match.Season;
        list.Meets.push_back(meet);
    }
    CountMeetMatch(list.Meets[static_cast<size_t>(slot)], match, counted);
}

// Adds to the totals without checking whether the match was counted before, so each match must be
// passed once. A match with no result still raises the number of matches and the points and moves.
void CountMeetMatch(Meet& meet, const MatchRecord& match, const ExtraNearFalls& counted) {
    ++meet.Matches;
    meet.Team.MatchPoints += match.PointsScored;
    meet.Opponents.MatchPoints += match.PointsAllowed;
    // The extra values come counted: every rule set's points read them.
    const ScoringRules& all = RulesOf(RuleSet::HighSchoolFrom2024);
    CountMoves(meet.Team, NearFallPoints(match, counted, all, MatchSide::Ours), match.TakedownsScored,
               match.ReversalsScored, match.EscapesScored);
    CountMoves(meet.Opponents, NearFallPoints(match, counted, all, MatchSide::Theirs), match.TakedownsAllowed,
               match.ReversalsAllowed, match.EscapesAllowed);
    if (match.Result == ResultWon) {
        CountWin(meet.Team, match);
    } else if (match.Result == ResultLost) {
        CountWin(meet.Opponents, match);
    } else if (match.Result == ResultTied) {
        ++meet.Draws;
        // A draw pays both sides by its result, whatever decision is stored, and counts as a bout
        // won for neither.
        meet.Team.TeamPoints += 2;
        meet.Opponents.TeamPoints += 2;
    }
}

namespace {

// Two characters read as a number the way atoi reads them: a leading blank
// or sign, then digits up to the first other character ("1/" is 1, " 5" is
// 5, "-3" is -3, "x1" is 0).
int TwoCharNumber(char a, char b) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    bool space = a == ' ' || (a >= '\t' && a <= '\r');
    if (space || a == '+' || a == '-') {
        int n = digit(b) ? b - '0' : 0;
        return a == '-' ? -n : n;
    }
    if (!digit(a)) return 0;
    return digit(b) ? (a - '0') * 10 + (b - '0') : a - '0';
}

}  // namespace

std::tuple<int, int, int, int> DateOrder(int season, std::string_view date) {
    // A number whose two characters are not both present reads as 0, so a short or empty date
    // still gets a place in the order.
    auto number = [&](size_t at) { return date.size() < at + 2 ? 0 : TwoCharNumber(date[at], date[at + 1]); };
    // Puts the autumn before the winter of one season. With season 92, "12/05/92" gives {92, 0,
    // 12, 5} and "01/09/93" gives {92, 1, 1, 9}, so December comes first although its month is
    // larger.
    int intoSeason = number(6) == season ? 0 : 1;
    return {season, intoSeason, number(0), number(3)};
}

std::vector<Meet> SortedMeets(const MeetList& list) {
    // Each meet's order worked out once, then the meets sorted by it.
    struct Order {
        std::tuple<int, int, int, int> Date;
        std::string School;
        size_t At;
    };
    std::vector<Order> order;
    order.reserve(list.Meets.size());
    for (size_t i = 0; i < list.Meets.size(); ++i)
        order.push_back({DateOrder(list.Meets[i].Season, list.Meets[i].Date), UpperCase(list.Meets[i].School), i});
    // Schools are compared in capitals, as they are in the meet keys. Meets equal in both date and
    // school keep the order in which they were added.
    std::stable_sort(order.begin(), order.end(), [](const Order& a, const Order& b) {
        if (a.Date != b.Date) return a.Date < b.Date;
        return a.School < b.School;
    });
    std::vector<Meet> meets;
    meets.reserve(order.size());
    for (const Order& o : order) meets.push_back(list.Meets[o.At]);
    return meets;
}

// ---- dual meets -------------------------------------------------------------------

bool IsDualMeet(const Meet& meet) {
    // A stored meet keeps the kind it was saved with, even with fewer than 7 bouts; the number of
    // matches decides just for inferred ones.
    return meet.Source == MeetSource::Stored ? meet.Kind == MeetKind::Dual : meet.Matches >= DualMeetMatches;
}

namespace {

struct Criterion {
    TieBreak Kind;
    // Points to the member of MeetSide to compare, so a criterion is one table row and the same
    // code reads it from both sides.
    int MeetSide::*Count;
    bool Fewest = false;  // the side with fewer wins it
};

// The criteria the stored matches can tell, in the order they are applied.
const Criterion TieBreaks[] = {
    {TieBreak::ConductDeductions, &MeetSide::ConductDeducted, true},
    {TieBreak::OtherDeductions, &MeetSide::OtherDeducted, true},
    {TieBreak::ConductMatchPoints, &MeetSide::ConductMatchPoints, true},
    {TieBreak::BoutsWon, &MeetSide::MatchesWon},          {TieBreak::SixPointWins, &MeetSide::SixPointWins},
    {TieBreak::FivePointWins, &MeetSide::FivePointWins},  {TieBreak::FourPointWins, &MeetSide::FourPointWins},
    {TieBreak::NearFallPoints, &MeetSide::NearFallPoints}, {TieBreak::Takedowns, &MeetSide::Takedowns},
    {TieBreak::Reversals, &MeetSide::Reversals},          {TieBreak::Escapes, &MeetSide::Escapes},
};

char Better(int ours, int theirs) { return ours > theirs ? 'W' : ours < theirs ? 'L' : 'T'; }

}  // namespace

const char* TieBreakText(TieBreak criterion) {
    switch (criterion) {
        case TieBreak::TeamScore: return "team score";
        case TieBreak::ConductDeductions: return "fewest conduct deductions";
        case TieBreak::OtherDeductions: return "fewest other deductions";
        case TieBreak::ConductMatchPoints: return "fewest conduct match points";
        case TieBreak::BoutsWon: return "most bouts won";
        case TieBreak::SixPointWins: return "most 6-point wins";
        case TieBreak::FivePointWins: return "most 5-point wins";
        case TieBreak::FourPointWins: return "most 4-point wins";
        case TieBreak::NearFallPoints: return "most near-fall points";
        case TieBreak::Takedowns: return "most takedowns";
        case TieBreak::Reversals: return "most reversals";
        case TieBreak::Escapes: return "most escapes";
        case TieBreak::NotBroken: return "";
    }
    return "";
}

// Compares team points first, then walks the table until a criterion differs. At 14-14 with four
// decisions and a draw against two falls and a draw, no deductions separate the sides, and 4 bouts
// won against 2 gives 'W' on BoutsWon. The opponents' lead in 6-point wins is not reached.
DualMeetScore ScoreDualMeet(const Meet& meet) {
    char result = Better(meet.Team.TeamPoints, meet.Opponents.TeamPoints);
    if (result != 'T') return {result, TieBreak::TeamScore};
    for (const Criterion& c : TieBreaks) {
        // For a fewest criterion the sides change places: with 1 point deducted from us and 0 from
        // them, Better(0, 1) gives 'L'.
        result = c.Fewest ? Better(meet.Opponents.*c.Count, meet.Team.*c.Count)
                          : Better(meet.Team.*c.Count, meet.Opponents.*c.Count);
        if (result != 'T') return {result, c.Kind};
    }
    return {'T', TieBreak::NotBroken};
}

SeasonMeetRecord MeetRecordOf(const std::vector<Meet>& meets) {
    SeasonMeetRecord r;
    for (const Meet& meet : meets) {
        if (IsDualMeet(meet)) {
            ++r.DualMeets;
            char result = ScoreDualMeet(meet).Result;
            // The conditional yields the counter itself, so the increment lands in the record.
            ++(result == 'W' ? r.DualWon : result == 'L' ? r.DualLost : r.DualTied);
        } else {
            ++r.OtherMeets;
            // Outside dual meets no team score is worked out; bouts are added up, and our losses
            // are the bouts the opponents won.
            r.OtherWins += meet.Team.MatchesWon;
            r.OtherLosses += meet.Opponents.MatchesWon;
            r.OtherDraws += meet.Draws;
        }
    }
    return r;
}

std::string MeetRecordText(const SeasonMeetRecord& record) {
    return "Dual meets: " + WonLostText(record.DualWon, record.DualLost, record.DualTied);
}

std::string WonLostText(int won, int lost, int drawn) {
    return std::to_string(won) + "-" + std::to_string(lost) + "-" + std::to_string(drawn);
}

// ---- opponents --------------------------------------------------------------------

uint8_t Cp437Capital(uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 32);
    switch (c) {
        case 0x87: return 0x80;  // ç Ç
        case 0x81: return 0x9A;  // ü Ü
        case 0x82: return 0x90;  // é É
        case 0x84: return 0x8E;  // ä Ä
        case 0x86: return 0x8F;  // å Å
        case 0x91: return 0x92;  // æ Æ
        case 0x94: return 0x99;  // ö Ö
        case 0xA4: return 0xA5;  // ñ Ñ
        default: return c;
    }
}

namespace {

// Capitals, control bytes as blanks, runs of blanks as one, none around:
// into key, which has room for text.size() bytes; its length.
size_t FoldInto(std::string_view text, char* key) {
    size_t n = 0;
    bool blank = false;
    for (char ch : text) {
        // Code page letters lie above 0x7F and would be negative where char is signed, which would
        // make them pass for blanks in the next test.
        auto c = static_cast<uint8_t>(ch);
        if (c <= ' ' || c == 0x7F) {
            // A blank is just remembered, and written when another character follows. That drops
            // leading and trailing blanks and joins runs: "  SMITH,   john " becomes "SMITH,
            // JOHN". Zero bytes count as blanks too, so a key contains none.
            blank = n > 0;
            continue;
        }
        if (blank) key[n++] = ' ';
        blank = false;
        key[n++] = static_cast<char>(Cp437Capital(c));
    }
    return n;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// A folded name with "Last, First" turned to "First Last" at its first comma,
// into key (with room for folded.size() bytes, which the turn never
// exceeds; not overlapping folded); its length.
size_t TurnedInto(std::string_view folded, char* key) {
    size_t comma = folded.find(',');
    if (comma == std::string_view::npos) {
        std::memcpy(key, folded.data(), folded.size());
        return folded.size();
    }
    // Splits at the first comma alone, so "SMITH, JOHN, JR" turns into "JOHN, JR SMITH". The blank
    // put between the parts takes the comma's place, which is why the result fits.
    std::string_view last = Trimmed(folded.substr(0, comma)), first = Trimmed(folded.substr(comma + 1));
    size_t n = 0;
    auto put = [&](std::string_view part) {
        std::memcpy(key + n, part.data(), part.size());
        n += part.size();
    };
    // With nothing on one side of the comma, the other side stands alone without a blank: "SMITH,"
    // gives "SMITH", and a lone comma gives an empty key.
    if (first.empty() || last.empty()) {
        put(first.empty() ? last : first);
    } else {
        put(first);
        key[n++] = ' ';
        put(last);
    }
    return n;
}

// A stored text without the blanks (and the other bytes up to the blank)
// around it.
std::string_view StoredView(const CountedString<15>& stored) {
    // The view points into the record and is valid as long as that record is; the length byte is
    // capped at the 15 characters stored.
    std::string_view text(stored.Chars, std::min<size_t>(stored.Length, 15));
    while (!text.empty() && (static_cast<uint8_t>(text.front()) <= ' ')) text.remove_prefix(1);
    while (!text.empty() && (static_cast<uint8_t>(text.back()) <= ' ')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string OpponentSchoolKey(std::string_view cp437School) {
    std::string key(cp437School.size(), '\0');
    key.resize(FoldInto(cp437School, key.data()));
    return key;
}

std::string OpponentNameKey(std::string_view cp437Name) {
    // The school key is used here as plain folding. It comes before the turn, which looks for
    // blanks alone when it trims the parts.
    std::string folded = OpponentSchoolKey(cp437Name);
    std::string key(folded.size(), '\0');
    key.resize(TurnedInto(folded, key.data()));
    return key;
}

std::string_view OpponentKey::School() const {
    // The zero padding marks the end of the text. The view points into this key, so it must not
    // outlive it.
    return std::string_view(Bytes, strnlen(Bytes, KeyBytes));
}

std::string_view OpponentKey::Name() const {
    return std::string_view(Bytes + KeyBytes, strnlen(Bytes + KeyBytes, KeyBytes));
}

std::string_view OpponentSchoolOf(const MatchRecord& match) { return StoredView(match.School); }
std::string_view OpponentNameOf(const MatchRecord& match) { return StoredView(match.Opponent); }

// Refills groups from scratch while reusing its memory, so one object can serve wrestler after
// wrestler. The indexes it leaves refer to the records passed in this call.
void GroupOpponents(OpponentGroups& groups, const MatchRecord* matches, size_t count) {
    // Each match's keys and date worked out once into the reused list, the
    // list put in order, then cut where the keys change.
    groups.Matches.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const MatchRecord& m = matches[i];
        OpponentMatch& e = groups.Matches[i];
        // A reused entry still holds the previous wrestler's key. Without clearing, leftovers
        // behind a shorter text would make equal opponents compare as different.
        std::memset(e.Key.Bytes, 0, sizeof e.Key.Bytes);
        FoldInto(std::string_view(m.School.Chars, std::min<size_t>(m.School.Length, 15)), e.Key.Bytes);
        // Folding needs its own buffer because TurnedInto copies and must not write over its
        // input.
        char folded[sizeof m.Opponent.Chars];
        size_t n = FoldInto(std::string_view(m.Opponent.Chars, std::min<size_t>(m.Opponent.Length, sizeof folded)), folded);
        TurnedInto(std::string_view(folded, n), e.Key.Bytes + OpponentKey::KeyBytes);
        e.Date = DateOrder(m.Season, std::string_view(m.MatchDate.Chars, std::min<size_t>(m.MatchDate.Length, 8)));
        e.At = static_cast<uint32_t>(i);
    }
    std::sort(groups.Matches.begin(), groups.Matches.end(), [](const OpponentMatch& a, const OpponentMatch& b) {
        if (int c = std::memcmp(a.Key.Bytes, b.Key.Bytes, sizeof a.Key.Bytes)) return c < 0;
        if (a.Date != b.Date) return a.Date < b.Date;
        // The index as last test leaves no two entries equal, so the plain sort gives a fixed
        // order and same-day matches stay in stored order.
        return a.At < b.At;
    });
    groups.Groups.clear();
    for (size_t i = 0; i < count; ++i) {
        const OpponentMatch& e = groups.Matches[i];
        // Sorting has put equal keys side by side, so a change of key starts a new opponent. The
        // group begins empty at i, and each match, this one included, moves End on by one.
        if (i == 0 || std::memcmp(e.Key.Bytes, groups.Matches[i - 1].Key.Bytes, sizeof e.Key.Bytes) != 0)
            groups.Groups.push_back({i, i, 0, 0, 0});
        OpponentGroup& g = groups.Groups.back();
        ++g.End;
        // The list is sorted but the records are not, so the result is fetched through the stored
        // index.
        uint8_t result = matches[e.At].Result;
        if (result == ResultWon) ++g.Wins;
        if (result == ResultLost) ++g.Losses;
        if (result == ResultTied) ++g.Draws;
    }
}

std::vector<Opponent> OpponentsOf(const MatchRecord* matches, size_t count) {
    OpponentGroups groups;
    GroupOpponents(groups, matches, count);
    std::vector<Opponent> opponents;
    opponents.reserve(groups.Groups.size());
    for (const OpponentGroup& g : groups.Groups) {
        // Within a group the matches are in date order, so the school and name are shown as the
        // earliest match spells them, while the keys are the same for the whole group.
        const OpponentMatch& first = groups.Matches[g.Begin];
        Opponent o;
        o.School = std::string(OpponentSchoolOf(matches[first.At]));
        o.Name = std::string(OpponentNameOf(matches[first.At]));
        o.SchoolKey = std::string(first.Key.School());
        o.NameKey = std::string(first.Key.Name());
        // Matches without a result are counted here too, so wins, losses and draws can add up to
        // less than the bouts.
        o.Bouts = static_cast<int>(g.End - g.Begin);
        o.Wins = g.Wins;
        o.Losses = g.Losses;
        o.Draws = g.Draws;
        for (size_t i = g.Begin; i < g.End; ++i) o.Matches.push_back(groups.Matches[i].At);
        opponents.push_back(std::move(o));
    }
    return opponents;
}

OpponentCounts CountOpponents(const std::vector<Opponent>& opponents) {
    OpponentCounts counts;
    counts.Opponents = static_cast<int>(opponents.size());
    for (const Opponent& o : opponents)
        if (o.Bouts > 1) ++counts.MetMoreThanOnce;
    return counts;
}

std::string OpponentsLine(const OpponentCounts& counts) {
    return "Opponents: " + std::to_string(counts.Opponents) + ", met more than once: " +
           std::to_string(counts.MetMoreThanOnce);
}
