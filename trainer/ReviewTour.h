#ifndef PENTOVA_TRAINER_REVIEWTOUR_H
#define PENTOVA_TRAINER_REVIEWTOUR_H

#include <vector>

#include "AdviceSource.h"

class GameLedger;

// A finished game's decisions, one at a time: the position as it was, the
// player's move, the best one and every alternative.
class ReviewTour {
public:
    struct Step {
        int decision = 0;  // its index among the game's decisions
        int turn = 0;
        BoardState before;
        Action chosen;
        Action best;
        double cost = 0.0;
        Advice advice;
    };

    ReviewTour() = default;
    explicit ReviewTour(std::vector<Step> steps) : steps_(std::move(steps)) {}
    // The judged decisions of the ledger that had a choice.
    static ReviewTour of(const GameLedger& ledger);

    bool empty() const { return steps_.empty(); }
    int size() const { return static_cast<int>(steps_.size()); }
    int at() const { return at_; }
    const Step& current() const { return steps_[at_]; }
    const std::vector<Step>& steps() const { return steps_; }

    // Each moves within the steps and says whether it moved.
    bool next();
    bool previous();
    bool first();
    bool last();
    bool go(int step);
    // The first step of `turn` (1..13), or the step of a game's decision.
    bool goToTurn(int turn);
    bool goToDecision(int decision);

private:
    std::vector<Step> steps_;
    int at_ = 0;
};

#endif
