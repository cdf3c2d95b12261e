#ifndef PENTOVA_COACH_GAMESIMULATOR_H
#define PENTOVA_COACH_GAMESIMULATOR_H

#include <cstdint>
#include <functional>

#include "Advisor.h"
#include "Result.h"
#include "SimulationSummary.h"

class dicegame;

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

    // `progress` (if set) is called with the games done so far, on the
    // calling thread. A game the advisor refuses to advise ends the run.
    pentova::Result<SimulationSummary> run(int64_t games, uint32_t seed, int threads = 1,
                                           const std::function<void(int64_t)>& progress = {});
    // Plays as a NoisyChooser of this temperature (points) instead of
    // optimally; 0 is optimal play. Between games it still plays optimally.
    void setTemperature(double temperature) { temperature_ = temperature; }

private:
    pentova::strategy::Advisor& advisor_;
    double temperature_ = 0.0;
};

#endif
