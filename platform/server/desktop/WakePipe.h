#ifndef KIT_SERVER_WAKEPIPE_H
#define KIT_SERVER_WAKEPIPE_H

#include <Errors.h>

#include <atomic>
#include <mutex>
#include <string>

namespace kit::server::desktop {

// Wakes a driver's poll() from any thread: a non-blocking pipe whose read end
// the driver polls beside its display's socket.
class WakePipe {
public:
    WakePipe() = default;
    ~WakePipe() { Close(); }
    WakePipe(const WakePipe&) = delete;
    WakePipe& operator=(const WakePipe&) = delete;

    // Fails with the program's one line for a loop that cannot be set up.
    status_t Open(std::string* error);
    void Close();
    int ReadFd() const { return read_; }  // the main thread's, as Open and Close
    void Drain();                         // after poll() found the read end readable
    void Wake();                          // any thread; does nothing before Open or after Close

private:
    // Wake may race with Close from other threads.
    std::mutex mutex_;
    bool open_ = false;  // guarded by mutex_
    int read_ = -1, write_ = -1;
    std::atomic<bool> pending_{false};  // one byte in the pipe is enough
};

}  // namespace kit::server::desktop

#endif
