#ifndef PENTOVA_ANALYSIS_REPLAY_H
#define PENTOVA_ANALYSIS_REPLAY_H

#include <array>

#include "Advisor.h"

namespace pentova::analysis {

// A position is the engine's board state; a move is the engine's action
// (a roll with some dice held, or an entry).
using Position = strategy::BoardState;
using Move = strategy::Action;
using Held = std::array<bool, kDiceCount>;
using Faces = std::array<int, kDiceCount>;

// A game moved on press by press as the board moves it, for replaying a record.
class Replay {
public:
    static Position start(const Faces& faces, bool facesVisible);
    // After rolling with `held` held to `faces`; the held dice keep theirs.
    static Position rolled(const Position& at, const Held& held, const Faces& faces);
    // After entering the faces in `category`, by the score card's rules.
    static Position entered(const Position& at, int category);
    // What the faces score in `category`.
    static int scoreOf(const Position& at, int category);
    // 1..13; 14 once the game is over.
    static int turnOf(const Position& at) { return at.used_count() + 1; }

    static Move roll(const Held& held);
    static Move enter(int category);
    static bool sameMove(const Move& a, const Move& b);
};

}  // namespace pentova::analysis

#endif
