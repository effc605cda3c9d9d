// GXDATA SEED: the order of a weight class from the verdicts of its pairs.
//
// A pair is judged at a level: level 0 by every criterion, each deeper
// level without the first criterion of the one above. The places follow the
// pairs won: a wrestler who wins his pair with another stands above him, and
// directly or through others, so the order never goes against a verdict.
// Where the verdicts go round in a circle (A over B over C over A), the
// wrestlers of the circle are ordered among themselves one level deeper;
// those that this leaves unordered, when fewer than the circle, are ranked
// again from level 0. Past the last level every pair is a tie.
#pragma once
#include <cstddef>
#include <functional>
#include <vector>

// The winner of the pair (a, b) judged at a level: 0 a, 1 b, -1 a tie.
using JudgePair = std::function<int(size_t a, size_t b, int level)>;

struct RankedPair {
    int Level = 0;          // the level that settled the pair
    size_t CycleFirst = 0;  // the places (from 0) of the circle it was settled in,
    size_t CycleLast = 0;   // both 0 when it was settled outside any circle
    bool InCycle() const { return CycleLast > CycleFirst; }
};

struct Ranking {
    std::vector<size_t> Order;       // the wrestlers, best first
    std::vector<RankedPair> Pairs;   // Pairs[a * n + b] for a < b (by wrestler)
    const RankedPair& Of(size_t a, size_t b, size_t n) const { return a < b ? Pairs[a * n + b] : Pairs[b * n + a]; }
};

// The ranking of wrestlers 0..n-1 with levels 0..levels-1. Equal places keep
// the order of the wrestlers given.
Ranking RankWrestlers(size_t n, int levels, const JudgePair& judge);
