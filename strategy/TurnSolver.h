#ifndef PENTOVA_STRATEGY_TURNSOLVER_H
#define PENTOVA_STRATEGY_TURNSOLVER_H

#include <array>
#include <cstdint>
#include <span>

#include "DiceSpace.h"
#include "ScoreTable.h"

namespace pentova::strategy {

// What entering one open category is worth, future turns included.
struct CategoryOutcome {
    int category = 0;
    // Upper categories: score + bonus + future value for each count of the face.
    std::array<double, kDice + 1> byCount{};
    // Lower categories: the future value, to which the roll's score is added.
    double future = 0.0;
};

// Solves one turn backwards: the value of every roll after the third, second
// and first roll, and of every keep before the next roll. Each level is an
// average over one more die added to a keep, then a maximum over sub-keeps,
// so no level enumerates the ordered outcomes.
class TurnSolver {
public:
    TurnSolver();

    // Returns the expected value of the turn before its first roll.
    double solve(std::span<const CategoryOutcome> open);

    // Expected value of holding `keep` (a keep index) and rolling the rest,
    // with rollsLeft rolls still to come, counting this one: 1 or 2, or 3
    // for the empty keep only (the turn's start).
    double keepValue(int rollsLeft, int keep) const {
        return levels_[kRollsPerTurn - rollsLeft][keep];
    }
    // Value of a roll (0..251) after rollsMade rolls (1..3), playing on optimally.
    double rollValue(int rollsMade, int roll) const;

    // Arithmetic operations of one solve with `openCount` categories open.
    static int64_t operationsPerSolve(int openCount);

private:
    void expand(double* level) const;
    void bestOf(const double* level, double* next);

    const DiceSpace& space_;
    const ScoreTable& scores_;
    std::array<std::array<double, DiceSpace::kKeepCount>, kRollsPerTurn> levels_{};
    std::array<double, DiceSpace::kKeepCount> best_{};
};

}  // namespace pentova::strategy

#endif
