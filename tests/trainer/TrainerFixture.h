#ifndef PENTOVA_TESTS_TRAINER_TRAINERFIXTURE_H
#define PENTOVA_TESTS_TRAINER_TRAINERFIXTURE_H

// The board fixture on the trainer, with the panel, the coach and an engine
// of the test's own to check the panel's figures against.
#include <StringView.h>

#include "AdviceText.h"
#include "Advisor.h"
#include "BoardFixture.h"
#include "CoachPanel.h"
#include "TrainerBoardHost.h"
#include "TrainerCoach.h"

class TrainerTest : public BoardTest {
protected:
    static constexpr int kEngineWaitMs = 120000;

    void TearDown() override {
        BoardTest::TearDown();
        gTrainerAdvisor = nullptr;
        gTrainerStatsDir.reset();
        gTrainerStatsLockWait.reset();
        gTrainerReview.reset();
    }

    TrainerWindow* Trainer() const { return static_cast<TrainerWindow*>(window); }
    CoachPanel* Panel() const { return Trainer()->panel; }
    // Waits for the engine and then for the window to show what it sent.
    // Then for finished games to be written and their news shown.
    void Settle() {
        ASSERT_TRUE(Trainer()->coach().engine().waitIdle(kEngineWaitMs));
        ASSERT_TRUE(session.WaitIdle());
        Trainer()->coach().flushKept();
        ASSERT_TRUE(session.WaitIdle());
    }
    static std::string Text(BStringView* view) { return view->Text(); }

    // The reference: the engine itself, asked directly.
    static pentova::strategy::Advisor& Reference() {
        static pentova::strategy::Advisor advisor([] {
            pentova::strategy::Advisor::Options o;
            o.cachePath = TRAINER_TEST_CACHE;
            return o;
        }());
        return advisor;
    }
};

#endif
