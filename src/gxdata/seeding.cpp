// GXDATA SEED: linking the teams' matches and ranking a weight class.
#include "gxdata/seeding.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "gxdata/roster_import.h"
#include "gxdata/seed_ranking.h"
#include "gxdata/table_output.h"
#include "reports/meets.h"
#include "screen/formatting.h"
#include "teamfiles/counted_string.h"

namespace {

// --- Who is who ---------------------------------------------------------

// A text of the exports in code page 437, as the team's files hold it (a
// text that code page 437 cannot hold is taken as it is).
std::string StoredForm(const std::string& utf8) {
    std::string cp437;
    return Utf8ToCp437(utf8, cp437) ? cp437 : utf8;
}

// Roster names, match opponents and alias names all pass through this key, so spellings are
// compared by their stored form and not by their UTF-8 bytes.
std::string NameKey(const std::string& utf8) { return OpponentNameKey(StoredForm(utf8)); }
std::string SchoolKey(const std::string& utf8) { return OpponentSchoolKey(StoredForm(utf8)); }

// The last word of a name key: the last name.
std::string LastName(const std::string& key) {
    // Cuts at the last blank: the key "john smith" gives "smith", and a key without a blank is its
    // own last name.
    size_t blank = key.rfind(' ');
    return blank == std::string::npos ? key : key.substr(blank + 1);
}

// A match's school and opponent hold 15 characters.
constexpr size_t MatchTextMax = 15;

// The roster of one export, by the keys of its names.
struct RosterKeys {
    std::string School;                         // its key
    std::string Cut;                            // the key of its first 15 characters, when it has more
    // A wrestler's identity is First plus his place on the roster, so identities run on from one
    // roster to the next.
    int First = 0;                              // the identity of its first wrestler
    std::unordered_map<std::string, int> Name;  // the place on the roster, -1 when two have the key
    std::unordered_map<std::string, int> Last;
};

// The second wrestler with a key turns its place into -1 and a third leaves it so; a key shared by
// two can then pick neither of them.
void AddKey(std::unordered_map<std::string, int>& map, const std::string& key, int place) {
    auto [it, added] = map.emplace(key, place);
    if (!added) it->second = -1;
}

// A missing key and a shared one both give -1. A caller that must tell them apart has to ask the
// map itself, as BuildAliases does with count.
int Find(const std::unordered_map<std::string, int>& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? -1 : it->second;
}

// Every opponent met gets an identity: the wrestlers of the exports are
// 0..wrestlers-1 (roster by roster), the others are numbered after them by
// school and name.
struct Linker {
    // SeedWeightClass fills this struct by position, so moving or adding a field means changing
    // the initializer there too. Teams and Warnings are references and must outlive the linker.
    const std::vector<SeedTeam>& Teams;
    std::vector<RosterKeys> Rosters;
    std::unordered_map<std::string, size_t> SchoolTeam;  // school key to team
    std::map<std::pair<std::string, std::string>, int> Aliases;  // (school key, name key) to identity
    std::unordered_map<std::string, int> Outside;
    // An identity that linked is stored as it is, one that did not as -id - 1, which keeps
    // identity 0 apart from its failed form: 0 becomes -1, 41 becomes -42.
    std::unordered_map<std::string, int> Resolved;       // by school and name as written
    std::set<std::string> Warned;                        // team and key
    std::vector<std::string>& Warnings;
    // The wrestlers numbered so far. It has to be final before OutsideId is first called, since
    // the outside numbers start from it.
    int Wrestlers = 0;
    int Unnamed = 0;

    // The new entry is already counted in the size, hence the - 1: with 40 wrestlers the first
    // outside opponent is 40 and the second 41. A pair of keys seen before gets its old number.
    int OutsideId(const std::string& schoolKey, const std::string& nameKey) {
        auto [it, added] = Outside.emplace(schoolKey + '\n' + nameKey, 0);
        if (added) it->second = Wrestlers + static_cast<int>(Outside.size()) - 1;
        return it->second;
    }

    // The export of a school: by its key, or by its first 15 characters (a
    // blank at the end of those is not written).
    int TeamOf(const std::string& schoolKey) const {
        if (auto it = SchoolTeam.find(schoolKey); it != SchoolTeam.end()) return static_cast<int>(it->second);
        // Cut is empty for a school of 15 characters or fewer, so without this test an empty key
        // would match such a school below.
        if (schoolKey.empty()) return -1;
        int found = -1;
        for (size_t t = 0; t < Rosters.size(); ++t) {
            if (Rosters[t].Cut != schoolKey) continue;
            // Two schools that share their first 15 characters cannot be told apart, so neither is
            // taken and the opponent is numbered as an outside one.
            if (found >= 0) return -1;
            found = static_cast<int>(t);
        }
        return found;
    }

