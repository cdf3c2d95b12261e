#ifndef PENTOVA_STRATEGY_BOARDCARD_H
#define PENTOVA_STRATEGY_BOARDCARD_H

#include "Advisor.h"
#include "Result.h"

namespace pentova::strategy {

// The score card of a board state, checked: the used set, the upper sum and
// the points on the card.
class BoardCard {
public:
    // The card, or a reason naming what no board can show.
    static pentova::Result<BoardCard> of(const BoardState& state);

    int used() const { return used_; }
    int upper() const { return upper_; }  // uncapped
    int cappedUpper() const;
    int points() const { return points_; }  // bonus included
    bool gameOver() const;

private:
    int used_ = 0;
    int upper_ = 0;
    int points_ = 0;
};

}  // namespace pentova::strategy

#endif
