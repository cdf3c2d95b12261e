// Board commands, pressed by clicking at the buttons' real coordinates.
#include <Alert.h>
#include <Message.h>

#include "BoardFixture.h"

namespace {

using Faces = std::array<int, 5>;

// Fifteen faces are queued for three rolls of five dice. The sums follow from them: 2+3+4+5+6 and
// 6+5+4+3+2 give 20, 1+2+1+2+1 gives 7. The fourth click must leave the dice, the sum and the draw
// count as they were.
TEST_F(BoardTest, ThreeRollsATurnAndTheFourthChangesNothing) {
    // These five 1's are used up while Start creates the dice. Were any left in the queue, the
    // first roll would show them in place of 2 to 6.
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({2, 3, 4, 5, 6, 6, 5, 4, 3, 2, 1, 2, 1, 2, 1});
    const Faces expected[3] = {{2, 3, 4, 5, 6}, {6, 5, 4, 3, 2}, {1, 2, 1, 2, 1}};
    const char* const sums[3] = {"20", "20", "7"};
    for (int roll = 0; roll < 3; ++roll) {
        Roll();
        EXPECT_EQ(ShownFaces(), expected[roll]) << "roll " << roll + 1;
        EXPECT_EQ(Read().sub, sums[roll]);
    }
    // The queue is empty by now, but rand would still deliver a value from its fallback sequence.
    // Comparing the draw count therefore catches a roll that happened to show the same faces
    // again.
    const uint64_t draws = ScriptedRand::Draws();
    const Shown before = Read();
    Roll();
    EXPECT_EQ(ScriptedRand::Draws(), draws) << "a fourth roll takes no value";
    EXPECT_EQ(Read().faces, before.faces);
    EXPECT_EQ(Read().sub, "7");
}

TEST_F(BoardTest, EnterKeyRollsThroughTheDefaultButton) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({6, 6, 6, 6, 6});
    // The key goes to the window and names no button, so the dice roll only if Roll is the
    // window's default button. WaitIdle comes before the faces are read, because the key is
    // handled on the window's side.
    ASSERT_TRUE(session.KeyDown(window, kit::server::kKeyEnter));
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_EQ(ShownFaces(), (Faces{6, 6, 6, 6, 6}));
}

TEST_F(BoardTest, HoldsFrameTheDiceAndSurviveNewGame) {
    ScriptedRand::PushFaces({1, 2, 3, 4, 5});
    Start();
    EXPECT_EQ(Read().borders[0], B_FANCY_BORDER) << "fancy until the first message";
    Hold(1);  // before the first roll: keeps the face it was created with
    // The first message refreshes all five borders, so the four dice that are not held lose the
    // fancy border they were built with.
    EXPECT_EQ(Read().borders, (std::array<border_style, 5>{B_NO_BORDER, B_FANCY_BORDER, B_NO_BORDER,
                                                           B_NO_BORDER, B_NO_BORDER}));
    // New Game leaves holds in place, so die 1 is still held for the roll below.
    NewGame();
    EXPECT_EQ(Read().borders[1], B_FANCY_BORDER);
    // Four faces are enough because die 1 is held and skipped. Its 2 comes from the start faces
    // {1, 2, 3, 4, 5}, and the queued 6's fill the other four places.
    ScriptedRand::PushFaces({6, 6, 6, 6});
    const uint64_t draws = ScriptedRand::Draws();
    Roll();
    EXPECT_EQ(ScriptedRand::Draws() - draws, 4u) << "the held die takes no value";
    EXPECT_EQ(ShownFaces(), (Faces{6, 2, 6, 6, 6}));
    // Hold toggles: a second press on the same die releases it.
    Hold(1);
    EXPECT_EQ(Read().borders[1], B_NO_BORDER);
}

// No roll has been made since Start, so each entry is refused. A refused entry differs from a
// score of zero in that the button stays enabled and the category can still be used later.
TEST_F(BoardTest, RefusedEntryRewritesZeroAndKeepsTheButton) {
    Start();
    // The category constants also index the scores and enabled arrays that Read fills.
    for (int c : {ONES, FULLHOUSE, FIVEKIND}) {
        Enter(c);
        const Shown s = Read();
        EXPECT_EQ(s.scores[c], "0");
        EXPECT_TRUE(s.enabled[c]);
        EXPECT_EQ(s.grand, "0");
    }
}

