/*
 * Drives a dicegame through rolls, holds, scoring, init and newroll, and checks which steps change
 * the dice, the card or the number of rolls left. Faces are queued in ScriptedRand, a roll
 * consumes them, and the tests compare the faces shown and how far the draw count moved; that
 * count reveals an ignored roll even where the faces would look the same. The queue and the count
 * are static state shared by the whole program, so the fixture resets them before a test, and
 * loops that build several games reset them again.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>

#include "GameProbe.h"
#include "ScriptedRand.h"
#include "dicegamecore.h"

namespace {

// One bit per die: bit i set means die i is held, so five dice give the masks 0 to 31.
constexpr int kAllMasks = 1 << kDiceCount;
constexpr int64_t kFullCup = kDiceCount;

class DiceGameTurnTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedRand::Reset(); }

    // Asserts that no scoring operation is accepted and that refusing changed nothing.
    static void expect_all_refused(dicegame& game) {
        // Taken before the attempts, because a refusal that still released a hold or wrote a score
        // would show only against the earlier state.
        const GameProbe::Snapshot before = GameProbe::snapshot(game);
        for (int32_t c = 0; c < kCategoryCount; ++c)
            EXPECT_FALSE(GameProbe::set(game, c)) << GameProbe::name(c);
        EXPECT_EQ(GameProbe::snapshot(game), before);
    }
};

TEST_F(DiceGameTurnTest, ConstructionDrawsFiveFacesInDieOrder) {
    ScriptedRand::PushFaces({3, 1, 4, 1, 5});
    dicegame game;
    EXPECT_EQ(ScriptedRand::Draws(), kFullCup);
    EXPECT_EQ(GameProbe::faces(game), (Faces{3, 1, 4, 1, 5}));
    // 3 + 1 + 4 + 1 + 5 = 14, the plain sum of the dice with no category involved.
    EXPECT_EQ(game.get_sub_score(), 14);
    for (int32_t i = 0; i < kDiceCount; ++i) EXPECT_FALSE(game.is_held(i));
    for (int32_t c = 0; c < kCategoryCount; ++c) EXPECT_FALSE(game.is_scored(c));
}

TEST_F(DiceGameTurnTest, ThreeRollsATurnAndTheFourthIsIgnored) {
    dicegame game;
    const Faces rolls[kRollsPerTurn] = {{1, 2, 3, 4, 5}, {6, 6, 1, 1, 2}, {2, 4, 6, 2, 4}};
    for (const Faces& f : rolls) {
        const int64_t before = ScriptedRand::Draws();
        GameProbe::roll_to(game, f);
        EXPECT_EQ(ScriptedRand::Draws() - before, kFullCup);
        EXPECT_EQ(GameProbe::faces(game), f);
    }
    const GameProbe::Snapshot third = GameProbe::snapshot(game);
    const int64_t before = ScriptedRand::Draws();
    // Five faces unlike the third roll's. An accepted fourth roll would show fives and empty the
    // queue; an ignored one leaves all five pending.
    ScriptedRand::PushFaces({5, 5, 5, 5, 5});
    game.roll();
    EXPECT_EQ(ScriptedRand::Draws(), before);
    EXPECT_EQ(ScriptedRand::Pending(), kFullCup);
    EXPECT_EQ(GameProbe::snapshot(game), third);

    // The third roll's dice can still be scored.
    EXPECT_TRUE(game.set_chance());
    // 2 + 4 + 6 + 2 + 4 = 18, so the score comes from the third roll and not from the queued
    // fives.
    EXPECT_EQ(game.get_chance(), 18);
}

// Tries all 32 hold patterns. With mask 5, dice 0 and 2 stay at 1 while dice 1, 3 and 4 take 2, 3
// and 4, which gives {1, 2, 1, 3, 4} after three draws.
TEST_F(DiceGameTurnTest, FreeDiceTakeTheDrawsInDieOrderForEveryHoldPattern) {
    const Faces first = {1, 1, 1, 1, 1};
    const Faces queued = {2, 3, 4, 5, 6};
    for (int mask = 0; mask < kAllMasks; ++mask) {
        SCOPED_TRACE("hold mask " + std::to_string(mask));
        ScriptedRand::Reset();
        dicegame game;
        GameProbe::roll_to(game, first);
        for (int32_t i = 0; i < kDiceCount; ++i)
            if (mask & (1 << i)) game.hold(i);

        // Starts the count at zero again, so the draws of construction and of the first roll stay
        // out of the comparison below.
        ScriptedRand::Reset();
        for (int f : queued) ScriptedRand::PushFace(f);
        game.roll();

        const int free_dice = kDiceCount - std::popcount(static_cast<unsigned>(mask));
        EXPECT_EQ(ScriptedRand::Draws(), free_dice);
        Faces expected = first;
        // Moves on for free dice alone: a held die must not use up a queued face.
        int next = 0;
        for (int32_t i = 0; i < kDiceCount; ++i)
            if (!(mask & (1 << i))) expected[i] = queued[next++];
        EXPECT_EQ(GameProbe::faces(game), expected);
        // Rolling must leave the holds as they were, on held and free dice alike.
        for (int32_t i = 0; i < kDiceCount; ++i)
            EXPECT_EQ(game.is_held(i), (mask & (1 << i)) != 0) << "die " << i;
    }
}

TEST_F(DiceGameTurnTest, HoldingTwiceFreesTheDieAgain) {
    dicegame game;
    game.roll();
    game.hold(2);
    EXPECT_TRUE(game.is_held(2));
    game.hold(2);
    EXPECT_FALSE(game.is_held(2));
    const int64_t before = ScriptedRand::Draws();
    game.roll();
    EXPECT_EQ(ScriptedRand::Draws() - before, kFullCup);
}

// One way to arrive at a turn in which no roll has been made yet.
struct TurnStart {
    const char* name;
    // Brings the game to the start of a turn with the dice showing `faces`.
    std::function<void(dicegame&, const Faces&)> reach;
};

const TurnStart kTurnStarts[] = {
    {"after construction", [](dicegame&, const Faces&) {}},
    {"after a scoring",
     [](dicegame& g, const Faces& f) {
         // The dice are all free here, as roll_to requires, and scoring needs a roll first.
         GameProbe::roll_to(g, f);
         // This hold has to be released by the scoring. If it survived, the test's own hold(0)
         // would toggle die 0 free and the next roll would replace its 5.
         g.hold(0);
         ASSERT_TRUE(g.set_chance());
     }},
    {"after init",
     [](dicegame& g, const Faces& f) {
         // Nothing is held on this path, because init keeps holds and the test's toggles would
         // then free those dice.
         GameProbe::roll_to(g, f);
         g.init();
     }},
};

TEST_F(DiceGameTurnTest, DieHeldBeforeTheFirstRollKeepsItsFace) {
    const Faces faces = {5, 2, 6, 3, 4};
    for (const TurnStart& start : kTurnStarts) {
        SCOPED_TRACE(start.name);
        ScriptedRand::Reset();
        // Construction draws these faces itself, so the first entry of kTurnStarts has nothing
        // left to do.
        ScriptedRand::PushFaces({5, 2, 6, 3, 4});
        dicegame game;
        start.reach(game, faces);
        ASSERT_EQ(GameProbe::faces(game), faces);
        game.hold(0);
        game.hold(3);
        // Five ones are queued but only dice 1, 2 and 4 draw. As the queued faces are all equal,
        // the two left over cannot affect the result, {5, 1, 1, 3, 1}.
        GameProbe::roll_to(game, {1, 1, 1, 1, 1});
        EXPECT_EQ(GameProbe::faces(game), (Faces{5, 1, 1, 3, 1}));
    }
}

TEST_F(DiceGameTurnTest, InitKeepsFacesAndHoldsAndRestartsTheTurn) {
    dicegame game;
    GameProbe::roll_to(game, {6, 6, 6, 2, 2});
    // Puts an entry of 25 on the card, so the checks after init can tell a cleared category from
    // one that was empty all along.
    ASSERT_TRUE(game.set_fullhouse());
    GameProbe::roll_to(game, {4, 5, 6, 1, 3});
    GameProbe::roll_to(game, {4, 5, 6, 1, 3});
    game.hold(1);
    game.hold(4);

    game.init();
    EXPECT_EQ(GameProbe::faces(game), (Faces{4, 5, 6, 1, 3}));
    EXPECT_EQ(game.get_sub_score(), 19);
    EXPECT_TRUE(game.is_held(1));
    EXPECT_TRUE(game.is_held(4));
    EXPECT_FALSE(game.is_held(0));
    EXPECT_FALSE(game.is_scored(FULLHOUSE));
    EXPECT_EQ(game.get_fullhouse(), 0);
    // The dice still show faces from before init, yet they count as unrolled in the new turn and
    // cannot be scored.
    expect_all_refused(game);

    EXPECT_EQ(GameProbe::rolls_left(game), kRollsPerTurn);
    ScriptedRand::PushFaces({2, 2, 2});  // the three free dice
    game.roll();
    EXPECT_TRUE(game.is_held(1));
    // Dice 1 and 4 kept 5 and 3, so the hand is {2, 5, 2, 2, 3} and enters 0. The call still
    // returns true, which shows that init freed the category.
    EXPECT_TRUE(game.set_fullhouse());
}

TEST_F(DiceGameTurnTest, NewrollMidTurnAllowsThreeMoreRollsAndKeepsTheRolledDiceScorable) {
    dicegame game;
    for (int r = 0; r < kRollsPerTurn; ++r) game.roll();
    game.hold(0);
    game.hold(2);
    // No faces were queued for these rolls, so the expected faces and sum are read from the game
    // beforehand.
    const Faces faces = GameProbe::faces(game);
    const int32_t sum = game.get_sub_score();

    game.newroll();
    EXPECT_EQ(GameProbe::faces(game), faces);
    for (int32_t i = 0; i < kDiceCount; ++i) EXPECT_FALSE(game.is_held(i));
    // Scoring right away takes the dice of the third roll.
    EXPECT_TRUE(game.set_chance());
    EXPECT_EQ(game.get_chance(), sum);

    // Two of the three rolls are used up before newroll, so a full count afterwards comes from
    // newroll and not from the scoring above.
    game.roll();
    game.roll();
    game.newroll();
    EXPECT_EQ(GameProbe::rolls_left(game), kRollsPerTurn);
}

// The counterpart of the test above: newroll releases holds, but it does not stand in for a roll,
// so unrolled dice stay unscorable.
TEST_F(DiceGameTurnTest, NewrollBeforeAnyRollDoesNotAllowScoring) {
    dicegame game;
    game.hold(1);
    game.newroll();
    EXPECT_FALSE(game.is_held(1));
    expect_all_refused(game);
}

TEST_F(DiceGameTurnTest, AfterTheLastCategoryRollsGoOnAndEveryScoringIsRefused) {
    dicegame game;
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        game.roll();
        // Each category takes one turn of a single roll. A refusal here would leave the card
        // incomplete, so it stops the test.
        ASSERT_TRUE(GameProbe::set(game, c)) << GameProbe::name(c);
    }
    const int32_t total = game.get_score();

    for (int r = 0; r < kRollsPerTurn; ++r) {
        const int64_t before = ScriptedRand::Draws();
        game.roll();
        EXPECT_EQ(ScriptedRand::Draws() - before, kFullCup) << "roll " << r + 1;
        expect_all_refused(game);
    }
    // The limit of three rolls still holds once the card is full, so this fourth roll draws
    // nothing.
    const int64_t before = ScriptedRand::Draws();
    game.roll();
    EXPECT_EQ(ScriptedRand::Draws(), before);
    EXPECT_EQ(game.get_score(), total);
}

}  // namespace
