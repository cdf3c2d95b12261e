/*
 * Checks the indexed tables of DiceSpace, reached through its single shared instance. A roll of
 * five dice and a keep of some of them are both plain numbers, and rollKeep turns a roll into the
 * keep that holds all its dice. The tests go from faces to a roll with rollOf, then compare
 * subsets, probabilities and face counts with values worked out by counting.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "DiceSpace.h"

using pentova::strategy::DiceSpace;

namespace {

TEST(DiceSpace, DistinctSubKeepsOfARoll) {
    struct Case {
        std::array<int, 5> faces;
        size_t subsets;  // product over faces of (count + 1)
    };
    // Equal faces are interchangeable, so only how many of each are kept matters: 6, 1, 6, 1, 4
    // gives 3 * 3 * 2 = 18, not 32.
    const Case cases[] = {
        {{1, 1, 1, 1, 1}, 6},  {{1, 2, 3, 4, 5}, 32}, {{2, 2, 3, 3, 3}, 12},
        {{6, 1, 6, 1, 4}, 18}, {{5, 5, 5, 5, 2}, 10},
    };
    const DiceSpace& s = DiceSpace::instance();
    for (const Case& c : cases) {
        const int keep = DiceSpace::rollKeep(s.rollOf(c.faces));
        const std::vector<int> subs = s.subsets(keep);
        EXPECT_EQ(subs.size(), c.subsets)
            << c.faces[0] << c.faces[1] << c.faces[2] << c.faces[3] << c.faces[4];
        EXPECT_EQ(subs.front(), 0) << "the empty keep is a subset";
        EXPECT_EQ(subs.back(), keep) << "the roll itself is a subset";
    }
}

TEST(DiceSpace, RollOfIgnoresOrderAndSeparatesMultisets) {
    const DiceSpace& s = DiceSpace::instance();
    EXPECT_EQ(s.rollOf({3, 1, 2, 6, 6}), s.rollOf({6, 6, 1, 2, 3}));
    // Both rolls show the faces 1, 2 and 3; only the counts differ.
    EXPECT_NE(s.rollOf({1, 1, 2, 2, 3}), s.rollOf({1, 2, 2, 3, 3}));
    std::vector<bool> seen(DiceSpace::kRollCount);
    for (int r = 0; r < DiceSpace::kRollCount; ++r) {
        EXPECT_EQ(s.size(DiceSpace::rollKeep(r)), 5);
        seen[r] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), DiceSpace::kRollCount);
}

TEST(DiceSpace, RollProbabilitiesAreMultinomial) {
    struct Case {
        std::array<int, 5> faces;
        int orderings;  // of 7776
    };
    // Orderings are 5! over the factorial of each face's count: 2, 2, 3, 3, 3 gives 120 / (2 * 6)
    // = 10. The 7776 is 6 to the fifth.
    const Case cases[] = {
        {{4, 4, 4, 4, 4}, 1}, {{1, 2, 3, 4, 5}, 120}, {{2, 2, 3, 3, 3}, 10},
        {{6, 6, 6, 6, 1}, 5}, {{1, 1, 2, 3, 4}, 60},  {{1, 1, 2, 2, 3}, 30},
    };
    const DiceSpace& s = DiceSpace::instance();
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(s.rollProbability(s.rollOf(c.faces)), c.orderings / 7776.0) << c.orderings;
    double total = 0.0;
    for (int r = 0; r < DiceSpace::kRollCount; ++r) total += s.rollProbability(r);
    EXPECT_NEAR(total, 1.0, 1e-12);
}

TEST(DiceSpace, AddingAFaceGrowsTheKeepByThatFace) {
    const DiceSpace& s = DiceSpace::instance();
    for (int k = 0; k < DiceSpace::kPartialCount; ++k) {
        for (int f = 0; f < 6; ++f) {
            // A copy, so raising the count leaves the table alone. The index f runs from 0, while
            // rollOf takes faces from 1.
            auto expected = s.counts(k);
            ++expected[f];
            EXPECT_EQ(s.counts(s.withFace(k, f)), expected);
        }
    }
}

}  // namespace
