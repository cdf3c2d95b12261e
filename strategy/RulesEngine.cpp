#include "RulesEngine.h"

#include "TableEngine.h"

namespace pentova::strategy {

template <Rules R>
Advice TableEngine<R>::advise(const BoardState& state, const BoardCard& card, int threads) {
    const int used = card.used();
    bool present = true;
    if (!card.gameOver())
        for (int c = 0; c < kCategoryCount; ++c)
            if (!(used & (1 << c)) && !table_.has(used | (1 << c))) present = false;
    if (!present) {
        // A new part of the game tree: forget the last one, so memory stays bounded.
        table_.dropLate();
        table_.computeFrom(used, threads);
    }
    return player_.advise(state, card);
}

std::unique_ptr<RulesEngine> RulesEngine::make(Rules rules) {
    if (rules == Rules::RollAll) return std::make_unique<TableEngine<Rules::RollAll>>();
    return std::make_unique<TableEngine<Rules::Carry>>();
}

}  // namespace pentova::strategy
