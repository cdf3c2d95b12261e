#include "BlockSolver.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <type_traits>
#include <utility>

#include "KeepTables.h"
#include "ScoreTable.h"
#include "scorerules.h"

// The vector helpers are inlined into the kernels: no vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace pentova::strategy {

namespace {

constexpr int P = DiceSpace::kPartialCount;
constexpr int K = DiceSpace::kKeepCount;
constexpr int R = DiceSpace::kRollCount;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PENTOVA_BLOCKS
#else
#define PENTOVA_BLOCKS [[gnu::target_clones("avx2", "default")]]
#endif

template <typename T>
constexpr int kLanes = kBlockBytes / sizeof(T);

template <typename T>
using Row = BlockRow<T>;
using PickFloats = int32_t __attribute__((vector_size(kBlockBytes)));
using PickDoubles = int64_t __attribute__((vector_size(kBlockBytes)));
template <typename T>
using Pick = std::conditional_t<std::is_same_v<T, float>, PickFloats, PickDoubles>;

template <typename T>
[[gnu::always_inline]] inline Row<T> load(const T* p) {
    Row<T> v;
    __builtin_memcpy(&v, p, sizeof v);
    return v;
}

// As std::max(a, b), lane by lane: a unless a < b.
template <typename V>
[[gnu::always_inline]] inline V maxOf(V a, V b) {
    return a < b ? b : a;
}

constexpr auto kGrow = KeepTables::grow();
constexpr auto kSteps = KeepTables::steps();

// The loops, each compiled for AVX2 and for the baseline; no FMA. Expand
// and best-of unroll over the compiler's tables: every offset is a constant.
template <typename T, size_t... I>
[[gnu::always_inline]] inline void expandT(Row<T>* __restrict level, std::index_sequence<I...>) {
    const T oneFace = T{1} / kFaces;
    // From the largest partial keep down: each reads keeps of one die more.
    constexpr int kTop = P - 1;
    ((level[kTop - I] = (((level[kGrow[kTop - I][0]] + level[kGrow[kTop - I][1]]) +
                          (level[kGrow[kTop - I][2]] + level[kGrow[kTop - I][3]])) +
                         (level[kGrow[kTop - I][4]] + level[kGrow[kTop - I][5]])) *
                        oneFace),
     ...);
}

template <typename T, size_t... I>
[[gnu::always_inline]] inline void bestOfT(Row<T>* __restrict level, std::index_sequence<I...>) {
    // Keeps by size: every smaller keep already holds its best.
    ((level[kSteps[I].keep] = maxOf(level[kSteps[I].keep], level[kSteps[I].less])), ...);
}

template <typename T>
[[gnu::always_inline]] inline Row<T> gather(const T* s, const int16_t* index) {
    Row<T> v;
    for (int i = 0; i < kLanes<T>; ++i) v[i] = s[index[i]];
    return v;
}

// The open categories of one roll: lower ones (points + the successor's
// row), upper ones (points by lane + the successor's lane), and upper ones
// whose successor does not depend on the roll (points and value by lane).
// Filled afresh for every roll, up to the counts: left uninitialised.
template <typename T>
struct RollTerms {
    int lower = 0, upper = 0, flat = 0;
    std::array<const T*, kCategoryCount> lowerRows;
    std::array<T, kCategoryCount> lowerPoints;
    std::array<const T*, kCategoryCount> upperRows;
    std::array<const T*, kCategoryCount> upperAdds;
    std::array<const int16_t*, kCategoryCount> upperIndex;
    // By block: where a wide load starts, else where two start, else -1.
    std::array<const int16_t*, kCategoryCount> upperFirst;
    std::array<const int16_t*, kCategoryCount> upperPair;
    std::array<const PickLane<T>*, kCategoryCount> upperPick;  // by lane: its place in the two
    std::array<const T*, kCategoryCount> flatAdds;
};

// One roll's best entry over every open category, block by block of lanes,
// each block's kept in registers: two, lower and upper categories apart,
// so that each maximum waits for half as many before it.
template <typename T>
[[gnu::always_inline]] inline void terminalT(Row<T>* out, int blocks, Row<T> start,
                                             const RollTerms<T>& t) {
    for (int b = 0; b < blocks; ++b) {
        const int j = b * kLanes<T>;
        Row<T> low = start;
        for (int o = 0; o < t.lower; ++o)
            low = maxOf(low, t.lowerPoints[o] + load(t.lowerRows[o] + j));
        Row<T> acc = start;
        for (int o = 0; o < t.upper; ++o) {
            // Successor lanes side by side (most sets): one wide load; near
            // each other: two, shuffled; else lane by lane.
            const T* row = t.upperRows[o];
            Row<T> next;
            if (const int first = t.upperFirst[o][b]; first >= 0) {
                next = load(row + first);
            } else if (const int pair = t.upperPair[o][b]; pair >= 0) {
                Pick<T> pick;
                __builtin_memcpy(&pick, t.upperPick[o] + j, sizeof pick);
                next = __builtin_shuffle(load(row + pair), load(row + pair + kLanes<T>), pick);
            } else {
                next = gather(row, t.upperIndex[o] + j);
            }
            acc = maxOf(acc, load(t.upperAdds[o] + j) + next);
        }
        for (int o = 0; o < t.flat; ++o) acc = maxOf(acc, load(t.flatAdds[o] + j));
        out[b] = maxOf(low, acc);
    }
}

#define PENTOVA_BLOCK_KERNELS(T)                                                   \
    PENTOVA_BLOCKS void expandBlock(Row<T>* level) {                               \
        expandT<T>(level, std::make_index_sequence<P>());                          \
    }                                                                              \
    PENTOVA_BLOCKS void bestOfBlock(Row<T>* level) {                               \
        bestOfT<T>(level, std::make_index_sequence<KeepTables::kSteps>());         \
    }                                                                              \
    PENTOVA_BLOCKS void terminalRoll(Row<T>* out, int blocks, const Row<T>* start, \
                                     const RollTerms<T>& terms) {                  \
        terminalT<T>(out, blocks, *start, terms);                                  \
    }
PENTOVA_BLOCK_KERNELS(float)
PENTOVA_BLOCK_KERNELS(double)

}  // namespace

