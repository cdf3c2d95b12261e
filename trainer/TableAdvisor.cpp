/*
 * Turns the strategy table into advice for one table state: the expected final score of each entry
 * and each set of held dice, and the best move among them. prepare() must fill the table before
 * advise() is asked. advise() gets the turn's plan from planFor(), which keeps the last one, and
 * before the first roll takes its values from firstRollKeeps(), which is built on that plan.
 */
#include "TableAdvisor.h"

#include <algorithm>
#include <sstream>

#include "DiceSpace.h"
#include "ScoreTable.h"
#include "TableCache.h"

using namespace pentova::strategy;

namespace {

// Lists the faces in rising order: counts of two 1s, one 3 and two 6s give 1, 1, 3, 6, 6.
std::array<int, kDice> FacesOfRoll(int roll) {
    const FaceCounts& counts = DiceSpace::instance().counts(DiceSpace::rollKeep(roll));
    std::array<int, kDice> faces{};
    int d = 0;
    for (int f = 0; f < kFaces; ++f)
        for (int n = 0; n < counts[f]; ++n) faces[d++] = f + 1;
    return faces;
}

// Bit d of the mask stands for die d. With faces 3, 3, 5, 1, 6, masks 1 and 2 both keep a single 3
// and so give the same index.
int KeepOf(const std::array<int, kDiceCount>& faces, int heldMask) {
    FaceCounts counts{};
    for (int d = 0; d < kDiceCount; ++d)
        if (heldMask & (1 << d)) ++counts[faces[d] - 1];
    return DiceSpace::instance().indexOf(counts);
}

// Two moves this close are the same to the player; the earlier one is kept.
constexpr double kTieMargin = 1e-9;

}  // namespace

TableAdvisor::TableAdvisor(std::string cachePath, int threads)
    : cachePath_(std::move(cachePath)), threads_(threads) {}

std::string TableAdvisor::prepare(const std::function<void(double)>& progress) {
    if (progress) progress(-1.0);  // the table reports no share done
    std::ostringstream notes;
    TableCache::obtain(cachePath_, threads_, table_, notes);
    if (progress) progress(1.0);
    std::string line = notes.str();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    // The notes are returned only when the table is not complete; an empty string means ready.
    return table_.isComplete() ? std::string() : line;
}

const TurnPlan& TableAdvisor::planFor(int used, int upper) {
    if (!plan_ || used != planUsed_ || upper != planUpper_) {
        plan_.emplace(table_, used, upper);
        planUsed_ = used;
        planUpper_ = upper;
        // The keep values belong to the plan just replaced, so they must be worked out anew. The
        // returned reference also holds only until another state is asked for.
        keeps_.clear();
    }
    return *plan_;
}

// Needs plan_ to be set, so advise() calls planFor() first.
const std::vector<double>& TableAdvisor::firstRollKeeps() {
    if (!keeps_.empty()) return keeps_;
    const DiceSpace& space = DiceSpace::instance();
    keeps_.assign(DiceSpace::kKeepCount, 0.0);
    for (int r = 0; r < DiceSpace::kRollCount; ++r)
        keeps_[DiceSpace::rollKeep(r)] = plan_->best(FacesOfRoll(r), 1).expected;
    // A partial keep is worth the mean over the face its next die shows.
    for (int k = DiceSpace::kPartialCount - 1; k >= 0; --k) {
        double sum = 0.0;
        for (int f = 0; f < kFaces; ++f) sum += keeps_[space.withFace(k, f)];
        keeps_[k] = sum / kFaces;
    }
    return keeps_;
}

Advice TableAdvisor::advise(const TableState& state) {
    Advice a;
    a.enterFinal.fill(Advice::kNone);
    a.rollFinal.fill(Advice::kNone);
    const ScoreTable& scores = ScoreTable::instance();
    const int roll = DiceSpace::instance().rollOf(state.faces);
    for (int c = 0; c < kCategoryCount; ++c) a.points[c] = scores.score(c, roll);
    // The points are filled in by now, but `valid` is not set for a finished game.
    if (state.gameOver()) return a;

    // Upper sums beyond the bonus threshold are treated as equal to it, so they share one plan.
    const TurnPlan& plan = planFor(state.used, std::min(state.upper, kUpperBonusThreshold));
    if (state.rolls == 0) {
        const std::vector<double>& keeps = firstRollKeeps();
        for (int m = 0; m < TableState::kHoldMasks; ++m)
            a.rollFinal[m] = state.points + keeps[KeepOf(state.faces, m)];
    } else {
        for (const Choice& c : plan.choices(state.faces, state.rolls))
            if (c.kind == Choice::Kind::Score) a.enterFinal[c.category] = state.points + c.expected;
        if (state.rolls < kRollsPerTurn) {
            // Values are gathered by what is kept, not by which dice. A choice that holds the
            // first of two 4s thus also gives its value to the mask that holds the second.
            std::vector<double> byKeep(DiceSpace::kKeepCount, Advice::kNone);
            for (const Choice& c : plan.choices(state.faces, state.rolls)) {
                if (c.kind != Choice::Kind::Hold) continue;
                int held = 0;
                for (int d = 0; d < kDiceCount; ++d)
                    if (c.hold[d]) held |= 1 << d;
                byKeep[KeepOf(state.faces, held)] = state.points + c.expected;
            }
            for (int m = 0; m < TableState::kHoldMasks - 1; ++m)
                a.rollFinal[m] = byKeep[KeepOf(state.faces, m)];
            // All five held: the roll counts and changes nothing.
            a.rollFinal[TableState::kHoldMasks - 1] =
                state.points + plan.best(state.faces, state.rolls + 1).expected;
        }
    }
    // The best move; an entry wins a tie, as in the coach.
    for (int c = 0; c < kCategoryCount; ++c) {
        if (a.enterFinal[c] > a.bestFinal) {
            a.bestFinal = a.enterFinal[c];
            a.best = Move{Move::Kind::Enter, 0, c};
        }
    }
    for (int m = 0; m < TableState::kHoldMasks; ++m) {
        // With an entry at 200, a roll at 200.0000000005 does not replace it, so rounding noise
        // cannot change the advice.
        if (a.rollFinal[m] > a.bestFinal + kTieMargin) {
            a.bestFinal = a.rollFinal[m];
            a.best = Move{Move::Kind::Roll, m, -1};
        }
    }
    // Faces the player has not seen cannot be worth holding to them.
    if (!state.facesSeen && state.rolls == 0) {
        a.best = Move{Move::Kind::Roll, 0, -1};
        a.bestFinal = a.rollFinal[0];
    }
    a.valid = true;
    return a;
}
