/*
 * Turns a solved CarryTable into advice for one board: the open categories and possible holds with
 * their expected points, ranked, and the best action among them. advise takes values inside a turn
 * from stages(), which solves a used set on demand and caches it, and what follows an entry
 * straight from the table, so the sets after the card's must be solved first. A finished card goes
 * to gameOver, which weighs a new game against rolling on. The caches outlive a call.
 */
#include "CarryPlayer.h"

#include <algorithm>

#include "ScoreTable.h"
#include "scorerules.h"

namespace pentova::strategy {

namespace {

// Turns kept across games: the early ones, which every game passes through.
constexpr int kKeptTurnLayers = 2;

// The dice to hold for a keep: the leftmost dice showing its faces.
std::array<bool, kDice> holdFor(int keep, const std::array<int, kDice>& faces) {
    // A copy, counted down as dice are matched: for faces 4 2 4 4 1 and a keep of two fours, dice
    // 0 and 2 are held and the third four finds its count at zero.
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
    // Stable, so ties keep their build order: the lower category, or the hold that subsets() lists
    // first, which is the one with fewer dice.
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

// Only a reference is kept, so the table must outlive the player.
CarryPlayer::CarryPlayer(const CarryTable& table) : table_(table) {}

void CarryPlayer::forget() {
    stages_.clear();
    // No used set equals -1, so the next late turn is solved afresh. over_ stays, since it depends
    // on the empty card's rows alone.
    lateFor_ = -1;
}

// A reference to a late turn holds only until another late set is asked for; map entries of early
// turns stay in place until forget().
const TurnStages& CarryPlayer::stages(int used) {
    if (CarryTable::layer(used) > kKeptTurnLayers) {
        // Later turns are kept only until another one is asked for.
        if (lateFor_ != used) late_.solveTurn(table_, used);
        lateFor_ = used;
        return late_;
    }
    auto it = stages_.find(used);
    if (it == stages_.end()) it = stages_.emplace(used, TurnStages::turn(table_, used)).first;
    return it->second;
}

Advice CarryPlayer::advise(const BoardState& s, const BoardCard& card) {
    const DiceSpace& space = DiceSpace::instance();
    const int roll = space.rollOf(s.faces);
    Advice a;
    a.freshGame = table_.fresh();
    a.newGame = s.facesVisible ? table_.value(0, 0, roll) : a.freshGame;
    if (card.gameOver()) return gameOver(s, card, a);

    const TurnStages& turn = stages(card.used());
    const int upper = card.cappedUpper();
    const int lane = UpperLanes::instance().laneOf(card.used(), upper);
    const int keepAll = DiceSpace::rollKeep(roll);
    const int points = card.points();
    if (s.rolls == 0 && !s.facesVisible) {
        // Unseen faces are as good as rolled: nothing to choose but to roll.
        a.expected = points + turn.keepValue(kRollsPerTurn, 0, lane);
        a.best.expected = a.expected;
        return a;
    }
    if (s.rolls > 0) {
        const FaceCounts& counts = space.counts(keepAll);
        for (int c = 0; c < kCategoryCount; ++c) {
            if (card.used() & (1 << c)) continue;
            CategoryOption o;
            o.category = c;
            o.points = ScoreTable::instance().score(c, roll);
            int nextUpper = upper;
            if (c < kUpperCategories) {
                o.bonus = score_rules::bonus_gained(card.upper(), o.points);
                nextUpper = score_rules::capped_upper(upper + (c + 1) * counts[c]);
            }
            // The total counts points already on the card, so entries and holds compare directly.
            // The roll is passed on because the next turn may hold these same faces.
            o.expected =
                points + o.points + o.bonus + table_.value(card.used() | (1 << c), nextUpper, roll);
            a.categories.push_back(o);
        }
    }
    if (s.rolls < kRollsPerTurn) {
        // Before the first roll, holding all five makes them scoreable; later
        // it only spends a roll.
        for (int k : space.subsets(keepAll))
            if (k != keepAll || s.rolls == 0)
                a.holds.push_back({holdFor(k, s.faces),
                                   points + turn.keepValue(kRollsPerTurn - s.rolls, k, lane)});
    }
    bestFirst(a.categories);
    bestFirst(a.holds);
    a.best = choose(a);
    a.expected = points + turn.rollValue(s.rolls, roll, lane);
    return a;
}

Advice CarryPlayer::gameOver(const BoardState& s, const BoardCard& card, Advice a) {
    const DiceSpace& space = DiceSpace::instance();
    const int roll = space.rollOf(s.faces);
    a.gameOver = true;
    a.expected = card.points();
    a.best.kind = Action::Kind::NewGame;
    a.best.expected = a.newGame;
    const int left = kRollsPerTurn - s.rolls;
    if (left == 0) return a;
    // Built once and reused: it depends on the empty card's rows, not on the card just finished.
    if (!over_) over_ = TurnStages::gameOver(table_.rows(0));
    // Holding all five is the same as New Game now.
    const int keepAll = DiceSpace::rollKeep(roll);
    for (int k : space.subsets(keepAll))
        if (k != keepAll) a.holds.push_back({holdFor(k, s.faces), over_->keepValue(left, k, 0)});
    bestFirst(a.holds);
    // The list cannot be empty here, as the empty keep is always a proper subset of five dice. A
    // tie stays with New Game.
    if (a.holds.front().expected > a.newGame) {
        a.best.kind = Action::Kind::Roll;
        a.best.hold = a.holds.front().hold;
        a.best.expected = a.holds.front().expected;
    }
    return a;
}

}  // namespace pentova::strategy
