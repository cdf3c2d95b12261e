/*
 * Scores every category against every distinct roll once, then answers by lookup: bytes for single
 * scores, doubles for the solver's sums and flags for the points that can occur.
 */
#include "ScoreTable.h"

namespace pentova::strategy {

const ScoreTable& ScoreTable::instance() {
    static const ScoreTable table;
    return table;
}

int ScoreTable::score(int category, const FaceCounts& c) { return score_rules::score(category, c); }

ScoreTable::ScoreTable() {
    const DiceSpace& space = DiceSpace::instance();
    for (int cat = 0; cat < kCategoryCount; ++cat) {
        for (int r = 0; r < DiceSpace::kRollCount; ++r) {
            int s = score(cat, space.counts(DiceSpace::rollKeep(r)));
            table_[cat][r] = static_cast<uint8_t>(s);
            rows_[cat][r] = s;
            // The score is itself the index here, so none may exceed kMaxCategoryScore.
            possible_[cat][s] = true;
        }
    }
}

bool ScoreTable::isPossible(int category, int points) const {
    if (category < 0 || category >= kCategoryCount) return false;
    if (points < 0 || points > kMaxCategoryScore) return false;
    return possible_[category][points];
}

}  // namespace pentova::strategy