    // Gives the identity of an opponent as a match names him. An alias comes first, then the full
    // name on the school's roster, then the last name alone; what is left gets an outside
    // identity. The rosters and aliases must be built before the first call, because results are
    // kept in Resolved and not worked out again.
    int Link(size_t fromTeam, const std::string& school, const std::string& name) {
        // These numbers count down from far above the outside ones, which count up: with 40
        // wrestlers the first is 1000000039, the next 1000000038. Two nameless opponents therefore
        // never become a common opponent.
        if (name.empty()) return Wrestlers + 1'000'000'000 - ++Unnamed;  // never the same as another
        std::string written = school + '\n' + name;
        if (auto it = Resolved.find(written); it != Resolved.end()) {
            // The same text may stand in another team's file, so a remembered failure still goes
            // to Warn, which drops repeats for each team.
            if (it->second < 0) Warn(fromTeam, school, name);
            return it->second < 0 ? -it->second - 1 : it->second;
        }
        std::string schoolKey = SchoolKey(school), nameKey = NameKey(name);
        int id = -1;
        bool linked = true;
        // Looked up before the rosters, so an alias overrides what the name alone would link to.
        if (auto alias = Aliases.find({schoolKey, nameKey}); alias != Aliases.end()) {
            id = alias->second;
        } else if (int t = TeamOf(schoolKey); t < 0) {
            // A school without an export has no roster to check against, so this counts as linked
            // and gives no warning.
            id = OutsideId(schoolKey, nameKey);
        } else {
            const RosterKeys& r = Rosters[static_cast<size_t>(t)];
            int place = Find(r.Name, nameKey);
            // Reached when the full name is missing or shared. "j smith" finds "john smith" this
            // way if he is the one Smith of that roster; with two Smiths the place stays -1.
            if (place < 0) place = Find(r.Last, LastName(nameKey));
            if (place >= 0) {
                id = r.First + place;
            } else {
                // Uses the roster's own school key and not the one from the match, so the cut and
                // the full spelling of the school lead to the same outside identity.
                id = OutsideId(r.School, nameKey);
                linked = false;
            }
        }
        Resolved[written] = linked ? id : -id - 1;
        if (!linked) Warn(fromTeam, school, name);
        return id;
    }

