#include "TurnStages.h"

namespace pentova::strategy {

template <Rules R>
void TurnStages<R>::record() {
    lanes_ = solver_.lanes();
    for (int r = 0; r < kRounds; ++r) {
        solver_.expand();
        const std::span<const Value> level = solver_.level();
        expanded_[r].assign(level.begin(), level.end());
        solver_.bestOf();
    }
    const std::span<const Value> level = solver_.level();
    last_.assign(level.begin(), level.end());
}

template <Rules R>
void TurnStages<R>::solveTurn(const Table& table, int used) {
    std::vector<Value>* levels = expanded_.data();
    int round = 0;
    table.solveTurn(solver_, used, [&](const typename Table::Solver& s) {
        const std::span<const Value> level = s.level();
        levels[round++].assign(level.begin(), level.end());
    });
    lanes_ = solver_.lanes();
    const std::span<const Value> level = solver_.level();
    last_.assign(level.begin(), level.end());
}

template <Rules R>
void TurnStages<R>::solveGameOver(const Value* start) {
    solver_.load(0, start);
    record();
}

template <Rules R>
typename TurnStages<R>::Value TurnStages<R>::rollValue(int rollsMade, int roll, int lane) const {
    const size_t at = static_cast<size_t>(DiceSpace::rollKeep(roll)) * lanes_ + lane;
    if (rollsMade == kFirstChoice) return last_[at];
    return expanded_[kRollsPerTurn - rollsMade][at];
}

template <Rules R>
typename TurnStages<R>::Value TurnStages<R>::keepValue(int rollsLeft, int keep, int lane) const {
    return expanded_[rollsLeft - 1][static_cast<size_t>(keep) * lanes_ + lane];
}

template class TurnStages<Rules::Carry>;
template class TurnStages<Rules::RollAll>;

}  // namespace pentova::strategy