TEST_F(BoardTest, EntryShowsTheScoreDisablesTheButtonAndEndsTheTurn) {
    Start();
    // No start faces were queued here, so the face of die 0 is not known in advance. Holding it
    // before the first roll means that the four faces pushed next land on dice 1 to 4.
    Hold(0);
    RollAndEnter({3, 3, 2, 2}, FULLHOUSE);  // die 0 held with its start face
    const int held = ShownFaces()[0];
    Shown s = Read();
    // The hand is the held face with 3, 3, 2, 2. A held 2 or 3 completes the full house for 25; a
    // held 5, say, leaves two pairs and scores 0. Either way the category is used up.
    const bool full = held == 2 || held == 3;
    EXPECT_EQ(s.scores[FULLHOUSE], full ? "25" : "0");
    EXPECT_FALSE(s.enabled[FULLHOUSE]);
    EXPECT_EQ(s.borders[0], B_NO_BORDER) << "an entry clears the holds";
    EXPECT_EQ(s.bottom, full ? "25" : "0");

    // The used button ignores the mouse; without a roll nothing can be entered.
    const uint64_t draws = ScriptedRand::Draws();
    Enter(FULLHOUSE);
    Enter(CHANCE);
    s = Read();
    EXPECT_EQ(s.scores[CHANCE], "0");
    EXPECT_TRUE(s.enabled[CHANCE]);
    EXPECT_EQ(ScriptedRand::Draws(), draws);
}

// A fast double click on a busy machine: both clicks are queued before the
// first entry disables the button, so the second reaches a used category.
TEST_F(BoardTest, DoubleClickQueuedBeforeTheEntryKeepsTheButtonDisabled) {
    Start();
    ScriptedRand::PushFaces({3, 3, 3, 1, 2});
    Roll();
    const BRect frame = Place::Category(THREES);
    const BPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    // While the test holds the window's lock, the window can't handle the first click, so both are
    // waiting when Unlock lets it go on. Without the lock the button might be disabled before the
    // second click arrives, and the case would not be reached.
    ASSERT_TRUE(window->Lock());
    EXPECT_TRUE(session.Click(window, centre));
    EXPECT_TRUE(session.Click(window, centre));
    window->Unlock();
    ASSERT_TRUE(session.WaitIdle());
    const Shown s = Read();
    // The three 3's score 9 once. The second entry must neither change that score nor enable the
    // button again.
    EXPECT_EQ(s.scores[THREES], "9");
    EXPECT_FALSE(s.enabled[THREES]) << "a used category's button must not look pressable";
}

// After a roll, a hand that misses the category's rule is still a valid entry: it scores 0 and
// disables the button. Before a roll the same 0 is shown, but the button stays enabled.
TEST_F(BoardTest, CategoryRuleNotMetUsesTheCategoryWithZero) {
    Start();
    RollAndEnter({1, 2, 4, 5, 6}, THREEKIND);
    const Shown s = Read();
    EXPECT_EQ(s.scores[THREEKIND], "0");
    EXPECT_FALSE(s.enabled[THREEKIND]);
}

// One full upper section and the totals expected from it. The totals are texts, compared with what
// the board displays.
struct BonusCase {
    const char* name;
    std::array<int, 6> counts;  // dice showing each face, 1's to 6's
    const char *topsub, *bonus, *top, *grand;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of
    // the raw bytes of the struct.
    friend void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }
};

class BonusTest : public BoardTest, public ::testing::WithParamInterface<BonusCase> {};

