#ifndef KIT_APP_LOOPERCORE_H
#define KIT_APP_LOOPERCORE_H

// The machinery behind a BLooper: its recursive lock, its queue and its
// thread. A core outlives its looper for as long as anyone holds it, so that
// locking or posting to a looper that is gone fails safely.

#include <Message.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class BHandler;
class BLooper;

namespace kit {

// The answer a window gives when the application asks it to quit.
struct QuitAnswer {
    std::mutex mutex;
    std::condition_variable changed;
    bool answered = false;
    bool agreed = false;
    void Set(bool value);
};

class LooperCore {
public:
    enum class Kind : uint8_t { Message, ForceQuit, AskQuit };
    struct Item {
        Kind kind = Kind::Message;
        BMessage message;
        BHandler* handler = nullptr;
        std::shared_ptr<QuitAnswer> answer;
    };

    explicit LooperCore(BLooper* owner);
    ~LooperCore();
    LooperCore(const LooperCore&) = delete;
    LooperCore& operator=(const LooperCore&) = delete;

    // --- the lock ---
    bool Lock();
    void Unlock();
    bool IsLockedByCaller() const;
    thread_id LockingThread() const;
    int32 CountLocks() const;
    // Threads blocked in Lock() now.
    int32 CountLockWaiters() const;
    // Gives up every lock the calling thread holds and returns how many.
    int32 ReleaseAll();
    void Reacquire(int32 count);
    // Passes the caller's lock straight to `thread`, ahead of other waiters.
    void HandOff(thread_id thread);
    // The looper is deleted: waiting lockers give up.
    void MarkDead();
    bool Dead() const;

    // --- the queue ---
    status_t Post(Item item, bool at_front = false);
    // Blocks for the next item (looper thread); marks the core busy with it.
    void Next(Item* item);
    // The application's loop: the next item if there is one.
    bool TryNext(Item* item);
    // The item taken by Next/TryNext is done.
    void Done();
    // No further posts are accepted; queued messages are dropped.
    void CloseQueue();
    // Messages waiting, not counting the one being dispatched.
    size_t QueueLength() const;
    void SetWaker(std::function<void()> waker);
    // Queue empty and nothing dispatching, or waiting in an alert.
    bool Idle() const;
    void SetModalWait(bool waiting);

    // --- the thread ---
    void Start(std::function<void()> body);
    void AdoptCallingThread();  // the application's loop runs on its caller
    void FinishRunning();       // the loop ended
    bool Running() const;
    bool Finished() const;
    thread_id Thread() const;
    bool OnOwnThread() const;
    // Waits for the thread to end (no-op on the thread itself).
    void Join();

    BLooper* Owner() const { return owner_; }

    // Hands a queued item to the owner, under its lock, on its thread.
    // Returns true when the looper is to end now.
    bool Dispatch(Item& item);

    // Asked (on the looper's thread) to quit after the current message.
    std::atomic<bool> quit_after_dispatch{false};
    BMessage* current_message = nullptr;  // looper thread only

private:
    BLooper* owner_;

    mutable std::mutex lock_mutex_;
    std::condition_variable lock_free_;
    thread_id owner_thread_ = 0;
    int32 lock_count_ = 0;
    int32 lock_waiters_ = 0;
    bool dead_ = false;
    // After a forced quit only the looper's own thread may lock it again.
    thread_id heir_thread_ = 0;

    mutable std::mutex queue_mutex_;
    std::condition_variable queue_ready_;
    std::deque<Item> queue_;
    bool closed_ = false;
    bool dispatching_ = false;
    bool modal_wait_ = false;
    std::function<void()> waker_;

    std::thread thread_;
    std::atomic<bool> claimed_{false};  // joined or detached, by whoever came first
    std::mutex finish_mutex_;
    std::condition_variable finished_changed_;
    std::atomic<thread_id> thread_id_{-1};
    std::atomic<bool> running_{false};
    std::atomic<bool> finished_{false};
};

thread_id CurrentThreadId();
// The looper whose thread (or whose Run()) the caller is in.
BLooper* CurrentLooper();
void SetCurrentLooper(BLooper* looper);

}  // namespace kit

#endif