template <typename T>
typename BlockSolver<T>::Rows BlockSolver<T>::rows(size_t n) {
    return Rows(static_cast<Row*>(::operator new[](n * sizeof(Row), std::align_val_t{kRowAlign})));
}

template <typename T>
BlockSolver<T>::BlockSolver()
    : level_(rows(K)), terminal_(rows(static_cast<size_t>(R) * (UpperLanes::kMaxLanes / kBlock))) {
    // The kernels' tables are the compiler's; the rest of the engine's are
    // DiceSpace's. One order of keeps for both, or no table at all.
    const DiceSpace& space = DiceSpace::instance();
    const auto counts = KeepTables::counts();
    bool same = true;
    for (int k = 0; k < K; ++k)
        for (int f = 0; f < kFaces; ++f) same = same && counts[k][f] == space.counts(k)[f];
    if (!same) std::abort();
}

template <typename T>
void BlockSolver<T>::terminal(std::span<const Successor> open) {
    const DiceSpace& space = DiceSpace::instance();
    const ScoreTable& scores = ScoreTable::instance();
    const Row start = Row{} + (open.empty() ? T{0} : -std::numeric_limits<T>::infinity());
    const int blocks = lanes_ / kBlock;
    // Roll by roll across every lane, so each successor's rows are read
    // once, in order. Categories in the order BasicLaneSolver takes them do
    // not matter to a maximum, whose bits are the same in any order.
    for (int r = 0; r < R; ++r) {
        RollTerms<T> t;
        for (size_t o = 0; o < open.size(); ++o) {
            const Successor& s = open[o];
            const T* row = s.values + (s.perRoll ? static_cast<size_t>(r) * s.lanes : 0);
            if (s.category >= kUpperCategories) {
                t.lowerRows[t.lower] = row;
                t.lowerPoints[t.lower++] = static_cast<T>(scores.row(s.category)[r]);
                continue;
            }
            const int k = space.counts(P + r)[s.category];
            if (!s.perRoll) {
                t.flatAdds[t.flat++] = add_[o][k].data();
                continue;
            }
            t.upperRows[t.upper] = row;
            t.upperAdds[t.upper] = add_[o][k].data();
            t.upperIndex[t.upper] = index_[o][k].data();
            t.upperFirst[t.upper] = first_[o][k].data();
            t.upperPair[t.upper] = pair_[o][k].data();
            t.upperPick[t.upper++] = pick_[o][k].data();
        }
        terminalRoll(terminal_.get() + static_cast<size_t>(r) * blocks, blocks, &start, t);
    }
}

