// The reviewed decision on the trainer's board: its dice, holds, card and
// totals as a reader finds them, the best move and the player's ringed, the
// board deaf to presses while it shows them, and the live game back after.
#include <chrono>

#include "PanelReader.h"
#include "ScratchDir.h"
#include "TrainerFixture.h"

namespace {

class ReviewBoardTest : public TrainerTest {
protected:
    // Turn 1 rolls 1 2 3 4 6, holds 1 2 3 4, rolls a 5 and enters the
    // straight as 1's: a blunder. Every other turn rolls 1 2 3 4 6 and
    // enters the next category.
    void PlayAGameWithABlunder() {
        StartAndRoll({1, 2, 3, 4, 6});
        for (int die = 0; die < 4; ++die) Hold(die);
        ScriptedRand::PushFaces({5});
        Roll();
        Enter(ONES);
        for (int c = TWOS; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
        Settle();
        ASSERT_TRUE(Trainer()->coach().canReview());
    }
    // The board as a reader reaches it.
    PanelReader Board() const { return PanelReader(*window, Trainer()->board->Frame()); }
    bool Reads(accessible_role role, const std::string& name) const {
        return Board().node(role, name) != nullptr;
    }
    bool ReadsButton(const std::string& name) const {
        return Reads(B_ACCESSIBLE_ROLE_PUSH_BUTTON, name);
    }
    void Arrow(uint32 key) {
        ASSERT_TRUE(session.KeyDown(window, key));
        Settle();
    }
    const std::vector<BRect>& Chosen() const { return Trainer()->overlay->chosen(); }
    static bool Same(const ::Shown& a, const ::Shown& b) {
        return a.faces == b.faces && a.scores == b.scores && a.enabled == b.enabled &&
               a.borders == b.borders && a.topsub == b.topsub && a.bonus == b.bonus &&
               a.top == b.top && a.bottom == b.bottom && a.grand == b.grand && a.sub == b.sub;
    }
};

}  // namespace

TEST_F(ReviewBoardTest, TheReviewedPositionIsOnTheBoardReadOnlyAndTheGameComesBack) {
    PlayAGameWithABlunder();
    const ::Shown live = Read();
    const BoardState game = Trainer()->board->state();
    ASSERT_TRUE(ReadsButton("Chance: scored 16, used")) << "the live card";

    Key(kReviewKey);
    ASSERT_TRUE(Trainer()->coach().mode().reviewing());
    Key(kNextErrorKey);
    ASSERT_EQ(Turn().rfind("Decision 2 of ", 0), 0u) << Turn();
    ASSERT_NE(Best().find("blunder"), std::string::npos) << Best();

    // The dice and holds before the blunder, the card still empty.
    EXPECT_EQ(ShownFaces(), (std::array<int, 5>{1, 2, 3, 4, 5}));
    for (const char* die :
         {"Die 1: one, held", "Die 2: two, held", "Die 3: three, held", "Die 4: four, held"})
        EXPECT_TRUE(ReadsButton(die)) << die;
    EXPECT_TRUE(ReadsButton("Die 5: five")) << "the die rolled, not held";
    EXPECT_TRUE(ReadsButton("Lg. Straight: would score 40"));
    EXPECT_TRUE(ReadsButton("1's: would score 1"));
    EXPECT_FALSE(ReadsButton("Chance: scored 16, used")) << "the live card is not shown";
    const ::Shown reviewed = Read();
    EXPECT_EQ(reviewed.grand, "0");
    EXPECT_EQ(reviewed.sub, "15");
    EXPECT_EQ(reviewed.scores[CHANCE], "0");
    EXPECT_TRUE(reviewed.enabled[CHANCE]) << "open in the position";
    EXPECT_EQ(Trainer()->overlay->held().size(), 4u) << "the position's holds are marked";

    // The best (the large straight) ringed, the player's 1's inside its own ring.
    EXPECT_EQ(Marks(), std::vector<BRect>{Place::Category(LGSTRAIGHT)});
    EXPECT_EQ(Chosen(), std::vector<BRect>{Place::Category(ONES)});

    // Presses on the reviewed position are ignored: neither it nor the game moves.
    Enter(CHANCE);
    Hold(4);
    Roll();
    NewGame();
    Settle();
    EXPECT_TRUE(Same(Read(), reviewed)) << "the reviewed position stays as it was";
    EXPECT_EQ(Trainer()->board->state(), game) << "the game did not move";
    EXPECT_TRUE(Trainer()->coach().mode().reviewing());

    // A later decision: the card as it stood then; a best move the player made marks once.
    Arrow(kit::server::kKeyRightArrow);
    ASSERT_EQ(Turn().rfind("Decision 3 of ", 0), 0u) << Turn();
    EXPECT_TRUE(ReadsButton("1's: scored 1, used"));
    EXPECT_TRUE(Reads(B_ACCESSIBLE_ROLE_LABEL, "Grand Total: 1"));
    EXPECT_TRUE(Reads(B_ACCESSIBLE_ROLE_LABEL, "Top Score: 1"));
    if (Trainer()->coach().tour().current().kind == pentova::analysis::ErrorClass::Best) {
        EXPECT_TRUE(Chosen().empty());
    }

    Arrow(kit::server::kKeyEscape);
    EXPECT_FALSE(Trainer()->coach().mode().reviewing());
    EXPECT_FALSE(Trainer()->board->showingPosition());
    EXPECT_TRUE(Same(Read(), live)) << "the live board, exactly as it was";
    EXPECT_TRUE(ReadsButton("Chance: scored 16, used"));
    EXPECT_TRUE(Chosen().empty());
    EXPECT_EQ(Trainer()->board->state(), game);
}

// The drill goes over the review and has the board for its question; closing
// it puts the reviewed position back, and closing the review the live game.
TEST_F(ReviewBoardTest, TheDrillOverTheReviewHandsTheBoardBack) {
    ScratchDir dir;
    gTrainerStatsDir = dir.Path();
    PlayAGameWithABlunder();
    const ::Shown live = Read();
    Key(kReviewKey);
    Key(kNextErrorKey);
    const ::Shown reviewed = Read();
    ASSERT_FALSE(Same(reviewed, live));

    Key(kDrillKey);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (Settle(); !Trainer()->coach().drillQuestion(); Settle())
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "no drill question";
    EXPECT_TRUE(Chosen().empty()) << "no review marks over the drill's question";

    Key(kDrillKey);
    ASSERT_TRUE(Trainer()->coach().mode().reviewing());
    EXPECT_TRUE(Same(Read(), reviewed)) << "the reviewed position again";
    EXPECT_EQ(Chosen(), std::vector<BRect>{Place::Category(ONES)});

    Arrow(kit::server::kKeyEscape);
    EXPECT_TRUE(Same(Read(), live));
    EXPECT_FALSE(Trainer()->board->showingPosition());
}
