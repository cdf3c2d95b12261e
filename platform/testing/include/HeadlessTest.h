#ifndef KIT_TESTING_HEADLESSTEST_H
#define KIT_TESTING_HEADLESSTEST_H

// The kit's test interface: run an application and its windows without a
// display, drive them through the same input path a real window uses, wait
// until everything has settled, then read the views or render a window.
//
//   kit::testing::HeadlessSession session;   // before the application
//   MyApplication app;                       // its constructor shows windows
//   session.StartRun(&app);                  // app.Run() on a thread of its own
//   BWindow* window = session.Windows().at(0);
//   session.Click(window, BPoint(20, 15));   // press and release there
//   session.WaitIdle();                      // every looper done
//   EXPECT_STREQ(label->Text(), "6");        // safe to read after WaitIdle
//   session.SavePng(window, "shot.png");
//   session.Stop();                          // B_QUIT_REQUESTED to the app
//   EXPECT_TRUE(session.JoinRun(5000));      // Run() returned
//
// Views may be read from the test's thread once WaitIdle() returned true and
// no input was sent since. Coordinates are window content coordinates. Input
// to a window other than an open alert is dropped, as for a user. Several
// sessions (and applications) may follow one another in one process.

#include <Point.h>
#include <SupportDefs.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "DisplayServer.h"
#include "Image.h"

class BApplication;
class BWindow;

namespace kit::testing {

class HeadlessSession {
public:
    // Installs the headless driver for the next application.
    HeadlessSession();
    // Stops a running application and waits for Run() to return.
    ~HeadlessSession();

    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // Runs app->Run() on a thread of the session's own.
    void StartRun(BApplication* app);
    // Waits until every looper's queue is empty and none is dispatching (a
    // looper waiting in BAlert::Go() counts as idle). False on timeout.
    bool WaitIdle(int timeout_ms = 5000);

    // The application's live windows, in creation order.
    std::vector<BWindow*> Windows() const;
    // The shown alert (or other modal window), or NULL.
    BWindow* ModalWindow() const;
    static server::WindowId IdOf(const BWindow* window);

    // Input, as the display driver sends it; each returns whether the
    // server delivered it (false when the window is gone or behind an alert).
    bool Click(BWindow* window, BPoint where);  // press and release
    bool MouseDown(BWindow* window, BPoint where, uint32 buttons = 1, uint32 modifiers = 0);
    bool MouseUp(BWindow* window, BPoint where, uint32 modifiers = 0);
    bool MouseMoved(BWindow* window, BPoint where, uint32 buttons = 0);
    bool KeyDown(BWindow* window, uint32 key, uint32 modifiers = 0);
    bool KeyUp(BWindow* window, uint32 key, uint32 modifiers = 0);
    bool Close(BWindow* window);  // the close box
    bool Drop(BWindow* window, const std::vector<std::string>& paths);

    // The window's latest frame as ARGB8888 pixels; null before its first.
    render::ImagePtr Render(BWindow* window) const;
    status_t SavePng(BWindow* window, const std::string& path, std::string* error = nullptr) const;

    // Posts B_QUIT_REQUESTED to the application.
    void Stop();
    // Waits for Run() to return; false on timeout (the thread is then left
    // running and joined by the destructor).
    bool JoinRun(int timeout_ms = 5000);
    bool RunReturned() const;

private:
    BApplication* app_ = nullptr;
    std::thread run_thread_;
    std::atomic<bool> run_returned_{false};
    std::mutex run_mutex_;
    std::condition_variable run_done_;
};

}  // namespace kit::testing

#endif
