#ifndef PENTOVA_STRATEGY_CARRYTABLE_H
#define PENTOVA_STRATEGY_CARRYTABLE_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "LaneSolver.h"
#include "StrategyTable.h"

namespace pentova::strategy {

// Expected points still to come from every turn-start state of the game's
// own rules: used categories, upper sum (capped at 63) and the faces the
// previous turn left showing, which may be held before the first roll.
// Values live per used-category set as one row per face multiset (252) of
// one float per upper-sum lane (UpperLanes). The whole game does not fit in
// memory at once, so a build keeps only the layer below the one it solves,
// besides the early layers it is asked to keep.
class CarryTable {
public:
    // Layers (used-category counts) 0..kKeptLayers are the cache file's.
    static constexpr int kKeptLayers = 4;

    CarryTable();

    // Solves the game from the empty card. Keeps layers 0..kKeptLayers, or
    // every set with keepAll (about 360 MB). `progress` (fraction 0..1) is
    // called on the calling thread; `stop` ends the build early (then nothing
    // is kept). Returns false when stopped.
    bool compute(int threads, const std::function<void(double)>& progress = {},
                 const std::atomic<bool>* stop = nullptr, bool keepAll = false);
    // Solves every superset of `used` that is missing, keeping them all.
    void computeFrom(int used, int threads);
    // Forgets every set beyond the kept layers.
    void dropLate();

    bool has(int used) const { return !rows_[used].empty(); }
    // Rows of a set: DiceSpace::kRollCount rows of UpperLanes::lanes(used) floats.
    const float* rows(int used) const { return rows_[used].data(); }
    float value(int used, int upper, int roll) const;
    // Expected score of a game whose first faces are unseen (a fresh program).
    double fresh() const { return fresh_; }

    // Turn solve of one set from its successors' rows, which must be present:
    // leaves the solver at the turn's start (keeps before the first roll).
    void solveTurn(LaneSolver& solver, int used) const;

    // Reachable states (of real lanes) of the kept layers, mask by mask, sum
    // by sum, roll by roll: the cache file's payload.
    static int64_t keptStateCount();
    std::vector<float> packed() const;
    // False if the payload has the wrong size.
    bool unpack(const std::vector<float>& values, double fresh);

    static int layer(int used);

private:
    // Solves `sets` (each missing, with every successor present or among
    // them); with dropSolved, frees a late set once nothing reads it. False
    // when stopped.
    bool solveSets(std::vector<int> sets, int threads, bool dropSolved,
                   const std::function<void(double)>& progress, const std::atomic<bool>* stop);
    void store(const LaneSolver& solver, int used);

    std::vector<std::vector<float>> rows_;
    double fresh_ = 0.0;
};

}  // namespace pentova::strategy

#endif
