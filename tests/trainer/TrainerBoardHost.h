#ifndef PENTOVA_TESTS_TRAINER_TRAINERBOARDHOST_H
#define PENTOVA_TESTS_TRAINER_TRAINERBOARDHOST_H

// The board tests' host when they run on the trainer (TrainerBoardHost.cpp):
// the real trainer, coach and panel included, with the strategy table from
// the test cache and no statistics written unless a test asks.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "EngineAdvisor.h"
#include "TrainerApplication.h"
#include "TrainerBoard.h"
#include "TrainerWindow.h"

// A test may set these before Start(): another engine, a statistics
// directory and how long its lock is waited for, a game record to review.
inline std::function<std::unique_ptr<AdviceSource>()> gTrainerAdvisor;
inline std::optional<std::string> gTrainerStatsDir;
inline std::optional<std::chrono::milliseconds> gTrainerStatsLockWait;
inline std::optional<pentova::analysis::GameRecord> gTrainerReview;

#endif
