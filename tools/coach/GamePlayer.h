#ifndef PENTOVA_COACH_GAMEPLAYER_H
#define PENTOVA_COACH_GAMEPLAYER_H

#include <functional>

#include "Advisor.h"
#include "GameSimulator.h"
#include "Result.h"
#include "dicegamecore.h"

// One player at the board: reads the model's state, asks the
// policy, and presses the buttons it says.
class GamePlayer {
public:
    using Policy = std::function<pentova::Result<pentova::strategy::Advice>(
        const pentova::strategy::BoardState&)>;

    GamePlayer(dicegame& game, Policy policy);

    // Plays one game from its start; `fresh`: the program has just started
    // and shows no dice yet. Adds the game to `summary`. A refusal of the
    // policy's, or of the model's, ends the game.
    pentova::Result<> play(bool fresh, SimulationSummary& summary);
    // After a game: rolls for the next game's faces while that pays, then New Game.
    pentova::Result<> newGame();

private:
    void setHolds(const std::array<bool, kDiceCount>& hold);

    dicegame& game_;
    Policy policy_;
};

#endif
