// The scoring rules and a match's extra values in the meet store.
#include "database/rules_store.h"

#include <algorithm>

#include "database/match_records.h"
#include "screen/formatting.h"

namespace {

// Carries the rule choices and the extra near-fall values between the meet store's text records
// and the values the program works with. LoadStoreRules reads the store into two shared copies,
// TeamRuleChoices and KeptExtras, and the KeptExtrasOf functions, FillSlotExtras and
// AddExtrasChanges answer from KeptExtras without reading the store again. They therefore need a
// load first, and another after a batch that changed the store. Extras belong to a wrestler ID and
// match fingerprint, so they are looked up again whenever match slots are needed.
const char* const NearFallNames[4] = {"nearfall4_scored", "nearfall4_allowed", "nearfall5_scored",
                                      "nearfall5_allowed"};

// The cases follow the order of NearFallNames, so one index serves both; changing one order alone
// would store values under the wrong names. The pointer leads into x and lasts only as long as x
// does.
uint8_t* NearFallField(ExtraNearFalls& x, int i) {
    switch (i) {
        case 0: return &x.NearFall4Scored;
        case 1: return &x.NearFall4Allowed;
        case 2: return &x.NearFall5Scored;
    }
    return &x.NearFall5Allowed;
}

// The store's extra values, as DAROVOV read them last.
std::vector<StoredExtras> KeptExtras;

// The length and digit checks come before std::stoi, so it can neither throw nor overflow: "12"
// gives 12, while "", "-1", "1000" and "256" give 0.
int SmallNumber(const std::string& text) {
    if (text.empty() || text.size() > 3 || !std::all_of(text.begin(), text.end(), [](char c) {
            return c >= '0' && c <= '9';
        }))
        return 0;
    int n = std::stoi(text);
    return n <= 255 ? n : 0;
}

bool KeptFor(const MatchRef& ref) {
    return std::any_of(KeptExtras.begin(), KeptExtras.end(), [&](const StoredExtras& e) {
        return e.Match.WrestlerId == ref.WrestlerId && e.Match.Fingerprint == ref.Fingerprint;
    });
}

}  // namespace

SeasonRuleChoices ChoicesOf(const std::vector<StoredRules>& stored) {
    SeasonRuleChoices choices;
    for (const StoredRules& s : stored) {
        // The season is used as an index into Chosen, so anything outside the two-digit range is
        // dropped first. When a season occurs twice, the later record wins.
        if (s.Season < 0 || s.Season > 99) continue;
        for (const ScoringRules& r : RuleSets)
            if (s.RuleSet == r.Name) choices.Chosen[s.Season] = static_cast<uint8_t>(r.Code);
    }
    return choices;
}

StoredRules StoredRulesOf(int season, RuleSet code) {
    const ScoringRules& r = RulesOf(code);
    return {season,
            r.Name,
            {{"takedown", std::to_string(r.Takedown)},
             {"reversal", std::to_string(r.Reversal)},
             {"escape", std::to_string(r.Escape)},
             {"nearfall4", r.NearFall4 ? "yes" : "no"},
             {"nearfall5", r.NearFall5 ? "yes" : "no"}}};
}

ExtraNearFalls NearFallsOf(const std::vector<NamedValue>& values) {
    ExtraNearFalls x;
    for (const NamedValue& v : values)
        for (int i = 0; i < 4; ++i)
            if (v.Name == NearFallNames[i]) *NearFallField(x, i) = static_cast<uint8_t>(SmallNumber(v.Value));
    return x;
}

// Works on a copy because NearFallField needs a changeable object. With 2 four-point near falls
// scored and the rest 0, the result is the single pair "nearfall4_scored", "2".
std::vector<NamedValue> ValuesOf(const ExtraNearFalls& extras) {
    std::vector<NamedValue> values;
    ExtraNearFalls x = extras;
    for (int i = 0; i < 4; ++i)
        if (*NearFallField(x, i) != 0) values.push_back({NearFallNames[i], std::to_string(*NearFallField(x, i))});
    return values;
}