    // Warns once for each team and each school and name as written. Link calls it only for an
    // opponent whose school has an export, so TeamOf finds a team here and t can serve as an
    // index.
    void Warn(size_t fromTeam, const std::string& school, const std::string& name) {
        if (!Warned.insert(std::to_string(fromTeam) + '\n' + school + '\n' + name).second) return;
        int t = TeamOf(SchoolKey(school));
        Warnings.push_back(Teams[fromTeam].File + ": the opponent \"" + name + "\" of " + school +
                           " is no wrestler of " + Teams[static_cast<size_t>(t)].File);
    }
};

// Numbers the wrestlers and fills the key maps; returns "" or the reason the exports cannot be
// used together. It must come before BuildAliases and Link, which read Rosters and the final count
// of Wrestlers.
std::string BuildRosters(Linker& linker) {
    const std::vector<SeedTeam>& teams = linker.Teams;
    for (size_t t = 0; t < teams.size(); ++t) {
        RosterKeys r;
        r.School = SchoolKey(teams[t].School);
        std::string stored = StoredForm(teams[t].School);
        // The cut is made on the stored form, where a code page 437 character is one byte; on
        // UTF-8 text an accented letter would count as more than one of the 15.
        if (stored.size() > MatchTextMax) r.Cut = OpponentSchoolKey(stored.substr(0, MatchTextMax));
        // An empty key in SchoolTeam would draw in the matches whose opponent has no school.
        if (r.School.empty()) return teams[t].File + " has no school name (it is set under Configuration > Options)";
        auto [it, added] = linker.SchoolTeam.emplace(r.School, t);
        if (!added)
            return teams[t].File + " is of the same school as " + teams[it->second].File + " (" + teams[t].School + ")";
        // Taken before the count grows: rosters of 12 and 15 wrestlers get First 0 and 12, and
        // Wrestlers ends at 27.
        r.First = linker.Wrestlers;
        for (size_t i = 0; i < teams[t].Roster.size(); ++i) {
            std::string key = NameKey(teams[t].Roster[i].Name);
            AddKey(r.Name, key, static_cast<int>(i));
            AddKey(r.Last, LastName(key), static_cast<int>(i));
        }
        linker.Wrestlers += static_cast<int>(teams[t].Roster.size());
        // One entry is added per team, so an index into Rosters is also the index into Teams;
        // TeamOf relies on this.
        linker.Rosters.push_back(std::move(r));
    }
    return "";
}

// Turns each alias line into an identity under the key of the name to be replaced. The target is
// looked up by its full name without the last-name fallback of Link, so a misspelt target is
// reported instead of guessed. Returns "" or the reason with its line.
std::string BuildAliases(Linker& linker, const std::vector<SeedAlias>& aliases, const std::string& file) {
    std::map<std::pair<std::string, std::string>, int> lineOf;
    for (const SeedAlias& a : aliases) {
        std::string where = file + ": line " + std::to_string(a.Line) + ": ";
        std::string schoolKey = SchoolKey(a.SameSchool), nameKey = NameKey(a.SameName);
        int id;
        if (int t = linker.TeamOf(schoolKey); t < 0) {
            // The target's school sent no export. This is the number Link gives when a match names
            // that school and wrestler directly, so both spellings become one opponent.
            id = linker.OutsideId(schoolKey, nameKey);
        } else {
            const RosterKeys& r = linker.Rosters[static_cast<size_t>(t)];
            int place = Find(r.Name, nameKey);
            const std::string& team = linker.Teams[static_cast<size_t>(t)].File;
            // Find gives -1 for a shared key as for a missing one; the key being in the map shows
            // that it is shared.
            if (place == -1 && r.Name.count(nameKey))
                return where + "\"" + a.SameName + "\" is on the roster of " + team + " more than once";
            if (place < 0) return where + "\"" + a.SameName + "\" is not on the roster of " + team;
            id = r.First + place;
        }
        std::pair<std::string, std::string> key{SchoolKey(a.School), NameKey(a.Name)};
        auto [it, added] = linker.Aliases.emplace(key, id);
        // The same alias given twice with the same target is accepted; only a different target is
        // refused.
        if (!added && it->second != id)
            return where + "\"" + a.Name + "\" of " + a.School + " is given another wrestler on line " +
                   std::to_string(lineOf[key]);
        // emplace keeps the earliest line for a key, which is the line the message above names.
        lineOf.emplace(key, a.Line);
    }
    return "";
}

// --- The weight class -----------------------------------------------------

struct Bout {
    // The identity from Link, comparable with Member::Id.
    int Opponent;
    SeedResult Result;
    bool Forfeit;
    // Points into the teams' own matches, so the teams must stay unchanged while members exist.
    const std::string* Date;
};

// A record of results. Adding SeedResult::None changes nothing, as each comparison adds 1 or 0.
struct Tally {
    int Wins = 0, Losses = 0, Draws = 0;
    int Matches() const { return Wins + Losses + Draws; }
    void Add(SeedResult r) {
        Wins += r == SeedResult::Won;
        Losses += r == SeedResult::Lost;
        Draws += r == SeedResult::Tied;
    }
    void Add(const Tally& t) {
        Wins += t.Wins;
        Losses += t.Losses;
        Draws += t.Draws;
    }
    bool operator==(const Tally&) const = default;
};

struct OpponentTally {
    int Opponent;
    Tally Record;
};

// A wrestler of the weight class with his season. Bouts holds more than Record: forfeits that the
// options leave out of the record stay in it, for HeadToHead to judge by its own rule.
struct Member {
    size_t Team, Place;
    int Id;
    std::vector<Bout> Bouts;               // his season's matches with a result
    Tally Record;                          // those that count
    // CommonOpponents walks two of these lists side by side and needs them sorted by identity.
    std::vector<OpponentTally> Opponents;  // the same by opponent, in the order of identities
};

std::string WeightKey(const std::string& text) { return LowerCase(TrimmedField(text)); }

// Under ForfeitRule::Skip a win by forfeit is left out of the record while a loss by forfeit still
// counts.
bool Counts(const Bout& b, ForfeitRule rule) {
    return !(rule == ForfeitRule::Skip && b.Forfeit && b.Result == SeedResult::Won);
}

// A wrestler belongs to the class of his latest match of the season, even one without a result;
// then his matches at every weight of that season go into his record. One with no match in the
// season is in no class. Members come out team by team in roster order, which the ranking keeps
// for equal places.
std::vector<Member> FindMembers(Linker& linker, const SeedOptions& options) {
    std::vector<Member> members;
    std::string weight = WeightKey(options.Weight);
    for (size_t t = 0; t < linker.Teams.size(); ++t) {
        const SeedTeam& team = linker.Teams[t];
        for (size_t i = 0; i < team.Roster.size(); ++i) {
            const SeedMatch* latest = nullptr;
            for (const SeedMatch& m : team.Roster[i].Matches) {
                if (m.Season != options.Season) continue;
                // Dates written year first compare correctly as text, and an empty one sorts
                // before any other. On equal dates the higher slot is later: of slots 2 and 4 on
                // "2026-01-17", slot 4 is the latest.
                if (!latest || m.Date > latest->Date || (m.Date == latest->Date && m.MatchNumber > latest->MatchNumber))
                    latest = &m;
            }
            if (!latest || WeightKey(latest->Weight) != weight) continue;
            Member w{t, i, linker.Rosters[t].First + static_cast<int>(i), {}, {}, {}};
            // An ordered map, so that copying it out below leaves Opponents sorted by identity.
            std::map<int, Tally> byOpponent;
            for (const SeedMatch& m : team.Roster[i].Matches) {
                if (m.Season != options.Season || m.Result == SeedResult::None) continue;
                Bout b{linker.Link(t, m.School, m.Opponent), m.Result, m.Forfeit, &m.Date};
                w.Bouts.push_back(b);
                if (!Counts(b, options.Forfeits)) continue;
                w.Record.Add(b.Result);
                byOpponent[b.Opponent].Add(b.Result);
            }
            for (const auto& [id, tally] : byOpponent) w.Opponents.push_back({id, tally});
            members.push_back(std::move(w));
        }
    }
    return members;
}

// --- A pair -------------------------------------------------------------

enum class Criterion { HeadToHead, CommonOpponents, WinPct, Tie };

// How a pair (first, second) is decided.
struct Verdict {
    Criterion By = Criterion::Tie;
    int Winner = -1;        // 0: the first, 1: the second, -1: a tie
    std::string Result[2];  // the figures with the first's first, and with the second's first
    std::string Reason;     // the winner's figures first, as decided_by says it
};

// The winner must be 0 or 1, as it picks the text that goes into Reason; a tie is expressed by not
// calling this and leaving the Verdict at its defaults.
void Decide(Verdict& v, Criterion by, int winner, const std::string& prefix, std::string first, std::string second) {
    v.By = by;
    v.Winner = winner;
    v.Result[0] = std::move(first);
    v.Result[1] = std::move(second);
    v.Reason = prefix + v.Result[winner];
}

std::string Record(const Tally& t, bool withDraws) {
    return withDraws ? WonLostText(t.Wins, t.Losses, t.Draws) : std::to_string(t.Wins) + "-" + std::to_string(t.Losses);
}

// The same matches seen from the other side: 3-1 becomes 1-3, and draws stay.
Tally Reversed(const Tally& t) { return {t.Losses, t.Wins, t.Draws}; }

// A win fraction (draws as half) rounded half up to the given decimals.
std::string Fraction(const Tally& t, int decimals) {
    int64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // Both are doubled so that a draw counts one half without leaving integers.
    int64_t num = 2 * int64_t{t.Wins} + t.Draws, den = 2 * static_cast<int64_t>(t.Matches());
    // Adding den before dividing by 2 * den rounds half up. For 2-1 at three decimals num is 4 and
    // den 6: (8000 + 6) / 12 = 667, written 0.667. No matches gives 0.000.
    int64_t q = den == 0 ? 0 : (2 * scale * num + den) / (2 * den);
    std::string digits = std::to_string(q % scale);
    // The remainder loses its leading zeros as a number, so they are put back: one win in 20 gives
    // 50, written 0.050.
    return std::to_string(q / scale) + "." + std::string(static_cast<size_t>(decimals) - digits.size(), '0') + digits;
}

// The fraction of a is above b's (false when equal).
bool Above(const Tally& a, const Tally& b) {
    // Multiplies crosswise, so the comparison is exact and divides by nothing: 2-1 is above 3-2
    // because 4 * 5 > 6 * 3. With an empty record both sides are 0 and neither is above, so
    // callers check for matches where that matters.
    return (2 * int64_t{a.Wins} + a.Draws) * b.Matches() > (2 * int64_t{b.Wins} + b.Draws) * a.Matches();
}

// Two win fractions written with as many decimals (3 to 6) as tell them apart.
std::pair<std::string, std::string> Fractions(const Tally& a, const Tally& b) {
    // Equal fractions would look alike at any length, so they stop at three decimals. Records of
    // 44-1 and 45-1 are both 0.978 and go on to 0.9778 and 0.9783.
    bool equal = !Above(a, b) && !Above(b, a);
    for (int d = 3;; ++d) {
        std::string x = Fraction(a, d), y = Fraction(b, d);
        if (x != y || equal || d == 6) return {x, y};
    }
}

struct PairInput {
    const std::vector<SeedTeam>& Teams;
    const SeedOptions& Options;
    std::vector<std::string>& Warnings;
};

const std::string& NameOf(const PairInput& in, const Member& m) { return in.Teams[m.Team].Roster[m.Place].Name; }

// The season's matches between a and b: what each file says, date by date;
// where both files have a date and do not agree, the file given first.
bool HeadToHead(const PairInput& in, const Member& a, const Member& b, Verdict& v) {
    // Matches without a valid date all share the key "" and are compared as one group.
    std::map<std::string, std::pair<Tally, Tally>> dates;  // a's record from a's file, and from b's
    auto collect = [&](const Member& from, const Member& other, bool fromB) {
        for (const Bout& bout : from.Bouts) {
            if (bout.Opponent != other.Id) continue;
            // Unlike Counts, this leaves out a forfeit on both sides. Were the loss kept, the
            // loser's file would still show a match that the winner's no longer does, and the two
            // would seem to disagree.
            if (in.Options.Forfeits == ForfeitRule::Skip && bout.Forfeit) continue;
            auto& views = dates[*bout.Date];
            (fromB ? views.second : views.first).Add(bout.Result);
        }
    };
    collect(a, b, false);
    collect(b, a, true);
    bool aFirst = a.Team < b.Team || (a.Team == b.Team && a.Place < b.Place);
    Tally total;
    for (auto& [date, views] : dates) {
        const Tally& fromA = views.first;
        Tally fromB = Reversed(views.second);
        // A date that stands in one file alone is no disagreement; the two views are compared only
        // where both have matches, after b's is turned round to a's side.
        if (fromA.Matches() > 0 && fromB.Matches() > 0 && !(fromA == fromB)) {
            const Member& first = aFirst ? a : b;
            in.Warnings.push_back(in.Teams[a.Team].File + " and " + in.Teams[b.Team].File +
                                  " do not agree on the matches of " + NameOf(in, a) + " and " + NameOf(in, b) +
                                  (date.empty() ? " of a date not valid" : " on " + date) + ": those of " +
                                  in.Teams[first.Team].File + " are counted");
        }
        // One file alone is taken as it is. With both, the file given first counts, so a match
        // that both teams recorded is added once and not twice.
        total.Add(fromA.Matches() == 0 ? fromB : fromB.Matches() == 0 || aFirst ? fromA : fromB);
    }
    // Also true when they did not meet or only drew; the pair then passes to the next criterion.
    if (total.Wins == total.Losses) return false;
    bool draws = total.Draws > 0;
    Decide(v, Criterion::HeadToHead, total.Wins > total.Losses ? 0 : 1, "head-to-head ", Record(total, draws),
           Record(Reversed(total), draws));
    return true;
}

// Adds up each one's record against the opponents both have met and compares the win fractions.
// The walk moves on in whichever list has the lower identity, so each list is passed once.
bool CommonOpponents(const Member& a, const Member& b, Verdict& v) {
    Tally ra, rb;
    size_t i = 0, j = 0;
    while (i < a.Opponents.size() && j < b.Opponents.size()) {
        int x = a.Opponents[i].Opponent, y = b.Opponents[j].Opponent;
        if (x < y) {
            ++i;
        } else if (y < x) {
            ++j;
        } else {
            // Neither of the two is a common opponent of the pair, whatever the names were linked
            // to.
            if (x != a.Id && x != b.Id) {
                ra.Add(a.Opponents[i].Record);
                rb.Add(b.Opponents[j].Record);
            }
            ++i;
            ++j;
        }
    }
    // An entry in Opponents holds at least one match, so when ra has none rb has none either, and
    // one test is enough.
    if (ra.Matches() == 0 || (!Above(ra, rb) && !Above(rb, ra))) return false;
    bool draws = ra.Draws + rb.Draws > 0;
    std::string x = Record(ra, draws), y = Record(rb, draws);
    Decide(v, Criterion::CommonOpponents, Above(ra, rb) ? 0 : 1, "common opponents ", x + " vs " + y, y + " vs " + x);
    return true;
}

// A wrestler with the minimum of matches stands above one without it, whatever their figures; when
// both or neither have it, the higher fraction wins. With a minimum of 5, 6-4 beats 3-0 and the
// reason reads "win % 0.600 vs 1.000 (minimum 5 matches: 10 vs 3)".
bool WinPct(const Member& a, const Member& b, int minimum, Verdict& v) {
    const Tally &ra = a.Record, &rb = b.Record;
    bool enoughA = ra.Matches() >= minimum, enoughB = rb.Matches() >= minimum;
    if (enoughA == enoughB && !Above(ra, rb) && !Above(rb, ra)) return false;
    int winner = enoughA != enoughB ? (enoughA ? 0 : 1) : Above(ra, rb) ? 0 : 1;
    auto [x, y] = Fractions(ra, rb);
    std::string first = x + " vs " + y, second = y + " vs " + x;
    // Where the minimum decides against the figures, it is said.
    const Tally& won = winner == 0 ? ra : rb;
    const Tally& lost = winner == 0 ? rb : ra;
    if (enoughA != enoughB && !Above(won, lost)) {
        std::string note = " (minimum " + std::to_string(minimum) + " matches: ";
        first += note + std::to_string(ra.Matches()) + " vs " + std::to_string(rb.Matches()) + ")";
        second += note + std::to_string(rb.Matches()) + " vs " + std::to_string(ra.Matches()) + ")";
    }
    Decide(v, Criterion::WinPct, winner, "win % ", first, second);
    return true;
}

// A wrestler with no counted matches stands below every wrestler with them.
bool NoMatches(const Member& a, const Member& b, Verdict& v) {
    // Compare asks this first at every level, so such a verdict is the same at all of them and no
    // circle can hold wrestlers of both kinds. When neither has matches the other criteria are
    // still tried.
    bool noneA = a.Record.Matches() == 0, noneB = b.Record.Matches() == 0;
    if (noneA == noneB) return false;
    std::string x = noneA ? "no matches" : Fraction(a.Record, 3), y = noneB ? "no matches" : Fraction(b.Record, 3);
    Decide(v, Criterion::WinPct, noneA ? 1 : 0, "win % ", x + " vs " + y, y + " vs " + x);
    return true;
}

// The pair judged from the criterion of a level on: 0 head-to-head, 1
// common opponents, 2 win %.
Verdict Compare(const PairInput& in, const Member& a, const Member& b, int level) {
    // Starts as a tie. Each criterion writes to it only when it decides, so the result of WinPct
    // needs no check.
    Verdict v;
    if (NoMatches(a, b, v)) return v;
    if (level <= 0 && HeadToHead(in, a, b, v)) return v;
    if (level <= 1 && CommonOpponents(a, b, v)) return v;
    WinPct(a, b, in.Options.MinMatches, v);
    return v;
}

// Must agree with the levels Compare tells apart; it also sizes the table of PairVerdicts.
constexpr int SeedLevels = 3;

// Each pair's verdict at each level, judged when first asked for.
struct PairVerdicts {
    const PairInput& In;
    const std::vector<Member>& Members;
    // Declared before Judged, whose size is taken from it during construction. It is not resized
    // later, so the references At returns stay good.
    std::vector<Verdict> Verdicts;
    std::vector<bool> Judged;

