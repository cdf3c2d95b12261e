#include "UpperLanes.h"

#include <bit>

namespace pentova::strategy {

namespace {

uint64_t reachableSums(int upperMask) {
    uint64_t sums = 1;  // bit s: sum s reachable
    for (int c = 0; c < kUpperCategories; ++c) {
        if (!(upperMask & (1 << c))) continue;
        uint64_t next = 0;
        for (int n = 0; n <= kDice; ++n) {
            const int add = (c + 1) * n;
            for (int s = 0; s < kUpperSums; ++s)
                if (sums & (uint64_t{1} << s))
                    next |= uint64_t{1} << score_rules::capped_upper(s + add);
        }
        sums = next;
    }
    return sums;
}

}  // namespace

const UpperLanes& UpperLanes::instance() {
    static const UpperLanes lanes;
    return lanes;
}

int64_t UpperLanes::cardStates() {
    int64_t n = 0;
    for (int m = 0; m < kMaskCount; ++m) n += instance().sums(m);
    return n;
}

UpperLanes::UpperLanes() {
    for (int m = 0; m < kUpperMasks; ++m) {
        laneOf_[m].fill(-1);
        reachable_[m] = reachableSums(m);
        int n = 0;
        for (int s = 0; s < kUpperSums; ++s) {
            if (!(reachable_[m] & (uint64_t{1} << s))) continue;
            laneOf_[m][s] = static_cast<int8_t>(n);
            sumOf_[m][n++] = static_cast<int8_t>(s);
        }
        sums_[m] = n;
        const int padded = (n + kVector - 1) / kVector * kVector;
        for (int i = n; i < padded; ++i) sumOf_[m][i] = sumOf_[m][n - 1];
        lanes_[m] = padded;
    }
}

}  // namespace pentova::strategy
