#ifndef PENTOVA_TESTS_PLATFORM_SDL_CHILDPROCESS_H
#define PENTOVA_TESTS_PLATFORM_SDL_CHILDPROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace pentova::testing {

// A program run by a test, with its standard output and error captured and
// no standard input. Every wait has a deadline so a hung child fails the test.
class ChildProcess {
public:
    struct Env {
        std::vector<std::string> set;    // "NAME=value"
        std::vector<std::string> unset;  // "NAME"
    };

    ChildProcess() = default;
    ~ChildProcess();  // kills a child that is still running
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Start(const std::vector<std::string>& argv, const Env& env = {});
    // Reads output until a line of standard output contains text.
    bool WaitForLine(const std::string& text, int timeout_ms);
    // Reads output until count lines of standard output are exactly line.
    bool WaitForLines(const std::string& line, int count, int timeout_ms);
    // Reads output until the child exits; false when the deadline passes first.
    bool WaitForExit(int timeout_ms, int* wait_status);
    void Signal(int signal);
    pid_t Pid() const { return pid_; }
    // How often its threads have gone to sleep and been woken so far (their
    // voluntary context switches, from /proc); -1 once it is gone.
    long VoluntarySwitches() const;
    // Its wakeups over period_ms, counted once it has slept through quiet_ms
    // without one (waiting up to timeout_ms for that); -1 when it never did.
    long WakeupsWhileIdle(int quiet_ms, int period_ms, int timeout_ms) const;

    const std::string& Out() const { return out_; }
    const std::string& Err() const { return err_; }

    // Runs a tool to completion; returns its exit status (-1 when it did not
    // finish or died of a signal) and its standard output.
    static int Run(const std::vector<std::string>& argv, std::string* out, int timeout_ms);

private:
    // Reads what is available within timeout_ms; false once both pipes closed.
    bool ReadSome(int timeout_ms);

    pid_t pid_ = -1;
    int out_fd_ = -1;
    int err_fd_ = -1;
    std::string out_;
    std::string err_;
};

}  // namespace pentova::testing

#endif
