#ifndef PENTOVA_STRATEGY_TURNSTAGES_H
#define PENTOVA_STRATEGY_TURNSTAGES_H

#include <array>
#include <vector>

#include "StrategyTable.h"

namespace pentova::strategy {

// One turn of one used-category set solved with every intermediate level
// kept, so that any moment of the turn can be asked about: the value of
// each roll after each roll made and of each keep before the next roll.
template <Rules R>
class TurnStages {
public:
    using Table = StrategyTable<R>;
    using Value = typename Table::Value;
    static constexpr int kRounds = Table::Traits::kRounds;
    // Rolls made when the last round's rolls' entries hold (0 under the
    // game's own rules: the faces showing at the turn's start).
    static constexpr int kFirstChoice = kRollsPerTurn - kRounds;

    // The turn at `used` (not the full card), whose successors `table` holds.
    void solveTurn(const Table& table, int used);
    // After the last entry: up to three more rolls choose the faces the next
    // game starts with, each final face multiset worth `start` (one row of
    // lanes(0) values per roll, lane 0 read).
    void solveGameOver(const Value* start);

    // Value of a roll (0..251) showing after `rollsMade` (kFirstChoice..3) rolls.
    Value rollValue(int rollsMade, int roll, int lane) const;
    // Value of holding `keep` (any keep index) with `rollsLeft` (1..kRounds) rolls to come.
    Value keepValue(int rollsLeft, int keep, int lane) const;

private:
    void record();

    typename Table::Solver solver_;
    int lanes_ = 0;
    // After each expand: keeps with 1, 2, ... rolls left (rolls' entries: after 3, 2, ... rolls).
    std::array<std::vector<Value>, kRounds> expanded_;
    std::vector<Value> last_;  // rolls' entries after the last round
};

}  // namespace pentova::strategy

#endif
