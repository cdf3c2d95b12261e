#include "CoachEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "DecisionText.h"
#include "Translate.h"

using pentova::analysis::DecisionText;

CoachEngine::CoachEngine(std::unique_ptr<AdviceSource> advisor, std::function<void()> notify)
    : advisor_(std::move(advisor)), notify_(std::move(notify)) {}

CoachEngine::~CoachEngine() {
    stop();
    // The advisor may still report progress from a thread of its own until
    // it is gone; it goes first, while what it reports to still exists.
    advisor_.reset();
}

void CoachEngine::start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (thread_.joinable() || stopping_) return;
    busy_ = true;  // preparing
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error& e) {
        busy_ = false;
        status_.error = pentova::format(
            pentova::tr("cannot start the coach's thread (%s); close other programs and start the "
                        "trainer again"),
            e.what());
        std::fprintf(stderr, "pentova-trainer: %s\n",
                     pentova::format(pentova::tr("no advice: %s"), status_.error.c_str()).c_str());
    }
}

// Requests still queued are abandoned, but an advise() under way is finished before the join
// returns. Must not be called from notify_ on the worker, as a thread cannot join itself.
void CoachEngine::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Called without mutex_, which the progress callback of a prepare() under way needs.
    if (advisor_) advisor_->cancel();
    if (thread_.joinable()) thread_.join();
}

void CoachEngine::queue(Result::Kind kind, int64_t id, const BoardState& state, bool newest,
                        const std::optional<Action>& chosen) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A request of its kind that nobody will see again is dropped unworked.
        if (newest) std::erase_if(queue_, [kind](const Result& r) { return r.kind == kind; });
        Result r;
        r.kind = kind;
        r.id = id;
        r.state = state;
        r.chosen = chosen;
        queue_.push_back(r);
    }
    changed_.notify_all();
}

void CoachEngine::advise(int64_t id, const BoardState& state) {
    queue(Result::Kind::Advice, id, state, true);
}

void CoachEngine::judge(int64_t id, const BoardState& before) {
    queue(Result::Kind::Judged, id, before, false);
}

void CoachEngine::prefetch(const BoardState& state) {
    // The id is 0 because a prefetch never reaches done_.
    queue(Result::Kind::Prefetch, 0, state, true);
}

void CoachEngine::explain(int64_t id, const BoardState& state,
                          const std::optional<Action>& chosen) {
    queue(Result::Kind::Reason, id, state, true, chosen);
}

void CoachEngine::explainWork(Result& work) {
    // The turn is followed through the positions it can reach, each asked
    // of the same advisor on this thread.
    auto advise = [this](const BoardState& s) { return advisor_->advise(s).value_or(Advice{}); };
    work.reason =
        DecisionText::why(advise, work.state, *work.advice, work.chosen ? &*work.chosen : nullptr);
}

std::vector<CoachEngine::Result> CoachEngine::take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<Result> out;
    // The swap empties done_, so each result is handed out once.
    out.swap(done_);
    return out;
}

CoachEngine::Status CoachEngine::status() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return status_;
}

// False means the time ran out. True also covers a stop or an error, so it does not prove that
// requests were answered.
bool CoachEngine::waitIdle(int timeoutMs) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] {
        return (!busy_ && queue_.empty()) || stopping_ || !status_.error.empty();
    });
}

void CoachEngine::run() {
    const pentova::Result<> prepared = advisor_->prepare([this](double share) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            status_.progress = share;
        }
        if (notify_) notify_();
    });
    {
        std::lock_guard<std::mutex> lock(mutex_);
        status_.ready = prepared.has_value();
        if (!prepared) status_.error = prepared.error().reason;
    }
    finishWork();
    if (!prepared) return;

    for (;;) {
        Result work;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            // What the player waits for comes before a guess at what is next.
            auto next = std::find_if(queue_.begin(), queue_.end(), [](const Result& r) {
                return r.kind != Result::Kind::Prefetch;
            });
            if (next == queue_.end()) next = queue_.begin();
            work = *next;
            queue_.erase(next);
            busy_ = true;
        }
        work.advice = advisor_->advise(work.state);
        if (work.kind == Result::Kind::Reason && work.advice) explainWork(work);
        if (work.kind != Result::Kind::Prefetch) {
            std::lock_guard<std::mutex> lock(mutex_);
            done_.push_back(work);
        }
        finishWork();
    }
}

// Ends a spell of work, after prepare() or one request. Any result must be in done_ before this
// call.
void CoachEngine::finishWork() {
    // Told before it counts as idle, so whoever waits for the engine finds
    // the news already posted.
    if (notify_) notify_();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        busy_ = false;
    }
    changed_.notify_all();
}
