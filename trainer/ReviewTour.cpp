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

std::vector<Choice> ReviewTour::choices(int rows) const {
    if (empty()) return {};
    return RankedChoices::of(current().advice, current().before, current().chosen, rows);
}

int ReviewTour::errorFrom(int direction) const {
    using pentova::analysis::ErrorClass;
    for (int i = at_ + direction; i >= 0 && i < size(); i += direction)
        if (steps_[i].kind >= ErrorClass::Mistake) return i;
    return -1;
}

bool ReviewTour::goToError(int direction) {
    const int i = errorFrom(direction);
    return i >= 0 && go(i);
}
