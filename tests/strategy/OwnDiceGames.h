#ifndef PENTOVA_TESTS_STRATEGY_OWNDICEGAMES_H
#define PENTOVA_TESTS_STRATEGY_OWNDICEGAMES_H

#include <random>

#include "BoardCard.h"
#include "HandWorked.h"
#include "RulesPlayer.h"

// Plays the rest of a roll-all game from a between-turn state with the
// optimal strategy and dice of its own (not the model's), for Monte Carlo checks.
class OwnDiceGames {
public:
    OwnDiceGames(const pentova::strategy::RollAllTable& table, int used, int upper)
        : player_(table), start_(pentova::strategy::hand_worked::cardWith(used, upper)) {}

    // Points scored from the state to the end of the game, bonus included.
    int play(std::mt19937_64& rng) {
        using pentova::strategy::Action;
        using pentova::strategy::BoardCard;
        std::uniform_int_distribution<int> die(1, 6);
        pentova::strategy::BoardState s = start_;
        const int before = BoardCard::of(s).value().points();
        while (!BoardCard::of(s).value().gameOver()) {
            s.held = {};
            for (s.rolls = 1; s.rolls <= kRollsPerTurn; ++s.rolls) {
                for (int d = 0; d < kDiceCount; ++d)
                    if (!s.held[d]) s.faces[d] = die(rng);
                const pentova::strategy::Advice a = player_.advise(s).value();
                if (a.best.kind == Action::Kind::Score) {
                    s.used[a.best.category] = true;
                    s.scores[a.best.category] = a.categoryOption(a.best.category)->points;
                    break;
                }
                s.held = a.best.hold;
            }
            s.rolls = 0;
        }
        return BoardCard::of(s).value().points() - before;
    }

private:
    pentova::strategy::RulesPlayer<pentova::strategy::Rules::RollAll> player_;
    pentova::strategy::BoardState start_;
};

#endif
