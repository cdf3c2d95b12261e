// Where a game's points went: each turn's loss under the category it ended
// in and the phase it lies in, adding up to the game's decision loss.
#include <gtest/gtest.h>

#include "Advisor.h"
#include "GameRecord.h"
#include "GameReview.h"
#include "LossBreakdown.h"
#include "ScriptedGames.h"

using namespace pentova::analysis;

TEST(LossBreakdown, EachTurnsLossGoesToItsCategoryAndPhase) {
    pentova::strategy::Advisor::Options o;
    o.cachePath = TRAINER_TEST_CACHE;
    pentova::strategy::Advisor advisor(o);
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
    const GameReview review = GameReview::of(*record, advisor).value();
    LossBreakdown b;
    b.add(review);
    b.add(review);
    EXPECT_EQ(b.games(), 2);
    double lastTurn = 0, categories = 0;
    for (const ReviewedDecision& d : review.decisions())
        if (d.before.turn() == kCategoryCount) lastTurn += d.cost;
    for (int c = 0; c < kCategoryCount; ++c) categories += b.byCategory(c);
    EXPECT_GT(lastTurn, 0.0);
    // The last turn entered Chance: its three decisions count there.
    EXPECT_NEAR(b.byCategory(CHANCE), 2 * lastTurn, 1e-9);
    EXPECT_NEAR(b.total(), 2 * review.decisionLoss(), 1e-9);
    EXPECT_NEAR(categories, b.total(), 1e-9);
    EXPECT_NEAR(b.byPhase(LossBreakdown::Opening) + b.byPhase(LossBreakdown::Middle) +
                    b.byPhase(LossBreakdown::Closing),
                b.total(), 1e-9);
    EXPECT_GE(b.byPhase(LossBreakdown::Closing), 2 * lastTurn - 1e-9);

    // Breakdowns of a game each, added up, are the breakdown of both.
    LossBreakdown one, merged;
    one.add(review);
    merged.add(one);
    merged.add(one);
    EXPECT_EQ(merged.games(), b.games());
    for (int c = 0; c < kCategoryCount; ++c)
        EXPECT_DOUBLE_EQ(merged.byCategory(c), b.byCategory(c)) << c;
    for (int p = 0; p < LossBreakdown::kPhases; ++p)
        EXPECT_DOUBLE_EQ(merged.byPhase(LossBreakdown::Phase(p)),
                         b.byPhase(LossBreakdown::Phase(p)))
            << p;
}

TEST(LossBreakdown, PhasesByTurn) {
    const std::pair<int, LossBreakdown::Phase> cases[] = {
        {1, LossBreakdown::Opening},       {4, LossBreakdown::Opening},
        {5, LossBreakdown::Middle},        {9, LossBreakdown::Middle},
        {10, LossBreakdown::Closing},      {13, LossBreakdown::Closing},
        {14, LossBreakdown::AfterTheGame},
    };
    for (auto [turn, phase] : cases) EXPECT_EQ(LossBreakdown::phaseOf(turn), phase) << turn;
}
