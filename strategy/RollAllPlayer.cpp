/*
 * Answers a board position by adding the points already on the card to the expected points still
 * to come. A finished card and a turn not yet rolled need only the table. After a roll, the turn's
 * plan is fetched from the cache or solved, and its ranked choices are split into categories and
 * holds.
 */
#include "RollAllPlayer.h"

namespace pentova::strategy {

namespace {
// Solved turns kept before the cache starts over.
constexpr size_t kKeptPlans = 4096;
}  // namespace

RollAllPlayer::RollAllPlayer(const StrategyTable& table) : table_(table) {}

Advice RollAllPlayer::advise(const BoardState& s, const BoardCard& card) {
    Advice a;
    a.freshGame = a.newGame = table_.newGame();
    const int upper = card.cappedUpper();
    if (card.gameOver()) {
        // The faces left do not matter to the next game: nothing to roll for.
        a.gameOver = true;
        a.expected = card.points();
        a.best.kind = Action::Kind::NewGame;
        a.best.expected = a.newGame;
        return a;
    }
    if (s.rolls == 0) {
        a.expected = card.points() + table_.value(card.used(), upper);
        a.best.expected = a.expected;
        return a;
    }
    auto it = plans_.find({card.used(), upper});
    if (it == plans_.end()) {
        // Clearing has to come before the emplace: done afterwards, it would destroy the plan that
        // the iterator points to.
        if (plans_.size() >= kKeptPlans) plans_.clear();
        it = plans_.emplace(std::pair{card.used(), upper}, TurnPlan(table_, card.used(), upper))
                 .first;
    }
    const std::vector<Choice> choices = it->second.choices(s.faces, s.rolls);
    for (const Choice& c : choices) {
        if (c.kind == Choice::Kind::Score)
            a.categories.push_back({c.category, c.points, c.bonus, card.points() + c.expected});
        else
            a.holds.push_back({c.hold, card.points() + c.expected});
    }
    // The choices arrive sorted by expected points, so the first is the best; front() needs at
    // least one open category.
    const Choice& best = choices.front();
    a.best.kind = best.kind == Choice::Kind::Score ? Action::Kind::Score : Action::Kind::Roll;
    a.best.category = best.kind == Choice::Kind::Score ? best.category : -1;
    a.best.hold = best.hold;
    a.best.expected = card.points() + best.expected;
    a.expected = a.best.expected;
    return a;
}

}  // namespace pentova::strategy
