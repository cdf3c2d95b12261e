#include <gtest/gtest.h>

#include <random>

#include "GameProbe.h"
#include "ScriptedRand.h"
#include "dicegamecore.h"
#include "scorerules.h"

namespace {

class GameStateTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedRand::Reset(); }
};

// The published counter agrees with the rolls the cup really makes: each
// roll that draws faces counts, the ignored fourth does not.
TEST_F(GameStateTest, RollCounterFollowsTheDraws) {
    dicegame game;
    for (int roll = 1; roll <= kRollsPerTurn + 1; ++roll) {
        const int64_t before = ScriptedRand::Draws();
        game.roll();
        const bool drew = ScriptedRand::Draws() != before;
        EXPECT_EQ(drew, roll <= kRollsPerTurn) << "roll " << roll;
        EXPECT_EQ(game.state().rolls, std::min(roll, kRollsPerTurn)) << "roll " << roll;
    }
    EXPECT_TRUE(game.set_chance());
    EXPECT_EQ(game.state().rolls, 0);
    game.roll();
    game.init();
    EXPECT_EQ(game.state().rolls, 0);
    game.roll();
    game.newroll();
    EXPECT_EQ(game.state().rolls, 0);
}

// Reading the state latches nothing: the bonus is published from the upper
// sum while the card's own getter still waits for get_top_score.
TEST_F(GameStateTest, BonusIsPublishedWithoutLatching) {
    dicegame game;
    for (int32_t c = ONES; c <= SIXES; ++c) {
        GameProbe::roll_to(game, {c + 1, c + 1, c + 1, 1 + (c + 1) % 6, 1 + (c + 1) % 6});
        ASSERT_TRUE(GameProbe::set(game, c));
    }
    const game_state s = game.state();
    EXPECT_EQ(s.upper_sum, 63);
    EXPECT_EQ(s.bonus, kUpperBonus);
    EXPECT_EQ(game.get_bonus_score(), 0);
    game.get_top_score();
    EXPECT_EQ(game.get_bonus_score(), kUpperBonus);
    EXPECT_EQ(game.state(), s);
}

// Over random games the state mirrors every getter, and the rule that moves
// a state by an entry lands where the model does.
TEST_F(GameStateTest, StateMirrorsTheGameAndEnteringAgreesWithTheModel) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> face(1, 6), coin(0, 1), rolls(1, kRollsPerTurn);
    dicegame game;
    for (int g = 0; g < 40; ++g) {
        game.init();
        for (int turn = 0; turn < kCategoryCount; ++turn) {
            const int n = rolls(random);
            for (int r = 0; r < n; ++r) {
                for (int d = 0; d < kDiceCount; ++d)
                    if (coin(random) && r > 0) game.hold(d);
                for (int d = 0; d < kDiceCount; ++d) ScriptedRand::PushFace(face(random));
                game.roll();
            }
            const game_state s = game.state();
            EXPECT_EQ(s.rolls, n);
            for (int d = 0; d < kDiceCount; ++d) {
                EXPECT_EQ(s.faces[d], GameProbe::face_of(game, d));
                EXPECT_EQ(s.held[d], game.is_held(d));
            }
            int32_t c = static_cast<int32_t>(random() % kCategoryCount);
            while (s.used[c]) c = (c + 1) % kCategoryCount;
            game_state moved = s;
            score_rules::enter(moved, c);
            ASSERT_TRUE(GameProbe::set(game, c));
            const game_state after = game.state();
            EXPECT_EQ(moved, after);
            for (int32_t k = 0; k < kCategoryCount; ++k) {
                EXPECT_EQ(after.used[k], game.is_scored(k));
                EXPECT_EQ(after.scores[k], GameProbe::get(game, k));
            }
            EXPECT_EQ(after.lower_sum, game.get_bottom_score());
            EXPECT_EQ(after.total(), game.get_score());
            EXPECT_EQ(after.bonus, game.get_bonus_score());
            EXPECT_EQ(after.game_over, turn == kCategoryCount - 1);
        }
    }
}

}  // namespace