    PairVerdicts(const PairInput& in, const std::vector<Member>& members)
        : In(in), Members(members), Verdicts(SeedLevels * members.size() * members.size()),
          Judged(Verdicts.size(), false) {}

    // The verdict of the pair (i, j) with i < j.
    const Verdict& At(size_t i, size_t j, int level) {
        // Level, then i, then j: with 5 members, level 1 of the pair (2, 3) is (1 * 5 + 2) * 5 + 3
        // = 38.
        size_t k = (static_cast<size_t>(level) * Members.size() + i) * Members.size() + j;
        // Judging once also keeps HeadToHead from giving its warning about two files again each
        // time the ranking asks.
        if (!Judged[k]) {
            Verdicts[k] = Compare(In, Members[i], Members[j], level);
            Judged[k] = true;
        }
        return Verdicts[k];
    }
    // 0: i wins, 1: j wins, -1: a tie.
    int Winner(size_t i, size_t j, int level) {
        // The ranking asks in either order, because the wrestlers of a circle are passed on in
        // ranked order. The pair is judged with the lower index first and the winner turned round
        // when i is the higher.
        const Verdict& v = At(std::min(i, j), std::max(i, j), level);
        return v.Winner < 0 || i < j ? v.Winner : 1 - v.Winner;
    }
};

// Places count from 0 inside and from 1 in texts: 2 and 4 give "places 3-5".
std::string Places(size_t first, size_t last) {
    return "places " + std::to_string(first + 1) + "-" + std::to_string(last + 1);
}

std::string CycleNote(const RankedPair& pair) {
    return pair.InCycle() ? " (in the cycle of " + Places(pair.CycleFirst, pair.CycleLast) + ")" : "";
}

// Why each place stands above the next: the verdict of the two, or, for a
// run of places that no verdict orders, that the meeting decides them.
std::vector<std::string> DecidedBy(const Ranking& ranking, PairVerdicts& verdicts) {
    size_t n = ranking.Order.size();
    std::vector<std::string> reasons(n);
    // Points into ranking.Pairs, which does not change here. The last entry stays null and so ends
    // a run at the last place.
    std::vector<const RankedPair*> undecided(n, nullptr);  // the link of place p to p + 1, when no verdict
    for (size_t p = 0; p + 1 < n; ++p) {
        size_t i = ranking.Order[p], j = ranking.Order[p + 1];
        const RankedPair& pair = ranking.Of(i, j, n);
        // The level is tested first, since a pair left open past the last level has no entry in
        // the verdict table.
        if (pair.Level < SeedLevels && verdicts.Winner(i, j, pair.Level) == 0)
            reasons[p] = verdicts.At(std::min(i, j), std::max(i, j), pair.Level).Reason + CycleNote(pair);
        else
            undecided[p] = &pair;
    }
    for (size_t p = 0; p + 1 < n;) {
        if (!undecided[p]) {
            ++p;
            continue;
        }
        size_t last = p;
        bool cycle = false;
        // last stops at the lowest place of the run. With links 2 and 3 undecided it goes from 2
        // to 4: the text names places 3-5 and goes to the entries 2 and 3, while entry 4 keeps its
        // own link to the place below.
        for (; last + 1 < n && undecided[last]; ++last) cycle = cycle || undecided[last]->InCycle();
        std::string text = std::string(cycle ? "cycle" : "tie") + ": the meeting decides " + Places(p, last);
        for (; p < last; ++p) reasons[p] = text;
    }
    return reasons;
}

// --- The seeds -------------------------------------------------------------

const char* const CriterionNames[4] = {"head-to-head", "common opponents", "win %", "tie"};

// The pair of places p and q (p above): the first verdict, down to the level
// that settled it, that puts p above q; a tie when none does.
SeedPair PairRow(const Ranking& ranking, PairVerdicts& verdicts, const std::vector<SeedPlace>& seeds, size_t p,
                 size_t q) {
    size_t i = ranking.Order[p], j = ranking.Order[q];
    const RankedPair& pair = ranking.Of(i, j, ranking.Order.size());
    const SeedPlace &a = seeds[p], &b = seeds[q];
    // A pair that no level settled has a level past the end, so it is held to the last one. The
    // search starts at level 0, whose verdict may have gone against p inside a circle; such levels
    // are passed over until one favours p.
    int level = 0, settled = std::min(pair.Level, SeedLevels - 1);
    while (level < settled && verdicts.Winner(i, j, level) != 0) ++level;
    if (verdicts.Winner(i, j, level) != 0) return {a.Name, a.School, b.Name, b.School, CriterionNames[static_cast<int>(Criterion::Tie)], "", ""};
    // The verdict is stored with the lower index first. When p's wrestler has the higher index,
    // the second text is taken, so that his figures come first as his name does.
    const Verdict& v = verdicts.At(std::min(i, j), std::max(i, j), level);
    return {a.Name, a.School, b.Name, b.School, CriterionNames[static_cast<int>(v.By)],
            v.Result[i > j ? 1 : 0] + CycleNote(pair), a.Name};
}

}  // namespace

