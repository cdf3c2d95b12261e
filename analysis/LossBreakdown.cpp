#include "LossBreakdown.h"

#include "Translate.h"

namespace pentova::analysis {

LossBreakdown::Phase LossBreakdown::phaseOf(int turn) {
    if (turn <= kLastOpeningTurn) return Opening;
    if (turn <= kLastMiddleTurn) return Middle;
    if (turn <= kCategoryCount) return Closing;
    return AfterTheGame;
}

std::string_view LossBreakdown::name(Phase phase) {
    switch (phase) {
        case Opening:
            return pentova::tr("opening (turns 1-4)");
        case Middle:
            return pentova::tr("middle (5-9)");
        case Closing:
            return pentova::tr("closing (10-13)");
        case AfterTheGame:
            break;
    }
    return pentova::tr("after the game");
}

void LossBreakdown::add(const GameReview& review) {
    ++games_;
    // The category each turn entered: the one its position has open and
    // the next turn's has used; the last turn's is the one left open.
    std::array<int, kCategoryCount + 1> entered{};
    entered.fill(-1);
    const std::vector<BoardState>& at = review.questions();
    for (size_t i = 0; i < at.size(); ++i) {
        const int turn = at[i].turn();
        if (turn > kCategoryCount || entered[turn - 1] >= 0) continue;
        for (size_t j = i + 1; j < at.size() && entered[turn - 1] < 0; ++j)
            for (int c = 0; c < kCategoryCount; ++c)
                if (!at[i].used[c] && at[j].used[c]) entered[turn - 1] = c;
        if (turn == kCategoryCount)
            for (int c = 0; c < kCategoryCount; ++c)
                if (!at[i].used[c]) entered[turn - 1] = c;
    }
    for (const ReviewedDecision& d : review.decisions()) {
        const int turn = d.before.turn();
        byPhase_[phaseOf(turn)] += d.cost;
        if (turn <= kCategoryCount && entered[turn - 1] >= 0)
            byCategory_[entered[turn - 1]] += d.cost;
    }
}

void LossBreakdown::add(const LossBreakdown& other) {
    games_ += other.games_;
    for (int c = 0; c < kCategoryCount; ++c) byCategory_[c] += other.byCategory_[c];
    for (int p = 0; p < kPhases; ++p) byPhase_[p] += other.byPhase_[p];
}

double LossBreakdown::total() const {
    double sum = 0;
    for (double v : byPhase_) sum += v;
    return sum;
}

}  // namespace pentova::analysis
