#ifndef PENTOVA_COACH_GAMESIMULATOR_H
#define PENTOVA_COACH_GAMESIMULATOR_H

#include <cstdint>
#include <functional>
#include <vector>

#include "StrategyTable.h"

class dicegame;

struct SimulationSummary {
    std::vector<int> finals;    // grand total of each game, as the model reports it
    int64_t bonusGames = 0;     // games that earned the upper bonus
    int64_t fiveKindGames = 0;  // games with 50 entered for five of a kind
};

// Plays whole games on the game model with the optimal strategy: the
// model's own dice, roll rule and scoring, driven through its public
// operations as the board drives them.
class GameSimulator {
public:
    explicit GameSimulator(const pentova::strategy::StrategyTable& table);

    // Seeds the C library's generator with `seed`, then plays `games` games on
    // one dicegame. `progress` (if set) is called with the games done so far.
    SimulationSummary run(int64_t games, uint32_t seed,
                          const std::function<void(int64_t)>& progress = {});

    // Plays one game on `game`, which must be fresh or just reset by init.
    int play(dicegame& game);

private:
    const pentova::strategy::StrategyTable& table_;
};

#endif
