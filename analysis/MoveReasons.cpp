#include "MoveReasons.h"

#include <algorithm>

#include "scorerules.h"

namespace pentova::analysis {

namespace {

constexpr int kParDice = 3;  // three of each face make the bonus's 63

}  // namespace

MoveReasons::MoveReasons(TurnOutlook::AdviceFor advise, const BoardState& at,
                         const strategy::Advice& advice)
    : at_(at), advice_(advice), outlook_(std::move(advise), at) {}

MoveReasons::MoveReasons(strategy::Advisor& advisor, const BoardState& at,
                         const strategy::Advice& advice)
    : MoveReasons(
          // Every position a turn reaches from `at` is one the engine takes.
          [&advisor](const BoardState& p) {
              return advisor.advise(p).value_or(strategy::Advice{});
          },
          at, advice) {}

EntryFigures MoveReasons::entry(int category) const {
    EntryFigures e;
    const strategy::CategoryOption* o = advice_.categoryOption(category);
    if (!o) return e;
    e.category = category;
    e.points = o->points;
    e.bonus = o->bonus;
    e.expected = o->expected;
    e.later = o->expected - at_.total() - o->points - o->bonus;
    if (category < kUpperCategories) {
        const int open = TurnOutlook::openUpper(at_);
        e.endsBonus =
            score_rules::upper_bonus(at_.upper_sum) == 0 &&
            TurnOutlook::bonusReachable(at_.upper_sum, open) &&
            !TurnOutlook::bonusReachable(at_.upper_sum + e.points, open & ~(1 << category));
        e.belowPar = std::max(0, kParDice * (category + 1) - e.points);
    }
    return e;
}

MoveReason MoveReasons::of(const Move& move) {
    MoveReason r;
    r.move = move;
    r.expected = advice_.valueOf(move, at_.faces);
    switch (move.kind) {
        case Move::Kind::NewGame:
            r.kind = MoveReason::Kind::NewGame;
            return r;
        case Move::Kind::Score:
            r.kind = MoveReason::Kind::Entry;
            r.entry = entry(move.category);
            for (const strategy::CategoryOption& o : advice_.categories)
                if (o.category != move.category) {
                    r.instead = entry(o.category);
                    break;
                }
            return r;
        case Move::Kind::Roll:
            break;
    }
    if (advice_.gameOver)
        r.kind = MoveReason::Kind::AfterGame;
    else if (at_.rolls == 0)
        r.kind = MoveReason::Kind::CarryHold;
    r.outlook = outlook_.of(move.hold, r.expected);
    return r;
}

}  // namespace pentova::analysis
