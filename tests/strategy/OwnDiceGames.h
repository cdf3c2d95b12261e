#ifndef PENTOVA_TESTS_STRATEGY_OWNDICEGAMES_H
#define PENTOVA_TESTS_STRATEGY_OWNDICEGAMES_H

#include <map>
#include <random>
#include <utility>

#include "ScoreTable.h"
#include "StrategyTable.h"
#include "TurnPlan.h"

// Plays the rest of a game from a between-turn state with the optimal
// strategy and dice of its own (not the model's), for Monte Carlo checks.
class OwnDiceGames {
public:
    OwnDiceGames(const pentova::strategy::StrategyTable& table, int used, int upper)
        : table_(table), used_(used), upper_(upper) {}

    // Points scored from the state to the end of the game, bonus included.
    int play(std::mt19937_64& rng) {
        using pentova::strategy::Choice;
        std::uniform_int_distribution<int> die(1, 6);
        int used = used_, upper = upper_, points = 0;
        while (used != pentova::strategy::kFullMask) {
            const pentova::strategy::TurnPlan& p = plan(used, upper);
            std::array<int, kDiceCount> faces{};
            std::array<bool, kDiceCount> held{};
            for (int rolls = 1; rolls <= kRollsPerTurn; ++rolls) {
                for (int d = 0; d < kDiceCount; ++d)
                    if (!held[d]) faces[d] = die(rng);
                const Choice c = p.best(faces, rolls);
                if (c.kind == Choice::Kind::Score) {
                    points += c.points + c.bonus;
                    used |= 1 << c.category;
                    if (c.category <= SIXES)
                        upper = std::min(kUpperBonusThreshold, upper + c.points);
                    break;
                }
                held = c.hold;
            }
        }
        return points;
    }

private:
    const pentova::strategy::TurnPlan& plan(int used, int upper) {
        auto it = plans_.find({used, upper});
        if (it == plans_.end())
            it = plans_
                     .emplace(std::pair{used, upper},
                              pentova::strategy::TurnPlan(table_, used, upper))
                     .first;
        return it->second;
    }

    const pentova::strategy::StrategyTable& table_;
    int used_;
    int upper_;
    std::map<std::pair<int, int>, pentova::strategy::TurnPlan> plans_;
};

#endif