// Plays the six upper categories in order, one roll and one entry each, and reads the totals
// straight after the sixth entry. No further message is sent, so the bonus has to appear in that
// same refresh.
TEST_P(BonusTest, ShowsInTheRefreshThatReachesTheThreshold) {
    const BonusCase& bc = GetParam();
    Start();
    for (int face = 1; face <= 6; ++face) {
        const int count = bc.counts[face - 1];
        std::vector<int> faces;
        // The first count dice show the face being scored and the rest show the next face, which
        // adds nothing to this category. For face 6 the filler wraps to 6 % 6 + 1 = 1.
        for (int i = 0; i < 5; ++i) faces.push_back(i < count ? face : (face % 6) + 1);
        // Empties the queue, so each roll gets exactly the five faces pushed next. It also sets
        // the counters to zero, which is harmless here because this test doesn't compare them.
        ScriptedRand::Reset();
        ScriptedRand::PushFaces({faces[0], faces[1], faces[2], faces[3], faces[4]});
        Roll();
        // Categories count from 0, so face 1 is entered in category 0.
        Enter(face - 1);
    }
    const Shown s = Read();
    EXPECT_EQ(s.topsub, bc.topsub);
    EXPECT_EQ(s.bonus, bc.bonus);
    EXPECT_EQ(s.top, bc.top);
    EXPECT_EQ(s.bottom, "0");
    EXPECT_EQ(s.grand, bc.grand);
}

