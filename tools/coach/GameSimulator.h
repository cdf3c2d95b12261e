#ifndef PENTOVA_COACH_GAMESIMULATOR_H
#define PENTOVA_COACH_GAMESIMULATOR_H

#include <cstdint>
#include <functional>
#include <vector>

#include "Advisor.h"

class dicegame;

struct SimulationSummary {
    std::vector<int> finals;              // grand total of each game, as the model reports it
    std::vector<double> expectedAtStart;  // the exact expectation of each game at its start
    int64_t bonusGames = 0;               // games that earned the upper bonus
    int64_t fiveKindGames = 0;            // games with 50 entered for Pentova
    int64_t carryTurns = 0;               // turns that held dice before their first roll
    int64_t carryGames = 0;               // games with at least one such turn
    // With a noisy player: the cost of each decision that had a choice, and
    // each game's total.
    std::vector<float> decisionCosts;
    std::vector<double> gameLosses;
};

// Plays whole games on the game model with the optimal strategy: the
// model's own dice, roll rule and scoring, driven through its public
// operations as the board drives them. Games come in blocks, each on a
// dicegame of its own as a freshly started program, then game after game
// with New Game, rolling for the next game's faces when that pays. A block's
// dice come from the C library's generator seeded for that block; with the
// coach's per-thread generator the games do not depend on the thread count.
class GameSimulator {
public:
    static constexpr int64_t kBlockGames = 500;

    // An advisor whose tables hold every set (Options::keepAll); each
    // thread plays with a player() of its own.
    explicit GameSimulator(pentova::strategy::Advisor& advisor);

    // `progress` (if set) is called with the games done so far, on the calling thread.
    SimulationSummary run(int64_t games, uint32_t seed, int threads = 1,
                          const std::function<void(int64_t)>& progress = {});
    // Plays as a NoisyChooser of this temperature (points) instead of
    // optimally; 0 is optimal play. Between games it still plays optimally.
    void setTemperature(double temperature) { temperature_ = temperature; }

private:
    pentova::strategy::Advisor& advisor_;
    double temperature_ = 0.0;
};

#endif
