#ifndef PENTOVA_STRATEGY_STRATEGYTABLE_H
#define PENTOVA_STRATEGY_STRATEGYTABLE_H

#include <cstdint>
#include <span>
#include <vector>

#include "LaneSolver.h"
#include "TurnSolver.h"

namespace pentova::strategy {

constexpr int kMaskCount = 1 << kCategoryCount;
constexpr int kFullMask = kMaskCount - 1;
constexpr int kUpperMask = (1 << kUpperCategories) - 1;
constexpr int kUpperStates =
    kUpperBonusThreshold + 1;  // upper sums 0..62, and 63 for "bonus reached"

// Expected points still to come (bonus included) from every between-turn
// state: the set of used categories and the upper sum, capped at 63.
// Only states whose upper sum can arise from the used upper categories are
// computed; the others stay NaN.
class StrategyTable {
public:
    StrategyTable();

    // Fills every state from which `start` (a used-category mask) can be
    // reached forward, layer by layer from the full card down. threads 0
    // means one per core.
    void compute(int threads = 0, int start = 0);

    double value(int used, int upper) const { return values_[index(used, upper)]; }
    bool isComputed(int used, int upper) const;
    // The expected score of a new game.
    double newGame() const { return value(0, 0); }
    // Whether the whole table (from the empty card) is present.
    bool isComplete() const { return complete_; }

    // Values of entering each open category from a state, for the turn solver.
    void outcomes(int used, int upper, std::vector<CategoryOutcome>& out) const;

    // Upper sums (as bits 0..63) that the used upper categories can produce.
    static uint64_t reachableUpper(int upperMask);
    // The number of reachable states of the whole table.
    static int64_t stateCount();

    // Reachable states' values, mask by mask and sum by sum; the file payload.
    std::vector<double> packed() const;
    // Replaces the table by a packed payload; false if its size is wrong.
    bool unpack(std::span<const double> values);

private:
    static int index(int used, int upper) { return used * kUpperStates + upper; }
    void solveMask(BasicLaneSolver<double>& solver, int used);

    std::vector<double> values_;
    std::vector<std::vector<double>> lanes_;  // a set's values by upper-sum lane, while computing
    bool complete_ = false;
};

}  // namespace pentova::strategy

#endif
