// The program the signal tests send their signals to: an application in the
// state its arguments name, which writes one byte to the given descriptor
// once it is there and then waits for the signal. It is a program of its own,
// started afresh, because a forked copy of a test process cannot be trusted
// to run threads under the thread sanitizer.
//
//   kit_signal_child idle|alert|before-run|holding READY_FD [IGNORED_SIGNAL]

#include "SignalChild.h"

#include <Alert.h>
#include <Application.h>
#include <QuitHold.h>
#include <Window.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

#include "HeadlessTest.h"
#include "TestApp.h"

namespace {

using kit::testing::HeadlessSession;

constexpr uint32 kShowAlert = 0x414c5254;  // 'ALRT'

class AlertingWindow : public TestWindow {
public:
    void MessageReceived(BMessage* message) override {
        if (message->what == kShowAlert) {
            (new BAlert("", "Waiting\nfor the signal", "OK"))->Go();
            return;
        }
        TestWindow::MessageReceived(message);
    }
};

[[noreturn]] void Run(const char* state, int ready_fd) {
    const bool before_run = std::strcmp(state, kSignalChildBeforeRun) == 0;
    // Before Run(): the signal is held back (in every thread, as they inherit
    // the mask) until it is surely pending, then let in just before Run().
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    if (before_run) pthread_sigmask(SIG_BLOCK, &held, nullptr);
    {
        HeadlessSession session;
        TestApp app;
        auto* window = new AlertingWindow();
        window->Show();
        const char ready = 'r';
        if (before_run) {
            if (write(ready_fd, &ready, 1) != 1) _exit(kSignalChildSetupFailed);
            for (;;) {
                sigset_t pending;
                sigpending(&pending);
                if (sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1)
                    break;
                std::this_thread::yield();
            }
            pthread_sigmask(SIG_UNBLOCK, &held, nullptr);  // the handler runs here
            app.Run();
        } else {
            session.StartRun(&app);
            if (!session.WaitIdle()) _exit(kSignalChildSetupFailed);
            if (std::strcmp(state, kSignalChildAlertOpen) == 0) {
                window->PostMessage(kShowAlert);
                if (!session.WaitIdle() || session.ModalWindow() == nullptr)
                    _exit(kSignalChildSetupFailed);
            }
            // As a game being kept: held from before the first signal until
            // the test lets it go, and the program's end waits for it.
            std::promise<void> held;
            std::thread writer;
            if (std::strcmp(state, kSignalChildHolding) == 0) {
                writer = std::thread([&held, ready_fd] {
                    kit::QuitHold hold;
                    held.set_value();
                    char go = 0;
                    if (read(kSignalChildReleaseFd, &go, 1) != 1) _exit(kSignalChildSetupFailed);
                    if (write(ready_fd, &kSignalChildWritten, 1) != 1)
                        _exit(kSignalChildSetupFailed);
                });
                held.get_future().wait();
            }
            if (write(ready_fd, &ready, 1) != 1) _exit(kSignalChildSetupFailed);
            while (!session.RunReturned())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            session.JoinRun();
            if (writer.joinable()) writer.join();
        }
    }  // ~BApplication raises the signal again here
    _exit(kSignalChildRunReturned);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return kSignalChildSetupFailed;
    // As a shell does for `cmd &`: ignored before the program starts.
    if (argc > 3) signal(std::atoi(argv[3]), SIG_IGN);
    Run(argv[1], std::atoi(argv[2]));
}
