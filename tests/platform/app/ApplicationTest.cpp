// BApplication: its loop, its hooks and the quit paths, on the headless driver.

#include <AppDefs.h>
#include <Application.h>
#include <Window.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <string>

#include "HeadlessTest.h"
#include "ScratchDir.h"
#include "TestApp.h"

namespace {

using kit::testing::HeadlessSession;

TEST(Application, RunStartsWithReadyToRunAndEndsOnQuitRequested) {
    HeadlessSession session;
    TestApp app;
    // Constructing the application is enough to set be_app; Run() has not started yet.
    EXPECT_EQ(be_app, &app);
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_NE(app.ready_thread.load(), 0);
    EXPECT_NE(app.ready_thread.load(), gettid());  // Run's thread, the session's here
    EXPECT_EQ(app.ready_thread.load(), app.Thread());
    // An idle loop must keep waiting for messages; only the Stop() below may make Run() return.
    EXPECT_FALSE(session.RunReturned());
    session.Stop();
    EXPECT_TRUE(session.JoinRun());
}

TEST(Application, QuitAsksEveryWindowAndStopsAtARefusal) {
    HeadlessSession session;
    TestApp app;
    std::atomic<int> deleted{0};
    auto* keen = new TestWindow(BRect(0, 0, 99, 99), "keen", &deleted);
    auto* stubborn = new TestWindow(BRect(200, 0, 299, 99), "stubborn", &deleted);
    // Read when the window is asked to quit, so the test can turn a refusal into consent later
    // without a new window.
    stubborn->may_quit = false;
    keen->Show();
    stubborn->Show();
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());

    session.Stop();
    ASSERT_TRUE(session.WaitIdle());
    // One refusal keeps the whole application running, but it does not bring back a window that
    // has already agreed: keen is gone and stubborn is the only one left in the list.
    EXPECT_FALSE(session.RunReturned());
    EXPECT_EQ(stubborn->quit_asked.load(), 1);
    EXPECT_EQ(deleted.load(), 1);  // the keen one agreed and closed
    ASSERT_EQ(app.CountWindows(), 1);
    EXPECT_EQ(app.WindowAt(0), stubborn);
    EXPECT_EQ(app.WindowAt(1), nullptr);

    // The refused quit must leave the application able to take another. This time the last window
    // agrees, so Run() returns and the deletion count goes from 1 to 2.
    stubborn->may_quit = true;
    session.Stop();
    EXPECT_TRUE(session.JoinRun());
    EXPECT_EQ(deleted.load(), 2);
    EXPECT_EQ(app.CountWindows(), 0);
}

TEST(Application, ClosingAWindowDestroysItAndItsViews) {
    HeadlessSession session;
    TestApp app;
    std::atomic<int> deleted{0};
    auto* window = new TestWindow(BRect(10, 10, 109, 109), "closing", &deleted);
    window->Show();
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());

    // First pass: the close request reaches the window and is counted, but the refusal leaves it
    // in the application's list.
    window->may_quit = false;
    ASSERT_TRUE(session.Close(window));
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_EQ(window->quit_asked.load(), 1);
    EXPECT_EQ(app.CountWindows(), 1);

    // Second pass on the same window: consent deletes it, and both the application's list and the
    // display server's must drop it.
    window->may_quit = true;
    ASSERT_TRUE(session.Close(window));
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_EQ(app.CountWindows(), 0);
    EXPECT_TRUE(kit::server::DisplayServer::Get().Windows().empty());
    EXPECT_FALSE(session.Close(window));  // gone from the server: nothing to deliver to
    session.Stop();
    EXPECT_TRUE(session.JoinRun());
}

TEST(Application, RefsReceivedGetsTheRefsMessage) {
    HeadlessSession session;
    TestApp app;
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());

    ScratchDir dir;
    entry_ref ref;
    ASSERT_EQ(dir.Ref("ref", &ref), B_OK);
    BMessage refs(B_REFS_RECEIVED);
    refs.AddRef("refs", &ref);
    ASSERT_EQ(app.PostMessage(&refs), B_OK);
    // An ordinary code posted next to the refs message shows the contrast: 1234 has to end up in
    // others, while B_REFS_RECEIVED must go to its own hook and not be counted there as well.
    ASSERT_EQ(app.PostMessage(1234), B_OK);
    ASSERT_TRUE(session.WaitIdle());

    ASSERT_EQ(app.refs_count.load(), 1);
    entry_ref found;
    // The hook's copy of the message is searched, so this also shows that the ref came through the
    // post unchanged.
    ASSERT_EQ(app.refs[0].FindRef("refs", &found), B_OK);
    EXPECT_EQ(found, ref);
    EXPECT_EQ(app.others.Count(1234), 1u);
    EXPECT_EQ(app.others.Count(B_REFS_RECEIVED), 0u);
    session.Stop();
    EXPECT_TRUE(session.JoinRun());
}

TEST(Application, DestroyingTheApplicationEndsWindowsStillOpen) {
    // Declared outside the block because the windows count themselves here while the application
    // is being destroyed, and the total is read after that.
    std::atomic<int> deleted{0};
    {
        HeadlessSession session;
        TestApp app;
        (new TestWindow(BRect(0, 0, 49, 49), "shown", &deleted))->Show();
        // A window that was never shown still belongs to the application, so it must be deleted
        // along with the shown one.
        new TestWindow(BRect(0, 0, 49, 49), "never shown", &deleted);
        // Run() never called: the destructor still ends both.
    }
    EXPECT_EQ(deleted.load(), 2);
}

TEST(Application, ApplicationsFollowOneAnotherInOneProcess) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Session and application are rebuilt each round, the application going first at the end
        // of the scope, so anything left over from one round would disturb the next.
        HeadlessSession session;
        TestApp app;
        auto* window = new TestWindow();
        window->Show();
        session.StartRun(&app);
        ASSERT_TRUE(session.WaitIdle());
        EXPECT_EQ(session.Windows().size(), 1u);
        // No WaitIdle() comes between closing and stopping, so the test does not wait for the
        // window to be gone before it asks the application to quit.
        ASSERT_TRUE(session.Close(window));
        session.Stop();
        EXPECT_TRUE(session.JoinRun());
    }
    // Destroying the last application must clear the global pointer and not leave it dangling.
    EXPECT_EQ(be_app, nullptr);
}

}  // namespace
