#ifndef KIT_APP_SIGNALWATCHER_H
#define KIT_APP_SIGNALWATCHER_H

// SIGINT and SIGTERM for the application. The handler only writes the signal
// number to a pipe; a thread of the watcher's own reads it and calls back, so
// the callback may lock and wake things as it likes.

#include <signal.h>

#include <atomic>
#include <functional>
#include <thread>

namespace kit {

class SignalWatcher {
public:
    SignalWatcher() = default;
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

    // Installs the handlers; `on_signal` runs on the watcher's thread. A
    // second quit signal gets its default action at once, or, while a
    // QuitHold lives, once the last one is gone (kQuitHoldLimit at most). A
    // signal inherited as ignored is left ignored.
    bool Start(std::function<void(int)> on_signal);
    // Restores the previous handlers and ends the thread.
    void Stop();
    // The first signal caught, or 0.
    int Caught() const { return caught_.load(); }

private:
    void Watch();

    int pipe_[2] = {-1, -1};
    std::thread thread_;
    std::function<void(int)> on_signal_;
    std::atomic<int> caught_{0};
    struct sigaction old_int_ {};
    struct sigaction old_term_ {};
    bool installed_ = false;
};

}  // namespace kit

#endif
