#ifndef PENTOVA_STRATEGY_ROLLALLPLAYER_H
#define PENTOVA_STRATEGY_ROLLALLPLAYER_H

#include <map>
#include <utility>

#include "Advisor.h"
#include "BoardCard.h"
#include "StrategyTable.h"
#include "TurnPlan.h"

namespace pentova::strategy {

// Optimal play of the variant in which every turn rolls all five dice, from
// its complete table. Keeps the turns it solved; not thread-safe.
class RollAllPlayer {
public:
    explicit RollAllPlayer(const StrategyTable& table);

    Advice advise(const BoardState& state, const BoardCard& card);

private:
    const StrategyTable& table_;
    std::map<std::pair<int, int>, TurnPlan> plans_;
};

}  // namespace pentova::strategy

#endif
