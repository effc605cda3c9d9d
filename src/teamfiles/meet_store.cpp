#include "teamfiles/meet_store.h"

#include <cstdlib>
#include <cstring>

uint64_t MatchFingerprint(const MatchRecord& match) {
    // FNV-1a over the record's 8-byte words (and its last 6 bytes as one
    // more): each step is a bijection of the hash, so two records that
    // differ in one word never share a fingerprint.
    constexpr size_t Words = sizeof(MatchRecord) / 8;
    uint64_t words[Words + 1] = {};
    std::memcpy(words, &match, sizeof(MatchRecord));
    uint64_t hash = 14695981039346656037ull;
    for (uint64_t w : words) {
        hash ^= w;
        hash *= 1099511628211ull;
        hash ^= hash >> 29;
    }
    return hash == 0 ? 1 : hash;
}

MatchRef RefOf(const std::string& wrestlerId, const MatchRecord* matches, int slot) {
    return MatchRef{wrestlerId, MatchFingerprint(matches[slot - 1]), slot};
}

int FindMatch(const MatchRef& ref, const MatchRecord* matches, size_t count) {
    const int n = static_cast<int>(count);
    if (ref.Slot >= 1 && ref.Slot <= n && MatchFingerprint(matches[ref.Slot - 1]) == ref.Fingerprint) return ref.Slot;
    int best = 0;
    for (int slot = 1; slot <= n; ++slot) {
        if (MatchFingerprint(matches[slot - 1]) != ref.Fingerprint) continue;
        if (best == 0 || std::abs(slot - ref.Slot) < std::abs(best - ref.Slot)) best = slot;
    }
    return best;
}

const std::vector<std::string>& DefaultWeightClasses() {
    static const std::vector<std::string> classes{"106", "113", "120", "126", "132", "138", "144",
                                                  "150", "157", "165", "175", "190", "215", "285"};
    return classes;
}
