/*
 * Looks up the advice's figure for a move by its kind, kNone if there is no move, and packs held
 * dice into a mask.
 */
#include "AdviceSource.h"

double PanelAdvice::finalOf(const Move& move) const {
    switch (move.kind) {
        case Move::Kind::Roll:
            return rollFinal[move.heldMask];
        case Move::Kind::Enter:
            return enterFinal[move.category];
        case Move::Kind::NewGame:
            return newGame;
        case Move::Kind::None:
            break;
    }
    return kNone;
}

int HeldMask(const BoardState& state) {
    // Bit d stands for die d: holding dice 0 and 3 gives 1 + 8 = 9.
    int mask = 0;
    for (int d = 0; d < kDiceCount; ++d)
        if (state.held[d]) mask |= 1 << d;
    return mask;
}
