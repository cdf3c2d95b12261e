// The live page says why, in the engine's own figures: the best move's
// reason on W, and after a costly move that move beside the best.
#include <Alert.h>

#include <chrono>

#include "DecisionText.h"
#include "DrillStore.h"
#include "FrameBuilder.h"
#include "MoveReasons.h"
#include "PanelLayout.h"
#include "RecordStore.h"
#include "ScratchDir.h"
#include "ScriptedGames.h"
#include "TrainerFixture.h"

namespace {

using pentova::analysis::DecisionText;
using pentova::analysis::MoveReasons;

class ReasonsPanelTest : public TrainerTest {
protected:
    static constexpr auto kDeadline = std::chrono::seconds(30);
    // Settles until `done` holds, or fails at the deadline.
    template <class F>
    void SettleUntil(F done, const char* what) {
        const auto end = std::chrono::steady_clock::now() + kDeadline;
        for (Settle(); !done(); Settle())
            ASSERT_LT(std::chrono::steady_clock::now(), end) << "no " << what;
    }
    void ExpectSoundLayout() {
        const BRect p = PanelFrame();
        const kit::render::Rect area{static_cast<int32_t>(p.left), static_cast<int32_t>(p.top),
                                     static_cast<int32_t>(p.right), static_cast<int32_t>(p.bottom)};
        ASSERT_TRUE(window->Lock());
        const kit::render::DrawList list = kit::FrameBuilder::Build(*window);
        window->Unlock();
        for (int scale : {1, 2})
            for (const std::string& fault : PanelLayout::faults(list, area, scale))
                ADD_FAILURE() << "at scale " << scale << ": " << fault;
    }
    void SettleWhy() {
        SettleUntil([this] { return Why().rfind("Working out why", 0) != 0; }, "reason");
    }
    // The reason's lines as the page shows them, joined again.
    std::string Why() const {
        std::string joined;
        bool in = false;
        const PanelReader reader = Reader();
        for (const PanelReader::Text& t : reader.texts()) {
            if (t.text.rfind("Why (W", 0) == 0) {
                in = true;
                continue;
            }
            if (in && t.text.rfind("Games ", 0) != 0)
                joined += (joined.empty() ? "" : " ") + t.text;
        }
        return joined;
    }
};

}  // namespace

TEST_F(ReasonsPanelTest, WhySaysTheEnginesFiguresForTheBestAndForACostlyMove) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({6, 6, 6, 6, 2});
    Roll();
    Settle();
    Key(kWhyKey);
    SettleWhy();
    const BoardState at = Trainer()->board->state();
    const Advice advice = Reference().advise(at).value();
    std::string why = Why();
    EXPECT_NE(
        why.find("keeps " + DecisionText::figure(advice.best.expected) + " expected final points"),
        std::string::npos)
        << why;
    // The reason is the engine's own, word for word.
    MoveReasons reasons(Reference(), at, advice);
    EXPECT_NE(why.find(DecisionText::reason(reasons.of(advice.best), nullptr, at).substr(0, 40)),
              std::string::npos)
        << why;

    // Chance with four sixes: a blunder, set beside the best.
    Enter(CHANCE);
    SettleWhy();
    why = Why();
    ExpectSoundLayout();
    const auto* chance = advice.categoryOption(CHANCE);
    ASSERT_TRUE(chance);
    EXPECT_NE(why.find(DecisionText::cost(advice.best.expected - chance->expected)),
              std::string::npos)
        << why;
    EXPECT_NE(why.find("Chance scores"), std::string::npos) << why;
    Key(kWhyKey);
    EXPECT_EQ(Why(), "") << "W goes back to the choices";
}

// With the tutor on, a blunder pressed on the board asks first, in the
// trainer's own modal: Escape takes it back (the board as it was), P plays it.
TEST_F(ReasonsPanelTest, TheTutorAsksBeforeABlunder) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    ScriptedRand::PushFaces({6, 6, 6, 6, 2});
    Roll();
    Settle();
    Key(kTutorKey);  // from mistakes up
    Key(kTutorKey);  // blunders only
    EXPECT_TRUE(Reader().frameOf("Tutor: blunders").IsValid()) << "the heading says so";
    const BoardState before = Trainer()->board->state();
    const Advice advice = Reference().advise(before).value();
    const double cost = advice.best.expected - advice.categoryOption(CHANCE)->expected;

    for (const uint32 key :
         {static_cast<uint32>(kit::server::kKeyEscape), static_cast<uint32>('p')}) {
        SCOPED_TRACE(key);
        Enter(CHANCE);
        auto* question = dynamic_cast<BAlert*>(session.ModalWindow());
        ASSERT_NE(question, nullptr);
        EXPECT_EQ(std::string(question->Text()), "This costs " + DecisionText::figure(cost) +
                                                     " points, a blunder. Play it anyway?");
        ASSERT_TRUE(session.KeyDown(question, key));
        ASSERT_TRUE(session.WaitIdle());
        EXPECT_EQ(session.ModalWindow(), nullptr);
        Settle();
        EXPECT_EQ(Trainer()->board->state().used[CHANCE], key == 'p');
        if (key != 'p') {
            EXPECT_EQ(Trainer()->board->state(), before) << "taken back";
        }
    }
}

