#include "TurnSolver.h"

#include <algorithm>
#include <limits>

namespace pentova::strategy {

namespace {
constexpr double kOneFace = 1.0 / kFaces;
constexpr int kLast = kRollsPerTurn - 1;
}  // namespace

TurnSolver::TurnSolver() : space_(DiceSpace::instance()), scores_(ScoreTable::instance()) {}

double TurnSolver::solve(std::span<const CategoryOutcome> open) {
    constexpr int P = DiceSpace::kPartialCount;
    double* last = levels_[kLast].data();
    std::fill(last + P, last + DiceSpace::kKeepCount, -std::numeric_limits<double>::infinity());
    for (const CategoryOutcome& o : open) {
        if (o.category < kUpperCategories) {
            for (int r = 0; r < DiceSpace::kRollCount; ++r) {
                int n = space_.counts(P + r)[o.category];
                last[P + r] = std::max(last[P + r], o.byCount[n]);
            }
        } else {
            const double* row = scores_.row(o.category);
            double* out = last + P;
            for (int r = 0; r < DiceSpace::kRollCount; ++r)
                out[r] = std::max(out[r], row[r] + o.future);
        }
    }
    if (open.empty()) std::fill(last + P, last + DiceSpace::kKeepCount, 0.0);
    expand(last);
    for (int level = kLast - 1; level >= 0; --level) {
        bestOf(levels_[level + 1].data(), levels_[level].data());
        if (level > 0) expand(levels_[level].data());
    }
    // Before the first roll nothing is kept: one weighted sum instead of a
    // full level of keeps.
    double first = 0.0;
    for (int r = 0; r < DiceSpace::kRollCount; ++r)
        first += space_.rollProbability(r) * levels_[0][P + r];
    levels_[0][0] = first;
    return first;
}

void TurnSolver::expand(double* level) const {
    for (int k = DiceSpace::kPartialCount - 1; k >= 0; --k) {
        // Pairwise, so the additions do not wait on each other.
        const double a = level[space_.withFace(k, 0)] + level[space_.withFace(k, 1)];
        const double b = level[space_.withFace(k, 2)] + level[space_.withFace(k, 3)];
        const double c = level[space_.withFace(k, 4)] + level[space_.withFace(k, 5)];
        level[k] = ((a + b) + c) * kOneFace;
    }
}

void TurnSolver::bestOf(const double* level, double* next) {
    double* best = best_.data();
    // Maximum over sub-multisets as a running maximum along one face at a
    // time: one step per (keep, face present), with no branches.
    std::copy(level, level + DiceSpace::kKeepCount, best);
    for (const DiceSpace::Step& s : space_.removalSteps())
        best[s.keep] = std::max(best[s.keep], best[s.less]);
    std::copy(best + DiceSpace::kPartialCount, best + DiceSpace::kKeepCount,
              next + DiceSpace::kPartialCount);
}

double TurnSolver::rollValue(int rollsMade, int roll) const {
    // Level i holds, at its roll entries, the values after roll i + 1.
    return levels_[rollsMade - 1][DiceSpace::rollKeep(roll)];
}

int64_t TurnSolver::operationsPerSolve(int openCount) {
    const int64_t finalRoll = static_cast<int64_t>(openCount) * DiceSpace::kRollCount;
    const int64_t expandOps = static_cast<int64_t>(DiceSpace::kPartialCount) * (kFaces + 1);
    const int64_t bestOps = static_cast<int64_t>(DiceSpace::instance().removalSteps().size());
    const int64_t firstRoll = 2 * DiceSpace::kRollCount;
    return finalRoll + (kRollsPerTurn - 1) * (expandOps + bestOps) + firstRoll;
}

}  // namespace pentova::strategy
