#include "LaneSolver.h"

#include <algorithm>
#include <limits>

#include "ScoreTable.h"

namespace pentova::strategy {

namespace {

constexpr int P = DiceSpace::kPartialCount;
constexpr int V = UpperLanes::kVector;
constexpr float kOneFace = 1.0f / kFaces;

// The loops below run over whole vectors of lanes; each is compiled for AVX2
// and for the baseline, chosen at load time. No FMA: the same bits on every
// machine and for every thread count.
#define PENTOVA_LANES [[gnu::target_clones("avx2", "default")]]

PENTOVA_LANES void maxLower(float* __restrict out, int n, const float* __restrict next,
                            int nextStride, const double* __restrict points) {
    for (int r = 0; r < DiceSpace::kRollCount; ++r) {
        float* o = out + static_cast<size_t>(r) * n;
        const float* s = next + static_cast<size_t>(r) * nextStride;
        const float p = static_cast<float>(points[r]);
        for (int j = 0; j < n; j += V)
            for (int i = j; i < j + V; ++i) o[i] = std::max(o[i], p + s[i]);
    }
}

PENTOVA_LANES void maxUpper(
    float* __restrict out, int n, const float* __restrict next, int nextStride,
    const FaceCounts* counts, int face,
    const std::array<std::array<int16_t, UpperLanes::kMaxLanes>, kDice + 1>& index,
    const std::array<std::array<float, UpperLanes::kMaxLanes>, kDice + 1>& add) {
    for (int r = 0; r < DiceSpace::kRollCount; ++r) {
        float* o = out + static_cast<size_t>(r) * n;
        const float* s = next + static_cast<size_t>(r) * nextStride;
        const int k = counts[P + r][face];
        const int16_t* idx = index[k].data();
        const float* a = add[k].data();
        for (int i = 0; i < n; ++i) o[i] = std::max(o[i], a[i] + s[idx[i]]);
    }
}

PENTOVA_LANES void expandLevel(float* level, int n, const DiceSpace& space) {
    for (int k = P - 1; k >= 0; --k) {
        float* __restrict o = level + static_cast<size_t>(k) * n;
        const float* f0 = level + static_cast<size_t>(space.withFace(k, 0)) * n;
        const float* f1 = level + static_cast<size_t>(space.withFace(k, 1)) * n;
        const float* f2 = level + static_cast<size_t>(space.withFace(k, 2)) * n;
        const float* f3 = level + static_cast<size_t>(space.withFace(k, 3)) * n;
        const float* f4 = level + static_cast<size_t>(space.withFace(k, 4)) * n;
        const float* f5 = level + static_cast<size_t>(space.withFace(k, 5)) * n;
        for (int j = 0; j < n; j += V)
            for (int i = j; i < j + V; ++i)
                o[i] = (((f0[i] + f1[i]) + (f2[i] + f3[i])) + (f4[i] + f5[i])) * kOneFace;
    }
}

PENTOVA_LANES void bestOfLevel(float* level, int n, std::span<const DiceSpace::Step> steps) {
    // A running maximum along one face at a time covers every sub-keep.
    for (const DiceSpace::Step& s : steps) {
        float* __restrict k = level + static_cast<size_t>(s.keep) * n;
        const float* __restrict l = level + static_cast<size_t>(s.less) * n;
        for (int j = 0; j < n; j += V)
            for (int i = j; i < j + V; ++i) k[i] = std::max(k[i], l[i]);
    }
}

}  // namespace

LaneSolver::LaneSolver()
    : space_(&DiceSpace::instance()),
      level_(static_cast<size_t>(DiceSpace::kKeepCount) * UpperLanes::kMaxLanes) {}

void LaneSolver::terminal(int used, std::span<const LaneSuccessor> open) {
    const UpperLanes& lanes = UpperLanes::instance();
    const ScoreTable& scores = ScoreTable::instance();
    lanes_ = lanes.lanes(used);
    float* out = row(P);
    if (open.empty()) {
        std::fill(out, out + static_cast<size_t>(DiceSpace::kRollCount) * lanes_, 0.0f);
        return;
    }
    std::fill(out, out + static_cast<size_t>(DiceSpace::kRollCount) * lanes_,
              -std::numeric_limits<float>::infinity());
    for (const LaneSuccessor& o : open) {
        const int stride = o.perRoll ? o.lanes : 0;
        if (o.category >= kUpperCategories) {
            maxLower(out, lanes_, o.values, stride, scores.row(o.category));
            continue;
        }
        // The next state's lane and the points (bonus included) for each
        // count of the category's face.
        const int next = used | (1 << o.category);
        for (int k = 0; k <= kDice; ++k) {
            const int points = (o.category + 1) * k;
            for (int i = 0; i < lanes_; ++i) {
                const int sum = lanes.sumOf(used, i);
                const bool bonus =
                    sum < kUpperBonusThreshold && sum + points >= kUpperBonusThreshold;
                index_[k][i] = static_cast<int16_t>(lanes.laneOf(next, sum + points));
                add_[k][i] = static_cast<float>(points + (bonus ? kUpperBonus : 0));
            }
        }
        maxUpper(out, lanes_, o.values, stride, &space_->counts(0), o.category, index_, add_);
    }
}

void LaneSolver::load(int used, const float* perRoll) {
    lanes_ = UpperLanes::instance().lanes(used);
    std::copy(perRoll, perRoll + static_cast<size_t>(DiceSpace::kRollCount) * lanes_, row(P));
}

void LaneSolver::expand() { expandLevel(level_.data(), lanes_, *space_); }

void LaneSolver::bestOf() { bestOfLevel(level_.data(), lanes_, space_->removalSteps()); }

int64_t LaneSolver::operationsPerSolve(int openCount, int lanes) {
    const int64_t terminalOps = static_cast<int64_t>(openCount) * DiceSpace::kRollCount;
    const int64_t expandOps = static_cast<int64_t>(P) * kFaces;
    const int64_t bestOps = static_cast<int64_t>(DiceSpace::instance().removalSteps().size());
    return (terminalOps + kRollsPerTurn * (expandOps + bestOps)) * lanes;
}

}  // namespace pentova::strategy
