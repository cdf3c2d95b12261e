/*
 * Builds the trainer application the board tests run on from the globals a test may set, read
 * afresh at each Make() call, and reaches its window and board by downcast.
 */
#include "TrainerBoardHost.h"

#include "BoardFixture.h"

namespace {
// The cast is unchecked, so the application must be one that Make() built.
TrainerApplication& Trainer(BApplication& app) { return static_cast<TrainerApplication&>(app); }
}  // namespace

std::unique_ptr<BApplication> BoardHost::Make() {
    TrainerSetup setup;
    setup.advisor = gTrainerAdvisor ? gTrainerAdvisor()
                                    : std::make_unique<EngineAdvisor>(TRAINER_TEST_CACHE, 2);
    setup.keepStats = gTrainerStatsDir.has_value();
    setup.statsDirectory = gTrainerStatsDir;
    if (gTrainerStatsLockWait) setup.statsLockWait = *gTrainerStatsLockWait;
    setup.review = gTrainerReview;
    return std::make_unique<TrainerApplication>(std::move(setup));
}

BWindow* BoardHost::WindowOf(BApplication& app) { return Trainer(app).window; }

PentovaView* BoardHost::BoardOf(BApplication& app) { return Trainer(app).window->board; }
