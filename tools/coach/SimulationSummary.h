#ifndef PENTOVA_COACH_SIMULATIONSUMMARY_H
#define PENTOVA_COACH_SIMULATIONSUMMARY_H

#include <array>
#include <cstdint>

#include "ErrorClass.h"
#include "GameRating.h"
#include "PointHistogram.h"
#include "scorerules.h"

// What the games of a simulation add up to, game by game: a fixed size
// whatever the number of games.
struct SimulationSummary {
    int64_t games = 0;
    std::array<int64_t, kMaxGrandTotal + 1>
        finals{};                // games by grand total, as the model reports it
    double expectedSum = 0.0;    // the exact expectations at the games' starts, in game order
    double firstExpected = 0.0;  // the first game's (a fresh program's)
    int64_t bonusGames = 0;      // games that earned the upper bonus
    int64_t fiveKindGames = 0;   // games with 50 entered for Pentova
    int64_t carryTurns = 0;      // turns that held dice before their first roll
    int64_t carryGames = 0;      // games with at least one such turn
    // With a noisy player: the decisions that had a choice, by class; the
    // cost of those that were not the best; each game's total.
    int64_t decisions = 0;
    std::array<int64_t, pentova::analysis::ErrorClass::kCount> classes{};
    PointHistogram costs;
    double lossSum = 0.0;
    std::array<int64_t, pentova::analysis::GameRating::kCount> ratings{};
    PointHistogram losses;

    void addGame(int final, double expectedAtStart);
    void addDecision(double cost);
    void addLoss(double loss);
    // The games of `later` after these.
    void add(const SimulationSummary& later);
};

#endif
