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

TEST(GamePlayer, ARefusalEndsTheGameWithItsReason) {
    const struct {
        const char* name;
        GamePlayer::Policy policy;
        const char* says;
    } cases[] = {
        {"the policy refuses the board",
         [](const BoardState&) -> pentova::Result<Advice> {
             return pentova::failure("a face must be 1..6");
         },
         "a face must be 1..6"},
        // Before the first roll the model takes no entry.
        {"the model refuses the entry",
         [](const BoardState&) -> pentova::Result<Advice> { return EnterOnes(); },
         "the model refused an entry the policy chose"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dicegame game;
        GamePlayer player(game, c.policy);
        SimulationSummary summary;
        const pentova::Result<> played = player.play(true, summary);
        ASSERT_FALSE(played);
        EXPECT_EQ(played.error().reason, c.says);
        EXPECT_EQ(summary.games, 0) << "a game that ended so is not counted";
    }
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
