#include "ReviewTour.h"

#include "GameLedger.h"

ReviewTour ReviewTour::of(const GameLedger& ledger) {
    std::vector<Step> steps;
    for (const GameLedger::Decision& d : ledger.decisions())
        if (d.judged && d.choice)
            steps.push_back({d.index, d.turn, d.before, d.chosen, d.best, d.loss, d.advice});
    return ReviewTour(std::move(steps));
}

bool ReviewTour::go(int step) {
    if (step < 0 || step >= size() || step == at_) return false;
    at_ = step;
    return true;
}

bool ReviewTour::next() { return go(at_ + 1); }
bool ReviewTour::previous() { return go(at_ - 1); }
bool ReviewTour::first() { return go(0); }
bool ReviewTour::last() { return go(size() - 1); }

bool ReviewTour::goToTurn(int turn) {
    for (int i = 0; i < size(); ++i)
        if (steps_[i].turn >= turn) return go(i) || i == at_;
    return false;
}

bool ReviewTour::goToDecision(int decision) {
    for (int i = 0; i < size(); ++i)
        if (steps_[i].decision == decision) return go(i) || i == at_;
    return false;
}
