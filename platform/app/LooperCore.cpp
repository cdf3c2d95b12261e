#include "LooperCore.h"

#include <unistd.h>

#include <Looper.h>

#include <algorithm>

#include "LooperRegistry.h"

namespace kit {

namespace {
thread_local BLooper* t_current_looper = nullptr;
}

thread_id CurrentThreadId() {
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

LooperCore::~LooperCore() {
    // The last holder may be the looper's own thread on its way out.
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool LooperCore::Lock() {
    const thread_id self = CurrentThreadId();
    std::unique_lock<std::mutex> lock(lock_mutex_);
    lock_free_.wait(lock, [this, self] { return owner_thread_ == 0 || owner_thread_ == self || dead_; });
    if (dead_) return false;
    owner_thread_ = self;
    ++lock_count_;
    return true;
}

void LooperCore::Unlock() {
    std::lock_guard<std::mutex> lock(lock_mutex_);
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
    owner_thread_ = thread;
    lock_count_ = 0;
    lock_free_.notify_all();
}

void LooperCore::Reacquire(int32 count) {
    if (count <= 0) return;
    const thread_id self = CurrentThreadId();
    std::unique_lock<std::mutex> lock(lock_mutex_);
    lock_free_.wait(lock, [this] { return owner_thread_ == 0 || dead_; });
    if (dead_) return;
    owner_thread_ = self;
    lock_count_ = count;
}

void LooperCore::MarkDead() {
    std::lock_guard<std::mutex> lock(lock_mutex_);
    dead_ = true;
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

bool LooperCore::QueueClosed() const {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    return closed_;
}

void LooperCore::SetWaker(std::function<void()> waker) {
    std::lock_guard<std::mutex> lock(queue_mutex_);
    waker_ = std::move(waker);
}

bool LooperCore::Idle() const {
    std::lock_guard<std::mutex> lock(queue_mutex_);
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

bool LooperCore::Dispatch(Item& item) {
    switch (item.kind) {
        case Kind::ForceQuit:
            return true;
        case Kind::AskQuit: {
            const bool agreed = owner_->QuitRequested();
            item.answer->Set(agreed);
            if (agreed) owner_->Quit();
            break;
        }
        case Kind::Message: {
            BHandler* handler = item.handler;
            const auto& handlers = owner_->handlers_;
            // A handler removed since the post no longer gets messages.
            if (std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) break;
            current_message = &item.message;
            owner_->DispatchMessage(&item.message, handler);
            current_message = nullptr;
            break;
        }
    }
    return quit_after_dispatch;
}

void LooperCore::Start(std::function<void()> body) {
    std::lock_guard<std::mutex> lock(join_mutex_);
    running_ = true;
    // The id is known before Run() returns; the thread only confirms it.
    std::mutex started_mutex;
    std::condition_variable started;
    bool ready = false;
    thread_ = std::thread([this, body = std::move(body), &started_mutex, &started, &ready] {
        thread_id_ = CurrentThreadId();
        {
            std::lock_guard<std::mutex> guard(started_mutex);
            ready = true;
            started.notify_one();
        }
        body();
    });
    std::unique_lock<std::mutex> wait(started_mutex);
    started.wait(wait, [&ready] { return ready; });
}

void LooperCore::AdoptCallingThread() {
    thread_id_ = CurrentThreadId();
    running_ = true;
    finished_ = false;
}

void LooperCore::FinishRunning() {
    running_ = false;
    finished_ = true;
    LooperRegistry::Get().NotifyActivity();
}

bool LooperCore::Running() const { return running_; }

bool LooperCore::Finished() const { return finished_; }

thread_id LooperCore::Thread() const { return thread_id_; }

bool LooperCore::OnOwnThread() const { return thread_id_ == CurrentThreadId(); }

void LooperCore::Join() {
    std::lock_guard<std::mutex> lock(join_mutex_);
    if (!thread_.joinable() || thread_.get_id() == std::this_thread::get_id()) return;
    thread_.join();
}

}  // namespace kit
