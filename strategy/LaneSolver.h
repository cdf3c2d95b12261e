#ifndef PENTOVA_STRATEGY_LANESOLVER_H
#define PENTOVA_STRATEGY_LANESOLVER_H

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "DiceSpace.h"
#include "UpperLanes.h"

namespace pentova::strategy {

// Where the values after entering one open category come from: the next
// card state's values, one row of `lanes` floats per roll (the faces that
// roll leaves for the next turn), or one row for every roll when `perRoll`
// is false (the faces do not matter there).
template <typename T>
struct BasicLaneSuccessor {
    int category = 0;
    const T* values = nullptr;
    int lanes = 0;
    bool perRoll = true;
};

// The turn of every card state of one used-category set at once, a lane per
// upper sum: a level holds one value per keep (462) and lane, keep-major.
// Each earlier roll is an average over one more die (expand) followed by a
// maximum over sub-keeps (bestOf); both are plain vector loops over lanes.
template <typename T>
class BasicLaneSolver {
public:
    using Successor = BasicLaneSuccessor<T>;

    BasicLaneSolver();

    // Fills the rolls' entries with the best entry of an open category after
    // the last roll, for the card state `used` (lanes of its upper sums).
    void terminal(int used, std::span<const Successor> open);
    // Fills the rolls' entries from a row per roll (lanes(used) floats each).
    void load(int used, const T* perRoll);
    // Partial keeps from the rolls' entries: the value of holding them and rolling.
    void expand();
    // Rolls' entries become the best over their sub-keeps (themselves included).
    void bestOf();

    int lanes() const { return lanes_; }
    const T* keep(int k) const { return level_.data() + static_cast<size_t>(k) * lanes_; }
    // The rolls' entries: kRollCount rows of lanes() floats.
    const T* rolls() const { return keep(DiceSpace::kPartialCount); }
    std::span<const T> level() const {
        return {level_.data(), static_cast<size_t>(DiceSpace::kKeepCount) * lanes_};
    }

    // Lane operations of a solve with `openCount` categories open and
    // `rounds` rounds of expand and bestOf.
    static int64_t operationsPerSolve(int openCount, int lanes, int rounds);

private:
    T* row(int k) { return level_.data() + static_cast<size_t>(k) * lanes_; }

    const DiceSpace* space_;
    int lanes_ = 0;
    std::vector<T> level_;
    std::array<std::array<int16_t, UpperLanes::kMaxLanes>, kDice + 1> index_{};
    std::array<std::array<T, UpperLanes::kMaxLanes>, kDice + 1> add_{};
};

}  // namespace pentova::strategy

#endif
