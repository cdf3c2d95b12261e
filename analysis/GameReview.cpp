#include "GameReview.h"

#include <algorithm>

namespace pentova::analysis {

using strategy::Advice;

GameReview::GameReview(const GameRecord& record) {
    questions_ = record.positions();
    // This leaves questions_ and moves_ equally long, so one step index serves both, as well as
    // judged_ and answeredSteps_.
    questions_.pop_back();  // the position after the last step asks nothing
    for (const RecordStep& step : record.steps()) moves_.push_back(step.move);
    judged_.resize(questions_.size());
    answeredSteps_.resize(questions_.size());
    series_.assign(kCategoryCount, 0.0);
    final_ = record.finalScore();
    series_.push_back(final_);
}

void GameReview::add(const BoardState& before, const Move& move, const BoardState& after) {
    questions_.push_back(before);
    moves_.push_back(move);
    judged_.emplace_back();
    answeredSteps_.push_back(false);
    final_ = after.total();
    series_.back() = final_;
}

pentova::Result<GameReview> GameReview::of(const GameRecord& record, strategy::Advisor& advisor) {
    GameReview r(record);
    for (size_t i = 0; i < r.questions_.size(); ++i) {
        const pentova::Result<strategy::Advice> advice = advisor.advise(r.questions_[i]);
        if (!advice) return tl::unexpected(advice.error());
        r.answer(i, *advice);
    }
    return r;
}

std::optional<ReviewedDecision> GameReview::judge(const BoardState& before, const Move& chosen,
                                                  const Advice& advice) {
    if (advice.categories.size() + advice.holds.size() < 2) return std::nullopt;
    ReviewedDecision d;
    d.before = before;
    d.chosen = chosen;
    d.best = advice.best;
    d.bestValue = advice.best.expected;
    // The trainer's panel reads a move's value the same way.
    const double value = advice.valueOf(chosen, before.faces);
    d.chosenValue = value < 0 ? d.bestValue : value;
    d.cost = std::max(0.0, d.bestValue - d.chosenValue);
    d.kind = ErrorClass::of(d.cost);
    d.advice = advice;
    return d;
}

void GameReview::answer(size_t step, const Advice& advice) {
    if (step >= questions_.size()) return;
    const BoardState& before = questions_[step];
    if (before.rolls == 0) series_[before.turn() - 1] = advice.expected;
    if (step == 0) start_ = advice.expected;
    judged_[step] = judge(before, moves_[step], advice);
    if (judged_[step]) judged_[step]->step = static_cast<int>(step);
    if (!answeredSteps_[step]) {
        answeredSteps_[step] = true;
        ++answered_;
    }
    decisions_.clear();
    for (const auto& d : judged_)
        if (d) decisions_.push_back(*d);
}

double GameReview::decisionLoss() const {
    double sum = 0.0;
    for (const ReviewedDecision& d : decisions_) sum += d.cost;
    return sum;
}

std::array<int, ErrorClass::kCount> GameReview::classCounts() const {
    std::array<int, ErrorClass::kCount> counts{};
    for (const ReviewedDecision& d : decisions_) ++counts[d.kind];
    return counts;
}

std::vector<ReviewedDecision> GameReview::costliest(int count) const {
    std::vector<ReviewedDecision> out;
    for (const ReviewedDecision& d : decisions_)
        if (d.kind != ErrorClass::Best) out.push_back(d);
    // A stable sort keeps decisions of equal cost in the order they were played.
    std::stable_sort(
        out.begin(), out.end(),
        [](const ReviewedDecision& a, const ReviewedDecision& b) { return a.cost > b.cost; });
    if (static_cast<int>(out.size()) > count) out.resize(static_cast<size_t>(count));
    return out;
}

}  // namespace pentova::analysis
