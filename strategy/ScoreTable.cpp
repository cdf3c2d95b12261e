#include "ScoreTable.h"

namespace pentova::strategy {

namespace {

constexpr int kThreeOfAKind = 3;
constexpr int kFourOfAKind = 4;
constexpr int kFullHouseTriple = 3;
constexpr int kFullHousePair = 2;

int sum(const FaceCounts& c) {
    int s = 0;
    for (int f = 0; f < kFaces; ++f) s += (f + 1) * c[f];
    return s;
}

bool hasCount(const FaceCounts& c, int exactly) {
    for (uint8_t n : c)
        if (n == exactly) return true;
    return false;
}

bool hasKind(const FaceCounts& c, int atLeast) {
    for (uint8_t n : c)
        if (n >= atLeast) return true;
    return false;
}

int longestRun(const FaceCounts& c) {
    int run = 0, best = 0;
    for (uint8_t n : c) {
        run = n > 0 ? run + 1 : 0;
        if (run > best) best = run;
    }
    return best;
}

}  // namespace

const ScoreTable& ScoreTable::instance() {
    static const ScoreTable table;
    return table;
}

int ScoreTable::score(int category, const FaceCounts& c) {
    if (category < kUpperCategories) return (category + 1) * c[category];
    switch (category) {
        case THREEKIND:
            return hasKind(c, kThreeOfAKind) ? sum(c) : 0;
        case FOURKIND:
            return hasKind(c, kFourOfAKind) ? sum(c) : 0;
        case FULLHOUSE:
            return hasCount(c, kFullHouseTriple) && hasCount(c, kFullHousePair) ? kFullHouseScore
                                                                                : 0;
        case SMSTRAIGHT:
            return longestRun(c) >= kSmallStraightRun ? kSmallStraightScore : 0;
        case LGSTRAIGHT:
            return longestRun(c) >= kLargeStraightRun ? kLargeStraightScore : 0;
        case CHANCE:
            return sum(c);
        case FIVEKIND:
            return hasKind(c, kDice) ? kFiveKindScore : 0;
        default:
            return 0;
    }
}

ScoreTable::ScoreTable() {
    const DiceSpace& space = DiceSpace::instance();
    for (int cat = 0; cat < kCategoryCount; ++cat) {
        for (int r = 0; r < DiceSpace::kRollCount; ++r) {
            int s = score(cat, space.counts(DiceSpace::rollKeep(r)));
            table_[cat][r] = static_cast<uint8_t>(s);
            rows_[cat][r] = s;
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
