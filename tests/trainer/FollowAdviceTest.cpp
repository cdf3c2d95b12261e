// A player who does whatever the panel advises, for a few hundred games on
// the real model with the C library's own dice: the mean of its scores must
// agree with the engine's expected score of each game's start within the
// error bars.
//
// Scores under this game's rules are far from normal: most games chain five
// alike through several turns and the few that never do end a hundred points
// lower. The error bars therefore come from the turn-by-turn changes of the
// expected final score, which add up to each game's score minus its
// expectation and, under the best play, are uncorrelated with mean zero.
#include <Alert.h>
#include <Button.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "EngineAdvisor.h"
#include "HeadlessTest.h"
#include "TrainerApplication.h"
#include "TrainerBoard.h"
#include "TrainerCoach.h"
#include "TrainerWindow.h"

// New Game reseeds the generator from the clock in whole seconds, and this
// player finishes many games a second: they would replay the same dice. Only
// the first seeding goes through, with a fixed seed, so the games are
// independent and the run repeatable; the dice are still the C library's.
constexpr unsigned kSeed = 20261222;
extern "C" void srand(unsigned) {
    using SrandFn = void (*)(unsigned);
    static const SrandFn real = reinterpret_cast<SrandFn>(dlsym(RTLD_NEXT, "srand"));
    static bool seeded = false;
    if (real && !seeded) real(kSeed);
    seeded = true;
}

namespace {

constexpr int kGames = 300;
constexpr double kErrorBars = 4.0;  // standard errors
constexpr int kEngineWaitMs = 120000;
constexpr int kMovesPerGameLimit = 200;

BPoint Centre(BView* view) {
    const BRect f = view->ConvertToWindow(view->Bounds());
    return BPoint((f.left + f.right) / 2, (f.top + f.bottom) / 2);
}

class FollowAdviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        TrainerSetup setup;
        setup.advisor = std::make_unique<EngineAdvisor>(TRAINER_TEST_CACHE, 2);
        setup.keepStats = false;
        app = std::make_unique<TrainerApplication>(std::move(setup));
        window = app->window;
        session.StartRun(app.get());
        ASSERT_TRUE(session.WaitIdle());
    }
    void TearDown() override {
        session.Stop();
        EXPECT_TRUE(session.JoinRun(10000));
        app.reset();
    }

    void Settle() {
        ASSERT_TRUE(window->coach().engine().waitIdle(kEngineWaitMs));
        ASSERT_TRUE(session.WaitIdle());
    }

    // A Roll after the game's end brings the game-over alert first.
    void DismissAlert() {
        auto* alert = dynamic_cast<BAlert*>(session.ModalWindow());
        if (!alert) return;
        ASSERT_TRUE(session.Click(alert, Centre(alert->ButtonAt(0))));
        ASSERT_TRUE(session.WaitIdle());
    }

    kit::testing::HeadlessSession session;
    std::unique_ptr<TrainerApplication> app;
    TrainerWindow* window = nullptr;
};

TEST_F(FollowAdviceTest, MeanScoreAgreesWithTheExpectedScore) {
    std::vector<double> scores, expected, steps;
    for (int game = 0; game < kGames; ++game) {
        for (int move = 0;; ++move) {
            ASSERT_LT(move, kMovesPerGameLimit) << "game " << game << " does not end";
            Settle();
            ASSERT_TRUE(window->Lock());
            const std::optional<Advice> advice = window->coach().shownAdvice();
            const BoardState state = window->board->state();
            const std::vector<double> series = window->coach().story().review().series();
            std::vector<BButton*> clicks;
            if (advice) clicks = window->board->buttonsFor(advice->best);
            window->Unlock();
            ASSERT_TRUE(advice.has_value()) << "game " << game << ", move " << move;
            if (state.game_over && advice->best.kind == Action::Kind::NewGame) {
                ASSERT_EQ(series.size(), size_t(kCategoryCount + 1));
                for (size_t t = 0; t < series.size(); ++t) {
                    ASSERT_GE(series[t], 0.0) << "turn " << t << " of game " << game;
                    if (t > 0) steps.push_back(series[t] - series[t - 1]);
                }
                scores.push_back(state.total());
                expected.push_back(series.front());
            }
            for (BButton* button : clicks) {
                ASSERT_TRUE(session.Click(window, Centre(button)));
                ASSERT_TRUE(session.WaitIdle());
                DismissAlert();
            }
            if (advice->best.kind == Action::Kind::NewGame) break;
        }
    }
    const double n = static_cast<double>(scores.size());
    double meanScore = 0, meanExpected = 0;
    for (size_t i = 0; i < scores.size(); ++i) {
        meanScore += scores[i] / n;
        meanExpected += expected[i] / n;
    }
    // Var(score - expected) of one game is the sum of its turns' variances.
    double stepMean = 0;
    for (double d : steps) stepMean += d / static_cast<double>(steps.size());
    double squares = 0;
    for (double d : steps) squares += (d - stepMean) * (d - stepMean);
    const double perGame = squares / static_cast<double>(steps.size() - 1) * kCategoryCount;
    const double standardError = std::sqrt(perGame / n);
    const double mean = meanScore - meanExpected;
    std::printf(
        "%d games: mean score %.2f, mean expected %.2f, difference %.2f, standard error %.2f\n",
        static_cast<int>(n), meanScore, meanExpected, mean, standardError);
    EXPECT_LT(std::fabs(mean), kErrorBars * standardError);
}

}  // namespace
