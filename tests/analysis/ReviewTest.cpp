// A game judged by the exact engine, on scripted dice, against figures
// worked by hand: the last turn has only Chance open, where a die is worth
// 3.5 with one roll left, 4.25 with two (keep 4 and up) and 14/3 with three
// (keep 5 and up).
#include <gtest/gtest.h>

#include "Advisor.h"
#include "DecisionText.h"
#include "GameRecord.h"
#include "GameReview.h"
#include "ScriptedGames.h"

using namespace pentova::analysis;

namespace {

constexpr double kOneRoll = 3.5;
constexpr double kTwoRolls = 4.25;
constexpr double kThreeRolls = 14.0 / 3.0;
constexpr int kBeforeLastTurn = 330;  // on the card before the Chance turn
constexpr double kClose = 1e-4;       // the engine keeps floats: about 3e-5 at 350

pentova::strategy::Advisor& Engine() {
    static pentova::strategy::Advisor advisor([] {
        pentova::strategy::Advisor::Options o;
        o.cachePath = TRAINER_TEST_CACHE;
        return o;
    }());
    return advisor;
}

GameReview HandWorked() {
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    EXPECT_TRUE(record) << record.error().reason;
    return GameReview::of(*record, Engine()).value();
}

}  // namespace

TEST(GameReview, JudgesTheLastTurnAsWorkedByHand) {
    const GameReview review = HandWorked();
    // Every step but the fresh program's first roll, which has nothing to choose.
    ASSERT_EQ(review.decisions().size(), 26u);
    const ReviewedDecision* last = &review.decisions()[23];
    ASSERT_EQ(last[0].before.turn(), 13);
    ASSERT_EQ(last[0].before.rolls, 0);

    struct Expected {
        double best;
        double chosen;
        ErrorClass::Kind kind;
        const char* text;
    };
    const Expected expected[] = {
        // 6 6 1 1 1 left by the last entry: hold 6 6 (12 + 3 dice of three rolls); rolled all five.
        {12 + 3 * kThreeRolls, 5 * kThreeRolls, ErrorClass::Mistake,
         "turn 13, roll 1: rolled all five dice; best hold 6 6, roll 3 dice: \u22122.7"},
        // 2 3 4 5 6: keep 5 6 (the 4 is worth less than a die of two rolls); kept 4 5 6.
        {11 + 3 * kTwoRolls, 15 + 2 * kTwoRolls, ErrorClass::Inaccuracy,
         "turn 13, roll 2: held 4 5 6, rolled 2 dice; best hold 5 6, roll 3 dice: \u22120.2"},
        // 1 1 4 5 6 with a roll left: keep 4 5 6 for 15 + 2 x 3.5; entered 17 at once.
        {15 + 2 * kOneRoll, 17, ErrorClass::Blunder,
         "turn 13: entered Chance for 17; best hold 4 5 6, roll 2 dice: \u22125.0"},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ReviewedDecision& d = last[i];
        EXPECT_NEAR(d.bestValue, kBeforeLastTurn + expected[i].best, kClose);
        EXPECT_NEAR(d.chosenValue, kBeforeLastTurn + expected[i].chosen, kClose);
        EXPECT_NEAR(d.cost, expected[i].best - expected[i].chosen, kClose);
        EXPECT_EQ(d.kind, expected[i].kind);
        EXPECT_EQ(DecisionText::summary(d), expected[i].text);
    }
    // The chart: the last turn starts worth 330 + 26, the game ends at 347.
    ASSERT_EQ(review.series().size(), 14u);
    EXPECT_NEAR(review.series()[12], kBeforeLastTurn + 12 + 3 * kThreeRolls, kClose);
    EXPECT_EQ(review.series()[13], 347);
}

TEST(GameReview, SplitsTheScoreIntoStartDecisionsAndLuck) {
    const GameReview review = HandWorked();
    EXPECT_EQ(review.finalScore(), 347);
    // A fresh program's game starts worth the engine's fresh game.
    pentova::strategy::BoardState fresh;
    fresh.facesVisible = false;
    EXPECT_DOUBLE_EQ(review.startExpectation(), Engine().advise(fresh).value().freshGame);

    double loss = 0.0;
    for (const ReviewedDecision& d : review.decisions()) loss += d.cost;
    EXPECT_DOUBLE_EQ(review.decisionLoss(), loss);
    EXPECT_DOUBLE_EQ(review.luck(), 347 - review.startExpectation() + loss);
    EXPECT_EQ(review.rating(), GameRating::of(loss));

    // Luck over the last turn alone, by hand: it ended at 17 where the turn
    // was worth 26, with 8 - 1/12 points given away by the decisions.
    const double lastTurnLoss = (2 + 2.0 / 3) + 0.25 + 5;
    EXPECT_NEAR(347 - review.series()[12] + lastTurnLoss, 17 - 26 + lastTurnLoss, kClose);

    const auto counts = review.classCounts();
    int total = 0;
    for (int n : counts) total += n;
    EXPECT_EQ(total, 26);
    EXPECT_GE(counts[ErrorClass::Blunder], 1);
    const auto worst = review.costliest(3);
    ASSERT_FALSE(worst.empty());
    for (size_t i = 1; i < worst.size(); ++i) EXPECT_GE(worst[i - 1].cost, worst[i].cost);
}

