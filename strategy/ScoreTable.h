#ifndef PENTOVA_STRATEGY_SCORETABLE_H
#define PENTOVA_STRATEGY_SCORETABLE_H

#include <array>
#include <cstdint>

#include "DiceSpace.h"
#include "dicegamecore.h"
#include "scorerules.h"

namespace pentova::strategy {

constexpr int kMaxCategoryScore = kFiveKindScore;

// The score of every category for every distinct roll, by the game's own
// rules (score_rules), laid out for the solver.
class ScoreTable {
public:
    static const ScoreTable& instance();

    // Score of a category for a multiset of five dice.
    static int score(int category, const FaceCounts& counts);
    int score(int category, int roll) const { return table_[category][roll]; }
    // The same as a row of doubles, for the solver's inner loop.
    const double* row(int category) const { return rows_[category].data(); }
    // Whether some roll scores exactly `points` in the category.
    bool isPossible(int category, int points) const;

private:
    ScoreTable();

    std::array<std::array<uint8_t, DiceSpace::kRollCount>, kCategoryCount> table_{};
    std::array<std::array<double, DiceSpace::kRollCount>, kCategoryCount> rows_{};
    std::array<std::array<bool, kMaxCategoryScore + 1>, kCategoryCount> possible_{};
};

}  // namespace pentova::strategy

#endif
