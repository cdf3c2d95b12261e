/*
 * Parks a thread until its alert is answered or the application shuts down. Each wait has its own
 * mutex and condition, while a process-wide list lets shutdown reach the registered ones. The
 * list's mutex is taken before a wait's own, so code holding a wait's mutex must not call the list
 * functions.
 */
#include "AlertWait.h"

#include <algorithm>
#include <vector>

#include "LooperCore.h"

namespace kit {

namespace {

struct Waits {
    std::mutex mutex;
    std::vector<std::shared_ptr<AlertWait>> waits;
    bool cancelling = false;
};

Waits& AllWaits() {
    static Waits* waits = new Waits();  // outlives window threads at exit
    return *waits;
}

}  // namespace

void AlertWait::Answer(int32 index) {
    std::lock_guard<std::mutex> lock(mutex);
    // The first answer stays and later ones are dropped, so `result` doesn't change once given.
    if (answered) return;
    if (waiter) waiter->SetModalWait(false);
    answered = true;
    result = index;
    changed.notify_all();
}

void AlertWait::Cancel() {
    std::lock_guard<std::mutex> lock(mutex);
    cancelled = true;
    changed.notify_all();
}

bool AlertWait::Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return answered || cancelled; });
    // An answer wins over a cancellation when both have come in.
    return answered;
}

void AlertWait::Register(const std::shared_ptr<AlertWait>& wait) {
    Waits& all = AllWaits();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.waits.push_back(wait);
    // A wait registered after CancelAll() walked the list would otherwise block through the
    // shutdown.
    if (all.cancelling) wait->Cancel();
}

void AlertWait::Unregister(const std::shared_ptr<AlertWait>& wait) {
    Waits& all = AllWaits();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.waits.erase(std::remove(all.waits.begin(), all.waits.end(), wait), all.waits.end());
}

void AlertWait::CancelAll() {
    Waits& all = AllWaits();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.cancelling = true;
    for (const auto& wait : all.waits) wait->Cancel();
}

void AlertWait::Reset() {
    Waits& all = AllWaits();
    std::lock_guard<std::mutex> lock(all.mutex);
    all.cancelling = false;
}

bool AlertWait::Cancelling() {
    Waits& all = AllWaits();
    std::lock_guard<std::mutex> lock(all.mutex);
    return all.cancelling;
}

}  // namespace kit
