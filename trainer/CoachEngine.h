#ifndef PENTOVA_TRAINER_COACHENGINE_H
#define PENTOVA_TRAINER_COACHENGINE_H

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "AdviceSource.h"

// Runs the advisor on a thread of its own, so the board never waits for it.
// Requests queue up; of the plain advice requests only the newest is worked
// on, while every judged decision is kept; prefetches wait for the rest. `notify` is called on the
// engine's thread whenever results or progress are ready to take.
class CoachEngine {
public:
    struct Result {
        enum class Kind { Advice, Judged, Prefetch, Reason };
        Kind kind = Kind::Advice;
        int64_t id = 0;
        BoardState state;
        std::optional<Advice> advice;
        std::optional<Action> chosen;  // Reason: the move set beside the best, if any
        std::string reason;            // Reason: why the best is best, in words
    };
    struct Status {
        bool ready = false;
        double progress = -1.0;  // 0..1, negative while unknown
        std::string error;       // the advisor could not prepare
    };

    CoachEngine(std::unique_ptr<AdviceSource> advisor, std::function<void()> notify);
    ~CoachEngine();  // stops and joins
    CoachEngine(const CoachEngine&) = delete;
    CoachEngine& operator=(const CoachEngine&) = delete;

    void start();
    void stop();

    void advise(int64_t id, const BoardState& state);
    // The advice of `before`, to judge the decision taken there.
    void judge(int64_t id, const BoardState& before);
    // Works out a state the player is likely to reach next, so its advice
    // is quick when it comes; nothing is reported. Only the newest is kept.
    void prefetch(const BoardState& state);
    // Why the best move of `state` is best, beside `chosen` when given. Only
    // the newest is worked on.
    void explain(int64_t id, const BoardState& state, const std::optional<Action>& chosen);

    std::vector<Result> take();
    Status status() const;
    // Waits until nothing is queued or being worked on; false on timeout.
    bool waitIdle(int timeoutMs) const;

private:
    // Queues a request; `newest`: it replaces any of its kind still queued.
    void queue(Result::Kind kind, int64_t id, const BoardState& state, bool newest,
               const std::optional<Action>& chosen = std::nullopt);
    void explainWork(Result& work);
    void run();
    void finishWork();

    std::unique_ptr<AdviceSource> advisor_;
    std::function<void()> notify_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::deque<Result> queue_;
    std::vector<Result> done_;
    Status status_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

#endif
