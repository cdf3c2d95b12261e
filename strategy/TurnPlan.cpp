/*
 * Solves a turn once in the constructor, then ranks the moves for whatever roll comes up. Scoring
 * moves are valued from the stored outcomes, holds from the solver's levels.
 */
#include "TurnPlan.h"

#include <algorithm>

#include "scorerules.h"

namespace pentova::strategy {

TurnPlan::TurnPlan(const StrategyTable& table, int used, int upper) : used_(used), upper_(upper) {
    table.outcomes(used, upper, outcomes_);
    // With no open category the solver is not run, and the expected value stays 0.
    if (!outcomes_.empty()) start_ = solver_.solve(outcomes_);
}

std::vector<Choice> TurnPlan::choices(const std::array<int, kDice>& faces, int rollsMade) const {
    std::vector<Choice> out;
    if (outcomes_.empty()) return out;
    const DiceSpace& space = DiceSpace::instance();
    const ScoreTable& scores = ScoreTable::instance();
    const int roll = space.rollOf(faces);
    const FaceCounts& counts = space.counts(DiceSpace::rollKeep(roll));

    for (const CategoryOutcome& o : outcomes_) {
        Choice c;
        c.kind = Choice::Kind::Score;
        c.category = o.category;
        c.points = scores.score(o.category, roll);
        if (o.category < kUpperCategories) {
            // byCount already includes points, bonus and future value, so the bonus below is only
            // reported, not added again.
            c.expected = o.byCount[counts[o.category]];
            c.bonus = score_rules::bonus_gained(upper_, c.points);
        } else {
            c.expected = c.points + o.future;
        }
        out.push_back(c);
    }
    if (rollsMade < kRollsPerTurn) {
        // Keeping all five and rolling none is the same as entering now.
        for (int keep : space.subsets(DiceSpace::rollKeep(roll))) {
            if (keep == DiceSpace::rollKeep(roll)) continue;
            Choice c;
            c.kind = Choice::Kind::Hold;
            // After the first roll two rolls are left, after the second one.
            c.expected = solver_.keepValue(kRollsPerTurn - rollsMade, keep);
            FaceCounts want = space.counts(keep);
            // Turns the keep's face counts into individual dice, taking matching ones from the
            // left: for 5 5 5 2 1 and a keep of two fives, the first two dice are held.
            for (int d = 0; d < kDice; ++d) {
                uint8_t& n = want[faces[d] - 1];
                if (n > 0) {
                    c.hold[d] = true;
                    --n;
                }
            }
            out.push_back(c);
        }
    }
    // Categories were pushed before holds, and a stable sort keeps that order among equal values,
    // so scoring wins a tie.
    std::stable_sort(out.begin(), out.end(),
                     [](const Choice& a, const Choice& b) { return a.expected > b.expected; });
    return out;
}

Choice TurnPlan::best(const std::array<int, kDice>& faces, int rollsMade) const {
    std::vector<Choice> all = choices(faces, rollsMade);
    return all.empty() ? Choice{} : all.front();
}

}  // namespace pentova::strategy
