#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pentova::testing {

namespace {

using Clock = std::chrono::steady_clock;
constexpr useconds_t kReapPollUs = 10000;
// Caps each wait for output in WaitForExit, so the exit of a silent child is still noticed soon;
// it also limits the final drain.
constexpr int kSliceMs = 50;

// Never negative, because poll takes a negative timeout as no limit. Less than one whole
// millisecond counts as 0.
int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

constexpr const char* kVoluntary = "voluntary_ctxt_switches:";

}  // namespace

long ChildProcess::VoluntarySwitches() const {
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid_) + "/task";
    long total = 0;
    bool any = false;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream status(task.path() / "status");
        std::string word;
        while (status >> word) {
            if (word != kVoluntary) continue;
            long count = 0;
            if (status >> count) total += count, any = true;
            break;
        }
    }
    return any ? total : -1;
}

long ChildProcess::WakeupsWhileIdle(int quiet_ms, int period_ms, int timeout_ms) const {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    long before = VoluntarySwitches();
    // Sleeping here is the measurement itself: the child is watched over a span.
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(quiet_ms));
        const long now = VoluntarySwitches();
        if (now < 0) return -1;
        if (now == before) break;
        before = now;
        if (Clock::now() > deadline) return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(period_ms));
    const long after = VoluntarySwitches();
    return after < 0 ? -1 : after - before;
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_fd_ >= 0) close(out_fd_);
    if (err_fd_ >= 0) close(err_fd_);
}

bool ChildProcess::Start(const std::vector<std::string>& argv, const Env& env) {
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return false;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return false;
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
        const int devnull = open("/dev/null", O_RDONLY);
        dup2(devnull, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (const std::string& name : env.unset) unsetenv(name.c_str());
        // Set comes after unset, so a name in both lists ends up set. putenv keeps the pointer
        // itself, which stays valid until exec replaces the process.
        for (const std::string& kv : env.set) putenv(const_cast<char*>(kv.c_str()));
        execvp(args[0], args.data());
        // Reached only when exec failed. Start still returns true in the parent, and the failure
        // shows as exit status 127.
        _exit(127);
    }
    // As long as the parent held a write end, read would never report the end of the output.
    close(out[1]);
    close(err[1]);
    out_fd_ = out[0];
    err_fd_ = err[0];
    return pid_ > 0;
}

bool ChildProcess::ReadSome(int timeout_ms) {
    pollfd fds[2] = {{out_fd_, POLLIN, 0}, {err_fd_, POLLIN, 0}};
    if (out_fd_ < 0 && err_fd_ < 0) return false;
    // A timeout also returns true, since false is kept for closed pipes. poll ignores a negative
    // descriptor, so one pipe may already be closed.
    if (poll(fds, 2, timeout_ms) <= 0) return true;
    int* own[2] = {&out_fd_, &err_fd_};
    std::string* text[2] = {&out_, &err_};
    for (int i = 0; i < 2; ++i) {
        if (*own[i] < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
        char buf[4096];
        const ssize_t n = read(*own[i], buf, sizeof buf);
        if (n > 0) {
            text[i]->append(buf, static_cast<size_t>(n));
        } else {
            close(*own[i]);
            *own[i] = -1;
        }
    }
    return true;
}

bool ChildProcess::WaitForLine(const std::string& text, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        // Each pass starts at the first line, so output from before the call counts too. An
        // unfinished last line is not looked at until its newline arrives.
        size_t start = 0;
        for (size_t end; (end = out_.find('\n', start)) != std::string::npos; start = end + 1) {
            if (out_.substr(start, end - start).find(text) != std::string::npos) return true;
        }
        if (MsLeft(deadline) == 0 || !ReadSome(MsLeft(deadline))) return false;
    }
}

bool ChildProcess::WaitForLines(const std::string& line, int count, int timeout_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    for (;;) {
        int seen = 0;
        size_t start = 0;
        for (size_t end; (end = out_.find('\n', start)) != std::string::npos; start = end + 1) {
            if (out_.compare(start, end - start, line) == 0) ++seen;
        }
        if (seen >= count) return true;
        if (MsLeft(deadline) == 0 || !ReadSome(MsLeft(deadline))) return false;
    }
}

bool ChildProcess::WaitForExit(int timeout_ms, int* wait_status) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
    // The exit decides, not the pipes: a grandchild may keep them open.
    while (waitpid(pid_, wait_status, WNOHANG) != pid_) {
        if (MsLeft(deadline) == 0) return false;
        // Once both pipes are closed ReadSome returns at once; the sleep keeps this loop from
        // spinning.
        if (!ReadSome(std::min(MsLeft(deadline), kSliceMs))) usleep(kReapPollUs);
    }
    // The process is reaped and its number may be reused, so Signal and the destructor must no
    // longer act on it.
    pid_ = -1;
    // What the child wrote before it ended is still in the pipes.
    const auto drain = Clock::now() + std::chrono::milliseconds(kSliceMs);
    while (MsLeft(drain) > 0 && ReadSome(MsLeft(drain))) {
    }
    return true;
}

void ChildProcess::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

int ChildProcess::Run(const std::vector<std::string>& argv, std::string* out, int timeout_ms) {
    ChildProcess child;
    int status = 0;
    // On a timeout out stays untouched, and the destructor of child kills the program.
    if (!child.Start(argv) || !child.WaitForExit(timeout_ms, &status)) return -1;
    if (out) *out = child.Out();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace pentova::testing
