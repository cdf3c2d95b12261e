#ifndef PENTOVA_TRAINER_STATSKEEPER_H
#define PENTOVA_TRAINER_STATSKEEPER_H

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "StatsStore.h"

// Runs the statistics store on a thread of its own, so that a slow disk or
// a lock another trainer holds never stops the window. Jobs run in the
// order given; `news` is called on that thread after each, and take()
// hands over what came of them.
class StatsKeeper {
public:
    StatsKeeper(StatsStore store, std::function<void()> news);
    ~StatsKeeper();  // finish()
    StatsKeeper(const StatsKeeper&) = delete;
    StatsKeeper& operator=(const StatsKeeper&) = delete;

    void load();
    // Nothing is recorded when the store has no usable directory: the
    // load has said so already.
    void record(const FinishedGame& game);

    struct Outcome {
        bool recorded = false;  // a record's, else a load's
        StatsStore::Result result;
    };
    std::vector<Outcome> take();

    // For tests: waits until every job given is done and its news called.
    bool waitIdle(int timeoutMs);

    // No news is called once this returns.
    void silence();
    // Does the jobs given, without waiting for a lock any more, and ends
    // the thread; take() then has the last outcomes.
    void finish();

private:
    void run();
    Outcome work(const std::optional<FinishedGame>& game);

    StatsStore store_;
    std::function<void()> news_;
    std::atomic<bool> stop_{false};
    std::mutex newsMutex_;  // held while news_ runs
    bool silenced_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::optional<FinishedGame>> jobs_;  // empty: a load
    std::vector<Outcome> done_;
    bool busy_ = false;  // a job taken off jobs_ is not done yet
    std::condition_variable idle_;
    bool threaded_ = false;
    std::thread thread_;
};

#endif
