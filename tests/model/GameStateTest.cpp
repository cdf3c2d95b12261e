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
            ASSERT_TRUE(score_rules::apply(moved, game_move::enter(c)));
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

// Random sequences of every operation the model has, the ignored ones
// included (a fourth roll, an entry before any roll or in a used category,
// newroll, rolls after the last entry, init at any time): before each, the
// state says whether the model will accept it, and for a roll or an entry the
// one rule lands where the model does.
TEST_F(GameStateTest, WhatTheStateAllowsIsExactlyWhatTheModelAccepts) {
    enum Op { Roll, Enter, Hold, NewRoll, Init, kOps };
    std::mt19937 random(11);
    std::uniform_int_distribution<int> face(1, kFaceCount), die(0, kDiceCount - 1),
        category(0, kCategoryCount - 1), op(0, 99);
    // Entries and rolls dominate so that whole games are played and then rolled past.
    auto pick = [&] {
        const int r = op(random);
        return r < 45 ? Roll : r < 85 ? Enter : r < 95 ? Hold : r < 98 ? NewRoll : Init;
    };
    dicegame game;
    int games = 0, postGameRolls = 0, newRollEntries = 0;
    for (int step = 0; step < 60000; ++step) {
        const game_state before = game.state();
        game_state expected = before;
        switch (pick()) {
            case Roll: {
                Faces faces = before.faces;
                for (int d = 0; d < kDiceCount; ++d)
                    if (!before.held[d]) {
                        faces[d] = face(random);
                        ScriptedRand::PushFace(faces[d]);
                    }
                const int64_t drawn = ScriptedRand::Draws();
                game.roll();
                const bool accepted =
                    ScriptedRand::Draws() != drawn || game.state().rolls != before.rolls;
                ASSERT_EQ(before.can_roll(), accepted) << "step " << step;
                if (!accepted) ScriptedRand::Reset();  // drop the faces nobody drew
                if (accepted) {
                    ASSERT_TRUE(score_rules::apply(expected, game_move::roll(before.held, faces)));
                    postGameRolls += before.game_over;
                } else {
                    ASSERT_FALSE(score_rules::apply(expected, game_move::roll(before.held, faces)));
                }
                break;
            }
            case Enter: {
                const int32_t c = category(random);
                const bool accepted = GameProbe::set(game, c);
                ASSERT_EQ(before.can_enter(c), accepted) << "step " << step << " category " << c;
                ASSERT_EQ(score_rules::apply(expected, game_move::enter(c)), accepted);
                newRollEntries += accepted && before.rolls == 0;
                games += accepted && expected.game_over;
                break;
            }
            case Hold: {
                const int d = die(random);
                game.hold(d);
                expected.held[d] = !expected.held[d];
                break;
            }
            case NewRoll:
                game.newroll();
                expected.held.fill(false);
                expected.rolls = 0;
                break;
            case Init: {
                game.init();
                game_state fresh;
                fresh.faces = before.faces;
                fresh.held = before.held;
                expected = fresh;
                break;
            }
            default:
                FAIL();
        }
        ASSERT_EQ(game.state(), expected) << "step " << step;
    }
    // The walk reached the corners it is meant to check.
    EXPECT_GT(games, 0);
    EXPECT_GT(postGameRolls, 0);
    EXPECT_GT(newRollEntries, 0);
}

// A roll that changes a held die's face is not a roll the game can make,
// and nothing moves when a move is refused.
TEST_F(GameStateTest, RefusedMovesChangeNothing) {
    game_state s;
    s.faces = {2, 3, 4, 5, 6};
    const game_state start = s;
    struct Case {
        const char* name;
        game_move move;
    };
    const Case cases[] = {
        {"entry before any roll", game_move::enter(CHANCE)},
        {"category out of range", game_move::enter(kCategoryCount)},
        {"held die changed", game_move::roll({true, false, false, false, false}, {1, 3, 4, 5, 6})},
        {"face out of range", game_move::roll({}, {0, 3, 4, 5, 6})},
        {"face above six", game_move::roll({}, {7, 3, 4, 5, 6})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(score_rules::apply(s, c.move)) << c.name;
        EXPECT_EQ(s, start) << c.name;
    }
    ASSERT_TRUE(score_rules::apply(
        s, game_move::roll({true, false, false, false, false}, {2, 1, 1, 1, 1})));
    for (int r = 1; r < kRollsPerTurn; ++r)
        ASSERT_TRUE(score_rules::apply(s, game_move::roll({}, {1, 1, 1, 1, 1})));
    const game_state third = s;
    EXPECT_FALSE(score_rules::apply(s, game_move::roll({}, {1, 1, 1, 1, 1}))) << "fourth roll";
    EXPECT_EQ(s, third);
}

}  // namespace
