#include "DrillQuiz.h"

#include "GameReview.h"
#include "Translate.h"

using pentova::analysis::ErrorClass;
using pentova::analysis::GameReview;

DrillQuiz::DrillQuiz(DrillDeck deck) : deck_(std::move(deck)) { next(); }

void DrillQuiz::next() {
    question_.reset();
    key_.clear();
    answered_ = false;
    const auto item = deck_.next();
    if (!item) return;
    question_ = DrillDeck::positionOf(item->key);  // a deck holds only readable keys
    if (question_) key_ = item->key;
}

DrillQuiz::Verdict DrillQuiz::answer(const pentova::analysis::Move& chosen,
                                     const pentova::strategy::Advice& advice) {
    Verdict v;
    if (!question_) return v;
    v.best = advice.best;
    const auto judged = GameReview::judge(*question_, chosen, advice);
    v.cost = judged ? judged->cost : 0.0;
    v.kind = judged ? judged->kind : ErrorClass::Best;
    v.right = v.kind == ErrorClass::Best;
    v.counted = !answered_;
    if (v.counted) {
        answered_ = true;
        ++asked_;
        right_ += v.right;
        deck_.answer(key_, v.right);
        pending_.push_back({key_, v.right});
    }
    return v;
}

std::string DrillQuiz::tally() const {
    return pentova::format(pentova::tr("%1$d of %2$d right"), static_cast<int>(right_),
                           static_cast<int>(asked_));
}

std::vector<DrillStore::Answer> DrillQuiz::takeAnswers() {
    std::vector<DrillStore::Answer> out;
    out.swap(pending_);
    return out;
}
