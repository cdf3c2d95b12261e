// One blunder followed through the whole trainer: made in a game with
// scripted dice, then found by the chart's mark, put on the board by the
// review, reached by next-error, asked again by the drill and explained in
// the engine's own figures.
#include <chrono>
#include <string>

#include "DecisionText.h"
#include "DrillStore.h"
#include "ScoreChart.h"
#include "ScratchDir.h"
#include "TrainerFixture.h"

namespace {

using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;
using pentova::analysis::ReviewedDecision;

class BlunderStoryTest : public TrainerTest {
protected:
    static constexpr auto kDeadline = std::chrono::seconds(30);
    template <class F>
    void SettleUntil(F done, const char* what) {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        for (Settle(); !done(); Settle())
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "no " << what;
    }
    // Turn 1 rolls four sixes, holds them and rolls a fifth: a Pentova, with
    // a roll left. Rolling all five dice again throws it away, the blunder;
    // the turn then ends in the small straight. Every other turn rolls
    // 1 2 3 4 6 and enters the next category.
    void PlayAGameWithABlunder() {
        ScriptedRand::PushFaces({1, 1, 1, 1, 1});
        Start();
        ScriptedRand::PushFaces({6, 6, 6, 6, 2});
        Roll();
        for (int die = 0; die < 4; ++die) Hold(die);
        ScriptedRand::PushFaces({6});
        Roll();
        for (int die = 0; die < 4; ++die) Hold(die);
        RollAndEnter({1, 2, 3, 4, 6}, SMSTRAIGHT);
        const struct {
            int category;
            std::initializer_list<int> faces;
        } turns[] = {
            {TWOS, {2, 2, 2, 2, 1}},      {THREES, {3, 3, 3, 3, 1}},
            {FOURS, {4, 4, 4, 4, 1}},     {FIVES, {5, 5, 5, 5, 1}},
            {SIXES, {6, 6, 6, 1, 2}},     {ONES, {1, 1, 1, 2, 5}},
            {THREEKIND, {6, 6, 6, 5, 4}}, {FOURKIND, {6, 6, 6, 6, 5}},
            {FULLHOUSE, {2, 2, 3, 3, 3}}, {LGSTRAIGHT, {1, 2, 3, 4, 5}},
            {CHANCE, {6, 6, 5, 4, 2}},    {FIVEKIND, {1, 2, 3, 4, 6}},
        };
        for (const auto& t : turns) RollAndEnter(t.faces, t.category);
        Settle();
    }
    bool ReadsOnBoard(const std::string& button) const {
        return PanelReader(*window, Trainer()->board->Frame())
                   .node(B_ACCESSIBLE_ROLE_PUSH_BUTTON, button) != nullptr;
    }
    // Every text of the panel, its wrapped lines joined again.
    std::string PanelText() const {
        std::string joined;
        const PanelReader reader = Reader();
        for (const PanelReader::Text& t : reader.texts()) joined += " " + t.text;
        return joined;
    }
};

}  // namespace

