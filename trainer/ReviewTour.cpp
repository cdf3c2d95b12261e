#include "ReviewTour.h"

int ReviewTour::turn() const { return empty() ? 0 : current().before.turn(); }

bool ReviewTour::go(int step) {
    if (step < 0 || step >= size() || step == at_) return false;
    at_ = step;
    return true;
}

bool ReviewTour::goToTurn(int turn) {
    for (int i = 0; i < size(); ++i)
        if (steps_[i].before.turn() >= turn) return go(i) || i == at_;
    return false;
}

bool ReviewTour::goToRecordStep(int step) {
    for (int i = 0; i < size(); ++i)
        if (steps_[i].step == step) return go(i) || i == at_;
    return false;
}
