#include "RulesEngine.h"

#include "TableEngine.h"

namespace pentova::strategy {

namespace {

// Sets past a late turn kept when it is solved: its successors and theirs.
constexpr int kTurnsKept = 2;

}  // namespace

template <Rules R>
Advice TableEngine<R>::advise(const BoardState& state, const BoardCard& card, int threads) {
    const int used = card.used();
    bool present = true;
    if (!card.gameOver())
        for (int c = 0; c < kCategoryCount; ++c)
            if (!(used & (1 << c)) && !table_.has(used | (1 << c))) present = false;
    if (!present) {
        // A turn beyond the file. Kept: what this turn and the next read, and
        // what the turn before read (judged after this one is shown); the
        // rest goes, so memory stays small, and every other turn solves its
        // smaller part of the game again.
        table_.dropLateBut(used);
        table_.computeFrom(used, threads, kTurnsKept);
    }
    return player_.advise(state, card);
}

std::unique_ptr<RulesEngine> RulesEngine::make(Rules rules) {
    if (rules == Rules::RollAll) return std::make_unique<TableEngine<Rules::RollAll>>();
    return std::make_unique<TableEngine<Rules::Carry>>();
}

}  // namespace pentova::strategy
