/*
 * Builds once, on first use, the tables that map upper sums to lanes and back for the masks of
 * used upper categories.
 */
#include "UpperLanes.h"

#include "StrategyTable.h"

namespace pentova::strategy {

const UpperLanes& UpperLanes::instance() {
    static const UpperLanes lanes;
    return lanes;
}

UpperLanes::UpperLanes() {
    for (int m = 0; m < kUpperMasks; ++m) {
        laneOf_[m].fill(-1);
        const uint64_t reachable = StrategyTable::reachableUpper(m);
        int n = 0;
        for (int s = 0; s < kUpperSums; ++s) {
            if (!(reachable & (uint64_t{1} << s))) continue;
            laneOf_[m][s] = static_cast<int8_t>(n);
            sumOf_[m][n++] = static_cast<int8_t>(s);
        }
        sums_[m] = n;
        // Rounds up to whole vectors of 8: 1 sum takes 8 lanes, 9 sums take 16.
        const int padded = (n + kVector - 1) / kVector * kVector;
        for (int i = n; i < padded; ++i) sumOf_[m][i] = sumOf_[m][n - 1];
        lanes_[m] = padded;
    }
}

}  // namespace pentova::strategy
