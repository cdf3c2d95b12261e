// The table built by several threads, layer by layer; also run under
// ThreadSanitizer.
#include <gtest/gtest.h>

#include <bit>

#include "StrategyTable.h"

using namespace pentova::strategy;

namespace {

TEST(ThreadedTable, ThreadCountDoesNotChangeAnyValue) {
    // Seven categories open: 128 card states over several layers.
    const int used = kFullMask & ~((1 << ONES) | (1 << THREES) | (1 << SIXES) | (1 << THREEKIND) |
                                   (1 << FULLHOUSE) | (1 << SMSTRAIGHT) | (1 << CHANCE));
    StrategyTable one, many;
    one.compute(1, used);
    many.compute(4, used);
    int compared = 0;
    for (int m = 0; m < kMaskCount; ++m) {
        for (int u = 0; u < kUpperStates; ++u) {
            ASSERT_EQ(one.isComputed(m, u), many.isComputed(m, u));
            if (!one.isComputed(m, u)) continue;
            EXPECT_EQ(std::bit_cast<uint64_t>(one.value(m, u)),
                      std::bit_cast<uint64_t>(many.value(m, u)));
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
}

TEST(ThreadedTable, MoreThreadsThanWork) {
    // One category open: the top layers hold a single card state each.
    const int used = kFullMask & ~(1 << CHANCE);
    StrategyTable table;
    table.compute(64, used);
    EXPECT_NEAR(table.value(used, 0), 70.0 / 3.0, 1e-9);
}

}  // namespace
