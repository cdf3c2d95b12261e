/*
 * Lets a test run a real application and window and see afterwards which hooks were called. Both
 * MessageReceived overrides record the message first and then pass it to the base class, so normal
 * handling still happens. Flags and counters are atomic because the hooks run on looper threads
 * while the test reads from its own.
 */
#ifndef KIT_TESTS_PLATFORM_TESTAPP_H
#define KIT_TESTS_PLATFORM_TESTAPP_H

// An application and a window for kit tests, recording their hooks.

#include <Application.h>
#include <Window.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "Recorder.h"

class TestApp : public BApplication {
public:
    TestApp() : BApplication("application/x-vnd.kit-test") {}

    void ReadyToRun() override { ready_thread = gettid(); }
    void RefsReceived(BMessage* message) override {
        refs.emplace_back(*message);
        // Set after the message is stored, so a test may poll the count; the vector itself has no
        // lock.
        refs_count = static_cast<int>(refs.size());
    }
    void MessageReceived(BMessage* message) override {
        others.MessageReceived(message);
        BApplication::MessageReceived(message);
    }

    std::atomic<pid_t> ready_thread{0};
    std::vector<BMessage> refs;  // read after WaitIdle
    std::atomic<int> refs_count{0};
    Recorder others;
};

class TestWindow : public BWindow {
public:
    explicit TestWindow(BRect frame = BRect(100, 100, 299, 199), const char* title = "test",
                        std::atomic<int>* deleted = nullptr)
        : BWindow(frame, title, B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE),
          deleted_(deleted) {}
    // The counter belongs to the caller and must outlive the window; null means nobody is
    // counting.
    ~TestWindow() override {
        if (deleted_ != nullptr) ++*deleted_;
    }

    // Counts every request, refused ones too. Clearing may_quit makes the window refuse to close.
    bool QuitRequested() override {
        ++quit_asked;
        return may_quit;
    }
    void MessageReceived(BMessage* message) override {
        received.MessageReceived(message);
        BWindow::MessageReceived(message);
    }

    std::atomic<bool> may_quit{true};
    std::atomic<int> quit_asked{0};
    Recorder received;

private:
    std::atomic<int>* deleted_;
};

#endif
