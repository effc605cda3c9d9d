// GXDATA SEED: ordering a weight class by its pairs, circles settled inside.
#include "gxdata/seed_ranking.h"

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// The pairs of a set of wrestlers judged at one level: Won[a * m + b] when
// the set's a wins his pair with its b.
struct Verdicts {
    size_t M;
    std::vector<bool> Won;
    bool Beats(size_t a, size_t b) const { return Won[a * M + b]; }
    int Points(size_t a, size_t b) const { return Beats(a, b) ? 2 : Beats(b, a) ? 0 : 1; }
};

// Where each of the set stands before the verdicts are followed: by pairs
// won (a tie half), equal counts by their pairs among themselves, then as
// given. Returns the standing of each (0 the best).
std::vector<size_t> Standing(const Verdicts& v) {
    size_t m = v.M;
    std::vector<int> points(m), among(m);
    for (size_t a = 0; a < m; ++a)
        for (size_t b = 0; b < m; ++b)
            if (a != b) points[a] += v.Points(a, b);
    for (size_t a = 0; a < m; ++a)
        for (size_t b = 0; b < m; ++b)
            if (a != b && points[a] == points[b]) among[a] += v.Points(a, b);
    std::vector<size_t> order(m), standing(m);
    for (size_t a = 0; a < m; ++a) order[a] = a;
    std::stable_sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        return points[x] != points[y] ? points[x] > points[y] : among[x] > among[y];
    });
    for (size_t s = 0; s < m; ++s) standing[order[s]] = s;
    return standing;
}

// The circles of the verdicts (Tarjan's strongly connected components): the
// circle of each of the set, numbered from 0.
std::vector<size_t> Circles(const Verdicts& v, size_t& count) {
    size_t m = v.M, next = 0;
    constexpr size_t None = std::numeric_limits<size_t>::max();
    std::vector<size_t> index(m, None), low(m), circle(m, None), stack;
    count = 0;
    std::function<void(size_t)> visit = [&](size_t a) {
        index[a] = low[a] = next++;
        stack.push_back(a);
        for (size_t b = 0; b < m; ++b) {
            if (!v.Beats(a, b)) continue;
            if (index[b] == None) {
                visit(b);
                low[a] = std::min(low[a], low[b]);
            } else if (circle[b] == None) {
                low[a] = std::min(low[a], index[b]);
            }
        }
        if (low[a] != index[a]) return;
        for (size_t b = None; b != a;) {
            b = stack.back();
            stack.pop_back();
            circle[b] = count;
        }
        ++count;
    };
    for (size_t a = 0; a < m; ++a)
        if (index[a] == None) visit(a);
    return circle;
}

// The circles in an order that follows every verdict between them: of the
// circles that no other unplaced circle is above, the one with the best
// standing member first.
std::vector<size_t> CircleOrder(const Verdicts& v, const std::vector<size_t>& circle, size_t count,
                                const std::vector<size_t>& standing) {
    size_t m = v.M;
    std::vector<size_t> above(count, 0), best(count, m);
    for (size_t a = 0; a < m; ++a) {
        best[circle[a]] = std::min(best[circle[a]], standing[a]);
        for (size_t b = 0; b < m; ++b)
            if (v.Beats(a, b) && circle[a] != circle[b]) ++above[circle[b]];
    }
    std::vector<size_t> order;
    std::vector<bool> placed(count, false);
    while (order.size() < count) {
        size_t pick = count;
        for (size_t c = 0; c < count; ++c)
            if (!placed[c] && above[c] == 0 && (pick == count || best[c] < best[pick])) pick = c;
        placed[pick] = true;
        order.push_back(pick);
        for (size_t a = 0; a < m; ++a)
            if (circle[a] == pick)
                for (size_t b = 0; b < m; ++b)
                    if (v.Beats(a, b) && circle[b] != pick) --above[circle[b]];
    }
    return order;
}

struct Ranker {
    size_t N;
    int Levels;
    const JudgePair& Judge;
    Ranking& Out;

    RankedPair& Pair(size_t i, size_t j) { return Out.Pairs[std::min(i, j) * N + std::max(i, j)]; }

    bool Decided(size_t i, size_t j) {
        const RankedPair& pair = Pair(i, j);
        return pair.Level < Levels && Judge(i, j, pair.Level) >= 0;
    }

    // The order of a set of wrestlers judged at a level, whose places start
    // at start; the set lies in the circle of places first..last, or in none.
    std::vector<size_t> Rank(const std::vector<size_t>& set, int level, size_t start, size_t first, size_t last) {
        size_t m = set.size();
        Verdicts v{m, std::vector<bool>(m * m, false)};
        for (size_t a = 0; a < m; ++a)
            for (size_t b = a + 1; b < m; ++b) {
                Pair(set[a], set[b]) = {std::min(level, Levels), first, last};
                int winner = level < Levels ? Judge(set[a], set[b], level) : -1;
                if (winner == 0) v.Won[a * m + b] = true;
                if (winner == 1) v.Won[b * m + a] = true;
            }
        std::vector<size_t> standing = Standing(v);
        size_t count = 0;
        std::vector<size_t> circle = Circles(v, count);
        std::vector<size_t> order;
        for (size_t c : CircleOrder(v, circle, count, standing)) {
            std::vector<size_t> members;
            for (size_t a = 0; a < m; ++a)
                if (circle[a] == c) members.push_back(a);
            std::stable_sort(members.begin(), members.end(),
                             [&](size_t x, size_t y) { return standing[x] < standing[y]; });
            std::vector<size_t> inner;
            for (size_t a : members) inner.push_back(set[a]);
            if (inner.size() > 1) inner = RankCircle(inner, level, start + order.size());
            order.insert(order.end(), inner.begin(), inner.end());
        }
        return order;
    }

    // A circle is ordered one level deeper; places that this leaves unordered
    // among themselves, fewer than the whole circle, are ranked again from
    // the first criterion.
    std::vector<size_t> RankCircle(const std::vector<size_t>& circle, int level, size_t first) {
        size_t last = first + circle.size() - 1;
        std::vector<size_t> order = Rank(circle, level + 1, first, first, last);
        for (size_t p = 0; p + 1 < order.size();) {
            size_t end = p;
            while (end + 1 < order.size() && !Decided(order[end], order[end + 1])) ++end;
            if (end > p && end - p + 1 < order.size()) {
                std::vector<size_t> run(order.begin() + static_cast<ptrdiff_t>(p),
                                        order.begin() + static_cast<ptrdiff_t>(end + 1));
                run = Rank(run, 0, first + p, first, last);
                std::copy(run.begin(), run.end(), order.begin() + static_cast<ptrdiff_t>(p));
            }
            p = end + 1;
        }
        return order;
    }
};

}  // namespace

Ranking RankWrestlers(size_t n, int levels, const JudgePair& judge) {
    Ranking ranking;
    ranking.Pairs.resize(n * n);
    std::vector<size_t> all(n);
    for (size_t i = 0; i < n; ++i) all[i] = i;
    ranking.Order = Ranker{n, levels, judge, ranking}.Rank(all, 0, 0, 0, 0);
    return ranking;
}
