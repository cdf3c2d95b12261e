// BLooper under load: a burst from several threads reaches one looper whole,
// each message once and in each sender's order; a looper that quits while
// others post to it takes an unbroken beginning of each sender's messages.

#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "LooperCore.h"
#include "LooperRegistry.h"

namespace {

#if defined(__SANITIZE_THREAD__)
// GCC announces ThreadSanitizer with this macro, while Clang is asked through __has_feature. That
// question sits in a nested #if because a preprocessor without __has_feature could not parse the
// call.
#define KIT_UNDER_TSAN 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define KIT_UNDER_TSAN 1
#endif
#endif

constexpr int kSenders = 4;
#ifdef KIT_UNDER_TSAN
constexpr int kBurst = 40'000;  // ThreadSanitizer is far slower per message
constexpr int kQuitRounds = 2;
#else
constexpr int kBurst = 1'000'000;
constexpr int kQuitRounds = 20;
#endif
constexpr int64_t kDeliveredBeforeQuit = 2000;  // the senders are well under way
constexpr int kPostsAfterRefusal = 100;
constexpr uint32 kFirstSender = 1000;  // a sender's what code is this plus its number
constexpr auto kHangGuard = std::chrono::minutes(3);
constexpr const char* kSequence = "seq";

// Counts what each sender's messages arrive as, on the looper's thread.
class OrderChecker : public BHandler {
public:
    explicit OrderChecker(int senders) : BHandler("order"), next_(senders, 0) {}

    void MessageReceived(BMessage* message) override {
        // The subtraction is unsigned and wraps, so a code below the range turns negative in the
        // cast: 999 becomes -1. With four senders, 1004 becomes 4. The bounds check below counts
        // both as strangers.
        const int sender = static_cast<int>(message->what - kFirstSender);
        // Senders number from 0, so -1 can never match an expected number.
        int32 sequence = -1;
        message->FindInt32(kSequence, &sequence);
        // Messages are counted on the looper's thread while the test's thread waits and reads the
        // results, so every counter is touched under this lock.
        std::lock_guard lock(mutex_);
        if (sender < 0 || sender >= static_cast<int>(next_.size())) {
            strangers_++;
        } else if (sequence != next_[sender]) {
            if (out_of_order_++ == 0)
                first_fault_ = "sender " + std::to_string(sender) + " sent " +
                               std::to_string(next_[sender]) + " next, got " +
                               std::to_string(sequence);
            // Picks up from the number that came, so one gap counts as one fault: if 5 was due and
            // 7 arrives, 8 is expected next and the rest of the run still matches.
            next_[sender] = sequence + 1;
        } else {
            next_[sender]++;
        }
        // Strangers and out-of-order messages count too, so a wrong order shows up as a failed
        // expectation and not as a wait that runs into the hang guard.
        delivered_++;
        // Testing for equality is enough: the count rises by one at a time under the lock, and a
        // target already passed when WaitFor() starts is caught by its predicate.
        if (delivered_ == expected_) done_.notify_all();
    }

    // Waits until `count` messages arrived; false after the hang guard.
    bool WaitFor(int64_t count) {
        std::unique_lock lock(mutex_);
        expected_ = count;
        return done_.wait_for(lock, kHangGuard, [&] { return delivered_ >= count; });
    }

    struct Result {
        int64_t delivered;
        int64_t out_of_order;
        int64_t strangers;
        std::vector<int32> next;
        std::string first_fault;
    };
    Result Get() {
        std::lock_guard lock(mutex_);
        return {delivered_, out_of_order_, strangers_, next_, first_fault_};
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    std::vector<int32> next_;
    int64_t delivered_ = 0;
    int64_t expected_ = -1;
    int64_t out_of_order_ = 0;
    int64_t strangers_ = 0;
    std::string first_fault_;
};

TEST(LooperLoad, ABurstFromSeveralThreadsArrivesOnceEachInEachSendersOrder) {
    BLooper* looper = new BLooper("burst");
    OrderChecker checker(kSenders);
    looper->AddHandler(&checker);
    looper->Run();

    // 250,000 messages each, or 10,000 under ThreadSanitizer. The total below is worked out from
    // this number, so a burst that does not divide evenly would not leave the test waiting for the
    // remainder.
    const int per_sender = kBurst / kSenders;
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        senders.emplace_back([&, s] {
            for (int32 i = 0; i < per_sender; ++i) {
                BMessage message(kFirstSender + s);
                message.AddInt32(kSequence, i);
                if (looper->PostMessage(&message, &checker) != B_OK) {
                    ADD_FAILURE() << "sender " << s << " refused at " << i;
                    return;
                }
            }
        });
    }
    for (std::thread& sender : senders) sender.join();
    const int64_t total = int64_t{per_sender} * kSenders;
    EXPECT_TRUE(checker.WaitFor(total)) << "the looper stopped delivering";