// Three dice of each face give 3 * (1+2+3+4+5+6) = 63, which earns 35 and makes 98. One 1 fewer
// gives 62 and no bonus, so the two cases sit on either side of the threshold.
INSTANTIATE_TEST_SUITE_P(
    UpperSums, BonusTest,
    ::testing::Values(BonusCase{"sum63", {3, 3, 3, 3, 3, 3}, "63", "35", "98", "98"},
                      BonusCase{"sum62", {2, 3, 3, 3, 3, 3}, "62", "0", "62", "62"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardTest, GameOverAlertComesWithTheNextRollOnly) {
    Start();
    // Five 6's are entered in each category in turn. They score nothing in 1's to 5's, Full House
    // or the straights, yet those entries still use up their categories, so the game ends after
    // the thirteenth.
    for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({6, 6, 6, 6, 6}, c);
    EXPECT_EQ(session.ModalWindow(), nullptr) << "the thirteenth entry shows no alert";
    const Shown done = Read();
    for (bool enabled : done.enabled) EXPECT_FALSE(enabled);
    EXPECT_EQ(done.grand, "170");  // sixes 30; 30 + 30 + 30 + 50 below; no bonus

    // The faces are queued before the click because the roll takes them only after the alert has
    // been dismissed.
    ScriptedRand::PushFaces({1, 2, 3, 4, 5});
    const uint64_t draws = ScriptedRand::Draws();
    Roll();
    BWindow* alert = session.ModalWindow();
    ASSERT_NE(alert, nullptr);
    {
        auto* a = dynamic_cast<BAlert*>(alert);
        ASSERT_NE(a, nullptr);
        EXPECT_STREQ(a->Title(), "");
        EXPECT_STREQ(a->Text(), "Game Over!\n\nTo play again hit 'New Game'.");
        EXPECT_EQ(a->Type(), B_INFO_ALERT);
        ASSERT_NE(a->ButtonAt(0), nullptr);
        EXPECT_STREQ(a->ButtonAt(0)->Label(), "Okie Doke");
        EXPECT_EQ(a->ButtonAt(1), nullptr);
    }
    EXPECT_EQ(ScriptedRand::Draws(), draws) << "the roll waits for the alert";
    // The point (50, 375) lies inside the New Game button. A click that got through would reset
    // the scores checked further down.
    EXPECT_FALSE(session.Click(window, BPoint(50, 375))) << "the board takes no input meanwhile";

    BButton* okie = dynamic_cast<BAlert*>(alert)->ButtonAt(0);
    // Click takes window coordinates, while Bounds are the button's own, so they are converted
    // before the centre is worked out.
    const BRect frame = okie->ConvertToWindow(okie->Bounds());
    ASSERT_TRUE(session.Click(
        alert, BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2)));
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_EQ(session.ModalWindow(), nullptr);
    EXPECT_EQ(ShownFaces(), (Faces{1, 2, 3, 4, 5})) << "after the alert the dice roll";
    EXPECT_EQ(Read().sub, "15");
    EXPECT_EQ(Read().grand, "170");

    // Every later Roll shows it again; Escape and Enter dismiss it too.
    for (uint32 key : {kit::server::kKeyEnter, kit::server::kKeyEscape}) {
        Roll();
        BWindow* again = session.ModalWindow();
        ASSERT_NE(again, nullptr);
        ASSERT_TRUE(session.KeyDown(again, key));
        ASSERT_TRUE(session.WaitIdle());
        EXPECT_EQ(session.ModalWindow(), nullptr);
    }
}

TEST_F(BoardTest, NewGameInTheMiddleOfATurn) {
    Start();
    // Gives New Game something to clear: 15 in 5's and in the totals, and one disabled button.
    RollAndEnter({5, 5, 5, 1, 2}, FIVES);
    ScriptedRand::PushFaces({4, 4, 4, 4, 4});
    Roll();
    const uint64_t seeds = ScriptedRand::Seeds();
    NewGame();
    EXPECT_EQ(ScriptedRand::Seeds(), seeds + 1) << "New Game reseeds";
    Shown s = Read();
    for (const std::string& score : s.scores) EXPECT_EQ(score, "0");
    for (bool enabled : s.enabled) EXPECT_TRUE(enabled);
    for (const std::string* total : {&s.topsub, &s.bonus, &s.top, &s.bottom, &s.grand})
        EXPECT_EQ(*total, "0");
    EXPECT_EQ(ShownFaces(), (Faces{4, 4, 4, 4, 4})) << "the last roll stays on show";
    EXPECT_EQ(s.sub, "20");

    Enter(FOURS);  // these dice can't be entered before a roll
    EXPECT_EQ(Read().scores[FOURS], "0");
    EXPECT_TRUE(Read().enabled[FOURS]);

    const uint64_t draws = ScriptedRand::Draws();
    // Three of the four rolls draw five values each, which makes 15. If the roll made before New
    // Game still counted, only two would be left and the difference would be 10.
    for (int i = 0; i < 4; ++i) Roll();
    EXPECT_EQ(ScriptedRand::Draws() - draws, 15u) << "the next Roll is the first of three";
}

TEST_F(BoardTest, RollWithEveryDieHeldStillCounts) {
    ScriptedRand::PushFaces({2, 2, 2, 2, 2});
    Start();
    for (int die = 0; die < 5; ++die) Hold(die);
    const uint64_t draws = ScriptedRand::Draws();
    Roll();
    EXPECT_EQ(ScriptedRand::Draws(), draws);
    EXPECT_EQ(ShownFaces(), (Faces{2, 2, 2, 2, 2}));
    // The roll drew no values, so the accepted entry is what proves that it counted: without a
    // roll, Five of a Kind would be refused and stay at 0.
    Enter(FIVEKIND);
    EXPECT_EQ(Read().scores[FIVEKIND], "50");
}

TEST_F(BoardTest, MessagesThatAreNoCommandOnlyRefresh) {
    Start();
    const Shown before = Read();
    // The numbers sit right beside the command ranges: 1006 follows the last hold, 1012 follows
    // New Game, and 1029 and 1043 enclose the categories at 1030 to 1042. A range check that is
    // off by one would act on one of them.
    for (uint32 what : {0x44415441u /* DATA */, 1006u, 1012u, 1029u, 1043u}) {
        BMessage message(what);
        ASSERT_EQ(window->PostMessage(&message, view, NULL), B_OK);
        ASSERT_TRUE(session.WaitIdle());
        Shown after = Read();
        // Even an unknown message triggers the refresh that replaces the start-up borders. No die
        // is held, so all five become plain.
        for (border_style b : after.borders) EXPECT_EQ(b, B_NO_BORDER);
        after.borders = before.borders;
        EXPECT_EQ(after.faces, before.faces);
        EXPECT_EQ(after.scores, before.scores);
        EXPECT_EQ(after.sub, before.sub);
        EXPECT_EQ(after.grand, before.grand);
    }
}

TEST_F(BoardTest, NumberDisplay) {
    Start();
    const struct {
        int value;
        const char* shown;
    } cases[] = {{0, "0"}, {7, "7"}, {10, "10"}, {99, "99"}, {100, "100"}, {375, "375"}};
    // The view is changed directly from the test's thread, so the window has to be locked for as
    // long as the calls last.
    ASSERT_TRUE(window->Lock());
    for (const auto& c : cases) {
        view->MySetItemInt(view->ID_SUB_TOTAL, c.value);
        EXPECT_STREQ(view->ID_SUB_TOTAL->Text(), c.shown);
    }
    window->Unlock();
}

}  // namespace