TeamExtraValues ResolveExtras(const TeamSnapshot& team, const std::vector<StoredExtras>& stored) {
    TeamExtraValues resolved;
    for (const WrestlerSnapshot& w : team.Wrestlers) {
        std::string id = w.Entry.IdNumber.Text();
        std::vector<MatchRecord> matches = SnapshotMatches(w);
        for (const StoredExtras& e : stored) {
            if (e.Match.WrestlerId != id) continue;
            int slot = FindMatch(e.Match, matches.data(), matches.size());
            // Slots count from 1 and 0 means not found, so a wrestler without a found match gets
            // no entry in the result.
            if (slot == 0) continue;
            std::vector<ExtraNearFalls>& slots = resolved.Wrestlers[id];
            // Never shrinks the list. With three matches and slot 2, it becomes three long and
            // index 1 is filled; the others stay at their defaults.
            slots.resize(std::max(slots.size(), matches.size()));
            slots[static_cast<size_t>(slot) - 1] = NearFallsOf(e.Values);
        }
    }
    return resolved;
}

void LoadStoreRules() {
    MeetStoreContents contents;
    FileStatus status = ReadMeetStore("", contents);
    bool read = status.Problem == FileProblem::None;
    // Both copies are replaced whole, so a failed read leaves nothing of an earlier load behind.
    TeamRuleChoices = read ? ChoicesOf(contents.Rules) : SeasonRuleChoices{};
    KeptExtras = read ? std::move(contents.Extras) : std::vector<StoredExtras>{};
}

void ReloadStoreRules() { LoadStoreRules(); }

TeamExtraValues KeptExtrasOf(const TeamSnapshot& team) { return ResolveExtras(team, KeptExtras); }

std::vector<ExtraNearFalls> KeptExtrasOf(const std::string& wrestlerId, const MatchRecord* matches, size_t count) {
    std::vector<ExtraNearFalls> extras(count);
    for (const StoredExtras& e : KeptExtras) {
        if (e.Match.WrestlerId != wrestlerId) continue;
        int slot = FindMatch(e.Match, matches, count);
        if (slot > 0) extras[static_cast<size_t>(slot) - 1] = NearFallsOf(e.Values);
    }
    return extras;
}

void FillSlotExtras(const std::string& wrestlerId) {
    if (MatchTable == nullptr) return;
    // Table slot 0 is skipped on both sides. The list has an element for each match, so slots
    // without kept values are overwritten too and lose what another wrestler left there.
    std::vector<ExtraNearFalls> extras = KeptExtrasOf(wrestlerId, MatchTable + 1, MatchCount);
    std::copy(extras.begin(), extras.end(), MatchTableExtras + 1);
}

ExtraNearFalls KeptExtrasOfMatch(const std::string& wrestlerId, const MatchRecord& match) {
    uint64_t print = MatchFingerprint(match);
    for (const StoredExtras& e : KeptExtras)
        if (e.Match.WrestlerId == wrestlerId && e.Match.Fingerprint == print) return NearFallsOf(e.Values);
    return {};
}

void AddExtrasChanges(StoreChanges& changes, const std::string& wrestlerId, const MatchRecord* matches,
                      int count) {
    // Slots start at 1, so the last usable one is MatchTableSlots - 1; a negative count becomes 0.
    count = std::clamp(count, 0, MatchTableSlots - 1);
    std::vector<uint64_t> fingerprints;
    for (int slot = 1; slot <= count; ++slot) {
        MatchRef ref = RefOf(wrestlerId, matches, slot);
        fingerprints.push_back(ref.Fingerprint);
        const ExtraNearFalls& x = MatchTableExtras[slot];
        // All-zero extras are put only when values were kept, as an empty list that replaces them.
        if (!x.Empty() || KeptFor(ref)) changes.PutExtras.push_back({ref, ValuesOf(x)});
    }
    // Values kept for a match that is no longer his as it was (deleted, or
    // changed and put again above) go.
    for (const StoredExtras& e : KeptExtras)
        if (e.Match.WrestlerId == wrestlerId &&
            std::find(fingerprints.begin(), fingerprints.end(), e.Match.Fingerprint) == fingerprints.end())
            changes.PutExtras.push_back({e.Match, {}});
}

bool SaveSeasonRules(int season, RuleSet rules, std::string& problem) {
    TeamBatch batch;
    batch.Store.PutRules.push_back(StoredRulesOf(season, rules));
    batch.What = "the scoring rules of " + SeasonLabel(season);
    BatchResult result = RunTeamBatch("", batch);
    // Reloads before the result is checked, so the copies follow what the store holds even after a
    // failed batch.
    ReloadStoreRules();
    if (result.Ok()) return true;
    problem = result.Detail.empty() ? "the meet store could not be written" : result.Detail;
    return false;
}
