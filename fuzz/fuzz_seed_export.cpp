// Fuzz target: a team's export as GXDATA SEED reads it, and the aliases
// file. The input is read as an export; when it is one, it is seeded at each
// weight of its matches together with a fixed second team (so that its
// opponents are linked across files), by both forfeit rules and with a
// minimum, and both CSV files are written. The input is also read as an
// aliases file and, when it is one, used with two fixed teams. Whatever the
// input, a refusal names a reason, every seed has a place and the pairs are
// all there.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "gxdata/json_export.h"
#include "gxdata/seed_input.h"
#include "gxdata/seeding.h"

namespace {

// The second team, an export of this version.
const std::string OtherTeam = R"({"format": "grapplex-team", "version": )" + std::to_string(JsonFormatVersion) +
                              R"(, "school": "West", "current_season": "26-27",
  "roster": [{"roster_number":1,"id_number":"1","name":"Bo Brown","active":true},
             {"roster_number":2,"id_number":"2","name":"Smith, Tim","active":true}],
  "matches": [
    {"roster_number":1,"id_number":"1","wrestler":"Bo Brown","match_number":1,"season":"26-27","date":"2026-12-01","school":"East","opponent":"Al Adams","weight":"119","result":"Lost","decision":"Decision"},
    {"roster_number":1,"id_number":"1","wrestler":"Bo Brown","match_number":2,"season":"26-27","date":"2026-12-08","school":"York","opponent":"Zed Zorn","weight":"119","result":"Won","decision":"Forfeit"},
    {"roster_number":2,"id_number":"2","wrestler":"Smith, Tim","match_number":1,"season":"26-27","date":"2027-01-05","school":"East","opponent":"Adams","weight":"125","result":"Tied","decision":"Draw"}]})";

void Check(const Seeding& s) {
    size_t n = s.Seeds.size();
    if (s.Pairs.size() != n * (n - (n > 0)) / 2) __builtin_trap();
    for (const SeedPlace& p : s.Seeds)
        if (p.Wins + p.Losses + p.Draws != p.Matches || p.WinPct.size() != 5) __builtin_trap();
    if (n > 0 && !s.Seeds.back().DecidedBy.empty()) __builtin_trap();
    std::string seeds = SeedsCsv(s), pairs = PairsCsv(s);
    if (seeds.rfind("seed,", 0) != 0 || pairs.rfind("name_a,", 0) != 0) __builtin_trap();
}

void SeedAll(const std::vector<SeedTeam>& teams, const std::vector<SeedAlias>& aliases) {
    std::set<std::string> weights;
    for (const SeedTeam& t : teams)
        for (const SeedWrestler& w : t.Roster)
            for (const SeedMatch& m : w.Matches)
                if (weights.size() < 6) weights.insert(m.Weight);
    for (const std::string& weight : weights)
        for (ForfeitRule rule : {ForfeitRule::Count, ForfeitRule::Skip}) {
            Seeding s;
            SeedOptions options{weight, "26-27", rule == ForfeitRule::Skip ? 2 : 0, rule};
            if (SeedWeightClass(teams, aliases, "aliases.csv", options, s).empty()) Check(s);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    SeedTeam other;
    other.File = "west.json";
    if (!ReadSeedTeam(OtherTeam, other).empty()) __builtin_trap();

    SeedTeam team;
    team.File = "input.json";
    std::string problem = ReadSeedTeam(bytes, team);
    if (problem.empty()) {
        std::string season;
        CommonSeason({team, other}, season);
        SeedAll({team, other}, {});
        SeedAll({team}, {});
    }

    std::vector<SeedAlias> aliases;
    if (ReadSeedAliases(bytes, aliases).empty()) {
        SeedTeam east;
        east.File = "east.json";
        east.School = "East";
        east.CurrentSeason = "26-27";
        east.Roster.push_back({1, "Al Adams", {{1, "26-27", "2026-12-01", "West", "B. Brown", "119", SeedResult::Won, false}}});
        SeedAll({east, other}, aliases);
    }
    return 0;
}