// Compares each team with the first; season holds the shared one only when "" is returned. Without
// teams it stays empty.
std::string CommonSeason(const std::vector<SeedTeam>& teams, std::string& season) {
    season.clear();
    const SeedTeam* from = nullptr;
    for (const SeedTeam& team : teams) {
        if (team.CurrentSeason.empty())
            return team.File + " has no current season: name the season with --season";
        if (!from) {
            from = &team;
            season = team.CurrentSeason;
        } else if (team.CurrentSeason != season) {
            return team.File + " is of the season " + team.CurrentSeason + ", " + from->File + " of " + season +
                   ": name the season with --season";
        }
    }
    return "";
}

// Builds the links, gathers the class, ranks it, then writes places and pairs. Returns "" or the
// reason; on a problem there are no seeds. A weight that nobody wrestles is not a problem and
// gives empty lists.
std::string SeedWeightClass(const std::vector<SeedTeam>& teams, const std::vector<SeedAlias>& aliases,
                            const std::string& aliasesFile, const SeedOptions& options, Seeding& seeding) {
    // Cleared before the linker and the pair input take references to its Warnings; assigning it
    // anew later would lose the warnings collected.
    seeding = Seeding{};
    Linker linker{teams, {}, {}, {}, {}, {}, {}, seeding.Warnings};
    if (std::string problem = BuildRosters(linker); !problem.empty()) return problem;
    if (std::string problem = BuildAliases(linker, aliases, aliasesFile); !problem.empty()) return problem;
    std::vector<Member> members = FindMembers(linker, options);
    size_t n = members.size();
    PairInput in{teams, options, seeding.Warnings};
    PairVerdicts verdicts(in, members);
    // The ranking judges through this call, so Compare runs for a pair and level when first needed
    // and the reasons below read the same stored verdicts.
    Ranking ranking =
        RankWrestlers(n, SeedLevels, [&](size_t a, size_t b, int level) { return verdicts.Winner(a, b, level); });

    std::vector<std::string> reasons = DecidedBy(ranking, verdicts);
    for (size_t p = 0; p < n; ++p) {
        const Member& m = members[ranking.Order[p]];
        SeedPlace place;
        place.Name = NameOf(in, m);
        place.School = teams[m.Team].School;
        place.Wins = m.Record.Wins;
        place.Losses = m.Record.Losses;
        place.Draws = m.Record.Draws;
        place.Matches = m.Record.Matches();
        place.WinPct = Fraction(m.Record, 3);
        place.DecidedBy = std::move(reasons[p]);
        seeding.Seeds.push_back(std::move(place));
    }
    // Needs all the seeds in place, as PairRow takes names and schools from them. Each pair comes
    // once with the better place first: 5 wrestlers give 10 rows.
    for (size_t p = 0; p < n; ++p)
        for (size_t q = p + 1; q < n; ++q) seeding.Pairs.push_back(PairRow(ranking, verdicts, seeding.Seeds, p, q));
    return "";
}

