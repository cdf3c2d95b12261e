#ifndef PENTOVA_STRATEGY_TURNSTAGES_H
#define PENTOVA_STRATEGY_TURNSTAGES_H

#include <array>
#include <vector>

#include "CarryTable.h"
#include "LaneSolver.h"

namespace pentova::strategy {

// One turn of one used-category set solved with every intermediate level
// kept, so that any moment of the turn can be asked about: the value of
// each roll after 0..3 rolls and of each keep before the next roll.
class TurnStages {
public:
    // The turn at `used` (not the full card), whose successors `table` holds.
    static TurnStages turn(const CarryTable& table, int used);
    // After the last entry: up to three more rolls choose the faces the next
    // game starts with, each final face multiset worth `start` (one row of
    // lanes(0) floats per roll, lane 0 read).
    static TurnStages gameOver(const float* start);
    // The same in place, reusing this object's memory.
    void solveTurn(const CarryTable& table, int used);

    // Value of a roll (0..251) showing after `rollsMade` rolls (0: at the start).
    float rollValue(int rollsMade, int roll, int lane) const;
    // Value of holding `keep` (any keep index) with `rollsLeft` (1..3) rolls to come.
    float keepValue(int rollsLeft, int keep, int lane) const;

    TurnStages() = default;

private:
    void record();

    LaneSolver solver_;
    int lanes_ = 0;
    // After each expand: keeps with 1, 2, 3 rolls left (rolls' entries: after 3, 2, 1 rolls).
    std::array<std::vector<float>, kRollsPerTurn> expanded_;
    std::vector<float> start_;  // rolls' entries at the turn's start
};

}  // namespace pentova::strategy

#endif
