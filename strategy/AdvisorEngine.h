#ifndef PENTOVA_STRATEGY_ADVISORENGINE_H
#define PENTOVA_STRATEGY_ADVISORENGINE_H

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "Advisor.h"
#include "RulesEngine.h"

namespace pentova::strategy {

// The work behind Advisor: the tables, their build thread, and the turn
// solved last (asked again after every roll of a turn).
class AdvisorEngine {
public:
    explicit AdvisorEngine(Advisor::Options options);
    ~AdvisorEngine();

    void start(std::function<void(double)> progress);
    bool ready() const { return ready_.load(); }
    double progress() const { return progress_.load(); }
    void wait();
    std::vector<std::string> notes() const;
    std::string refused() const;
    pentova::Result<Advice> advise(const BoardState& state);
    std::unique_ptr<Advisor::Player> player();
    Rules rules() const { return options_.rules; }

private:
    // False when the build was stopped or refused.
    bool build(const std::function<void(double)>& progress);
    void note(std::string line);
    void refuse(std::string line);

    Advisor::Options options_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    std::atomic<double> progress_{0.0};
    mutable std::mutex mutex_;  // notes_, refused_, started_, built_, ready_ waits
    std::condition_variable readyChanged_;
    std::vector<std::string> notes_;
    std::string refused_;
    bool started_ = false;
    bool built_ = false;
    std::jthread builder_;

    std::mutex adviceMutex_;  // the tables after the build and the solved turns
    std::unique_ptr<RulesEngine> rules_;
};

}  // namespace pentova::strategy

#endif