// A finished game's costliest error comes back in the drill: its position
// on the board, the best answer taken as right, with its reason, and kept
// in the drill's file beside the statistics.
TEST_F(ReasonsPanelTest, TheDrillAsksAGamesCostliestErrorAndKeepsTheAnswer) {
    ScratchDir dir;
    gTrainerStatsDir = dir.Path();
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
    Settle();
    const auto& review = Trainer()->coach().story().review();
    ASSERT_TRUE(review.complete());
    const auto offers = DrillStore::offersFrom(review);
    ASSERT_FALSE(offers.empty()) << "entering 1 2 3 4 6 everywhere makes errors";

    Key(kDrillKey);
    SettleUntil([this] { return Trainer()->board->showingPosition(); }, "drill position");
    const auto& asked = Trainer()->coach().drillQuestion();
    ASSERT_TRUE(asked);
    EXPECT_EQ(DrillDeck::keyOf(*asked), DrillDeck::keyOf(offers[0].at)) << "the costliest first";
    EXPECT_TRUE(Reader().frameOf("Your move: hold and roll, or enter, on the board").IsValid());

    // The best answer, pressed on the board.
    const Advice advice = Reference().advise(*asked).value();
    ASSERT_TRUE(window->Lock());
    const std::vector<BButton*> presses = Trainer()->board->buttonsFor(advice.best);
    window->Unlock();
    for (BButton* b : presses) Click(b->ConvertToWindow(b->Bounds()));
    const std::string right = "Right: " + DecisionText::advice(advice.best, *asked);
    SettleUntil([&] { return Reader().frameOf(right).IsValid(); }, "verdict");
    EXPECT_TRUE(Reader().frameOf("Drill: 1 of 1 right").IsValid());
    ExpectSoundLayout();  // the answer with its reason, at scales 1 and 2
    EXPECT_EQ(Trainer()->board->state().used_count(), kCategoryCount) << "the game stays as it was";

    Trainer()->coach().flushKept();
    const DrillStore store(dir.Path());
    DrillStore::Result kept;
    SettleUntil([&] { return (kept = store.load()) && kept->asked() > 0; }, "answer in the file");
    ASSERT_TRUE(kept) << kept.error().reason;
    EXPECT_EQ(kept->asked(), 1);
    EXPECT_EQ(kept->items().size(), offers.size());

    Key(kDrillKey);
    EXPECT_FALSE(Trainer()->board->showingPosition()) << "back to the game";
}

// The game-over summary names every blunder, however many there are, and
// still fits its lines at scales 1 and 2.
TEST_F(ReasonsPanelTest, TheSummaryListsEveryBlunder) {
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    for (int c = 0; c < kCategoryCount; ++c) RollAndEnter({1, 2, 3, 4, 6}, c);
    Settle();
    const auto& review = Trainer()->coach().story().review();
    ASSERT_TRUE(review.complete());
    std::vector<const pentova::analysis::ReviewedDecision*> blunders;
    for (const auto& d : review.decisions())
        if (d.kind == pentova::analysis::ErrorClass::Blunder) blunders.push_back(&d);
    ASSERT_GT(blunders.size(), 3u) << "more than the summary has room for in full";
    std::string summary;
    const PanelReader reader = Reader();
    for (const PanelReader::Text& t : reader.texts()) summary += t.text + "\n";
    std::string rest;
    if (const size_t more = summary.find("more blunder"); more != std::string::npos)
        rest = summary.substr(more, summary.find('\n', more) - more);
    for (const auto* d : blunders) {
        const std::string when = DecisionText::when(d->chosen, d->before);
        const std::string turn = " " + std::to_string(d->before.turn());
        EXPECT_TRUE(
            summary.find(when + ": ") != std::string::npos ||
            (rest.find(", turns") != std::string::npos && rest.find(turn) != std::string::npos) ||
            (!rest.empty() && rest.find(", turns") == std::string::npos))
            << when << " is not in\n"
            << summary;
    }
    ExpectSoundLayout();
}

// A game kept by an earlier run feeds the drill too: its record is judged
// by the engine when the drill opens, and its costliest error is asked.
TEST_F(ReasonsPanelTest, TheDrillTakesTheErrorsOfGamesKeptBefore) {
    ScratchDir dir;
    gTrainerStatsDir = dir.Path();
    const auto record = pentova::analysis::GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
    ASSERT_TRUE(pentova::analysis::RecordStore(dir.Path()).save(*record));
    ScriptedRand::PushFaces({1, 1, 1, 1, 1});
    Start();
    WaitForKeptRecords();
    const auto offers =
        DrillStore::offersFrom(pentova::analysis::GameReview::of(*record, Reference()).value());
    ASSERT_FALSE(offers.empty());

    Key(kDrillKey);
    SettleUntil([this] { return Trainer()->board->showingPosition(); }, "drill position");
    const auto& asked = Trainer()->coach().drillQuestion();
    ASSERT_TRUE(asked);
    EXPECT_EQ(DrillDeck::keyOf(*asked), DrillDeck::keyOf(offers[0].at));
}
