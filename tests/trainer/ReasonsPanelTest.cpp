// The live page says why, in the engine's own figures: the best move's
// reason on W, and after a costly move that move beside the best.
#include <Alert.h>

#include "DecisionText.h"
#include "MoveReasons.h"
#include "TrainerFixture.h"

namespace {

using pentova::analysis::DecisionText;
using pentova::analysis::MoveReasons;

class ReasonsPanelTest : public TrainerTest {
protected:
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
    const BoardState at = Trainer()->board->state();
    const Advice advice = Reference().advise(at);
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
    Settle();
    why = Why();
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
    const Advice advice = Reference().advise(before);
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
