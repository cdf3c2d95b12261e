// The tutor's switch and its gate: which moves it asks about, in words the
// panel uses, and that its answer decides whether the board plays the move;
// and the positions the drill takes from a reviewed game.
#include <gtest/gtest.h>

#include "Advisor.h"
#include "DecisionText.h"
#include "DrillStore.h"
#include "GameRecord.h"
#include "GameReview.h"
#include "ScriptedGames.h"
#include "Tutor.h"

using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;
using pentova::analysis::GameReview;
using pentova::analysis::Replay;

namespace {

pentova::strategy::Advisor& Engine() {
    static pentova::strategy::Advisor advisor([] {
        pentova::strategy::Advisor::Options o;
        o.cachePath = TRAINER_TEST_CACHE;
        return o;
    }());
    return advisor;
}

// 6 6 6 6 2 after one roll: entering Chance is a blunder, holding 6 6 6
// a mistake or less, the best costs nothing.
BoardState Sixes() {
    BoardState at = Replay::start({6, 6, 6, 6, 2}, true);
    EXPECT_TRUE(Replay::step(at, game_move::roll({}, {6, 6, 6, 6, 2})));
    return at;
}

}  // namespace

TEST(Tutor, AsksAboutMovesOfItsClassAndPlaysWhatTheAnswerSays) {
    const BoardState at = Sixes();
    const Advice advice = Engine().advise(at).value();
    std::vector<std::string> asked;
    bool answer = false;
    Tutor tutor([&](const BoardState&) { return std::optional<Advice>(advice); },
                [&](const std::string& q) {
                    asked.push_back(q);
                    return answer;
                });
    const Action chance = Replay::enter(CHANCE);
    const auto judged = GameReview::judge(at, chance, advice);
    ASSERT_TRUE(judged);
    ASSERT_EQ(judged->kind, ErrorClass::Blunder);

    EXPECT_TRUE(tutor.allows(chance, at)) << "off";
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(tutor.setting().describe(), "Tutor (T): off");
    for (ErrorClass::Kind level : {ErrorClass::Mistake, ErrorClass::Blunder}) {
        SCOPED_TRACE(level);
        tutor.setting().setLevel(level);
        asked.clear();
        answer = false;
        EXPECT_FALSE(tutor.allows(chance, at));
        answer = true;
        EXPECT_TRUE(tutor.allows(chance, at));
        ASSERT_EQ(asked.size(), 2u);
        EXPECT_EQ(asked[0], "This costs " + DecisionText::figure(judged->cost) +
                                " points, a blunder. Play it anyway?");
        // The best move is never asked about.
        EXPECT_TRUE(tutor.allows(advice.best, at));
        EXPECT_EQ(asked.size(), 2u);
    }
    // Every move the advice offers is asked about exactly when its class reaches the level.
    for (ErrorClass::Kind level : {ErrorClass::Mistake, ErrorClass::Blunder}) {
        tutor.setting().setLevel(level);
        for (const auto& h : advice.holds) {
            const Action move = Replay::roll(h.hold);
            asked.clear();
            tutor.allows(move, at);
            const auto j = GameReview::judge(at, move, advice);
            EXPECT_EQ(asked.size(), j && j->kind >= level ? 1u : 0u);
        }
    }
}

TEST(Tutor, NeverHoldsUpAMoveWhoseAdviceHasNotCome) {
    bool asked = false;
    Tutor tutor([](const BoardState&) { return std::optional<Advice>(); },
                [&](const std::string&) { return asked = true; });
    tutor.setting().setLevel(ErrorClass::Mistake);
    EXPECT_TRUE(tutor.allows(Replay::enter(CHANCE), Sixes()));
    EXPECT_FALSE(asked);
}

TEST(TutorSwitch, StepsFromOffToMistakesToBlundersAndBack) {
    TutorSwitch s;
    const char* lines[] = {"Tutor (T): asks before a mistake or a blunder",
                           "Tutor (T): asks before a blunder", "Tutor (T): off"};
    for (const char* line : lines) {
        s.step();
        EXPECT_EQ(s.describe(), line);
    }
}

// The drill takes a game's mistakes and blunders, costliest first, and asks
// each as its position was.
TEST(DrillOffers, AGamesMistakesAndBlundersCostliestFirst) {
    const auto record = pentova::analysis::GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
    const GameReview review = GameReview::of(*record, Engine()).value();
    const auto offers = DrillStore::offersFrom(review);
    size_t wanted = 0;
    for (const auto& d : review.decisions()) wanted += d.kind >= ErrorClass::Mistake;
    ASSERT_EQ(offers.size(), wanted);
    ASSERT_GE(offers.size(), 2u) << "the last turn has a mistake and a blunder";
    for (size_t i = 1; i < offers.size(); ++i) EXPECT_GE(offers[i - 1].cost, offers[i].cost);
    DrillDeck deck;
    for (const auto& o : offers) deck.offer(o.at, o.cost);
    const auto back = DrillDeck::positionOf(deck.next()->key);
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<const game_state&>(*back), static_cast<const game_state&>(offers[0].at));
}
