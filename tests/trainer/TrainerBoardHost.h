#ifndef PENTOVA_TESTS_TRAINER_TRAINERBOARDHOST_H
#define PENTOVA_TESTS_TRAINER_TRAINERBOARDHOST_H

// The board tests' host when they run on the trainer: the real trainer,
// coach and panel included, with the strategy table from the test cache and
// no statistics written.
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "EngineAdvisor.h"
#include "TrainerApplication.h"
#include "TrainerBoard.h"
#include "TrainerWindow.h"

// A test may set these before Start(): another engine, a statistics directory.
inline std::function<std::unique_ptr<AdviceSource>()> gTrainerAdvisor;
inline std::optional<std::string> gTrainerStatsDir;

struct BoardHost {
    using App = TrainerApplication;
    static std::unique_ptr<App> Make() {
        TrainerSetup setup;
        setup.advisor = gTrainerAdvisor ? gTrainerAdvisor()
                                        : std::make_unique<EngineAdvisor>(TRAINER_TEST_CACHE, 2);
        setup.keepStats = gTrainerStatsDir.has_value();
        setup.statsDirectory = gTrainerStatsDir;
        return std::make_unique<App>(std::move(setup));
    }
    static BWindow* WindowOf(App& app) { return app.window; }
    static PentovaView* BoardOf(App& app) { return app.window->board; }
};

#endif
