// The panel's ways to play: the key that plays the advised move, practice
// (advice only once the player has moved), and the advice after the game's
// last entry, marked on the board like any other.
#include <Button.h>

#include "TrainerFixture.h"

namespace {

namespace strategy = pentova::strategy;
using Faces = std::array<int, kDiceCount>;

class PanelModesTest : public TrainerTest {
protected:
    BoardState Now() const { return Trainer()->board->state(); }
};

TEST_F(PanelModesTest, TheFollowKeyAndButtonPlayTheAdvisedMove) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    struct Step {
        const char* how;
        std::initializer_list<int> faces;  // the roll the move makes, if it rolls
    };
    const Step steps[] = {
        {"key", {6, 6, 2, 3, 6}},  // the forced first roll
        {"key", {6, 6}},           // a roll with three sixes held
        {"button", {6}},           // four sixes held
        {"key", {}},               // an entry
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.how);
        const BoardState before = Now();
        const Advice advice = Reference().advise(before).value();
        ScriptedRand::PushFaces(s.faces);
        if (std::string(s.how) == "key")
            Key(kFollowKey);
        else
            Press("Play the best (F)");
        Settle();
        const BoardState after = Now();
        if (advice.best.kind == Action::Kind::Score) {
            EXPECT_TRUE(after.used[advice.best.category]) << "entered as advised";
            EXPECT_EQ(after.used_count(), before.used_count() + 1);
        } else {
            EXPECT_EQ(after.rolls, before.rolls + 1) << "rolled once";
            EXPECT_EQ(after.held, advice.best.hold) << "with the advised dice held";
        }
    }
    EXPECT_EQ(Now().used_count(), 1);
}

TEST_F(PanelModesTest, TheFollowKeyPlaysNothingWhileTheAdviceIsHiddenOrNotReady) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    Settle();
    Key(kAdviceKey);
    const BoardState before = Now();
    Key(kFollowKey);
    EXPECT_EQ(Now(), before);
    EXPECT_FALSE(Enabled("Play the best (F)"));
}

TEST_F(PanelModesTest, PracticeShowsHowAMoveComparedOnlyOnceItIsMade) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({2, 2, 5, 3, 1});
    Roll();
    Settle();
    Key(kPracticeKey);
    EXPECT_EQ(Mode(), "Practice");
    EXPECT_EQ(Best(), "Practice: make your move, then see how it compares")
        << "the forced first roll is nothing to compare";
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(Marks().empty());

    const BoardState before = Now();
    Hold(2);  // keeps the five: a poor hold
    ScriptedRand::PushFaces({4, 4, 4, 4});
    Roll();
    Settle();
    BoardState held = before;
    held.held[2] = true;
    const Advice advice = Reference().advise(held).value();
    const Action mine{Action::Kind::Roll, held.held, -1, 0};
    const double cost = advice.best.expected - advice.valueOf(mine, held.faces);
    ASSERT_GE(cost, pentova::analysis::ErrorClass::kBestBelow);
    EXPECT_EQ(Best().rfind("You held 5, rolled 4 dice: " + DecisionText::cost(cost) + ", ", 0), 0u)
        << Best();
    EXPECT_EQ(Final(), "Best: " + DecisionText::advice(advice.best, held));
    int marked = 0;
    for (const Row& r : Rows())
        if (!r.mark.empty()) {
            ++marked;
            EXPECT_EQ(r.move, "hold 5, roll 4 dice");
            EXPECT_EQ(r.behind, DecisionText::cost(cost));
        }
    EXPECT_EQ(marked, 1) << "the player's own choice is marked among the alternatives";
    EXPECT_TRUE(Marks().empty()) << "the new state's advice stays hidden";

    Press("Stop practice (P)");
    Settle();
    EXPECT_EQ(Mode(), "");
    EXPECT_EQ(Best().rfind("Best: ", 0), 0u);
}

TEST_F(PanelModesTest, AfterTheLastEntryTheNextGamesRollIsAdvisedAndMarked) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    for (int c = 0; c < kCategoryCount - 1; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
    RollAndEnter({6, 6, 6, 6, 2}, FIVEKIND);
    Settle();
    const BoardState over = Now();
    ASSERT_TRUE(over.game_over);
    const Advice advice = Reference().advise(over).value();
    ASSERT_EQ(advice.best.kind, Action::Kind::Roll) << "four sixes are worth keeping";
    EXPECT_EQ(Best(), "Before New Game: " + DecisionText::advice(advice.best, over));
    EXPECT_EQ(Best().find("roll 1 die"), Best().size() - 10);
    std::vector<BRect> rings;
    for (int d = 0; d < kDiceCount; ++d)
        if (advice.best.hold[d]) rings.push_back(BRect(2 + 85 * d, 257, 38 + 85 * d, 308));
    rings.push_back(Place::Roll());
    EXPECT_EQ(Marks(), rings);
    // Why a roll still counts, and that the alert comes first.
    EXPECT_EQ(Line("The game is over: ") + " " + Line("The game is over: ", 1),
              "The game is over: each roll now shows the game-over alert first, and the faces "
              "it leaves start the next game.");
    EXPECT_TRUE(Enabled("Play the best (F)"));
}

// Once the game's rolls are used up, New Game is the move: ringed, and F plays it.
TEST_F(PanelModesTest, WhenNewGameIsTheBestTheKeyPlaysItAndTheBoardRingsIt) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
    // The rolls after the last entry, each after the game-over alert.
    for (int roll = 0; roll < kRollsPerTurn; ++roll) {
        ScriptedRand::PushFaces({1, 2, 3, 4, 6});
        Roll();
        ASSERT_NE(session.ModalWindow(), nullptr);
        ASSERT_TRUE(session.KeyDown(session.ModalWindow(), kit::server::kKeyEnter));
        ASSERT_TRUE(session.WaitIdle());
    }
    Settle();
    ASSERT_TRUE(Now().game_over);
    ASSERT_EQ(Now().rolls, kRollsPerTurn);
    ASSERT_EQ(Reference().advise(Now()).value().best.kind, Action::Kind::NewGame);
    EXPECT_EQ(Best(), "Best: New Game");
    EXPECT_EQ(Marks(), std::vector<BRect>{Place::NewGame()});
    EXPECT_TRUE(Enabled("Play the best (F)"));
    EXPECT_EQ(Line("The game is over: each roll"), "") << "no roll to explain";
    ScriptedRand::PushFaces({2, 2, 2, 2, 2});  // drawn by the new game
    Key(kFollowKey);
    EXPECT_EQ(Now().used_count(), 0) << "a new game";
    EXPECT_EQ(Turn(), "Turn 1: before the first roll");
}

}  // namespace