template <typename T>
void BlockSolver<T>::expand() {
    expandBlock(level_.get());
}

template <typename T>
void BlockSolver<T>::bestOf() {
    bestOfBlock(level_.get());
}

template <typename T>
T BlockSolver<T>::solve(int used, std::span<const Successor> open, int rounds, bool average,
                        T* out) {
    const UpperLanes& lanes = UpperLanes::instance();
    const DiceSpace& space = DiceSpace::instance();
    lanes_ = lanes.lanes(used);
    // The successor lane and points for each count of an upper category's
    // face, as BasicLaneSolver::terminal has them; folded into the points
    // when the successor's values do not depend on the roll. Without those
    // they depend on the used upper categories alone: kept from the last
    // set solved when it had the same.
    const int upperUsed = used & (kUpperMasks - 1);
    const bool foldsValues =
        std::any_of(open.begin(), open.end(), [](const Successor& s) { return !s.perRoll; });
    const bool reuse = !foldsValues && upperUsed == upperFor_;
    upperFor_ = foldsValues ? -1 : upperUsed;
    for (size_t o = 0; o < open.size() && !reuse; ++o) {
        const Successor& s = open[o];
        if (s.category >= kUpperCategories) continue;
        const int next = used | (1 << s.category);
        for (int k = 0; k <= kDice; ++k) {
            const int gained = (s.category + 1) * k;
            for (int i = 0; i < lanes_; ++i) {
                const int sum = lanes.sumOf(used, i);
                index_[o][k][i] = static_cast<int16_t>(lanes.laneOf(next, sum + gained));
                add_[o][k][i] = static_cast<T>(gained + score_rules::bonus_gained(sum, gained));
                if (!s.perRoll) add_[o][k][i] += s.values[index_[o][k][i]];
            }
            for (int b = 0; b < lanes_ / kBlock; ++b) {
                const int16_t* at = index_[o][k].data() + b * kBlock;
                bool side = at[0] + kBlock <= s.lanes;
                for (int i = 1; i < kBlock; ++i) side = side && at[i] == at[0] + i;
                first_[o][k][b] = static_cast<int16_t>(side ? at[0] : -1);
                // Two loads within the successor's row: its lanes come in whole blocks.
                const auto [low, high] = std::minmax_element(at, at + kBlock);
                int pair = -1;
                if (!side && s.lanes >= 2 * kBlock && *high - *low < 2 * kBlock)
                    pair = std::min<int>(*low, s.lanes - 2 * kBlock);
                pair_[o][k][b] = static_cast<int16_t>(pair);
                for (int i = 0; pair >= 0 && i < kBlock; ++i)
                    pick_[o][k][b * kBlock + i] = static_cast<PickLane<T>>(at[i] - pair);
            }
        }
    }
    T keep0 = T{0};
    terminal(open);
    const int blocks = lanes_ / kBlock;
    for (int b = 0; b < blocks; ++b) {
        for (int r = 0; r < R; ++r) level_[P + r] = terminal_[static_cast<size_t>(r) * blocks + b];
        for (int round = 0; round < rounds; ++round) {
            expand();
            bestOf();
        }
        if (b == 0) keep0 = level_[0][0];
        const int j = b * kBlock;
        if (average) {
            Row sum{};
            for (int r = 0; r < R; ++r)
                sum += static_cast<T>(space.rollProbability(r)) * level_[P + r];
            __builtin_memcpy(out + j, &sum, sizeof sum);
        } else {
            for (int r = 0; r < R; ++r)
                __builtin_memcpy(out + static_cast<size_t>(r) * lanes_ + j, &level_[P + r],
                                 sizeof(Row));
        }
    }
    return keep0;
}

template class BlockSolver<float>;
template class BlockSolver<double>;

}  // namespace pentova::strategy