TEST_F(BlunderStoryTest, TheBlunderIsMarkedReviewedReachedDrilledAndExplained) {
    ScratchDir dir;
    gTrainerStatsDir = dir.Path();
    PlayAGameWithABlunder();
    ASSERT_EQ(Turn(), "Game over");
    const auto& review = Trainer()->coach().story().review();
    ASSERT_TRUE(review.complete());
    const std::vector<ReviewedDecision> costliest = review.costliest(1);
    ASSERT_EQ(costliest.size(), 1u);
    const ReviewedDecision blunder = costliest[0];
    ASSERT_EQ(blunder.kind, ErrorClass::Blunder);
    ASSERT_EQ(blunder.before.turn(), 1) << "throwing the Pentova away is the game's costliest";
    ASSERT_EQ(blunder.before.faces, (std::array<int, kDiceCount>{6, 6, 6, 6, 6}));
    ASSERT_EQ(blunder.chosen.kind, Action::Kind::Roll);
    ASSERT_EQ(blunder.chosen.hold, (std::array<bool, kDiceCount>{})) << "all five rolled";
    // The engine's own figures for that position.
    const Advice advice = Reference().advise(blunder.before).value();
    ASSERT_EQ(advice.best.kind, Action::Kind::Score);
    const auto* rollAll = advice.holdOption(blunder.chosen.hold, blunder.before.faces);
    ASSERT_TRUE(rollAll);
    EXPECT_NEAR(blunder.cost, advice.best.expected - rollAll->expected, 1e-9);

    // The chart's mark sits at turn 1, and a click on it opens turn 1.
    ScoreChart* chart = Shown<ScoreChart>();
    ASSERT_NE(chart, nullptr);
    const BRect mark = chart->markFor(1);
    ASSERT_TRUE(mark.IsValid()) << "turn 1 is marked";
    const BPoint centre((mark.left + mark.right) / 2, (mark.top + mark.bottom) / 2);
    EXPECT_FLOAT_EQ(centre.x, chart->pointFor(0, chart->series()[0]).x) << "at turn 1's tick";
    ASSERT_TRUE(session.Click(window, chart->ConvertToWindow(centre)));
    Settle();
    ASSERT_TRUE(Trainer()->coach().mode().reviewing());
    EXPECT_EQ(Trainer()->coach().tour().turn(), 1);
    EXPECT_EQ(Trainer()->coach().tour().at(), 0) << "the turn's start, the game's first decision";

    // Next-error from there reaches the blunder, and the board shows its position.
    Key(kNextErrorKey);
    EXPECT_EQ(Turn().rfind("Decision 2 of ", 0), 0u) << Turn();
    EXPECT_NE(Best().find("blunder"), std::string::npos) << Best();
    EXPECT_EQ(ShownFaces(), (std::array<int, 5>{6, 6, 6, 6, 6}));
    for (const char* die :
         {"Die 1: six, held", "Die 2: six, held", "Die 3: six, held", "Die 4: six, held"})
        EXPECT_TRUE(ReadsOnBoard(die)) << die;
    EXPECT_TRUE(ReadsOnBoard("Pentova: would score 50"));
    EXPECT_EQ(Marks(), std::vector<BRect>{Place::Category(advice.best.category)})
        << "the best ringed";
    EXPECT_EQ(Trainer()->overlay->chosen(), std::vector<BRect>{Place::Roll()})
        << "the player's roll of all five";

    // The drill asks that position first, takes the best answer and keeps it.
    Key(kDrillKey);
    SettleUntil([this] { return Trainer()->coach().drillQuestion().has_value(); }, "question");
    const auto& asked = Trainer()->coach().drillQuestion();
    ASSERT_TRUE(asked);
    EXPECT_EQ(DrillDeck::keyOf(*asked), DrillDeck::keyOf(blunder.before));
    ASSERT_TRUE(window->Lock());
    const std::vector<BButton*> presses = Trainer()->board->buttonsFor(advice.best);
    window->Unlock();
    for (BButton* b : presses) Click(b->ConvertToWindow(b->Bounds()));
    const std::string right = "Right: " + DecisionText::advice(advice.best, blunder.before);
    SettleUntil([&] { return Reader().frameOf(right).IsValid(); }, "verdict");
    EXPECT_TRUE(Reader().frameOf("Drill: 1 of 1 right").IsValid());

    // Its reason is the engine's, word for word, with the figures the engine gives.
    const std::string reason =
        DecisionText::why([](const BoardState& s) { return Reference().advise(s).value(); },
                          blunder.before, advice, &advice.best);
    const std::string shown = PanelText();
    EXPECT_NE(shown.find(reason), std::string::npos) << shown << "\nwanted: " << reason;
    EXPECT_NE(reason.find(DecisionText::figure(advice.best.expected)), std::string::npos) << reason;

    Trainer()->coach().flushKept();
    const DrillStore store(dir.Path());
    DrillStore::Result kept;
    SettleUntil(
        [&] {
            kept = store.load();
            return kept && kept->asked() > 0;
        },
        "answer in the file");
    ASSERT_TRUE(kept) << kept.error().reason;
    bool found = false;
    for (const DrillDeck::Item& item : kept->items()) {
        if (item.key != DrillDeck::keyOf(blunder.before)) continue;
        found = true;
        EXPECT_EQ(item.right, 1);
        EXPECT_EQ(item.missed, 0);
        EXPECT_NEAR(item.cost, blunder.cost, 1e-6);
    }
    EXPECT_TRUE(found) << "the blunder's position is in the drill's file";
}
