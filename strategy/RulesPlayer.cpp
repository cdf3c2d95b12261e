#include "RulesPlayer.h"

#include <algorithm>

#include "ScoreTable.h"
#include "scorerules.h"

namespace pentova::strategy {

namespace {

// The dice to hold for a keep: the leftmost dice showing its faces.
std::array<bool, kDice> holdFor(int keep, const std::array<int, kDice>& faces) {
    FaceCounts want = DiceSpace::instance().counts(keep);
    std::array<bool, kDice> hold{};
    for (int d = 0; d < kDice; ++d) {
        uint8_t& n = want[faces[d] - 1];
        if (n > 0) {
            hold[d] = true;
            --n;
        }
    }
    return hold;
}

template <typename T>
void bestFirst(std::vector<T>& v) {
    std::stable_sort(v.begin(), v.end(),
                     [](const T& a, const T& b) { return a.expected > b.expected; });
}

// The best action among the entries and the holds; entering wins ties.
Action choose(const Advice& a) {
    Action best;
    if (!a.categories.empty()) {
        best.kind = Action::Kind::Score;
        best.category = a.categories.front().category;
        best.expected = a.categories.front().expected;
    }
    if (!a.holds.empty() && (a.categories.empty() || a.holds.front().expected > best.expected)) {
        best.kind = Action::Kind::Roll;
        best.category = -1;
        best.hold = a.holds.front().hold;
        best.expected = a.holds.front().expected;
    }
    return best;
}

}  // namespace

template <Rules R>
const TurnStages<R>& RulesPlayer<R>::stages(int used) {
    // A turn is asked about after each of its rolls, then the next one's:
    // solving one is cheaper than keeping many.
    if (turnFor_ != used) turn_.solveTurn(table_, used);
    turnFor_ = used;
    return turn_;
}

template <Rules R>
Advice RulesPlayer<R>::advise(const BoardState& s, const BoardCard& card) {
    constexpr bool kCarry = RuleTraits<R>::kHoldBeforeFirstRoll;
    const DiceSpace& space = DiceSpace::instance();
    const int roll = space.rollOf(s.faces);
    Advice a;
    a.freshGame = table_.fresh();
    a.newGame = kCarry && s.facesVisible ? table_.value(0, 0, roll) : a.freshGame;
    if (card.gameOver()) return gameOver(s, card, a);

    const int used = card.used();
    const int upper = card.cappedUpper();
    const int lane = UpperLanes::instance().laneOf(used, upper);
    const int keepAll = DiceSpace::rollKeep(roll);
    const int points = card.points();
    if (s.rolls == 0 && (!kCarry || !s.facesVisible)) {
        // Unseen or unholdable faces are as good as rolled: nothing to choose but to roll.
        if constexpr (kCarry)
            a.expected = points + stages(used).keepValue(kRollsPerTurn, 0, lane);
        else
            a.expected = points + table_.value(used, upper);
        a.best.expected = a.expected;
        return a;
    }
    const TurnStages<R>& turn = stages(used);
    // The game's own rules rank the expected final scores, roll-all the
    // points still to come (the card's added after): each to the bits it
    // always had, ties and all.
    const int onCard = kCarry ? points : 0;
    if (s.rolls > 0) {
        const FaceCounts& counts = space.counts(keepAll);
        for (int c = 0; c < kCategoryCount; ++c) {
            if (used & (1 << c)) continue;
            CategoryOption o;
            o.category = c;
            o.points = ScoreTable::instance().score(c, roll);
            int nextUpper = upper;
            if (c < kUpperCategories) {
                o.bonus = score_rules::bonus_gained(card.upper(), o.points);
                nextUpper = score_rules::capped_upper(upper + (c + 1) * counts[c]);
            }
            // In the table's type, as each table sums its entries.
            const typename Table::Value rest = table_.value(used | (1 << c), nextUpper, roll);
            if constexpr (kCarry)
                o.expected = onCard + o.points + o.bonus + rest;
            else
                o.expected = (o.points + o.bonus) + rest;
            a.categories.push_back(o);
        }
    }
    if (s.rolls < kRollsPerTurn) {
        // Before the first roll, holding all five makes them scoreable; later
        // it only spends a roll.
        for (int k : space.subsets(keepAll))
            if (k != keepAll || s.rolls == 0)
                a.holds.push_back({holdFor(k, s.faces),
                                   onCard + turn.keepValue(kRollsPerTurn - s.rolls, k, lane)});
    }
    bestFirst(a.categories);
    bestFirst(a.holds);
    a.best = choose(a);
    a.expected = onCard + turn.rollValue(s.rolls, roll, lane);
    if constexpr (!kCarry) {
        for (CategoryOption& o : a.categories) o.expected = points + o.expected;
        for (HoldOption& o : a.holds) o.expected = points + o.expected;
        a.best.expected = points + a.best.expected;
        a.expected = points + a.expected;
    }
    return a;
}

template <Rules R>
Advice RulesPlayer<R>::gameOver(const BoardState& s, const BoardCard& card, Advice a) {
    a.gameOver = true;
    a.expected = card.points();
    a.best.kind = Action::Kind::NewGame;
    a.best.expected = a.newGame;
    const int left = kRollsPerTurn - s.rolls;
    // Under roll-all the faces left do not matter to the next game.
    if (left == 0 || !RuleTraits<R>::kHoldBeforeFirstRoll) return a;
    const DiceSpace& space = DiceSpace::instance();
    const int roll = space.rollOf(s.faces);
    if (!over_) over_.emplace().solveGameOver(table_.rows(0));
    // Holding all five is the same as New Game now.
    const int keepAll = DiceSpace::rollKeep(roll);
    for (int k : space.subsets(keepAll))
        if (k != keepAll) a.holds.push_back({holdFor(k, s.faces), over_->keepValue(left, k, 0)});
    bestFirst(a.holds);
    if (a.holds.front().expected > a.newGame) {
        a.best.kind = Action::Kind::Roll;
        a.best.hold = a.holds.front().hold;
        a.best.expected = a.holds.front().expected;
    }
    return a;
}

template class RulesPlayer<Rules::Carry>;
template class RulesPlayer<Rules::RollAll>;

}  // namespace pentova::strategy