TEST(ErrorClasses, FollowTheDocumentedThresholds) {
    const struct {
        double cost;
        ErrorClass::Kind kind;
    } cases[] = {
        {0.0, ErrorClass::Best},        {0.049, ErrorClass::Best},   {0.05, ErrorClass::Inaccuracy},
        {0.99, ErrorClass::Inaccuracy}, {1.0, ErrorClass::Mistake},  {2.99, ErrorClass::Mistake},
        {3.0, ErrorClass::Blunder},     {40.0, ErrorClass::Blunder},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorClass::of(c.cost), c.kind) << c.cost;
}

TEST(GameRatings, FollowTheDocumentedLevels) {
    const struct {
        double loss;
        const char* name;
    } cases[] = {
        {0.0, "Flawless"}, {0.99, "Flawless"}, {1.0, "Expert"},    {3.99, "Expert"},
        {4.0, "Strong"},   {11.9, "Strong"},   {12.0, "Fair"},     {29.9, "Fair"},
        {30.0, "Casual"},  {74.9, "Casual"},   {75.0, "Beginner"}, {300.0, "Beginner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameRating::name(GameRating::of(c.loss)), c.name) << c.loss;
}

// The trainer's engine answers on its own thread, in its own order, and the
// trainer reviews a game step by step as it is played: both give the review
// of the whole record.
TEST(GameReview, AnswersInAnyOrderAndAReviewGrownAsPlayedGiveTheSameReview) {
    const auto record = GameRecord::fromText(scripted::kHandWorkedGame);
    ASSERT_TRUE(record) << record.error().reason;
    const GameReview whole = GameReview::of(*record, Engine()).value();
    auto expectSame = [&](const GameReview& pieces) {
        EXPECT_TRUE(pieces.complete());
        ASSERT_EQ(pieces.decisions().size(), whole.decisions().size());
        for (size_t i = 0; i < whole.decisions().size(); ++i) {
            EXPECT_EQ(pieces.decisions()[i].step, whole.decisions()[i].step);
            EXPECT_EQ(pieces.decisions()[i].cost, whole.decisions()[i].cost);
        }
        EXPECT_EQ(pieces.startExpectation(), whole.startExpectation());
        EXPECT_EQ(pieces.finalScore(), whole.finalScore());
        EXPECT_EQ(pieces.series(), whole.series());
    };
    {
        SCOPED_TRACE("answered last first");
        GameReview pieces(*record);
        ASSERT_EQ(pieces.questions().size(), record->steps().size());
        for (size_t i = pieces.questions().size(); i-- > 0;) {
            EXPECT_FALSE(pieces.complete());
            pieces.answer(i, Engine().advise(pieces.questions()[i]).value());
        }
        expectSame(pieces);
    }
    {
        SCOPED_TRACE("grown as played, each step answered one step late");
        const std::vector<BoardState> positions = record->positions();
        GameRecord played(record->date(), record->start().faces, record->start().facesVisible);
        GameReview grown(played);
        EXPECT_TRUE(grown.complete()) << "nothing asked yet";
        for (size_t i = 0; i < record->steps().size(); ++i) {
            grown.add(positions[i], record->steps()[i].move, positions[i + 1]);
            EXPECT_FALSE(grown.complete());
            if (i > 0) grown.answer(i - 1, Engine().advise(grown.questions()[i - 1]).value());
        }
        EXPECT_EQ(grown.questions(),
                  std::vector<BoardState>(positions.begin(), positions.end() - 1));
        grown.answer(positions.size() - 2,
                     Engine().advise(positions[positions.size() - 2]).value());
        expectSame(grown);
    }
}

TEST(DecisionText, FiguresCarryOneSignEach) {
    const struct {
        double value;
        const char* cost;
        const char* luck;
    } cases[] = {
        {22.14, "\u221222.1", "+22.1"}, {0.04, "0.0", "0.0"},  {0.0, "0.0", "0.0"},
        {-5.83, "0.0", "\u22125.8"},    {-0.04, "0.0", "0.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecisionText::cost(c.value), c.cost) << c.value;
        EXPECT_EQ(DecisionText::luck(c.value), c.luck) << c.value;
    }
}

// The coach prints a decimal more than the trainer, with the same signs: a
// loss negative, every minus U+2212, a figure that rounds to zero unsigned.
TEST(DecisionText, LossesAndFiguresAtEveryPrecision) {
    const struct {
        double value;
        int decimals;
        const char* loss;
        const char* figure;
        const char* luck;
    } cases[] = {
        {51.284, 2, "\u221251.28", "51.28", "+51.28"},
        {0.03, 2, "\u22120.03", "0.03", "+0.03"},
        {0.03, 1, "0.0", "0.0", "0.0"},
        {0.004, 2, "0.00", "0.00", "0.00"},
        {-3.214, 2, "3.21", "\u22123.21", "\u22123.21"},
        {30.0, 0, "\u221230", "30", "+30"},
        {0.0, 2, "0.00", "0.00", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        EXPECT_EQ(DecisionText::loss(c.value, c.decimals), c.loss);
        EXPECT_EQ(DecisionText::figure(c.value, c.decimals), c.figure);
        EXPECT_EQ(DecisionText::luck(c.value, c.decimals), c.luck);
    }
}
