// The dynamic programme on games with only a few categories left, where the
// optimal expectation can be worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "BoardCard.h"
#include "HandWorked.h"
#include "OwnDiceGames.h"
#include "RulesPlayer.h"

using namespace pentova::strategy;
using namespace pentova::strategy::hand_worked;

namespace {

using Player = RulesPlayer<Rules::RollAll>;

// The advice on a card as expected points still to come.
struct Rest {
    Advice advice;
    double expected;  // of the best move, points on the card left out
};

Rest adviseOn(const RollAllTable& table, const BoardState& s) {
    Player player(table);
    Advice a = player.advise(s).value();
    return {a, a.best.expected - BoardCard::of(s).value().points()};
}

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
        RollAllTable table;
        const int used = allBut({c.open});
        table.computeFrom(used, 2);
        ASSERT_TRUE(table.isComputed(used, c.upper)) << c.what;
        EXPECT_NEAR(table.value(used, c.upper), c.expected, 1e-9) << c.what;
        EXPECT_NEAR(adviseOn(table, cardWith(used, c.upper)).expected, c.expected, 1e-9) << c.what;
    }
}

TEST(ReducedGame, UnreachableUpperSumsAreNotComputed) {
    RollAllTable table;
    const int used = allBut({ONES, TWOS, THREES, FOURS, FIVES, CHANCE});
    table.computeFrom(used, 2);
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
        int rolls;
        Action::Kind kind;
        int held;  // dice held by the best move
        double expected;
    };
    const Case cases[] = {
        {"straight draw, one roll left",
         LGSTRAIGHT,
         0,
         {1, 2, 3, 4, 6},
         2,
         Action::Kind::Roll,
         4,
         40.0 / 6},
        {"straight draw, two rolls left",
         LGSTRAIGHT,
         0,
         {6, 2, 3, 4, 1},
         1,
         Action::Kind::Roll,
         4,
         40.0 * 11 / 36},
        {"straight missed", LGSTRAIGHT, 0, {1, 2, 3, 4, 6}, 3, Action::Kind::Score, 0, 0.0},
        {"straight made", LGSTRAIGHT, 0, {2, 3, 1, 5, 4}, 1, Action::Kind::Score, 0, 40.0},
        {"chance, two rolls left",
         CHANCE,
         0,
         {6, 6, 5, 4, 1},
         1,
         Action::Kind::Roll,
         3,
         17 + 2 * 4.25},
        {"chance, one roll left", CHANCE, 0, {6, 6, 5, 4, 1}, 2, Action::Kind::Roll, 4, 21 + 3.5},
        {"bonus six on the last roll",
         SIXES,
         57,
         {6, 1, 2, 3, 4},
         3,
         Action::Kind::Score,
         0,
         6 + 35.0},
    };
    for (const Case& c : cases) {
        RollAllTable table;
        const int used = allBut({c.open});
        table.computeFrom(used, 1);
        const Rest best = adviseOn(table, cardWith(used, c.upper, c.faces, c.rolls));
        EXPECT_EQ(best.advice.best.kind, c.kind) << c.what;
        const std::array<bool, kDice>& hold = best.advice.best.hold;
        EXPECT_EQ(std::count(hold.begin(), hold.end(), true), c.held) << c.what;
        EXPECT_NEAR(best.expected, c.expected, 1e-9) << c.what;
    }
}

TEST(ReducedGame, HoldsNameTheDiceShowingTheKeptFaces) {
    RollAllTable table;
    const int used = allBut({FIVEKIND});
    table.computeFrom(used, 1);
    const Advice a = adviseOn(table, cardWith(used, 0, {2, 5, 3, 5, 5}, 1)).advice;
    ASSERT_EQ(a.best.kind, Action::Kind::Roll);
    EXPECT_EQ(a.best.hold, (std::array<bool, 5>{false, true, false, true, true}));
}

TEST(ReducedGame, ChoicesAreRankedAndCoverEveryMove) {
    RollAllTable table;
    const int used = allBut({ONES, FULLHOUSE, CHANCE});
    table.computeFrom(used, 2);
    Player player(table);
    const Advice a = player.advise(cardWith(used, 0, {1, 1, 2, 2, 2}, 2)).value();
    // 3 categories + 3 * 4 sub-keeps less keeping all five.
    EXPECT_EQ(a.categories.size(), 3u);
    EXPECT_EQ(a.holds.size(), 11u);
    for (size_t i = 1; i < a.categories.size(); ++i)
        EXPECT_GE(a.categories[i - 1].expected, a.categories[i].expected);
    for (size_t i = 1; i < a.holds.size(); ++i)
        EXPECT_GE(a.holds[i - 1].expected, a.holds[i].expected);
    EXPECT_EQ(a.best.expected, std::max(a.categories[0].expected, a.holds[0].expected));
    const Advice last = player.advise(cardWith(used, 0, {1, 1, 2, 2, 2}, 3)).value();
    EXPECT_EQ(last.categories.size(), 3u);
    EXPECT_TRUE(last.holds.empty()) << "no holds after the third roll";
}

TEST(ReducedGame, MonteCarloAgreesWithTheExpectation) {
    // The bonus is in play: 23 more upper points are needed from ones and sixes.
    const int used = allBut({ONES, SIXES, CHANCE, FIVEKIND, SMSTRAIGHT});
    const int upper = 40;
    RollAllTable table;
    table.computeFrom(used, 2);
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
    const double error = std::sqrt((squares / kGames - mean * mean) / kGames);
    EXPECT_NEAR(mean, table.value(used, upper), 4 * error) << "standard error " << error;
}

}  // namespace
