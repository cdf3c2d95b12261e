// Cards and odds for the strategy tests that are worked out by hand.
#ifndef PENTOVA_TESTS_STRATEGY_HAND_WORKED_H
#define PENTOVA_TESTS_STRATEGY_HAND_WORKED_H

#include <initializer_list>

#include "StrategyTable.h"

namespace pentova::strategy::hand_worked {

// The used set of a card on which only `open` is left.
inline int allBut(std::initializer_list<int> open) {
    int used = kFullMask;
    for (int c : open) used &= ~(1 << c);
    return used;
}

// A die kept only when it beats rolling again: 3.5 with one roll left,
// (4 + 5 + 6) / 6 + 3.5 / 2 = 4.25 with two, (5 + 6) / 6 + 4.25 * 4 / 6 with three.
constexpr double kBestDieOfThree = 14.0 / 3.0;
// One die showing a given face within three rolls when it is kept as soon as it does.
constexpr double kHitInThree = 91.0 / 216.0;

}  // namespace pentova::strategy::hand_worked

#endif
