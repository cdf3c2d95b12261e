#ifndef KIT_APP_LOOPERREGISTRY_H
#define KIT_APP_LOOPERREGISTRY_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class BLooper;

namespace kit {

class LooperCore;

// Every live looper by address, and every looper thread that was started.
class LooperRegistry {
public:
    static LooperRegistry& Get();

    void Add(BLooper* looper, std::shared_ptr<LooperCore> core);
    void Remove(BLooper* looper);
    std::shared_ptr<LooperCore> Find(const BLooper* looper) const;
    std::vector<std::shared_ptr<LooperCore>> All() const;
    void Started(std::shared_ptr<LooperCore> core);
    // Joins every looper thread started so far (except the caller's).
    void JoinAll();
    // Something was posted or finished: wakes WaitIdle.
    void NotifyActivity();
    // True once every running looper is idle; false on timeout.
    bool WaitIdle(int timeout_ms);

private:
    mutable std::mutex mutex_;
    std::condition_variable activity_;
    std::vector<std::pair<const BLooper*, std::shared_ptr<LooperCore>>> live_;
    std::vector<std::shared_ptr<LooperCore>> started_;
    std::atomic<uint64_t> generation_{0};
};

}  // namespace kit

#endif
