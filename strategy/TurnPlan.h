#ifndef PENTOVA_STRATEGY_TURNPLAN_H
#define PENTOVA_STRATEGY_TURNPLAN_H

#include <array>
#include <vector>

#include "StrategyTable.h"
#include "TurnSolver.h"

namespace pentova::strategy {

// One move open to the player after a roll.
struct Choice {
    enum class Kind { Hold, Score };
    Kind kind = Kind::Score;
    std::array<bool, kDice> hold{};  // Hold: the dice to keep, by die index; the others are rolled
    int category = -1;               // Score: the category entered
    int points = 0;                  // Score: its points
    int bonus = 0;                   // Score: the upper bonus this entry earns
    double expected = 0.0;           // expected points from now to the end of the game
};

// The optimal play of one turn from a between-turn state (used categories,
// upper sum), solved once and then asked after each roll.
class TurnPlan {
public:
    // The table must hold every state reachable from (used, upper).
    TurnPlan(const StrategyTable& table, int used, int upper);

    // Expected points still to come before the turn's first roll.
    double expected() const { return start_; }
    // Every move after roll `rollsMade` (1..3) showing `faces` (1..6), best
    // first; entering a category wins ties. Empty once the card is full.
    std::vector<Choice> choices(const std::array<int, kDice>& faces, int rollsMade) const;
    Choice best(const std::array<int, kDice>& faces, int rollsMade) const;

private:
    int used_;
    int upper_;
    std::vector<CategoryOutcome> outcomes_;
    TurnSolver solver_;
    double start_ = 0.0;
};

}  // namespace pentova::strategy

#endif
