#ifndef PENTOVA_STRATEGY_CARRYPLAYER_H
#define PENTOVA_STRATEGY_CARRYPLAYER_H

#include <map>
#include <optional>

#include "Advisor.h"
#include "BoardCard.h"
#include "CarryTable.h"
#include "TurnStages.h"

namespace pentova::strategy {

// Optimal play under the game's own rules from a carry table that holds the
// sets after the state's (and the empty card, for what follows the game).
// Keeps the turns it solved; not thread-safe: one per thread.
class CarryPlayer {
public:
    explicit CarryPlayer(const CarryTable& table);

    Advice advise(const BoardState& state, const BoardCard& card);
    // Forgets the solved turns (the table's late sets changed).
    void forget();

private:
    Advice gameOver(const BoardState& state, const BoardCard& card, Advice a);
    const TurnStages& stages(int used);

    const CarryTable& table_;
    std::map<int, TurnStages> stages_;  // early turns
    TurnStages late_;                   // the last later turn
    int lateFor_ = -1;
    std::optional<TurnStages> over_;
};

}  // namespace pentova::strategy

#endif
