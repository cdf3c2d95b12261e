#include <QuitHold.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace kit {

namespace {

// Read by the signal handler, so lock-free; the mutex is for the waiters.
std::atomic<int> g_holds{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the count");
std::mutex g_mutex;
std::condition_variable g_released;

}  // namespace

QuitHold::QuitHold() { ++g_holds; }

QuitHold::~QuitHold() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (--g_holds == 0) g_released.notify_all();
}

int QuitHold::Count() { return g_holds.load(); }

bool QuitHold::WaitForNone(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(g_mutex);
    return g_released.wait_for(lock, limit, [] { return g_holds.load() == 0; });
}

}  // namespace kit
