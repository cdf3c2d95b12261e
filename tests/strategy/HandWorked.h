// Cards and odds for the strategy tests that are worked out by hand.
#ifndef PENTOVA_TESTS_STRATEGY_HAND_WORKED_H
#define PENTOVA_TESTS_STRATEGY_HAND_WORKED_H

#include <algorithm>
#include <initializer_list>

#include "Advisor.h"
#include "UpperLanes.h"

namespace pentova::strategy::hand_worked {

// The used set of a card on which only `open` is left.
inline int allBut(std::initializer_list<int> open) {
    int used = kFullMask;
    for (int c : open) used &= ~(1 << c);
    return used;
}

// A board showing the card `used` with upper sum `upper` (63: at least 63),
// the other entries as low as they go.
inline BoardState cardWith(int used, int upper, std::array<int, kDice> faces = {1, 2, 3, 4, 6},
                           int rolls = 0) {
    BoardState s;
    int left = upper;
    for (int c = kCategoryCount - 1; c >= 0; --c) {
        if (!(used & (1 << c))) continue;
        s.used[c] = true;
        if (c < kUpperCategories) {
            const int n = std::min(kDice, left / (c + 1));
            s.scores[c] = n * (c + 1);
            left -= s.scores[c];
        } else if (c == CHANCE) {
            s.scores[c] = kDice;  // five 1s
        }
    }
    s.faces = faces;
    s.rolls = rolls;
    return s;
}

// A die kept only when it beats rolling again: 3.5 with one roll left,
// (4 + 5 + 6) / 6 + 3.5 / 2 = 4.25 with two, (5 + 6) / 6 + 4.25 * 4 / 6 with three.
constexpr double kBestDieOfThree = 14.0 / 3.0;
// One die showing a given face within three rolls when it is kept as soon as it does.
constexpr double kHitInThree = 91.0 / 216.0;

}  // namespace pentova::strategy::hand_worked

#endif
