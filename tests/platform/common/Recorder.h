#ifndef KIT_TESTS_PLATFORM_RECORDER_H
#define KIT_TESTS_PLATFORM_RECORDER_H

// A handler that records what it receives, on which thread, for tests that
// check delivery. Safe to read from the test's thread at any time.

#include <Handler.h>
#include <Message.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

class Recorder : public BHandler {
public:
    struct Received {
        uint32 what;
        int32 value;  // the "value" field, -1 without one
        pid_t thread;
    };

    explicit Recorder(const char* name = "recorder") : BHandler(name) {}

    void MessageReceived(BMessage* message) override {
        int32 value = -1;
        message->FindInt32("value", &value);
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back({message->what, value, gettid()});
        changed_.notify_all();
    }

    std::vector<Received> Snapshot() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return received_;
    }

    size_t Count(uint32 what) const {
        std::lock_guard<std::mutex> lock(mutex_);
        size_t count = 0;
        for (const Received& r : received_) count += r.what == what ? 1 : 0;
        return count;
    }

    // Waits until `count` messages arrived; false on timeout.
    bool WaitFor(size_t count, int timeout_ms = 5000) const {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                                 [&] { return received_.size() >= count; });
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Received> received_;
};

#endif
