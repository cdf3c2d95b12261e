/*
 * Solves a turn backwards from its end, copying the solver's values stage by stage for later
 * lookup. The solver must be seeded, by terminal() or load(), before record() steps it; the
 * lookups then read just the copies.
 */
#include "TurnStages.h"

namespace pentova::strategy {

void TurnStages::record() {
    LaneSolver& solver = solver_;
    lanes_ = solver.lanes();
    for (int r = 0; r < kRollsPerTurn; ++r) {
        solver.expand();
        const std::span<const float> level = solver.level();
        // Copied here because bestOf() moves the solver's level on.
        expanded_[r].assign(level.begin(), level.end());
        solver.bestOf();
    }
    const std::span<const float> level = solver.level();
    start_.assign(level.begin(), level.end());
}

TurnStages TurnStages::turn(const CarryTable& table, int used) {
    TurnStages stages;
    stages.solveTurn(table, used);
    return stages;
}

void TurnStages::solveTurn(const CarryTable& table, int used) {
    std::array<LaneSuccessor, kCategoryCount> open{};
    int n = 0;
    for (int c = 0; c < kCategoryCount; ++c) {
        if (used & (1 << c)) continue;
        const int next = used | (1 << c);
        open[n++] = {c, table.rows(next), UpperLanes::instance().lanes(next), true};
    }
    solver_.terminal(used, std::span(open.data(), n));
    record();
}

TurnStages TurnStages::gameOver(const float* start) {
    TurnStages stages;
    stages.solver_.load(0, start);
    stages.record();
    return stages;
}

float TurnStages::rollValue(int rollsMade, int roll, int lane) const {
    const size_t at = static_cast<size_t>(DiceSpace::rollKeep(roll)) * lanes_ + lane;
    if (rollsMade == 0) return start_[at];
    // Levels were stored from the turn's end: after 3 rolls the index is 0, after 1 roll it is 2.
    // At 0 rolls it would be 3, past the end, hence start_.
    return expanded_[kRollsPerTurn - rollsMade][at];
}

float TurnStages::keepValue(int rollsLeft, int keep, int lane) const {
    return expanded_[rollsLeft - 1][static_cast<size_t>(keep) * lanes_ + lane];
}

}  // namespace pentova::strategy
