#include "OpenedRecord.h"

std::vector<OpenedRecord::Question> OpenedRecord::open(
    const pentova::analysis::GameRecord& record) {
    ++opened_;
    review_.emplace(record);
    told_ = false;
    std::vector<Question> questions;
    const auto& positions = review_->questions();
    for (size_t i = 0; i < positions.size(); ++i)
        questions.push_back(
            {-1 - ((opened_ << kOpenedShift) | static_cast<int64_t>(i)), positions[i]});
    return questions;
}

void OpenedRecord::answer(int64_t id, const Advice& advice) {
    const int64_t value = -1 - id;
    if (!review_ || (value >> kOpenedShift) != opened_) return;
    review_->answer(static_cast<size_t>(value & kStepMask), advice);
}

bool OpenedRecord::takeJudged() {
    if (!judged() || told_) return false;
    told_ = true;
    return true;
}
