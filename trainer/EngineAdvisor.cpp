#include "EngineAdvisor.h"

#include <chrono>
#include <cstdio>

#include "TerminalEscape.h"

namespace strategy = pentova::strategy;

namespace {

constexpr std::chrono::milliseconds kRecheck{20};

strategy::Advisor::Options optionsFor(std::optional<std::string> cachePath, int threads) {
    strategy::Advisor::Options o;
    o.rules = strategy::Rules::Carry;
    o.cachePath = std::move(cachePath);
    o.threads = threads;
    return o;
}

}  // namespace

EngineAdvisor::EngineAdvisor(std::optional<std::string> cachePath, int threads)
    : options_(optionsFor(std::move(cachePath), threads)) {}

pentova::Result<> EngineAdvisor::prepare(const std::function<void(double)>& progress) {
    advisor_ = std::make_unique<strategy::Advisor>(options_);
    advisor_->start([this, progress](double share) {
        if (progress) progress(share);
        std::lock_guard<std::mutex> lock(mutex_);
        changed_.notify_all();
    });
    {
        // Not the engine's wait(): a window closed meanwhile must not wait
        // for the tables.
        std::unique_lock<std::mutex> lock(mutex_);
        // The last progress call may come just before the engine counts as
        // ready, so look again now and then.
        while (!changed_.wait_for(lock, kRecheck,
                                  [this] { return cancelled_ || advisor_->ready(); })) {
        }
        if (cancelled_) return pentova::failure("stopped");
    }
    // A note names the cache file: escaped, so a name cannot break the line.
    for (const std::string& note : advisor_->notes())
        std::fprintf(stderr, "pentova-trainer: %s\n", kit::EscapeForTerminal(note).c_str());
    return pentova::Result<>();
}

void EngineAdvisor::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    changed_.notify_all();
}

std::optional<Advice> EngineAdvisor::advise(const BoardState& state) {
    pentova::Result<Advice> advice = advisor_->advise(state);
    if (!advice) return std::nullopt;
    return std::move(*advice);
}
