// BMessenger: reaches a looper while it exists, and fails cleanly once it is
// gone, even when a new looper has taken the old one's address.

#include <AppDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Messenger.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <future>
#include <memory>
#include <thread>

#include "LooperRegistry.h"
#include "Recorder.h"

namespace {

constexpr uint32 kPing = 0x50494e47;  // 'PING'
constexpr int kAddressTries = 100;

// A looper that is run, and tells when its thread has deleted it.
class GoneLooper : public BLooper {
public:
    explicit GoneLooper(std::promise<void>* gone) : BLooper("gone"), gone_(gone) {}
    ~GoneLooper() override {
        if (gone_ != nullptr) gone_->set_value();
    }

private:
    std::promise<void>* gone_;
};

TEST(Messenger, TargetsAHandlerOrTheLooperAndSaysWhyNot) {
    BLooper looper("target");
    BLooper other("other");
    Recorder mine;
    Recorder stranger;
    looper.AddHandler(&mine);
    struct Case {
        const char* name;
        const BHandler* handler;
        const BLooper* looper;
        status_t result;
    };
    const Case cases[] = {
        {"the looper", nullptr, &looper, B_OK},
        {"its handler", &mine, nullptr, B_OK},
        {"its handler, named with it", &mine, &looper, B_OK},
        {"a handler in no looper", &stranger, nullptr, B_BAD_HANDLER},
        {"a handler of another looper", &mine, &other, B_MISMATCHED_VALUES},
        {"nothing", nullptr, nullptr, B_BAD_VALUE},
    };
    for (const Case& c : cases) {
        status_t result = B_ERROR;
        const BMessenger messenger(c.handler, c.looper, &result);
        EXPECT_EQ(result, c.result) << c.name;
        EXPECT_EQ(messenger.IsValid(), c.result == B_OK) << c.name;
    }
    EXPECT_FALSE(BMessenger().IsValid());
    EXPECT_EQ(BMessenger().SendMessage(kPing), B_BAD_PORT_ID);
    EXPECT_FALSE(BMessenger().LockTarget());
    EXPECT_EQ(BMessenger(&mine), BMessenger(&mine, &looper));
    EXPECT_NE(BMessenger(&mine), BMessenger(&looper));
    looper.RemoveHandler(&mine);
}

TEST(Messenger, DeliversToItsHandlerAndLocksItsLooper) {
    std::promise<void> gone;
    auto* looper = new GoneLooper(&gone);
    Recorder recorder;
    looper->AddHandler(&recorder);
    looper->Run();
    const BMessenger messenger(&recorder);
    ASSERT_EQ(messenger.SendMessage(kPing), B_OK);
    ASSERT_TRUE(recorder.WaitFor(1));
    EXPECT_EQ(recorder.Snapshot().at(0).what, kPing);
    ASSERT_TRUE(messenger.LockTarget());
    EXPECT_TRUE(looper->IsLocked());
    looper->RemoveHandler(&recorder);
    looper->Quit();
    EXPECT_FALSE(messenger.IsValid());
}

// The old looper's memory is freed and, where the allocator hands it out
// again, holds a new looper: the messenger must reach neither.
TEST(Messenger, ALooperThatIsGoneStaysGoneThoughANewOneHasItsAddress) {
    int reused = 0;
    for (int i = 0; i < kAddressTries; ++i) {
        std::promise<void> gone;
        auto* old_looper = new GoneLooper(&gone);
        old_looper->Run();
        const BMessenger stale(old_looper);
        const void* const old_address = old_looper;
        ASSERT_EQ(stale.SendMessage(B_QUIT_REQUESTED), B_OK);
        gone.get_future().wait();
        // The base destructor runs after ours; it unlists the looper last.
        while (kit::LooperRegistry::Get().Find(static_cast<const BLooper*>(old_address)))
            std::this_thread::yield();

        auto* fresh = new GoneLooper(nullptr);
        Recorder recorder;
        fresh->AddHandler(&recorder);
        reused += static_cast<const void*>(fresh) == old_address ? 1 : 0;
        EXPECT_FALSE(stale.IsValid());
        EXPECT_FALSE(stale.LockTarget());
        EXPECT_EQ(fresh->CountLocks(), 0) << "the stale messenger locked the new looper";
        EXPECT_EQ(stale.SendMessage(kPing), B_BAD_PORT_ID);
        fresh->Run();
        const BMessenger marker(&recorder);
        ASSERT_EQ(marker.SendMessage(kPing + 1), B_OK);
        ASSERT_TRUE(recorder.WaitFor(1));
        EXPECT_EQ(recorder.Snapshot().size(), 1u) << "the stale messenger reached the new looper";
        ASSERT_TRUE(fresh->Lock());
        fresh->RemoveHandler(&recorder);
        fresh->Quit();
    }
    // Which allocations reuse an address is the allocator's business (the
    // sanitizers hold freed memory back); printed to show what was covered.
    std::printf("a new looper took the old one's address %d of %d times\n", reused, kAddressTries);
}

}  // namespace
