// The dynamic programme on games with only a few categories left, where the
// optimal expectation can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "HandWorked.h"
#include "OwnDiceGames.h"
#include "StrategyTable.h"
#include "TurnPlan.h"

using namespace pentova::strategy;
using namespace pentova::strategy::hand_worked;

namespace {

// The chance (5/6)^3 that a die misses a wanted face on all three rolls. atLeast pairs it with
// kHitInThree, so the two have to add up to 1.
constexpr double kMissInThree = 125.0 / 216.0;
// Five of a kind within a turn played for it (keep the most frequent face):
// 2783176 / 6^10, from the three-roll Markov chain on the largest count.
constexpr double kFiveKindChance = 2783176.0 / 60466176.0;

// std::tgamma(m) is (m - 1)!, so ways is the binomial coefficient 5! / (k! (5 - k)!): for k = 2 it
// is 120 / (2 * 6) = 10. Each die counts as independent, rerolled until it hits or the turn's
// rolls are used up.
double atLeast(int n) {  // binomial tail: at least n of five dice hit
    double p = 0.0;
    for (int k = n; k <= 5; ++k) {
        const double ways = std::tgamma(6) / (std::tgamma(k + 1) * std::tgamma(6 - k));
        p += ways * std::pow(kHitInThree, k) * std::pow(kMissInThree, 5 - k);
    }
    return p;
}

// With one category open the game is a single turn, so its best expectation can be written down
// directly. The bonus of 35 comes at an upper sum of 63: from 57 one six is enough, from 51 it
// takes two (51 + 12), from 33 all five (33 + 30).
TEST(ReducedGame, OneCategoryLeftMatchesHandValues) {
    struct Case {
        const char* what;
        int open;
        int upper;
        double expected;
    };
    const Case cases[] = {
        {"chance", CHANCE, 0, 5 * kBestDieOfThree},
        {"five of a kind", FIVEKIND, 0, 50 * kFiveKindChance},
        {"five of a kind, upper sum irrelevant", FIVEKIND, 63, 50 * kFiveKindChance},
        {"ones, bonus out of reach", ONES, 0, 5 * kHitInThree},
        {"ones, one 1 earns the bonus", ONES, 62, 5 * kHitInThree + 35 * atLeast(1)},
        {"sixes, bonus already earned", SIXES, 63, 30 * kHitInThree},
        {"sixes, one 6 earns the bonus", SIXES, 57, 30 * kHitInThree + 35 * atLeast(1)},
        {"sixes, two 6s earn the bonus", SIXES, 51, 30 * kHitInThree + 35 * atLeast(2)},
        {"sixes, five 6s earn the bonus", SIXES, 33, 30 * kHitInThree + 35 * atLeast(5)},
    };
    for (const Case& c : cases) {
        StrategyTable table;
        const int used = allBut({c.open});
        table.compute(2, used);
        ASSERT_TRUE(table.isComputed(used, c.upper)) << c.what;
        EXPECT_NEAR(table.value(used, c.upper), c.expected, 1e-9) << c.what;
        // The plan for a turn has to agree with the table's value for the state before the first
        // roll.
        EXPECT_NEAR(TurnPlan(table, used, c.upper).expected(), c.expected, 1e-9) << c.what;
    }
}

// Of the upper categories only the sixes are closed here, so the reachable sums are 0, 6, 12 and
// so on up to 30. Mask 0 has categories open that `used` closes, so it is no successor of `used`.
TEST(ReducedGame, UnreachableUpperSumsAreNotComputed) {
    StrategyTable table;
    const int used = allBut({ONES, TWOS, THREES, FOURS, FIVES, CHANCE});
    table.compute(2, used);
    EXPECT_TRUE(table.isComputed(used, 0));
    EXPECT_TRUE(table.isComputed(used, 30));
    EXPECT_FALSE(table.isComputed(used, 1)) << "sixes alone score multiples of 6";
    EXPECT_FALSE(table.isComputed(used, 31));
    EXPECT_FALSE(table.isComputed(0, 0)) << "outside the reduced game";
}

TEST(ReducedGame, KnownRollsGetHandValues) {
    struct Case {
        const char* what;
        int open;
        int upper;
        std::array<int, 5> faces;
        // Rolls already made: 1 leaves two more, 3 leaves only scoring.
        int rolls;
        Choice::Kind kind;
        int held;  // dice held by the best move
        double expected;
    };
    // The missing 5 of the straight comes with 1/6 on one roll and 1 - (5/6)^2 = 11/36 on two. For
    // chance, a die with two rolls left is worth (4 + 5 + 6 + 3 * 3.5) / 6 = 4.25, so the 4 is
    // rolled again; with one roll left it is worth 3.5, so the 4 is held.
    const Case cases[] = {
        {"straight draw, one roll left",
         LGSTRAIGHT,
         0,
         {1, 2, 3, 4, 6},
         2,
         Choice::Kind::Hold,
         4,
         40.0 / 6},
        {"straight draw, two rolls left",
         LGSTRAIGHT,
         0,
         {6, 2, 3, 4, 1},
         1,
         Choice::Kind::Hold,
         4,
         40.0 * 11 / 36},
        {"straight missed", LGSTRAIGHT, 0, {1, 2, 3, 4, 6}, 3, Choice::Kind::Score, 0, 0.0},
        {"straight made", LGSTRAIGHT, 0, {2, 3, 1, 5, 4}, 1, Choice::Kind::Score, 0, 40.0},
        {"chance, two rolls left",
         CHANCE,
         0,
         {6, 6, 5, 4, 1},
         1,
         Choice::Kind::Hold,
         3,
         17 + 2 * 4.25},
        {"chance, one roll left", CHANCE, 0, {6, 6, 5, 4, 1}, 2, Choice::Kind::Hold, 4, 21 + 3.5},
        {"bonus six on the last roll",
         SIXES,
         57,
         {6, 1, 2, 3, 4},
         3,
         Choice::Kind::Score,
         0,
         6 + 35.0},
    };
    for (const Case& c : cases) {
        StrategyTable table;
        const int used = allBut({c.open});
        table.compute(1, used);
        const Choice best = TurnPlan(table, used, c.upper).best(c.faces, c.rolls);
        EXPECT_EQ(best.kind, c.kind) << c.what;
        EXPECT_EQ(std::count(best.hold.begin(), best.hold.end(), true), c.held) << c.what;
        EXPECT_NEAR(best.expected, c.expected, 1e-9) << c.what;
    }
}

// The hold flags follow the dice in the order they were passed, not a sorted order: the 5s stand
// at positions 1, 3 and 4.
TEST(ReducedGame, HoldsNameTheDiceShowingTheKeptFaces) {
    StrategyTable table;
    const int used = allBut({FIVEKIND});
    table.compute(1, used);
    const Choice best = TurnPlan(table, used, 0).best({2, 5, 3, 5, 5}, 1);
    ASSERT_EQ(best.kind, Choice::Kind::Hold);
    EXPECT_EQ(best.hold, (std::array<bool, 5>{false, true, false, true, true}));
}

TEST(ReducedGame, ChoicesAreRankedAndCoverEveryMove) {
    StrategyTable table;
    const int used = allBut({ONES, FULLHOUSE, CHANCE});
    table.compute(2, used);
    const TurnPlan plan(table, used, 0);
    const std::vector<Choice> all = plan.choices({1, 1, 2, 2, 2}, 2);
    // 3 categories + 3 * 4 sub-keeps less keeping all five.
    EXPECT_EQ(all.size(), 3u + 11u);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].expected, all[i].expected);
    EXPECT_TRUE(plan.choices({1, 1, 2, 2, 2}, 3).size() == 3u) << "no holds after the third roll";
}

TEST(ReducedGame, MonteCarloAgreesWithTheExpectation) {
    // The bonus is in play: 23 more upper points are needed from ones and sixes.
    const int used = allBut({ONES, SIXES, CHANCE, FIVEKIND, SMSTRAIGHT});
    // This sum has to be reachable through the closed twos to fives, for example as 25 + 12 + 3.
    // Four sixes then earn the bonus (40 + 24), and so do three sixes with five ones (40 + 18 + 5
    // = 63).
    const int upper = 40;
    StrategyTable table;
    table.compute(2, used);
    ASSERT_TRUE(table.isComputed(used, upper));
    OwnDiceGames games(table, used, upper);
    std::mt19937_64 rng(20240611);
    constexpr int kGames = 20000;
    double sum = 0.0, squares = 0.0;
    for (int g = 0; g < kGames; ++g) {
        const double v = games.play(rng);
        sum += v;
        squares += v * v;
    }
    const double mean = sum / kGames;
    // The variance of one game is the mean square less the squared mean; dividing it by kGames
    // before the root gives the standard error of the mean.
    const double error = std::sqrt((squares / kGames - mean * mean) / kGames);
    EXPECT_NEAR(mean, table.value(used, upper), 4 * error) << "standard error " << error;
}

}  // namespace
