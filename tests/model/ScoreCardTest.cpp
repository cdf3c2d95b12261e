/*
 * Checks the score card: when a scoring is accepted, what it enters, how it ends the turn, and how
 * the totals and the upper bonus arise. A turn here queues faces and rolls through
 * GameProbe::roll_to, scores once, then reads the entry back; without a roll since the last
 * scoring, the card refuses. The bonus stays at 0 until an upper or grand total has been read, so
 * the order of the getters matters in the bonus tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameProbe.h"
#include "ScriptedRand.h"
#include "dicegamecore.h"

namespace {

constexpr int kFaceCount = 6;

class ScoreCardTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedRand::Reset(); }

    // k dice showing `face`, the rest a different face.
    static Faces with_count(int face, int k) {
        Faces f{};
        // The filler is the next face up, with 6 wrapping to 1, so it differs from `face` and adds
        // nothing to that upper category. with_count(6, 2) gives {6, 6, 1, 1, 1}.
        for (int i = 0; i < kDiceCount; ++i) f[i] = i < k ? face : face % kFaceCount + 1;
        return f;
    }

    // Enters `counts[f]` dice of face f+1 in each upper category.
    static void fill_upper(dicegame& game, const std::array<int, kFaceCount>& counts) {
        // c serves as category number, as index into counts and, plus one, as the face. Each pass
        // is a full turn, so the game is left at the start of a new one.
        for (int32_t c = ONES; c <= SIXES; ++c) {
            GameProbe::roll_to(game, with_count(c + 1, counts[c]));
            ASSERT_TRUE(GameProbe::set(game, c)) << GameProbe::name(c);
        }
    }
};

TEST_F(ScoreCardTest, EveryScoringIsRefusedBeforeTheFirstRoll) {
    dicegame game;
    // A held die gives the snapshot something to lose, should a refused scoring release the dice.
    game.hold(3);
    const GameProbe::Snapshot before = GameProbe::snapshot(game);
    for (int32_t c = 0; c < kCategoryCount; ++c)
        EXPECT_FALSE(GameProbe::set(game, c)) << GameProbe::name(c);
    EXPECT_EQ(GameProbe::snapshot(game), before);
    EXPECT_EQ(GameProbe::rolls_left(game), kRollsPerTurn);
}

TEST_F(ScoreCardTest, UsedCategoryIsRefusedAndTheTurnGoesOn) {
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        SCOPED_TRACE(GameProbe::name(c));
        ScriptedRand::Reset();
        dicegame game;
        GameProbe::roll_to(game, {2, 2, 3, 3, 3});
        ASSERT_TRUE(GameProbe::set(game, c));
        // Kept so that the later attempt, made with other dice, can be shown not to overwrite it.
        const int32_t entered = GameProbe::get(game, c);

        // Two rolls of the new turn are used, so one must remain after the refusal. A refusal that
        // ended the turn would give back all three.
        GameProbe::roll_to(game, {6, 6, 6, 6, 6});
        GameProbe::roll_to(game, {1, 2, 3, 4, 5});
        // Comes after both rolls, because roll_to needs every die free.
        game.hold(1);
        const GameProbe::Snapshot before = GameProbe::snapshot(game);
        EXPECT_FALSE(GameProbe::set(game, c));
        EXPECT_EQ(GameProbe::snapshot(game), before);
        EXPECT_EQ(GameProbe::get(game, c), entered);

        // One roll is left and another category still takes these dice.
        EXPECT_EQ(GameProbe::rolls_left(game), 1);
        // Wraps around, so the last category is paired with the first. c is the one used category,
        // which leaves this one open.
        const int32_t other = (c + 1) % kCategoryCount;
        EXPECT_TRUE(GameProbe::set(game, other));
    }
}

TEST_F(ScoreCardTest, SecondScoringInOneTurnIsRefusedForEveryPair) {
    for (int32_t first = 0; first < kCategoryCount; ++first) {
        ScriptedRand::Reset();
        dicegame game;
        game.roll();
        ASSERT_TRUE(GameProbe::set(game, first));
        // Placed after the scoring, which releases holds, so that the snapshot contains a held
        // die.
        game.hold(0);
        const GameProbe::Snapshot before = GameProbe::snapshot(game);
        // Includes `first` itself. The others are still unused, so they are refused purely because
        // no roll has followed the scoring.
        for (int32_t second = 0; second < kCategoryCount; ++second)
            EXPECT_FALSE(GameProbe::set(game, second))
                << GameProbe::name(first) << " then " << GameProbe::name(second);
        EXPECT_EQ(GameProbe::snapshot(game), before);
    }
}

TEST_F(ScoreCardTest, ScoringAfterAnyRollEndsTheTurn) {
    for (int rolls = 1; rolls <= kRollsPerTurn; ++rolls) {
        SCOPED_TRACE(std::to_string(rolls) + " rolls");
        ScriptedRand::Reset();
        dicegame game;
        // The same faces are rolled every time, so the expected sum of 1 + 3 + 5 + 6 + 2 = 17 does
        // not depend on the number of rolls.
        for (int r = 0; r < rolls; ++r) GameProbe::roll_to(game, {1, 3, 5, 6, 2});
        game.hold(0);
        game.hold(4);
        ASSERT_TRUE(game.set_chance());
        EXPECT_EQ(game.get_chance(), 17);
        // Scoring leaves the faces on the table, while the holds and the roll count start afresh.
        EXPECT_EQ(GameProbe::faces(game), (Faces{1, 3, 5, 6, 2}));
        for (int32_t i = 0; i < kDiceCount; ++i) EXPECT_FALSE(game.is_held(i));
        // Ones is still unused and a 1 is showing, but those dice belong to the finished turn.
        EXPECT_FALSE(game.set_ones());
        EXPECT_EQ(GameProbe::rolls_left(game), kRollsPerTurn);
    }
}

TEST_F(ScoreCardTest, UnmetRuleUsesTheCategoryWithZero) {
    dicegame game;
    GameProbe::roll_to(game, {1, 2, 3, 5, 6});
    // Accepted although the dice do not match: the return value says that the entry was made, not
    // that it earned points.
    ASSERT_TRUE(game.set_fivekind());
    // The score alone cannot show this, since an unused category reads 0 as well.
    EXPECT_TRUE(game.is_scored(FIVEKIND));
    EXPECT_EQ(game.get_fivekind(), 0);

    // A genuine five of a kind comes too late, because the zero already occupies the category.
    GameProbe::roll_to(game, {6, 6, 6, 6, 6});
    EXPECT_FALSE(game.set_fivekind());
    EXPECT_EQ(game.get_fivekind(), 0);
}

// Faces with the score they must give in the listed categories. A hand may list a category once,
// as its entries share one card.
struct Hand {
    Faces faces;
    std::vector<std::pair<Category, int32_t>> scores;
};

// Includes near misses: five equal dice are no full house, {1, 2, 3, 5, 6} has no chain of four,
// and a pair inside a small straight does not spoil it.
const Hand kHands[] = {
    {{1, 1, 1, 1, 1},
     {{ONES, 5},
      {THREEKIND, 5},
      {FOURKIND, 5},
      {FULLHOUSE, 0},
      {SMSTRAIGHT, 0},
      {LGSTRAIGHT, 0},
      {CHANCE, 5},
      {FIVEKIND, 50}}},
    {{6, 6, 6, 6, 6},
     {{FULLHOUSE, 0}, {THREEKIND, 30}, {FOURKIND, 30}, {SIXES, 30}, {FIVEKIND, 50}}},
    {{2, 2, 3, 3, 3},
     {{FULLHOUSE, 25}, {THREEKIND, 13}, {FOURKIND, 0}, {TWOS, 4}, {THREES, 9}, {CHANCE, 13}}},
    {{3, 2, 3, 2, 2}, {{FULLHOUSE, 25}, {THREEKIND, 12}, {FIVEKIND, 0}}},
    {{4, 4, 1, 4, 4}, {{FOURKIND, 17}, {THREEKIND, 17}, {FULLHOUSE, 0}, {FOURS, 16}, {ONES, 1}}},
    {{1, 2, 3, 4, 6}, {{SMSTRAIGHT, 30}, {LGSTRAIGHT, 0}}},
    {{3, 4, 5, 6, 6}, {{SMSTRAIGHT, 30}, {LGSTRAIGHT, 0}}},
    {{1, 1, 2, 3, 4}, {{SMSTRAIGHT, 30}, {LGSTRAIGHT, 0}}},
    {{1, 2, 3, 5, 6}, {{SMSTRAIGHT, 0}, {LGSTRAIGHT, 0}}},
    {{1, 2, 3, 4, 5}, {{SMSTRAIGHT, 30}, {LGSTRAIGHT, 40}}},
    {{6, 2, 5, 3, 4}, {{SMSTRAIGHT, 30}, {LGSTRAIGHT, 40}, {CHANCE, 20}, {FIVES, 5}}},
};

TEST_F(ScoreCardTest, KnownHands) {
    for (const Hand& hand : kHands) {
        SCOPED_TRACE(::testing::PrintToString(hand.faces));
        ScriptedRand::Reset();
        dicegame game;
        for (const auto& [category, score] : hand.scores) {
            // The same faces are rolled again for each category, because a scoring ends the turn.
            GameProbe::roll_to(game, hand.faces);
            ASSERT_TRUE(GameProbe::set(game, category)) << GameProbe::name(category);
            EXPECT_EQ(GameProbe::get(game, category), score) << GameProbe::name(category);
        }
    }
}

struct BonusCase {
    std::array<int, kFaceCount> counts;  // dice of each face entered in its category
    int32_t top;
    int32_t bonus;
};

// 63 is the lowest sum that earns the bonus, however it is reached: {1, 1, 4, 4, 4, 2} gives 1 + 2
// + 12 + 16 + 20 + 12 = 63, while one ace fewer gives 62 and no bonus.
const BonusCase kBonusCases[] = {
    {{3, 3, 3, 3, 3, 3}, 63, 35}, {{1, 1, 4, 4, 4, 2}, 63, 35},  {{2, 3, 3, 3, 3, 3}, 62, 0},
    {{0, 1, 4, 4, 4, 2}, 62, 0},  {{5, 5, 5, 5, 5, 5}, 105, 35}, {{0, 0, 0, 0, 0, 0}, 0, 0},
};

TEST_F(ScoreCardTest, UpperBonusAtSixtyThree) {
    constexpr int32_t kBottom = 30;  // a chance of five sixes
    for (const BonusCase& c : kBonusCases) {
        SCOPED_TRACE("upper " + std::to_string(c.top));
        ScriptedRand::Reset();
        dicegame game;
        fill_upper(game, c.counts);
        GameProbe::roll_to(game, {6, 6, 6, 6, 6});
        ASSERT_TRUE(game.set_chance());
        // Has to be read before get_bonus_score, since this call latches the bonus that the next
        // line expects.
        EXPECT_EQ(game.get_top_score(), c.top);
        EXPECT_EQ(game.get_bonus_score(), c.bonus);
        EXPECT_EQ(game.get_bottom_score(), kBottom);
        // For the first case 63 + 35 + 30 = 128.
        EXPECT_EQ(game.get_score(), c.top + c.bonus + kBottom);
    }
}

// A getter that latches the bonus, together with the value its first call must return.
struct Latch {
    const char* name;
    std::function<void(dicegame&)> read;
};

const Latch kLatches[] = {
    {"get_top_score", [](dicegame& g) { EXPECT_EQ(g.get_top_score(), 63); }},
    // The first grand total already includes the bonus.
    {"get_score", [](dicegame& g) { EXPECT_EQ(g.get_score(), 63 + 35 + 50); }},
};

TEST_F(ScoreCardTest, BonusIsLatchedByReadingTheUpperTotal) {
    for (const Latch& latch : kLatches) {
        SCOPED_TRACE(latch.name);
        ScriptedRand::Reset();
        dicegame game;
        GameProbe::roll_to(game, {5, 5, 5, 5, 5});
        ASSERT_TRUE(game.set_fivekind());
        fill_upper(game, {3, 3, 3, 3, 3, 3});
        // The upper sum is already 63, but no total has been read yet. Reading one before this
        // line would make the check fail.
        EXPECT_EQ(game.get_bonus_score(), 0);
        latch.read(game);
        EXPECT_EQ(game.get_bonus_score(), kUpperBonus);
        // Asks for the total once more after the latch: 63 + 35 + 50 = 148, so the bonus is
        // counted once however often totals are read.
        EXPECT_EQ(game.get_score(), 63 + 35 + 50);
    }
}

TEST_F(ScoreCardTest, InitClearsTheCardAndTheBonus) {
    dicegame game;
    fill_upper(game, {5, 5, 5, 5, 5, 5});
    for (int32_t c = THREEKIND; c < kCategoryCount; ++c) {
        GameProbe::roll_to(game, {4, 4, 4, 4, 4});
        ASSERT_TRUE(GameProbe::set(game, c));
    }
    // This read also latches the bonus; without it the next check would find 0.
    ASSERT_GT(game.get_score(), 0);
    ASSERT_EQ(game.get_bonus_score(), kUpperBonus);

    game.init();
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        EXPECT_FALSE(game.is_scored(c)) << GameProbe::name(c);
        EXPECT_EQ(GameProbe::get(game, c), 0) << GameProbe::name(c);
    }
    EXPECT_EQ(game.get_bonus_score(), 0);
    // Reading the upper total is what could bring the bonus back, so the bonus is checked both
    // before and after it.
    EXPECT_EQ(game.get_top_score(), 0);
    EXPECT_EQ(game.get_bonus_score(), 0);
    EXPECT_EQ(game.get_bottom_score(), 0);
    EXPECT_EQ(game.get_score(), 0);
}

}  // namespace