    // The checker lives on this stack, so it is taken off the looper before Quit() destroys the
    // looper.
    ASSERT_TRUE(looper->Lock());
    looper->RemoveHandler(&checker);
    looper->Quit();

    const OrderChecker::Result result = checker.Get();
    EXPECT_EQ(result.delivered, total);
    EXPECT_EQ(result.out_of_order, 0) << result.first_fault;
    EXPECT_EQ(result.strangers, 0);
    for (int s = 0; s < kSenders; ++s) EXPECT_EQ(result.next[s], per_sender) << "sender " << s;
}

// Reports from its destructor, before BLooper's own has run: wait for the
// looper's thread too before touching what it may still write.
class QuittingLooper : public BLooper {
public:
    explicit QuittingLooper(std::promise<void>* gone) : BLooper("quitting"), gone_(gone) {}
    ~QuittingLooper() override { gone_->set_value(); }

private:
    std::promise<void>* gone_;
};

enum class QuitBy { ItsOwnThread, AnotherThread };

TEST(LooperLoad, ALooperQuittingWhileOthersPostKeepsEachSendersOrderToTheEnd) {
    for (QuitBy how : {QuitBy::ItsOwnThread, QuitBy::AnotherThread}) {
        for (int round = 0; round < kQuitRounds; ++round) {
            SCOPED_TRACE(how == QuitBy::ItsOwnThread ? "quit on its own thread"
                                                     : "quit from outside");
            std::promise<void> gone;
            auto* looper = new QuittingLooper(&gone);
            OrderChecker checker(kSenders);
            looper->AddHandler(&checker);
            looper->Run();
            // Looked up while the looper still exists. The shared pointer keeps the core alive
            // after the looper is deleted, which is what makes the Join() below possible.
            const std::shared_ptr<kit::LooperCore> core = kit::LooperRegistry::Get().Find(looper);
            ASSERT_NE(core, nullptr);
            // The senders go on after the looper is deleted, so they post through a messenger,
            // which reports an error, and not through the looper's pointer as the burst test does.
            const BMessenger target(&checker);

            // Each sender writes only its own slot, and the slots are read after the threads are
            // joined, so they need no lock.
            std::vector<int32> accepted(kSenders, 0);
            std::atomic<int> posts_after_refusal{0};
            std::vector<std::thread> senders;
            for (int s = 0; s < kSenders; ++s) {
                senders.emplace_back([&, s] {
                    int32 i = 0;
                    for (;; ++i) {
                        BMessage message(kFirstSender + s);
                        message.AddInt32(kSequence, i);
                        if (target.SendMessage(&message) != B_OK) break;
                    }
                    // The first refused number is also how many were accepted: if 700 is refused,
                    // 0 to 699 got in.
                    accepted[s] = i;
                    // Once refused, always refused.
                    for (int k = 0; k < kPostsAfterRefusal; ++k)
                        if (target.SendMessage(kFirstSender + s) == B_OK) posts_after_refusal++;
                });
            }
            EXPECT_TRUE(checker.WaitFor(kDeliveredBeforeQuit));
            if (how == QuitBy::ItsOwnThread) {
                // Sent to the looper itself and not to the checker; it waits its turn among the
                // senders' messages and is then handled on the looper's thread.
                EXPECT_EQ(BMessenger(looper).SendMessage(B_QUIT_REQUESTED), B_OK);
            } else {
                // Quit() is called with the looper locked; the messenger takes that lock through
                // its target.
                ASSERT_TRUE(target.LockTarget());
                looper->Quit();
            }
            gone.get_future().wait();
            core->Join();  // ~BLooper is done with the checker
            // The senders leave their loop only on a refusal, so they can be joined only once the
            // looper has quit. All of this comes before the checker goes out of scope.
            for (std::thread& sender : senders) sender.join();

            const OrderChecker::Result result = checker.Get();
            EXPECT_EQ(result.out_of_order, 0) << result.first_fault;
            EXPECT_EQ(result.strangers, 0);
            EXPECT_EQ(posts_after_refusal.load(), 0);
            // Accepted messages still queued at the quit may be dropped, so fewer may arrive than
            // were accepted. With no order faults, next is the length of an unbroken beginning:
            // 650 delivered of 700 accepted passes.
            for (int s = 0; s < kSenders; ++s)
                EXPECT_LE(result.next[s], accepted[s]) << "sender " << s << ": more than sent";
        }
    }
}

}  // namespace
