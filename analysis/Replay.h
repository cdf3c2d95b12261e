#ifndef PENTOVA_ANALYSIS_REPLAY_H
#define PENTOVA_ANALYSIS_REPLAY_H

#include <array>

#include "Advisor.h"
#include "gamemove.h"

namespace pentova::analysis {

// The engine's board state, and a move as the engine's action
// (a roll with some dice held, or an entry).
using strategy::BoardState;
using Move = strategy::Action;
using Held = std::array<bool, kDiceCount>;
using Faces = std::array<int, kDiceCount>;

// A game moved on press by press as the board moves it, for replaying a record.
class Replay {
public:
    static BoardState start(const Faces& faces, bool facesVisible);
    // Moves `at` on by the game's own rule (score_rules::apply); a roll also
    // shows the faces. False, and `at` unchanged, when the game refuses it.
    static bool step(BoardState& at, const game_move& move);

    static Move roll(const Held& held);
    static Move enter(int category);
    static bool sameMove(const Move& a, const Move& b);
    // The engine's action as a step of the game; a roll's faces are those it showed.
    static game_move moveOf(const Move& move, const Faces& faces);
};

}  // namespace pentova::analysis

#endif
