/*
 * Builds the states of a game one after another. Each step copies the position it is given and
 * changes the copy, so earlier positions stay valid; the scoring itself is left to score_rules.
 */
#include "Replay.h"

#include "scorerules.h"

namespace pentova::analysis {

Position Replay::start(const Faces& faces, bool facesVisible) {
    Position p;
    p.faces = faces;
    p.facesVisible = facesVisible;
    return p;
}

Position Replay::rolled(const Position& at, const Held& held, const Faces& faces) {
    Position next = at;
    next.held = held;
    next.faces = faces;
    // No limit is checked here, so the caller must pass a position that may still roll.
    ++next.rolls;
    next.facesVisible = true;
    return next;
}

Position Replay::entered(const Position& at, int category) {
    Position next = at;
    score_rules::enter(next, category);
    return next;
}

int Replay::scoreOf(const Position& at, int category) {
    return score_rules::score(category, score_rules::tally(at.faces));
}

Move Replay::roll(const Held& held) { return Move{Move::Kind::Roll, held, -1, 0.0}; }

Move Replay::enter(int category) { return Move{Move::Kind::Score, {}, category, 0.0}; }

// Only the field that belongs to the kind is compared.
bool Replay::sameMove(const Move& a, const Move& b) {
    if (a.kind != b.kind) return false;
    return a.kind == Move::Kind::Roll ? a.hold == b.hold : a.category == b.category;
}

}  // namespace pentova::analysis
