#include "LooperRegistry.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "LooperCore.h"

namespace kit {

LooperRegistry& LooperRegistry::Get() {
    // Never destroyed: looper threads may still be ending while the process exits.
    static LooperRegistry* registry = new LooperRegistry();
    return *registry;
}

void LooperRegistry::Add(BLooper* looper, std::shared_ptr<LooperCore> core) {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.emplace_back(looper, std::move(core));
}

void LooperRegistry::Remove(BLooper* looper) {
    std::lock_guard<std::mutex> lock(mutex_);
    live_.erase(std::remove_if(live_.begin(), live_.end(),
                               [looper](const auto& entry) { return entry.first == looper; }),
                live_.end());
    activity_.notify_all();
}

std::shared_ptr<LooperCore> LooperRegistry::Find(const BLooper* looper) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : live_) {
        if (entry.first == looper) return entry.second;
    }
    return nullptr;
}

std::vector<std::shared_ptr<LooperCore>> LooperRegistry::All() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::shared_ptr<LooperCore>> all;
    for (const auto& entry : live_) all.push_back(entry.second);
    return all;
}

void LooperRegistry::Started(std::shared_ptr<LooperCore> core) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Threads that already ended need no joiner later.
    started_.erase(std::remove_if(started_.begin(), started_.end(),
                                  [](const std::shared_ptr<LooperCore>& old) {
                                      if (!old->Finished()) return false;
                                      old->Join();
                                      return true;
                                  }),
                   started_.end());
    started_.push_back(std::move(core));
}

void LooperRegistry::JoinAll() {
    std::vector<std::shared_ptr<LooperCore>> started;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        started.swap(started_);
    }
    for (const auto& core : started) core->Join();
}

void LooperRegistry::NotifyActivity() {
    generation_.fetch_add(1, std::memory_order_acq_rel);
    // The waiter polls in short slices, so a wake-up lost here costs little.
    activity_.notify_all();
}

bool LooperRegistry::WaitIdle(int timeout_ms) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // A slice bounds the wait when a wake-up slips between check and wait.
    constexpr auto kSlice = std::chrono::milliseconds(5);
    while (true) {
        // Every post and every finished dispatch bumps the generation, so an
        // unchanged generation around the scan means nothing moved during it.
        const uint64_t before = generation_.load(std::memory_order_acquire);
        bool idle = true;
        for (const auto& core : All()) {
            if (core->Running() && !core->Idle()) {
                idle = false;
                break;
            }
        }
        if (idle && generation_.load(std::memory_order_acquire) == before) return true;
        if (Clock::now() >= deadline) return false;
        std::unique_lock<std::mutex> lock(mutex_);
        activity_.wait_for(lock, idle ? std::chrono::milliseconds(1) : kSlice);
    }
}

}  // namespace kit
