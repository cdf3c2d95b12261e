// BLooper: delivery order and thread, locking, quitting.

#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "LooperCore.h"
#include "LooperRegistry.h"
#include "Recorder.h"

namespace {

constexpr auto kLockerDeadline = std::chrono::seconds(10);

// Waits until `count` threads are blocked in the looper's Lock().
bool WaitForLockers(const BLooper* looper, int32 count) {
    // Holding the core lets the loop count waiters without taking the looper's lock, which would
    // make this thread a waiter too.
    std::shared_ptr<kit::LooperCore> core = kit::LooperRegistry::Get().Find(looper);
    if (core == nullptr) return false;
    const auto deadline = std::chrono::steady_clock::now() + kLockerDeadline;
    // A blocked thread cannot report that it is blocked, so the count is polled; the deadline
    // turns a locker that never arrives into a failed test instead of a hang.
    while (core->CountLockWaiters() < count) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

// Reports its own deletion, so a test knows the thread is done with it.
class WatchedLooper : public BLooper {
public:
    explicit WatchedLooper(std::promise<void>* deleted) : BLooper("watched"), deleted_(deleted) {}
    // Runs before BLooper's own destructor, so the signal means that deletion has begun on
    // whichever thread does it, not that the looper has left the registry.
    ~WatchedLooper() override { deleted_->set_value(); }

    void MessageReceived(BMessage* message) override {
        // Recorded on the looper's thread in the middle of a dispatch; tests read the flags from
        // their own thread, hence the atomics.
        locked_while_dispatching = IsLocked();
        current_matches = CurrentMessage() == message;
        // Quits from inside a dispatch, on the looper's own thread, where TearDown() does it from
        // outside.
        if (message->what == kQuitNow) Quit();
        BLooper::MessageReceived(message);
    }

    static constexpr uint32 kQuitNow = 1;
    std::atomic<bool> locked_while_dispatching{false};
    std::atomic<bool> current_matches{false};

private:
    std::promise<void>* deleted_;
};

// A looper with a recorder, run and quit by the fixture.
class LooperTest : public testing::Test {
protected:
    void SetUp() override {
        looper = new WatchedLooper(&deleted);
        recorder = new Recorder();
        looper->AddHandler(recorder);
        looper->Run();
    }
    void TearDown() override {
        // Tests that end the looper themselves set the pointer to null. Otherwise it is quit here
        // before the recorder is deleted, so its thread cannot still be dispatching to the
        // recorder.
        if (looper != nullptr) {
            ASSERT_TRUE(looper->Lock());
            looper->Quit();
        }
        delete recorder;
    }

    // Waits until the looper's thread is past its start-up lock and idle, so
    // the only lockers a test counts are its own.
    void Settle() {
        BMessage ping(kPing);
        ASSERT_EQ(looper->PostMessage(&ping, recorder), B_OK);
        ASSERT_TRUE(recorder->WaitFor(1));
    }

    // Waits until a looper that quit by itself is wholly gone, handlers and all.
    void WaitGone() {
        // Two waits are needed: the promise is kept before BLooper's destructor runs, and the
        // registry entry goes away later. A promise hands out its future only once, so a test can
        // call this once and must not take the future itself as well.
        ASSERT_EQ(deleted.get_future().wait_for(std::chrono::seconds(5)),
                  std::future_status::ready);
        while (kit::LooperRegistry::Get().Find(looper) != nullptr) std::this_thread::yield();
        looper = nullptr;
    }

    BMessage Numbered(uint32 what, int32 value) {
        BMessage message(what);
        message.AddInt32("value", value);
        return message;
    }

    static constexpr uint32 kPing = 0x70696e67;  // 'ping'
    std::promise<void> deleted;
    WatchedLooper* looper = nullptr;
    Recorder* recorder = nullptr;
};

// Eight threads post 400 messages each, 3200 in all. The code, 100 to 107, names the sender and
// the value is its running number, so order can be checked per sender however the threads
// interleave.
TEST_F(LooperTest, ManySendersEachKeepTheirOrderAndNothingIsLost) {
    constexpr int kSenders = 8;
    constexpr int kPerSender = 400;
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([this, s] {
            for (int i = 0; i < kPerSender; ++i) {
                BMessage message = Numbered(100 + s, i);
                ASSERT_EQ(looper->PostMessage(&message, recorder), B_OK);
            }
        });
    }
    for (std::thread& sender : senders) sender.join();
    ASSERT_TRUE(recorder->WaitFor(kSenders * kPerSender));

    const std::vector<Recorder::Received> received = recorder->Snapshot();
    ASSERT_EQ(received.size(), static_cast<size_t>(kSenders * kPerSender));
    std::vector<int32> next(kSenders, 0);
    for (const Recorder::Received& r : received) {
        const int sender = static_cast<int>(r.what) - 100;
        ASSERT_GE(sender, 0);
        ASSERT_LT(sender, kSenders);
        EXPECT_EQ(r.value, next[sender]) << "sender " << sender;
        // Continues from the value received, so one missing message is reported once and not for
        // every message after it.
        next[sender] = r.value + 1;
        EXPECT_EQ(r.thread, looper->Thread());
    }
}

TEST_F(LooperTest, HandlerRunsOnTheLooperThreadUnderItsLock) {
    BMessage message = Numbered(7, 1);
    // The looper's own message goes first. Once the recorder has the second one, the first has
    // been dispatched and the flags it set can be read.
    ASSERT_EQ(looper->PostMessage(&message, looper), B_OK);
    ASSERT_EQ(looper->PostMessage(&message, recorder), B_OK);
    ASSERT_TRUE(recorder->WaitFor(1));
    const Recorder::Received r = recorder->Snapshot().at(0);
    EXPECT_EQ(r.thread, looper->Thread());
    EXPECT_NE(r.thread, gettid());
    EXPECT_TRUE(looper->locked_while_dispatching);
    EXPECT_TRUE(looper->current_matches);
}

TEST_F(LooperTest, ThePostedMessageIsACopy) {
    BMessage message = Numbered(9, 5);
    ASSERT_EQ(looper->PostMessage(&message, recorder), B_OK);
    // Changing the original after the post must not reach the queued message: the recorder still
    // has to see 5, not 6.
    message.MakeEmpty();
    message.AddInt32("value", 6);
    ASSERT_TRUE(recorder->WaitFor(1));
    EXPECT_EQ(recorder->Snapshot().at(0).value, 5);
}

TEST_F(LooperTest, PostsToForeignHandlersAreRefused) {
    // Two kinds of foreign handler are tried: stranger belongs to no looper at all, and theirs
    // belongs to a different one.
    Recorder stranger;
    BLooper other("other");
    Recorder theirs;
    other.AddHandler(&theirs);
    BMessage message(3);
    EXPECT_EQ(looper->PostMessage(&message, &stranger), B_BAD_HANDLER);
    EXPECT_EQ(looper->PostMessage(&message, &theirs), B_BAD_HANDLER);
    EXPECT_EQ(looper->PostMessage(nullptr, recorder), B_BAD_VALUE);
    // Locals are destroyed in reverse order, so theirs goes before other and has to leave its
    // handler list first.
    other.RemoveHandler(&theirs);
}

TEST_F(LooperTest, AHandlerRemovedBeforeDispatchGetsNothing) {
    ASSERT_TRUE(looper->Lock());  // the looper cannot dispatch meanwhile
    BMessage message(4);
    ASSERT_EQ(looper->PostMessage(&message, recorder), B_OK);
    EXPECT_TRUE(looper->RemoveHandler(recorder));
    // A marker behind it shows when the queue got past it.
    Recorder marker;
    looper->AddHandler(&marker);
    looper->Unlock();
    ASSERT_EQ(looper->PostMessage(&message, &marker), B_OK);
    ASSERT_TRUE(marker.WaitFor(1));
    // The marker's message was queued behind the recorder's, so its arrival proves that the
    // earlier one was passed over and is not merely late.
    EXPECT_EQ(recorder->Snapshot().size(), 0u);
    // The marker is a local and the looper is still running, so it is removed under the lock
    // before it goes out of scope.
    ASSERT_TRUE(looper->Lock());
    looper->RemoveHandler(&marker);
    looper->Unlock();
}

TEST_F(LooperTest, LockIsRecursiveAndBlocksOtherThreads) {
    // Without this the looper's own start-up lock could be counted as the one waiter expected
    // below.
    Settle();
    ASSERT_TRUE(looper->Lock());
    ASSERT_TRUE(looper->Lock());
    EXPECT_TRUE(looper->IsLocked());
    EXPECT_EQ(looper->LockingThread(), gettid());
    EXPECT_EQ(looper->CountLocks(), 2);

    std::atomic<bool> acquired{false};
    std::atomic<bool> seen_locked_elsewhere{true};
    std::thread other([&] {
        // IsLocked() answers for the calling thread, so it must say no here while the fixture's
        // thread holds the lock.
        seen_locked_elsewhere = !looper->IsLocked();
        if (looper->Lock()) {
            acquired = true;
            looper->Unlock();
        }
    });
    // The other thread waits through both of our locks: one unlock leaves
    // the looper ours.
    ASSERT_TRUE(WaitForLockers(looper, 1));
    // Checked only once the other thread is known to be blocked; earlier, a false would merely
    // mean that it had not got that far.
    EXPECT_FALSE(acquired);
    looper->Unlock();
    EXPECT_TRUE(looper->IsLocked());
    EXPECT_EQ(looper->LockingThread(), gettid());
    EXPECT_EQ(looper->CountLocks(), 1);
    EXPECT_FALSE(acquired);
    looper->Unlock();
    other.join();
    EXPECT_TRUE(acquired);
    EXPECT_TRUE(seen_locked_elsewhere);
    EXPECT_FALSE(looper->IsLocked());
}

TEST_F(LooperTest, QuitFromAnotherThreadEndsTheThreadAndFailsWaitingLockers) {
    Settle();
    ASSERT_TRUE(looper->Lock());
    std::promise<bool> locker_result;
    std::promise<void> locker_started;
    BLooper* const target = looper;  // the fixture's pointer is cleared below
    // Takes the pointer by value, because looper is a fixture member that the test sets to null
    // while this thread may still be running.
    std::thread locker([&, target] {
        locker_started.set_value();
        locker_result.set_value(target->Lock());
    });
    locker_started.get_future().wait();
    // The locker has to be inside Lock() before the looper goes away; the started signal alone
    // only shows that the thread is about to call it.
    ASSERT_TRUE(WaitForLockers(target, 1));
    looper->Quit();  // returns once the looper is deleted
    looper = nullptr;
    // A zero timeout only looks at the state: the deletion must already have happened when Quit()
    // returned.
    EXPECT_EQ(deleted.get_future().wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // The blocked Lock() must return false, neither hanging nor claiming to hold a looper that is
    // gone.
    EXPECT_FALSE(locker_result.get_future().get());
    locker.join();
}

TEST_F(LooperTest, QuitOnItsOwnThreadDropsWhatIsQueuedBehind) {
    // Holding the lock keeps the looper from dispatching until both messages are queued, so the
    // second one is certain to be behind the quit.
    ASSERT_TRUE(looper->Lock());
    BMessage quit(WatchedLooper::kQuitNow);
    BMessage after = Numbered(5, 1);
    ASSERT_EQ(looper->PostMessage(&quit), B_OK);
    ASSERT_EQ(looper->PostMessage(&after, recorder), B_OK);
    looper->Unlock();
    WaitGone();
    EXPECT_EQ(recorder->Snapshot().size(), 0u);
}

TEST_F(LooperTest, QuitRequestedDecidesOnQuitMessages) {
    // WatchedLooper does not override QuitRequested(), so BLooper's default answer applies; it
    // agrees, and the looper deletes itself on its own thread.
    BMessage quit(B_QUIT_REQUESTED);
    ASSERT_EQ(looper->PostMessage(&quit), B_OK);
    WaitGone();
}

// Uses no fixture, since SetUp() would have run the looper.
TEST(Looper, NeverRunLooperIsDeletedByQuit) {
    std::promise<void> deleted;
    WatchedLooper* looper = new WatchedLooper(&deleted);
    BMessage message(1);
    EXPECT_EQ(looper->PostMessage(&message), B_OK);  // queued for a thread that never comes
    EXPECT_EQ(looper->Thread(), -1);
    ASSERT_TRUE(looper->Lock());
    // There is no looper thread to do the deleting, so it happens within this call, as the zero
    // timeout below checks.
    looper->Quit();
    EXPECT_EQ(deleted.get_future().wait_for(std::chrono::seconds(0)), std::future_status::ready);
}

}  // namespace
