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
        // A new turn beyond the file: forget the last one's, so memory stays
        // small, and keep just what this turn reads.
        table_.dropLate();
        table_.computeFrom(used, threads, true);
    }
    return player_.advise(state, card);
}

std::unique_ptr<RulesEngine> RulesEngine::make(Rules rules) {
    if (rules == Rules::RollAll) return std::make_unique<TableEngine<Rules::RollAll>>();
    return std::make_unique<TableEngine<Rules::Carry>>();
}

}  // namespace pentova::strategy
