/*
 * Passes load and record jobs to a worker thread through jobs_ and gathers their outcomes in done_
 * until take() empties it. run() does one job at a time with mutex_ released, so callers can queue
 * jobs and collect outcomes while the disk is busy. When no thread could be started, load() and
 * record() do the work on the caller's thread before they return.
 */
#include "StatsKeeper.h"

#include <system_error>
#include <utility>

StatsKeeper::StatsKeeper(StatsStore store, std::function<void()> news)
    : store_(std::move(store)), news_(std::move(news)) {
    try {
        thread_ = std::thread([this] { run(); });
        threaded_ = true;
    } catch (const std::system_error&) {
        // No thread to be had: the jobs run where they are given, and never
        // wait for a lock there.
        stop_ = true;
    }
}

StatsKeeper::~StatsKeeper() { finish(); }

void StatsKeeper::silence() {
    // Waits for a news_ call under way to end, so news_ itself must not call this.
    std::lock_guard lock(newsMutex_);
    silenced_ = true;
}

void StatsKeeper::finish() {
    {
        std::lock_guard lock(mutex_);
        // Set under mutex_, so that run() cannot miss it between testing its condition and going
        // to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    // run() empties jobs_ before it returns. A second call finds nothing to join, as when the
    // destructor follows finish().
    if (thread_.joinable()) thread_.join();
}

void StatsKeeper::load() {
    if (!threaded_) {
        Outcome o = work(std::nullopt);
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(o));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(std::nullopt);
    }
    wake_.notify_all();
}

void StatsKeeper::record(const FinishedGame& game) {
    if (!store_.usable()) return;
    if (!threaded_) {
        Outcome o = work(game);
        std::lock_guard lock(mutex_);
        done_.push_back(std::move(o));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.emplace_back(game);
    }
    wake_.notify_all();
}

bool StatsKeeper::waitIdle(int timeoutMs) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [this] { return jobs_.empty() && !busy_; });
}

std::vector<StatsKeeper::Outcome> StatsKeeper::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(done_, {});
}

StatsKeeper::Outcome StatsKeeper::work(const std::optional<FinishedGame>& game) {
    Outcome o;
    o.recorded = game.has_value();
    o.result = game ? store_.record(*game, &stop_) : store_.load(&stop_);
    return o;
}

void StatsKeeper::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) {  // stopped with nothing left
            idle_.notify_all();
            return;
        }
        const std::optional<FinishedGame> job = jobs_.front();
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Outcome o = work(job);
        lock.lock();
        done_.push_back(std::move(o));
        // news_ runs without mutex_, so it may call take() and finds this outcome there.
        lock.unlock();
        {
            std::lock_guard quiet(newsMutex_);
            if (news_ && !silenced_) news_();
        }
        lock.lock();
        busy_ = false;
        idle_.notify_all();
    }
}
