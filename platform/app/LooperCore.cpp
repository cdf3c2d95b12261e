/*
 * Holds what a looper shares between threads: a nesting lock, a message queue and the state of its
 * thread, each with a mutex of its own. Post fills the queue, Next or TryNext takes an item out,
 * Dispatch runs it with the looper locked, and Done reports that it is over. A closed queue takes
 * no more items, and a dead lock refuses those who wait for it. Changes that affect whether a
 * looper is idle are reported to the LooperRegistry after the queue mutex is released.
 */
#include "LooperCore.h"

#include <Looper.h>
#include <unistd.h>

#include <algorithm>
#include <future>

#include "LooperRegistry.h"
#include "QuitSignalsBlocked.h"

namespace kit {

namespace {
thread_local BLooper* t_current_looper = nullptr;
}

thread_id CurrentThreadId() {
    // Asked of the system once per thread, then kept.
    static thread_local const thread_id id = static_cast<thread_id>(gettid());
    return id;
}

BLooper* CurrentLooper() { return t_current_looper; }

void SetCurrentLooper(BLooper* looper) { t_current_looper = looper; }

void QuitAnswer::Set(bool value) {
    std::lock_guard<std::mutex> lock(mutex);
    answered = true;
    agreed = value;
    changed.notify_all();
}

LooperCore::LooperCore(BLooper* owner) : owner_(owner) {}

// Destroying a std::thread that is still joinable would terminate the program.
LooperCore::~LooperCore() {
    // A thread nobody claimed (it never ended) is left to the process.
    if (!claimed_.exchange(true) && thread_.joinable()) thread_.detach();
}

// Nests for the thread that holds it: a second Lock raises the count to 2, and two Unlock calls
// are needed to free it. False means the looper is dead or was handed to another thread.
bool LooperCore::Lock() {
    const thread_id self = CurrentThreadId();
    std::unique_lock<std::mutex> lock(lock_mutex_);
    const auto refused = [this, self] {
        return dead_ || (heir_thread_ != 0 && self != heir_thread_);
    };
    // The mutex is released only while waiting, so CountLockWaiters sees just the threads that are
    // blocked.
    ++lock_waiters_;
    lock_free_.wait(lock, [this, self, &refused] {
        return owner_thread_ == 0 || owner_thread_ == self || refused();
    });
    --lock_waiters_;
    // Asked again, because the wait also ends when the lock is refused.
    if (refused()) return false;
    owner_thread_ = self;
    ++lock_count_;
    return true;
}

int32 LooperCore::CountLockWaiters() const {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    return lock_waiters_;
}

void LooperCore::Unlock() {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    // A call from a thread that does not hold the lock changes nothing.
    if (owner_thread_ != CurrentThreadId() || lock_count_ == 0) return;
    if (--lock_count_ == 0) {
        owner_thread_ = 0;
        lock_free_.notify_one();
    }
}

bool LooperCore::IsLockedByCaller() const {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    return owner_thread_ == CurrentThreadId();
}

thread_id LooperCore::LockingThread() const {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    return owner_thread_ == 0 ? -1 : owner_thread_;
}

int32 LooperCore::CountLocks() const {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    return lock_count_;
}

// Gives up the lock at any depth and returns that depth, for Reacquire to restore later. A caller
// that does not hold it gets 0.
int32 LooperCore::ReleaseAll() {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    if (owner_thread_ != CurrentThreadId()) return 0;
    const int32 count = lock_count_;
    lock_count_ = 0;
    owner_thread_ = 0;
    lock_free_.notify_one();
    return count;
}

void LooperCore::HandOff(thread_id thread) {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    if (owner_thread_ != CurrentThreadId()) return;
    // The lock passes straight to the given thread and is not free in between. The count starts at
    // 0, so that thread's first Lock makes it 1.
    owner_thread_ = thread;
    heir_thread_ = thread;
    lock_count_ = 0;
    // All waiters must wake: the heir to go on, the others to be refused.
    lock_free_.notify_all();
}

void LooperCore::Reacquire(int32 count) {
    // ReleaseAll returned 0, so there was nothing to give back.
    if (count <= 0) return;
    const thread_id self = CurrentThreadId();
    std::unique_lock<std::mutex> lock(lock_mutex_);
    const auto refused = [this, self] {
        return dead_ || (heir_thread_ != 0 && self != heir_thread_);
    };
    lock_free_.wait(lock, [this, &refused] { return owner_thread_ == 0 || refused(); });
    if (refused()) return;
    owner_thread_ = self;
    // The whole depth comes back at once: after a count of 3, three Unlock calls are needed again.
    lock_count_ = count;
}

void LooperCore::MarkDead() {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    dead_ = true;
    // Clears whatever depth the deleting thread had, so it need not unlock a looper that is gone.
    owner_thread_ = 0;
    lock_count_ = 0;
    lock_free_.notify_all();
}

bool LooperCore::Dead() const {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    return dead_;
}

status_t LooperCore::Post(Item item, bool at_front) {
    std::function<void()> waker;
    {
        std::lock_guard<std::mutex> lock(queue_mutex_);
        if (closed_) return B_BAD_VALUE;
        if (at_front) {
            queue_.push_front(std::move(item));
        } else {
            queue_.push_back(std::move(item));
        }
        queue_ready_.notify_one();
        // Copied here and called after the mutex is released, so the waker may use this queue
        // without a deadlock.
        waker = waker_;
    }
    LooperRegistry::Get().NotifyActivity();
    if (waker) waker();
    return B_OK;
}

void LooperCore::Next(Item* item) {
    {
        std::unique_lock<std::mutex> lock(queue_mutex_);
        dispatching_ = false;
        queue_ready_.wait(lock, [this] { return !queue_.empty(); });
        *item = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same mutex as the removal; otherwise Idle could see an empty queue and
        // miss the item just taken.
        dispatching_ = true;
    }
}

bool LooperCore::TryNext(Item* item) {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    if (queue_.empty()) return false;
    *item = std::move(queue_.front());
    queue_.pop_front();
    dispatching_ = true;
    return true;
}

void LooperCore::Done() {
    {
        std::lock_guard<std::mutex> lock(queue_mutex_);
        dispatching_ = false;
    }
    LooperRegistry::Get().NotifyActivity();
}

void LooperCore::CloseQueue() {
    // The items are swapped out so that answering and destroying them happens without the queue
    // mutex.
    std::deque<Item> dropped;
    {
        std::lock_guard<std::mutex> lock(queue_mutex_);
        closed_ = true;
        dropped.swap(queue_);
    }
    // Whoever waits for an answer from a looper that quits takes it as a yes.
    for (Item& item : dropped) {
        if (item.answer) item.answer->Set(true);
    }
    LooperRegistry::Get().NotifyActivity();
}

void LooperCore::SetWaker(std::function<void()> waker) {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    waker_ = std::move(waker);
}

size_t LooperCore::QueueLength() const {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    return queue_.size();
}

bool LooperCore::Idle() const {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    // A looper waiting in a modal call is in the middle of a dispatch, yet counts as idle.
    if (modal_wait_) return true;
    return queue_.empty() && !dispatching_;
}

void LooperCore::SetModalWait(bool waiting) {
    {
        std::lock_guard<std::mutex> lock(queue_mutex_);
        modal_wait_ = waiting;
    }
    LooperRegistry::Get().NotifyActivity();
}

// The caller holds the looper's lock. True tells the loop to end.
bool LooperCore::Dispatch(Item& item) {
    switch (item.kind) {
        case Kind::ForceQuit:
            return true;
        case Kind::AskQuit: {
            const bool agreed = owner_->QuitRequested();
            // The asking thread gets its answer before Quit closes the queue.
            item.answer->Set(agreed);
            if (agreed) owner_->Quit();
            break;
        }
        case Kind::Message: {
            BHandler* handler = item.handler;
            // Only the address is compared, so a handler deleted since the post is not touched.
            const auto& handlers = owner_->handlers_;
            // A handler removed since the post no longer gets messages.
            if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) break;
            current_message = &item.message;
            owner_->DispatchMessage(&item.message, handler);
            current_message = nullptr;
            break;
        }
    }
    // Quit may have set this during the dispatch; the loop stops after the current item, not
    // inside it.
    return quit_after_dispatch;
}

