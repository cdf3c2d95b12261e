// SIGINT and SIGTERM end a kit program promptly in every state, and the
// exit status tells which signal it was; a signal the parent set to be
// ignored stays ignored. Each case runs in a child process.

#include <Alert.h>
#include <Application.h>
#include <Looper.h>
#include <Window.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <future>
#include <thread>

#include "HeadlessTest.h"
#include "TestApp.h"

namespace {

using kit::testing::HeadlessSession;

constexpr uint32 kShowAlert = 0x414c5254;  // 'ALRT'
constexpr int kChildSetupFailed = 3;
constexpr int kChildRunReturned = 4;
constexpr auto kPrompt =
    std::chrono::seconds(20);  // a hang guard, generous for sanitizer builds under load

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

enum class State { Idle, AlertOpen, BeforeRun };

struct Case {
    const char* name;
    int signal_number;
    State state;
    int inherited_ignore = 0;  // set to SIG_IGN before the program starts, then sent first
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The child: an application in the given state, then tells the parent it is
// ready and waits for the signal. Never returns.
[[noreturn]] void RunChild(State state, int inherited_ignore, int ready_fd) {
    if (inherited_ignore) signal(inherited_ignore, SIG_IGN);  // as a shell does for `cmd &`
    // Before Run(): the signal is held back (in every thread, as they inherit
    // the mask) until it is surely pending, then let in just before Run().
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    if (state == State::BeforeRun) pthread_sigmask(SIG_BLOCK, &held, nullptr);
    {
        HeadlessSession session;
        TestApp app;
        auto* window = new AlertingWindow();
        window->Show();
        const char ready = 'r';
        if (state == State::BeforeRun) {
            if (write(ready_fd, &ready, 1) != 1) _exit(kChildSetupFailed);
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
            if (!session.WaitIdle()) _exit(kChildSetupFailed);
            if (state == State::AlertOpen) {
                window->PostMessage(kShowAlert);
                if (!session.WaitIdle() || session.ModalWindow() == nullptr)
                    _exit(kChildSetupFailed);
            }
            if (write(ready_fd, &ready, 1) != 1) _exit(kChildSetupFailed);
            while (!session.RunReturned())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            session.JoinRun();
        }
    }  // ~BApplication raises the signal again here
    _exit(kChildRunReturned);
}

class SignalEnds : public testing::TestWithParam<Case> {};

TEST_P(SignalEnds, TheProgramPromptlyWithTheSignalStatus) {
    const Case& c = GetParam();
    int pipe_fds[2];
    ASSERT_EQ(pipe(pipe_fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipe_fds[0]);
        RunChild(c.state, c.inherited_ignore, pipe_fds[1]);
    }
    close(pipe_fds[1]);
    char ready = 0;
    ASSERT_EQ(read(pipe_fds[0], &ready, 1), 1) << "the child did not get ready";
    close(pipe_fds[0]);
    int status = 0;
    // Sent first: the program keeps the first signal it catches and exits
    // with it, so an ignored signal taken up shows in the status below.
    if (c.inherited_ignore) {
        ASSERT_EQ(kill(child, c.inherited_ignore), 0);
    }
    ASSERT_EQ(kill(child, c.signal_number), 0);

    const auto deadline = std::chrono::steady_clock::now() + kPrompt;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the child did not end within the limit";
    }
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal_number);
}

INSTANTIATE_TEST_SUITE_P(
    States, SignalEnds,
    testing::Values(Case{"TermWhileIdle", SIGTERM, State::Idle},
                    Case{"IntWhileIdle", SIGINT, State::Idle},
                    Case{"TermWhileAlertIsOpen", SIGTERM, State::AlertOpen},
                    Case{"IntWhileAlertIsOpen", SIGINT, State::AlertOpen},
                    Case{"TermBeforeRun", SIGTERM, State::BeforeRun},
                    Case{"IgnoredIntStaysIgnored", SIGTERM, State::Idle, SIGINT}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Reports which quit signals its thread blocks.
class MaskLooper : public BLooper {
public:
    static constexpr uint32 kReport = 0x4d41534b;  // 'MASK'
    void MessageReceived(BMessage* message) override {
        if (message->what != kReport) return BLooper::MessageReceived(message);
        sigset_t mask;
        pthread_sigmask(SIG_BLOCK, nullptr, &mask);
        blocked.set_value(sigismember(&mask, SIGINT) == 1 && sigismember(&mask, SIGTERM) == 1);
    }
    std::promise<bool> blocked;
};

bool CallerBlocksQuitSignals() {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    return sigismember(&mask, SIGINT) == 1 || sigismember(&mask, SIGTERM) == 1;
}

// A looper's thread leaves SIGINT and SIGTERM to the main thread and the
// signal watcher, so none of its waits is cut short by them; starting it
// leaves the caller's own mask as it was.
TEST(QuitSignals, NeverGoToALooperThread) {
    ASSERT_FALSE(CallerBlocksQuitSignals());
    auto* looper = new MaskLooper();
    std::future<bool> blocked = looper->blocked.get_future();
    looper->Run();
    EXPECT_FALSE(CallerBlocksQuitSignals());
    ASSERT_EQ(looper->PostMessage(MaskLooper::kReport), B_OK);
    ASSERT_EQ(blocked.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_TRUE(blocked.get());
    ASSERT_TRUE(looper->Lock());
    looper->Quit();
}

}  // namespace
