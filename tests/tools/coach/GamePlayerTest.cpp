// The simulation's player: a refusal, of the policy's or of the model's,
// ends the game with its reason instead of an exception on a worker thread.
#include <gtest/gtest.h>

#include <string>

#include "GamePlayer.h"
#include "dicegamecore.h"

namespace {

using pentova::strategy::Action;
using pentova::strategy::Advice;
using pentova::strategy::BoardState;

Advice EnterOnes() {
    Advice a;
    a.best.kind = Action::Kind::Score;
    a.best.category = ONES;
    return a;
}

// One game from a fresh start under `policy`; it must end refused, uncounted.
std::string RefusedGame(const GamePlayer::Policy& policy) {
    dicegame game;
    GamePlayer player(game, policy);
    SimulationSummary summary;
    const pentova::Result<> played = player.play(true, summary);
    EXPECT_EQ(summary.games, 0) << "a game that ended so is not counted";
    return played ? std::string("(played to the end)") : played.error().reason;
}

TEST(GamePlayer, ThePolicysRefusalEndsTheGame) {
    EXPECT_EQ(RefusedGame([](const BoardState&) -> pentova::Result<Advice> {
                  return pentova::failure("a face must be 1..6");
              }),
              "a face must be 1..6");
}

TEST(GamePlayer, TheModelsRefusalEndsTheGame) {
    // Before the first roll the model takes no entry.
    EXPECT_EQ(RefusedGame([](const BoardState&) -> pentova::Result<Advice> { return EnterOnes(); }),
              "the model refused an entry the policy chose");
}

TEST(GamePlayer, ARefusalBetweenGamesIsItsReason) {
    dicegame game;
    GamePlayer player(game, [](const BoardState&) -> pentova::Result<Advice> {
        return pentova::failure("refused");
    });
    const pentova::Result<> next = player.newGame();
    ASSERT_FALSE(next);
    EXPECT_EQ(next.error().reason, "refused");
}

}  // namespace
