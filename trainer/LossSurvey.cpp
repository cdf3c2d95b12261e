#include "LossSurvey.h"

using pentova::analysis::LossBreakdown;

std::vector<LossSurvey::Question> LossSurvey::survey(const std::vector<RecordShelf::Entry>& kept) {
    // The means leave abandoned games out; so does the breakdown.
    kept_.clear();
    for (const RecordShelf::Entry& e : kept)
        if (!e.record.abandoned()) kept_.push_back(e);
    return judging_ ? std::vector<Question>{} : next();
}

std::vector<LossSurvey::Question> LossSurvey::next() {
    for (const RecordShelf::Entry& e : kept_) {
        if (judged_.count(e.path)) continue;
        judging_.emplace(Judging{e.path, pentova::analysis::GameReview(e.record), nextId_});
        const std::vector<BoardState>& at = judging_->review.questions();
        std::vector<Question> out;
        for (size_t i = 0; i < at.size(); ++i) out.push_back({nextId_ + int64_t(i), at[i]});
        nextId_ += static_cast<int64_t>(at.size());
        if (!out.empty()) return out;
        judged_[e.path] = LossBreakdown();  // nothing to ask: nothing lost
        judging_.reset();
    }
    return {};
}

std::vector<LossSurvey::Question> LossSurvey::answer(int64_t id, const Advice& advice) {
    if (!judging_) return {};
    const int64_t step = id - judging_->firstId;
    if (step < 0 || step >= static_cast<int64_t>(judging_->review.questions().size())) return {};
    judging_->review.answer(static_cast<size_t>(step), advice);
    if (!judging_->review.complete()) return {};
    LossBreakdown losses;
    losses.add(judging_->review);
    judged_[judging_->path] = losses;
    judging_.reset();
    return next();
}

LossSurvey::Facts LossSurvey::facts() const {
    Facts f;
    f.records = static_cast<int>(kept_.size());
    for (const RecordShelf::Entry& e : kept_) {
        const auto found = judged_.find(e.path);
        if (found == judged_.end()) continue;
        f.losses.add(found->second);
        ++f.judged;
    }
    return f;
}
