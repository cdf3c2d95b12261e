// The review of a finished game: every decision in turn, by keys and by the
// panel's buttons, opened from the costliest decisions or the chart.
#include <Button.h>

#include "ScoreChart.h"
#include "TrainerFixture.h"

namespace {

constexpr int kDecisions = 1 + 2 * (kCategoryCount - 1);  // the first roll of a game is forced

class PanelReviewTest : public TrainerTest {
protected:
    // A whole game: each turn rolls 1 2 3 4 6 and enters the next category.
    void PlayAGame() {
        ScriptedRand::PushFaces({1, 1, 1, 1, 1});
        Start();
        for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
        Settle();
        ASSERT_TRUE(Trainer()->coach().canReview());
    }
    void Press(BButton* button) {
        ASSERT_FALSE(button->IsHidden());
        Click(button->ConvertToWindow(button->Bounds()));
        Settle();
    }
    void Arrow(uint32 key) {
        ASSERT_TRUE(session.KeyDown(window, key));
        Settle();
    }
    // "Decision 3 of 25" and "turn 2, roll 1"
    std::string Heading(int step, const char* when) const {
        return "Decision " + std::to_string(step) + " of " + std::to_string(kDecisions) + ", " +
               when;
    }
    std::string Shown() const { return Text(Panel()->turnLine) + ", " + Text(Panel()->modeLine); }
};

TEST_F(PanelReviewTest, ThereIsNothingToReviewBeforeTheGameEnds) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    RollAndEnter({1, 2, 3, 4, 6}, CHANCE);
    Settle();
    Key(kReviewKey);
    EXPECT_FALSE(Trainer()->coach().reviewing());
    EXPECT_FALSE(Panel()->reviewButton->IsEnabled());
    EXPECT_EQ(Text(Panel()->turnLine), "Turn 2: before the first roll");
}

TEST_F(PanelReviewTest, EveryDecisionIsSteppedThroughByKeysAndButtons) {
    PlayAGame();
    Key(kReviewKey);
    ASSERT_TRUE(Trainer()->coach().reviewing());
    EXPECT_EQ(Shown(), Heading(1, "turn 1"));
    EXPECT_EQ(Text(Panel()->bestLine).rfind("You entered 1's for 1: ", 0), 0u)
        << Text(Panel()->bestLine);
    EXPECT_EQ(Text(Panel()->finalLine).rfind("Best: hold ", 0), 0u);
    int marked = 0;
    for (const Row& r : Rows()) {
        if (r.mark.empty()) continue;
        ++marked;
        EXPECT_EQ(r.move, "1's (1)");
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(Text(Panel()->positionLines[0]), "Dice 1 2 3 4 6, after roll 1 of 3");
    EXPECT_FALSE(Panel()->previousButton->IsEnabled());
    EXPECT_TRUE(Marks().empty()) << "no advice over the board in the review";

    struct Move {
        const char* what;
        std::function<void()> go;
        int step;
        const char* when;
    };
    const Move moves[] = {
        {"right", [&] { Arrow(kit::server::kKeyRightArrow); }, 2, "turn 2, roll 1"},
        {"right", [&] { Arrow(kit::server::kKeyRightArrow); }, 3, "turn 2"},
        {"left", [&] { Arrow(kit::server::kKeyLeftArrow); }, 2, "turn 2, roll 1"},
        {"down a turn", [&] { Arrow(kit::server::kKeyDownArrow); }, 4, "turn 3, roll 1"},
        {"up a turn", [&] { Arrow(kit::server::kKeyUpArrow); }, 2, "turn 2, roll 1"},
        {"next button", [&] { Press(Panel()->nextButton); }, 3, "turn 2"},
        {"previous button", [&] { Press(Panel()->previousButton); }, 2, "turn 2, roll 1"},
        {"left", [&] { Arrow(kit::server::kKeyLeftArrow); }, 1, "turn 1"},
        {"left at the first", [&] { Arrow(kit::server::kKeyLeftArrow); }, 1, "turn 1"},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        m.go();
        EXPECT_EQ(Shown(), Heading(m.step, m.when));
    }
    for (int i = 1; i < kDecisions + 2; ++i) Arrow(kit::server::kKeyRightArrow);
    EXPECT_EQ(Shown(), Heading(kDecisions, "turn 13"));
    EXPECT_FALSE(Panel()->nextButton->IsEnabled());

    Arrow(kit::server::kKeyEscape);
    EXPECT_FALSE(Trainer()->coach().reviewing());
    EXPECT_EQ(Text(Panel()->turnLine), "Game over");
    Press(Panel()->reviewButton);
    EXPECT_EQ(Shown(), Heading(kDecisions, "turn 13")) << "where it was left";
    Press(Panel()->closeButton);
    EXPECT_EQ(Text(Panel()->turnLine), "Game over");
}

TEST_F(PanelReviewTest, TheCostliestDecisionsAndTheChartOpenTheReviewWhereTheyPoint) {
    PlayAGame();
    const auto* review = &Trainer()->coach().story().review();
    ASSERT_TRUE(review);
    const auto worst = review->costliest(1);
    ASSERT_EQ(worst.size(), 1u);
    int step = 0;  // where the costliest is among the decisions that had a choice
    for (const auto& d : review->decisions())
        if (d.step <= worst[0].step) ++step;
    BStringView* line = Panel()->summary[2];
    Click(line->ConvertToWindow(line->Bounds()));
    Settle();
    ASSERT_TRUE(Trainer()->coach().reviewing());
    EXPECT_EQ(Shown(), Heading(step, DecisionText::when(worst[0].chosen, worst[0].before).c_str()));
    Arrow(kit::server::kKeyEscape);

    ScoreChart* chart = Panel()->chart;
    constexpr int kTurn = 5;
    const BPoint point = chart->ConvertToWindow(chart->pointFor(kTurn - 1, chart->series()[4]));
    ASSERT_TRUE(session.Click(window, point));
    Settle();
    EXPECT_EQ(Shown(), Heading(2 * kTurn - 2, "turn 5, roll 1"));
}

}  // namespace