// The cells of a row must be written in the order of the header names.
std::string SeedsCsv(const Seeding& seeding) {
    TableOutput out(OutputFormat::Csv, {Table{"seeds", "", {"seed", "name", "school", "wins", "losses", "draws",
                                                            "win_pct", "matches", "decided_by"}}});
    for (size_t p = 0; p < seeding.Seeds.size(); ++p) {
        const SeedPlace& s = seeding.Seeds[p];
        out.BeginRow();
        out.Integer(static_cast<int64_t>(p) + 1);
        out.Text(s.Name);
        out.Text(s.School);
        for (int n : {s.Wins, s.Losses, s.Draws}) out.Integer(n);
        out.Decimal(s.WinPct);
        out.Integer(s.Matches);
        out.Text(s.DecidedBy);
        out.EndRow();
    }
    // The bytes are copied into a string because out ends with this function.
    return std::string(out.Bytes(0), out.ByteCount(0));
}

std::string PairsCsv(const Seeding& seeding) {
    TableOutput out(OutputFormat::Csv, {Table{"pairs", "", {"name_a", "school_a", "name_b", "school_b", "criterion",
                                                            "result", "winner"}}});
    for (const SeedPair& p : seeding.Pairs) {
        out.BeginRow();
        // The order of this list is the order of the columns. A tie leaves result and winner empty
        // but still writes both cells, so that the row keeps its width.
        for (const std::string* text : {&p.NameA, &p.SchoolA, &p.NameB, &p.SchoolB, &p.Criterion, &p.Result, &p.Winner})
            out.Text(*text);
        out.EndRow();
    }
    return std::string(out.Bytes(0), out.ByteCount(0));
}
