// The display server's window table and its rule for input: what reaches a
// window's looper and what is dropped.

#include <AppDefs.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Message.h>
#include <Window.h>
#include <gtest/gtest.h>

#include "DisplayServer.h"
#include "Recorder.h"

namespace {

using kit::server::DisplayServer;
using kit::server::WindowId;
using kit::server::WindowInfo;

// A looper standing in for a window: records what the server posts to it.
class FakeWindow {
public:
    // Registers the looper with the server but does not show the window, so a test must call
    // ShowWindow before input gets through. The looper is not run, so what is posted to it waits
    // in its queue.
    explicit FakeWindow(bool modal = false, uint32 flags = 0) {
        looper = new BLooper("fake window");
        looper->AddHandler(&recorder);
        WindowInfo info;
        info.title = "fake";
        info.frame = {0, 0, 99, 99};
        info.modal = modal;
        info.flags = flags;
        id = DisplayServer::Get().AddWindow(info, looper);
    }
    ~FakeWindow() {
        // The server must forget the window before its looper goes away, or it could still post to
        // it. A test may have removed the id already, so this can be the second removal.
        DisplayServer::Get().RemoveWindow(id);
        if (looper->Lock()) looper->Quit();
    }
    // The server posts to the looper itself; the recorder sees it via dispatch.
    BLooper* looper;
    // As a member it outlives the looper it is added to: the destructor's body quits the looper
    // before members are destroyed.
    Recorder recorder;
    WindowId id;
};

TEST(DisplayServer, HiddenAndRemovedWindowsGetNoInput) {
    DisplayServer& server = DisplayServer::Get();
    FakeWindow window;
    EXPECT_FALSE(server.MouseDown(window.id, 5, 5)) << "not shown yet";
    server.ShowWindow(window.id, true);
    EXPECT_TRUE(server.MouseDown(window.id, 5, 5));
    EXPECT_TRUE(server.KeyDown(window.id, B_ENTER, B_SHIFT_KEY));
    // The window is still shown here, so only the removal can explain the refusals that follow.
    server.RemoveWindow(window.id);
    EXPECT_FALSE(server.MouseUp(window.id, 5, 5));
    EXPECT_FALSE(server.Window(window.id, nullptr));
}

TEST(DisplayServer, AShownModalWindowTakesAllInput) {
    DisplayServer& server = DisplayServer::Get();
    FakeWindow main_window;
    FakeWindow modal(true);
    server.ShowWindow(main_window.id, true);
    EXPECT_EQ(server.ModalWindow(), kit::server::kNoWindow)
        << "a hidden modal window rules nothing";
    EXPECT_TRUE(server.MouseDown(main_window.id, 1, 1));

    server.ShowWindow(modal.id, true);
    EXPECT_EQ(server.ModalWindow(), modal.id);
    struct Case {
        const char* name;
        bool (*send)(WindowId);
    };
    // The lambdas capture nothing, so they convert to plain function pointers.
    const Case cases[] = {
        {"mouse down", [](WindowId id) { return DisplayServer::Get().MouseDown(id, 1, 1); }},
        {"mouse up", [](WindowId id) { return DisplayServer::Get().MouseUp(id, 1, 1); }},
        {"mouse moved", [](WindowId id) { return DisplayServer::Get().MouseMoved(id, 1, 1); }},
        {"key", [](WindowId id) { return DisplayServer::Get().KeyDown(id, B_SPACE); }},
        {"close", [](WindowId id) { return DisplayServer::Get().CloseRequested(id); }},
    };
    for (const Case& c : cases) {
        // Both windows are shown, and each kind of input goes to both, so a refusal comes from the
        // modal rule and not from the input itself.
        EXPECT_FALSE(c.send(main_window.id)) << c.name;
        EXPECT_TRUE(c.send(modal.id)) << c.name;
    }
    // Hiding the modal window, without removing it, is enough to give the main window its input
    // back.
    server.ShowWindow(modal.id, false);
    EXPECT_TRUE(server.KeyDown(main_window.id, B_SPACE));
}

TEST(DisplayServer, InputPilingUpBehindABusyWindowIsDroppedInWholeClicks) {
    constexpr int kStorm = 20000;
    DisplayServer& server = DisplayServer::Get();
    FakeWindow window;  // its looper never runs: everything it accepts stays queued
    server.ShowWindow(window.id, true);
    int accepted = 0;
    for (int i = 0; i < kStorm; ++i) {
        const bool pressed = server.MouseDown(window.id, 5, 5);
        const bool released = server.MouseUp(window.id, 5, 5);
        // Press and release must share one fate: a press accepted without its release would leave
        // the window with a button held down.
        ASSERT_EQ(pressed, released) << "click " << i << ": half a click was delivered";
        accepted += pressed ? 1 : 0;
    }
    // Both bounds matter: none accepted would mean the window takes nothing, all 20000 that there
    // is no limit.
    EXPECT_GT(accepted, 0);
    EXPECT_LT(accepted, kStorm) << "the queue grew with every click";
    // Nothing has drained the queue since the storm, so moves and keys are refused as well.
    EXPECT_FALSE(server.MouseMoved(window.id, 6, 6));
    EXPECT_FALSE(server.KeyDown(window.id, B_SPACE));
    EXPECT_TRUE(server.CloseRequested(window.id)) << "a close request is never dropped";
}

TEST(DisplayServer, ACloseRequestToAWindowWithoutCloseBoxIsDropped) {
    DisplayServer& server = DisplayServer::Get();
    FakeWindow closable;
    FakeWindow not_closable(false, B_NOT_CLOSABLE);
    server.ShowWindow(closable.id, true);
    server.ShowWindow(not_closable.id, true);
    EXPECT_TRUE(server.CloseRequested(closable.id));
    EXPECT_FALSE(server.CloseRequested(not_closable.id));
    EXPECT_TRUE(server.MouseDown(not_closable.id, 1, 1)) << "other input still arrives";
}

TEST(DisplayServer, KeepsTheNewestFrameOfEachWindow) {
    DisplayServer& server = DisplayServer::Get();
    FakeWindow window;
    kit::server::WindowState state;
    ASSERT_TRUE(server.Window(window.id, &state));
    // The window is in the table from AddWindow on, but holds no frame until the first
    // SubmitFrame.
    EXPECT_FALSE(state.frame);
    const uint64_t generation = state.generation;
    for (int width : {10, 20}) {
        kit::render::DrawList frame;
        frame.width = width;
        server.SubmitFrame(window.id, frame);
    }
    ASSERT_TRUE(server.Window(window.id, &state));
    ASSERT_TRUE(state.frame);
    EXPECT_EQ(state.frame->width, 20);
    // Compared by difference, so it does not matter where the count starts: two submitted frames
    // raise it by exactly 2.
    EXPECT_EQ(state.generation, generation + 2);
    EXPECT_EQ(state.info.title, "fake");
}

}  // namespace
