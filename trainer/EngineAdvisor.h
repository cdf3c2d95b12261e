#ifndef PENTOVA_TRAINER_ENGINEADVISOR_H
#define PENTOVA_TRAINER_ENGINEADVISOR_H

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "AdviceSource.h"
#include "Advisor.h"

// The panel's figures from the strategy engine, under the game's own rules.
class EngineAdvisor : public AdviceSource {
public:
    // cachePath unset: the engine's default cache file.
    explicit EngineAdvisor(std::optional<std::string> cachePath = std::nullopt, int threads = 0);

    pentova::Result<> prepare(const std::function<void(double)>& progress) override;
    std::optional<Advice> advise(const BoardState& state) override;
    void cancel() override;

private:
    // Before the advisor: its thread reports progress here until it is gone.
    std::mutex mutex_;
    std::condition_variable changed_;
    bool cancelled_ = false;
    // Made on the engine's thread: its tables are no work for the window's
    // first frame to wait for.
    pentova::strategy::Advisor::Options options_;
    std::unique_ptr<pentova::strategy::Advisor> advisor_;
};

#endif
