// SIGINT and SIGTERM end a kit program promptly in every state, and the
// exit status tells which signal it was; a signal the parent set to be
// ignored stays ignored. Each case runs in a child program of its own.

#include <Looper.h>
#include <Message.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "SignalChild.h"

extern char** environ;

namespace {

constexpr auto kPrompt = std::chrono::seconds(20);  // a hang guard, generous for sanitizer builds
constexpr int kReadyTimeoutMs = 20000;

struct Case {
    const char* name;
    int signal_number;
    const char* state;
    int inherited_ignore = 0;  // set to SIG_IGN before the program starts, then sent first
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SignalEnds : public testing::TestWithParam<Case> {};

TEST_P(SignalEnds, TheProgramPromptlyWithTheSignalStatus) {
#if defined(__SANITIZE_THREAD__)
    // Its runtime delivers signals itself and was seen to lose one, about
    // once in a thousand runs: every thread idle in a wait, the handler
    // never run. The default and address-sanitizer builds run these.
    GTEST_SKIP() << "signals are not delivered reliably under the thread sanitizer";
#endif
    const Case& c = GetParam();
    int pipe_fds[2];
    ASSERT_EQ(pipe2(pipe_fds, O_CLOEXEC), 0);
    // The write end goes to the child as descriptor kReadyFd, without close-on-exec.
    constexpr int kReadyFd = 64;  // above any descriptor the test itself holds
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], kReadyFd);
    const std::string ready_fd = std::to_string(kReadyFd);
    const std::string ignored = std::to_string(c.inherited_ignore);
    std::vector<char*> argv = {const_cast<char*>(KIT_SIGNAL_CHILD), const_cast<char*>(c.state),
                               const_cast<char*>(ready_fd.c_str())};
    if (c.inherited_ignore) argv.push_back(const_cast<char*>(ignored.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, KIT_SIGNAL_CHILD, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    ASSERT_EQ(spawned, 0) << "cannot start " << KIT_SIGNAL_CHILD;
    pollfd ready_poll{pipe_fds[0], POLLIN, 0};
    char ready = 0;
    const bool got_ready =
        poll(&ready_poll, 1, kReadyTimeoutMs) == 1 && read(pipe_fds[0], &ready, 1) == 1;
    close(pipe_fds[0]);
    int status = 0;
    if (!got_ready) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the child did not get ready";
    }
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
    testing::Values(Case{"TermWhileIdle", SIGTERM, kSignalChildIdle},
                    Case{"IntWhileIdle", SIGINT, kSignalChildIdle},
                    Case{"TermWhileAlertIsOpen", SIGTERM, kSignalChildAlertOpen},
                    Case{"IntWhileAlertIsOpen", SIGINT, kSignalChildAlertOpen},
                    Case{"TermBeforeRun", SIGTERM, kSignalChildBeforeRun},
                    Case{"IgnoredIntStaysIgnored", SIGTERM, kSignalChildIdle, SIGINT}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Whether `signal_number` waits, undelivered, for the process `pid`.
bool Pending(pid_t pid, int signal_number) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("ShdPnd:", 0) != 0) continue;
        const unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
        return (mask >> (signal_number - 1)) & 1;
    }
    return false;  // gone
}

bool WaitDelivered(pid_t pid, int signal_number) {
    const auto deadline = std::chrono::steady_clock::now() + kPrompt;
    while (Pending(pid, signal_number))
        if (std::chrono::steady_clock::now() > deadline) return false;
    return true;
}

// A second SIGTERM while a file is being written (a QuitHold lives) does
// not cut the write: the program ends by the signal once it is done.
TEST(SecondSignal, WaitsForWhatIsHeldThenEndsTheProgram) {
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "signals are not delivered reliably under the thread sanitizer";
#endif
    int ready[2];
    int release[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(release, O_CLOEXEC), 0);
    constexpr int kReadyFd = 64;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], kReadyFd);
    posix_spawn_file_actions_adddup2(&actions, release[0], kSignalChildReleaseFd);
    const std::string ready_fd = std::to_string(kReadyFd);
    std::vector<char*> argv = {const_cast<char*>(KIT_SIGNAL_CHILD),
                               const_cast<char*>(kSignalChildHolding),
                               const_cast<char*>(ready_fd.c_str()), nullptr};
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, KIT_SIGNAL_CHILD, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    close(release[0]);
    ASSERT_EQ(spawned, 0);
    auto next_byte = [&] {
        pollfd p{ready[0], POLLIN, 0};
        char byte = 0;
        return poll(&p, 1, kReadyTimeoutMs) == 1 && read(ready[0], &byte, 1) == 1 ? byte : '\0';
    };
    const bool got_ready = next_byte() == 'r';
    // One at a time: two signals pending at once would be one.
    const bool first = got_ready && kill(child, SIGTERM) == 0 && WaitDelivered(child, SIGTERM);
    const bool second = first && kill(child, SIGTERM) == 0 && WaitDelivered(child, SIGTERM);
    const char go = 'g';
    const bool released = second && write(release[1], &go, 1) == 1;
    const char written = released ? next_byte() : '\0';
    close(ready[0]);
    close(release[1]);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + kPrompt;
    pid_t done = 0;
    while ((done = waitpid(child, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (done == 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "the child did not end once the write was done";
    }
    ASSERT_TRUE(got_ready && released) << "the child did not get ready or ended early";
    EXPECT_EQ(written, kSignalChildWritten) << "the second signal cut the write";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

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
