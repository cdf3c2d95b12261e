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
    RollAllTable one, many;
    one.computeFrom(used, 1);
    many.computeFrom(used, 4);
    int compared = 0;
    for (int m = 0; m < kMaskCount; ++m) {
        for (int u = 0; u < kUpperSums; ++u) {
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
    RollAllTable table;
    table.computeFrom(used, 64);
    EXPECT_NEAR(table.value(used, 0), 70.0 / 3.0, 1e-9);
}

TEST(ThreadedTable, CarrySetsSolvedAsTheirSuccessorsAreDone) {
    // Seven categories open under the game's own rules: workers wait for the
    // sets they read, never for a whole layer.
    const int used = kFullMask & ~((1 << TWOS) | (1 << FIVES) | (1 << THREEKIND) | (1 << FOURKIND) |
                                   (1 << LGSTRAIGHT) | (1 << CHANCE) | (1 << FIVEKIND));
    CarryTable one, many;
    one.computeFrom(used, 1);
    many.computeFrom(used, 6);
    int compared = 0;
    for (int m = 0; m < kMaskCount; ++m) {
        ASSERT_EQ(one.has(m), many.has(m)) << m;
        if (!one.has(m)) continue;
        const size_t n =
            static_cast<size_t>(DiceSpace::kRollCount) * UpperLanes::instance().lanes(m);
        for (size_t i = 0; i < n; ++i)
            ASSERT_EQ(std::bit_cast<uint32_t>(one.rows(m)[i]),
                      std::bit_cast<uint32_t>(many.rows(m)[i]));
        ++compared;
    }
    EXPECT_EQ(compared, 1 << 7) << "the card itself and every card after it";
}

}  // namespace
