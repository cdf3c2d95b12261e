#include "Replay.h"

#include "scorerules.h"

namespace pentova::analysis {

BoardState Replay::start(const Faces& faces, bool facesVisible) {
    BoardState p;
    p.faces = faces;
    p.facesVisible = facesVisible;
    return p;
}

bool Replay::step(BoardState& at, const game_move& move) {
    if (!score_rules::apply(at, move)) return false;
    if (move.what == game_move::kind::roll) at.facesVisible = true;
    return true;
}

game_move Replay::moveOf(const Move& move, const Faces& faces) {
    return move.kind == Move::Kind::Roll ? game_move::roll(move.hold, faces)
                                         : game_move::enter(move.category);
}

Move Replay::roll(const Held& held) { return Move{Move::Kind::Roll, held, -1, 0.0}; }

Move Replay::enter(int category) { return Move{Move::Kind::Score, {}, category, 0.0}; }

// Only the field that belongs to the kind is compared.
bool Replay::sameMove(const Move& a, const Move& b) {
    if (a.kind != b.kind) return false;
    return a.kind == Move::Kind::Roll ? a.hold == b.hold : a.category == b.category;
}

}  // namespace pentova::analysis