void LooperCore::Start(std::function<void()> body) {
    // Set before the thread exists, so a second Run is turned away and the body already counts as
    // running.
    running_ = true;
    std::promise<void> ready;
    std::promise<void> go;
    std::future<void> go_signal = go.get_future();
    const QuitSignalsBlocked blocked;  // for the new thread's whole life
    thread_ = std::thread([this, body = std::move(body), &ready, go_signal = std::move(go_signal)] {
        thread_id_ = CurrentThreadId();
        ready.set_value();  // Run() returns the id
        go_signal.wait();   // thread_ is assigned: ending may detach it
        body();
        // Whoever comes first, this thread or a joiner, disposes of it.
        if (!claimed_.exchange(true)) thread_.detach();
    });
    go.set_value();
    // The new thread uses ready by reference, so this call must not return before it is set.
    ready.get_future().wait();
}

// For a loop on the caller's thread. No std::thread is created, so Join waits for the end but has
// nothing to join.
void LooperCore::AdoptCallingThread() {
    thread_id_ = CurrentThreadId();
    running_ = true;
    finished_ = false;
}

void LooperCore::FinishRunning() {
    {
        // Under the mutex, so that Join cannot miss the notification between its check and its
        // wait.
        std::lock_guard<std::mutex> lock(finish_mutex_);
        running_ = false;
        finished_ = true;
        finished_changed_.notify_all();
    }
    LooperRegistry::Get().NotifyActivity();
}

bool LooperCore::Running() const { return running_; }

bool LooperCore::Finished() const { return finished_; }

thread_id LooperCore::Thread() const { return thread_id_; }

bool LooperCore::OnOwnThread() const { return thread_id_ == CurrentThreadId(); }

void LooperCore::Join() {
    if (!running_ && !finished_) return;  // never started
    // A thread waiting for its own end would wait forever.
    if (OnOwnThread()) return;
    {
        std::unique_lock<std::mutex> lock(finish_mutex_);
        finished_changed_.wait(lock, [this] { return finished_.load(); });
    }
    // One caller at most wins the claim and joins. The others return once the loop has finished,
    // as they do when the thread has detached itself.
    if (!claimed_.exchange(true) && thread_.joinable()) thread_.join();
}

}  // namespace kit
