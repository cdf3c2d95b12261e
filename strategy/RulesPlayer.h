#ifndef PENTOVA_STRATEGY_RULESPLAYER_H
#define PENTOVA_STRATEGY_RULESPLAYER_H

#include <optional>

#include "Advisor.h"
#include "BoardCard.h"
#include "StrategyTable.h"
#include "TurnStages.h"

namespace pentova::strategy {

// Optimal play under a set of rules from a table that holds the sets after
// the state's (and, under the game's own rules, the empty card, for what
// follows the game). Keeps the turn it solved last; not thread-safe: one per
// thread.
template <Rules R>
class RulesPlayer : public Advisor::Player {
public:
    using Table = StrategyTable<R>;

    explicit RulesPlayer(const Table& table) : table_(table) {}

    pentova::Result<Advice> advise(const BoardState& state) override {
        const pentova::Result<BoardCard> card = BoardCard::of(state);
        if (!card) return tl::unexpected(card.error());
        return advise(state, *card);
    }
    Advice advise(const BoardState& state, const BoardCard& card);

private:
    Advice gameOver(const BoardState& state, const BoardCard& card, Advice a);
    const TurnStages<R>& stages(int used);

    const Table& table_;
    TurnStages<R> turn_;
    int turnFor_ = -1;
    std::optional<TurnStages<R>> over_;
};

}  // namespace pentova::strategy

#endif
