#include "DrillSession.h"

#include <algorithm>

#include "DecisionText.h"
#include "Translate.h"

using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;

DrillSession::DrillSession(std::optional<DrillStore> store, std::function<void()> news)
    : store_(std::move(store)), news_(std::move(news)), thread_([this] { run(); }) {}

DrillSession::~DrillSession() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void DrillSession::post(std::function<void()> work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        work_.push_back(std::move(work));
    }
    changed_.notify_all();
}

void DrillSession::run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            // What is queued is still written before the end: an answer is never lost.
            changed_.wait(lock, [this] { return stopping_ || !work_.empty(); });
            if (work_.empty()) return;
            work = std::move(work_.front());
            work_.pop_front();
        }
        work();
        if (news_) news_();
    }
}

void DrillSession::open() {
    if (loading_) return;
    if (!store_ || !store_->usable()) {
        note_ = pentova::tr("No drill: no data directory; set XDG_DATA_HOME or HOME to keep one");
        return;
    }
    loading_ = true;
    post([this] {
        DrillStore::Result r = store_->load();
        std::lock_guard<std::mutex> lock(mutex_);
        loaded_ = std::move(r);
    });
}

void DrillSession::offer(std::vector<DrillStore::Offer> offers) {
    if (!store_ || !store_->usable() || offers.empty()) return;
    post([this, offers = std::move(offers)] {
        const DrillStore::Result r = store_->record(offers, {});
        std::lock_guard<std::mutex> lock(mutex_);
        if (!r) failed_ = r.error().reason;
    });
}

bool DrillSession::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    bool changed = false;
    if (loaded_) {
        loading_ = false;
        note_ = *loaded_ ? "" : loaded_->error().reason;
        quiz_.emplace(*loaded_ ? **loaded_ : DrillDeck{});
        verdict_.reset();
        ++shownCount_;
        loaded_.reset();
        changed = true;
    }
    if (!failed_.empty()) {
        note_ = failed_;
        failed_.clear();
        changed = true;
    }
    return changed;
}

const std::optional<pentova::analysis::BoardState>& DrillSession::question() const {
    static const std::optional<pentova::analysis::BoardState> none;
    return quiz_ ? quiz_->question() : none;
}

void DrillSession::answer(const Action& move, const Advice& advice, const std::string& reason) {
    if (!quiz_ || !quiz_->question()) return;
    verdict_ = quiz_->answer(move, advice);
    chosen_ = move;
    reason_ = reason;
    std::vector<DrillStore::Answer> answers = quiz_->takeAnswers();
    if (answers.empty() || !store_ || !store_->usable()) return;
    post([this, answers = std::move(answers)] {
        const DrillStore::Result r = store_->record({}, answers);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!r) failed_ = r.error().reason;
    });
}

void DrillSession::again() {
    if (!verdict_) return;
    verdict_.reset();
    ++shownCount_;
}

void DrillSession::next() {
    if (!quiz_) return;
    quiz_->next();
    verdict_.reset();
    ++shownCount_;
}

std::vector<DrillSession::Question> DrillSession::seed(
    const std::vector<pentova::analysis::GameRecord>& newestFirst) {
    std::vector<Question> out;
    size_t taken = 0;
    for (const auto& record : newestFirst) {
        if (taken == kSeedRecords) break;
        if (std::find(seeded_.begin(), seeded_.end(), record.date()) != seeded_.end()) continue;
        pentova::analysis::GameReview review(record);
        const int64_t first = nextSeedId_;
        if (!seeds(first + static_cast<int64_t>(review.questions().size()))) break;
        ++taken;
        seeded_.push_back(record.date());
        for (size_t i = 0; i < review.questions().size(); ++i)
            out.push_back({first + static_cast<int64_t>(i), review.questions()[i]});
        nextSeedId_ += static_cast<int64_t>(review.questions().size());
        seeding_.push_back({std::move(review), first, false});
    }
    return out;
}

void DrillSession::seedAnswer(int64_t id, const Advice& advice) {
    for (Seeding& s : seeding_) {
        const int64_t step = id - s.firstId;
        if (step < 0 || step >= static_cast<int64_t>(s.review.questions().size())) continue;
        s.review.answer(static_cast<size_t>(step), advice);
        if (!s.review.complete() || s.given) return;
        s.given = true;
        offer(DrillStore::offersFrom(s.review));
        // A sitting with nothing to ask reads the deck again once these are in.
        if (!question() && !loading_) {
            loading_ = true;
            post([this] {
                DrillStore::Result r = store_->load();
                std::lock_guard<std::mutex> lock(mutex_);
                loaded_ = std::move(r);
            });
        }
        return;
    }
}

DrillFacts DrillSession::facts() const {
    DrillFacts f;
    f.heading = pentova::tr("Drill");
    if (quiz_) f.heading += ": " + quiz_->tally();
    if (!quiz_) {
        f.prompt = loading_ ? pentova::tr("Reading the drill...") : "";
    } else if (!quiz_->question()) {
        f.prompt = pentova::tr("Nothing to drill yet");
        f.why = pentova::tr(
            "Each finished game's mistakes and blunders are kept here to be asked again.");
    } else if (!verdict_) {
        f.prompt = pentova::tr("Your move: hold and roll, or enter, on the board");
        f.keys = pentova::tr("N: another position   D or Escape: back to the game");
    } else {
        const pentova::analysis::BoardState& at = *quiz_->question();
        f.prompt = verdict_->right
                       ? pentova::format(pentova::tr("Right: %s"),
                                         DecisionText::advice(chosen_, at).c_str())
                       : pentova::format(pentova::tr("Not the best: %1$s, %2$s"),
                                         DecisionText::advice(chosen_, at).c_str(),
                                         DecisionText::costAndClass(verdict_->cost).c_str());
        f.best = pentova::format(pentova::tr("Best: %s"),
                                 DecisionText::advice(verdict_->best, at).c_str());
        f.why = reason_;
        if (!verdict_->counted)
            f.why = pentova::format(pentova::tr("(a retry, not counted) %s"), f.why.c_str());
        f.keys = pentova::tr("G: try again   N: next position   D or Escape: back");
    }
    if (!note_.empty()) f.why = note_ + (f.why.empty() ? "" : " " + f.why);
    return f;
}
