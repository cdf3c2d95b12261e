#include "LaneSolver.h"

#include <algorithm>
#include <limits>

#include "ScoreTable.h"
#include "scorerules.h"

namespace pentova::strategy {

namespace {

constexpr int P = DiceSpace::kPartialCount;
// The vector loops below always finish a block of V lanes, so a row's lane count must be a
// multiple of V or they would run into the next row.
constexpr int V = UpperLanes::kVector;

// The loops below run over whole vectors of lanes; each is compiled for AVX2
// and for the baseline, chosen at load time. No FMA: the same bits on every
// machine and for every thread count.
// Sanitizers instrument the load-time resolver before their runtime is up,
// so sanitized builds take the baseline only.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PENTOVA_LANES
#else
#define PENTOVA_LANES [[gnu::target_clones("avx2", "default")]]
#endif

// Indexed by how many dice show the category's face (0 to 5), then by lane: the successor's lane
// to read.
template <typename T>
using Index = std::array<std::array<int16_t, UpperLanes::kMaxLanes>, kDice + 1>;
// Indexed the same way: what to add to the successor's value.
template <typename T>
using Add = std::array<std::array<T, UpperLanes::kMaxLanes>, kDice + 1>;

template <typename T>
[[gnu::always_inline]] inline void maxLowerT(T* __restrict out, int n, const T* __restrict next,
                                             int nextStride, const double* __restrict points) {
    for (int r = 0; r < DiceSpace::kRollCount; ++r) {
        T* o = out + static_cast<size_t>(r) * n;
        // A stride of 0 makes every roll read the same successor row. Lane i reads lane i, since a
        // lower category leaves the upper sum alone.
        const T* s = next + static_cast<size_t>(r) * nextStride;
        const T p = static_cast<T>(points[r]);
        for (int j = 0; j < n; j += V)
            for (int i = j; i < j + V; ++i) o[i] = std::max(o[i], p + s[i]);
    }
}

template <typename T>
[[gnu::always_inline]] inline void maxUpperT(T* __restrict out, int n, const T* __restrict next,
                                             int nextStride, const FaceCounts* counts, int face,
                                             const Index<T>& index, const Add<T>& add) {
    for (int r = 0; r < DiceSpace::kRollCount; ++r) {
        T* o = out + static_cast<size_t>(r) * n;
        const T* s = next + static_cast<size_t>(r) * nextStride;
        // counts starts at keep 0, so roll r is found at P + r.
        const int k = counts[P + r][face];
        const int16_t* idx = index[k].data();
        const T* a = add[k].data();
        for (int i = 0; i < n; ++i) o[i] = std::max(o[i], a[i] + s[idx[i]]);
    }
}

// The same when the next set's values do not depend on the roll: gathered
// once per count of the face (`flat`), then a plain vector maximum.
template <typename T>
[[gnu::always_inline]] inline void maxFlatT(T* __restrict out, int n, const FaceCounts* counts,
                                            int face, const Add<T>& flat) {
    for (int r = 0; r < DiceSpace::kRollCount; ++r) {
        T* o = out + static_cast<size_t>(r) * n;
        const T* g = flat[counts[P + r][face]].data();
        for (int j = 0; j < n; j += V)
            for (int i = j; i < j + V; ++i) o[i] = std::max(o[i], g[i]);
    }
}

template <typename T>
[[gnu::always_inline]] inline void expandLevelT(T* level, int n, const DiceSpace& space) {
    const T oneFace = T{1} / kFaces;
    // Adding a die gives a larger index, so going downwards finds the six rows it reads already
    // done. Throwing the missing dice one at a time gives the same expectation as throwing them
    // together. The five-dice rows are only read: nothing is left to throw.
    for (int k = P - 1; k >= 0; --k) {
        T* __restrict o = level + static_cast<size_t>(k) * n;
        const T* f0 = level + static_cast<size_t>(space.withFace(k, 0)) * n;
        const T* f1 = level + static_cast<size_t>(space.withFace(k, 1)) * n;
        const T* f2 = level + static_cast<size_t>(space.withFace(k, 2)) * n;
        const T* f3 = level + static_cast<size_t>(space.withFace(k, 3)) * n;
        const T* f4 = level + static_cast<size_t>(space.withFace(k, 4)) * n;
        const T* f5 = level + static_cast<size_t>(space.withFace(k, 5)) * n;
        for (int j = 0; j < n; j += V)
            for (int i = j; i < j + V; ++i)
                o[i] = (((f0[i] + f1[i]) + (f2[i] + f3[i])) + (f4[i] + f5[i])) * oneFace;
    }
}

template <typename T>
[[gnu::always_inline]] inline void bestOfLevelT(T* level, int n,
                                                std::span<const DiceSpace::Step> steps) {
    // The step order matters. For 1 1 6, the pass for ones first lifts 1 6 to at least the value
    // of 6 alone, then 1 1 6 to that of 1 6, so it covers dropping both ones; the pass for sixes
    // then adds the holds without the six.
    for (const DiceSpace::Step& s : steps) {
        T* __restrict k = level + static_cast<size_t>(s.keep) * n;
        const T* __restrict l = level + static_cast<size_t>(s.less) * n;
        for (int j = 0; j < n; j += V)
            for (int i = j; i < j + V; ++i) k[i] = std::max(k[i], l[i]);
    }
}

// Each loop compiled per element type and per instruction set.
#define PENTOVA_KERNELS(T)                                                                         \
    PENTOVA_LANES void maxLower(T* out, int n, const T* next, int stride, const double* points) {  \
        maxLowerT<T>(out, n, next, stride, points);                                                \
    }                                                                                              \
    PENTOVA_LANES void maxUpper(T* out, int n, const T* next, int stride, const FaceCounts* c,     \
                                int face, const Index<T>& index, const Add<T>& add) {              \
        maxUpperT<T>(out, n, next, stride, c, face, index, add);                                   \
    }                                                                                              \
    PENTOVA_LANES void maxFlat(T* out, int n, const FaceCounts* c, int face, const Add<T>& flat) { \
        maxFlatT<T>(out, n, c, face, flat);                                                        \
    }                                                                                              \
    PENTOVA_LANES void expandLevel(T* level, int n, const DiceSpace& space) {                      \
        expandLevelT<T>(level, n, space);                                                          \
    }                                                                                              \
    PENTOVA_LANES void bestOfLevel(T* level, int n, std::span<const DiceSpace::Step> steps) {      \
        bestOfLevelT<T>(level, n, steps);                                                          \
    }
// Both expansions define the same five names as overloads, and the solver's element type picks
// between them.
PENTOVA_KERNELS(float)
PENTOVA_KERNELS(double)

}  // namespace

// Sized for the widest set, so one solver can be reused for set after set without allocating
// again.
template <typename T>
BasicLaneSolver<T>::BasicLaneSolver()
    : space_(&DiceSpace::instance()),
      level_(static_cast<size_t>(DiceSpace::kKeepCount) * UpperLanes::kMaxLanes) {}

template <typename T>
void BasicLaneSolver<T>::terminal(int used, std::span<const Successor> open) {
    const UpperLanes& lanes = UpperLanes::instance();
    const ScoreTable& scores = ScoreTable::instance();
    lanes_ = lanes.lanes(used);
    T* out = row(P);
    // With no category open there are no points to come, whatever the roll.
    if (open.empty()) {
        std::fill(out, out + static_cast<size_t>(DiceSpace::kRollCount) * lanes_, T{0});
        return;
    }
    // Below any real value, so the first category's result always replaces it.
    std::fill(out, out + static_cast<size_t>(DiceSpace::kRollCount) * lanes_,
              -std::numeric_limits<T>::infinity());
    for (const Successor& o : open) {
        const int stride = o.perRoll ? o.lanes : 0;
        if (o.category >= kUpperCategories) {
            maxLower(out, lanes_, o.values, stride, scores.row(o.category));
            continue;
        }
        // The next state's lane and the points (bonus included) for each
        // count of the category's face.
        const int next = used | (1 << o.category);
        for (int k = 0; k <= kDice; ++k) {
            // For category 3, three fours are 4 * 3 = 12 points: a lane of sum 20 then reads the
            // successor's lane for 32 and adds 12 plus any bonus gained.
            const int points = (o.category + 1) * k;
            for (int i = 0; i < lanes_; ++i) {
                const int sum = lanes.sumOf(used, i);
                index_[k][i] = static_cast<int16_t>(lanes.laneOf(next, sum + points));
                add_[k][i] = static_cast<T>(points + score_rules::bonus_gained(sum, points));
            }
        }
        // Successor values that differ by roll have to be looked up separately for each of the 252
        // rolls.
        if (o.perRoll) {
            maxUpper(out, lanes_, o.values, stride, &space_->counts(0), o.category, index_, add_);
            continue;
        }
        // Here the result depends only on the count of the face, so six rows serve all rolls. The
        // sums overwrite add_, which the next upper category fills again.
        for (int k = 0; k <= kDice; ++k)
            for (int i = 0; i < lanes_; ++i) add_[k][i] += o.values[index_[k][i]];
        maxFlat(out, lanes_, &space_->counts(0), o.category, add_);
    }
}

template <typename T>
void BasicLaneSolver<T>::load(int used, const T* perRoll) {
    // Stands in for terminal when the value of each roll is already known; perRoll must hold 252
    // rows of this set's lane count.
    lanes_ = UpperLanes::instance().lanes(used);
    std::copy(perRoll, perRoll + static_cast<size_t>(DiceSpace::kRollCount) * lanes_, row(P));
}

template <typename T>
void BasicLaneSolver<T>::expand() {
    // Rewrites the rows of fewer than five dice from the roll rows, so whatever bestOf left in
    // them does not matter.
    expandLevel(level_.data(), lanes_, *space_);
}

template <typename T>
void BasicLaneSolver<T>::bestOf() {
    // Afterwards a roll's row holds its best value with one more throw to come, holding all five
    // included. Keep 0 has no smaller keep, so its plain average survives.
    bestOfLevel(level_.data(), lanes_, space_->removalSteps());
}

template <typename T>
int64_t BasicLaneSolver<T>::operationsPerSolve(int openCount, int lanes, int rounds) {
    const int64_t terminalOps = static_cast<int64_t>(openCount) * DiceSpace::kRollCount;
    const int64_t expandOps = static_cast<int64_t>(P) * kFaces;
    const int64_t bestOps = static_cast<int64_t>(DiceSpace::instance().removalSteps().size());
    return (terminalOps + rounds * (expandOps + bestOps)) * lanes;
}

// The member bodies live in this source file, so other files can link only against the element
// types instantiated here.
template class BasicLaneSolver<float>;
template class BasicLaneSolver<double>;

}  // namespace pentova::strategy
