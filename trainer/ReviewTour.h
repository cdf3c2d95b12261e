#ifndef PENTOVA_TRAINER_REVIEWTOUR_H
#define PENTOVA_TRAINER_REVIEWTOUR_H

#include <vector>

#include "GameReview.h"
#include "RankedChoices.h"

// A judged game's decisions, one at a time: the position as it was, the
// player's move, the best one and every alternative.
class ReviewTour {
public:
    using Step = pentova::analysis::ReviewedDecision;

    ReviewTour() = default;
    explicit ReviewTour(const pentova::analysis::GameReview& review) : steps_(review.decisions()) {}

    bool empty() const { return steps_.empty(); }
    int size() const { return static_cast<int>(steps_.size()); }
    int at() const { return at_; }
    const Step& current() const { return steps_[at_]; }
    // 1..13
    int turn() const;
    // The current decision's choices ranked, the player's among at most `rows`.
    std::vector<Choice> choices(int rows) const;

    // Each moves within the steps and says whether it moved.
    bool next() { return go(at_ + 1); }
    bool previous() { return go(at_ - 1); }
    bool go(int step);
    // To the first decision of `turn` (1..13), or the decision of a record's step.
    bool goToTurn(int turn);
    bool goToRecordStep(int step);
    // To the nearest error (a mistake or a blunder) after the current
    // decision (`direction` 1) or before it (-1); false when there is none.
    bool goToError(int direction);
    bool hasError(int direction) const { return errorFrom(direction) >= 0; }

private:
    int errorFrom(int direction) const;

    std::vector<Step> steps_;
    int at_ = 0;
};

#endif
