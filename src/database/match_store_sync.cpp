// A wrestler file's save and the meet store.
#include "database/match_store_sync.h"

#include <algorithm>
#include <functional>

namespace {

// The prints keep the order of the matches, so prints[i] belongs to matches[i]; the comparisons
// below rely on that.
std::vector<uint64_t> Fingerprints(const std::vector<MatchRecord>& matches) {
    std::vector<uint64_t> prints;
    prints.reserve(matches.size());
    for (const MatchRecord& m : matches) prints.push_back(MatchFingerprint(m));
    return prints;
}

bool Holds(const std::vector<uint64_t>& prints, uint64_t print) {
    return std::find(prints.begin(), prints.end(), print) != prints.end();
}

}  // namespace

StoreChanges MatchStoreChanges(const std::string& wrestlerId, const std::vector<MatchRecord>& before,
                               const std::vector<MatchRecord>& after,
                               const std::function<bool(uint64_t fingerprint)>& storeNames) {
    const std::vector<uint64_t> old = Fingerprints(before), now = Fingerprints(after);
    StoreChanges changes;
    // A match whose print still occurs anywhere in after is left out here, so those that only
    // moved up need no change.
    auto named = [&](size_t i) { return !Holds(now, old[i]) && storeNames(old[i]); };
    auto ref = [&](const std::vector<MatchRecord>& matches, size_t i) {
        return RefOf(wrestlerId, matches.data(), static_cast<int>(i) + 1);
    };
    // The match deleted is the first whose place the next one took.
    size_t deleted = before.size();
    // With A B C before and A C after, the prints first differ at 1, so B is the one deleted. If
    // none differ, the last match was. Without a deletion the value stays before.size(), which no
    // i reaches.
    if (after.size() + 1 == before.size())
        for (deleted = 0; deleted < after.size() && old[deleted] == now[deleted];) ++deleted;
    for (size_t i = 0; i < before.size(); ++i) {
        if (!named(i)) continue;
        size_t there = i < deleted ? i : i - 1;  // where it stands after the save
        // Testing i against deleted first matters: when both are 0, there has wrapped below zero
        // and must not be used as an index.
        if (i != deleted && there < after.size() && after.size() + 1 >= before.size())
            changes.Renew.push_back({ref(before, i), ref(after, there)});
        else
            changes.Gone.push_back(ref(before, i));
    }
    return changes;
}
