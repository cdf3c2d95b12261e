#ifndef PENTOVA_STRATEGY_ADVISORENGINE_H
#define PENTOVA_STRATEGY_ADVISORENGINE_H

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "Advisor.h"
#include "CarryTable.h"
#include "StrategyTable.h"
#include "TurnStages.h"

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
    Advice advise(const BoardState& state);
    Rules rules() const { return options_.rules; }

private:
    struct Card {
        int used = 0;
        int upper = 0;   // uncapped
        int points = 0;  // on the card, bonus included
    };
    static Card check(const BoardState& state);
    void build(const std::function<void(double)>& progress);
    void note(std::string line);
    Advice carry(const BoardState& state, const Card& card);
    Advice rollAll(const BoardState& state, const Card& card);
    Advice carryGameOver(const BoardState& state, const Card& card, Advice a);
    // Makes sure the sets after `used` are present, solving them if not.
    void prepare(int used);

    Advisor::Options options_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ready_{false};
    std::atomic<double> progress_{0.0};
    mutable std::mutex mutex_;  // notes_, started_, ready_ waits
    std::condition_variable readyChanged_;
    std::vector<std::string> notes_;
    bool started_ = false;
    std::jthread builder_;

    std::mutex adviceMutex_;  // the tables after the build and the solved turns
    CarryTable carry_;
    StrategyTable rollAll_;
    int solvedFrom_ = -1;  // the set whose supersets were solved on demand
    int stagesFor_ = -1;
    std::optional<TurnStages> stages_;
    std::optional<TurnStages> overStages_;
};

}  // namespace pentova::strategy

#endif
