#ifndef PENTOVA_BENCH_LAUNCH_CHILD_H
#define PENTOVA_BENCH_LAUNCH_CHILD_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace launch {

// One run of a measured program, ended by the benchmark (SIGKILL) rather
// than by itself, so that every program is stopped at the same point.
class Child {
public:
    // env: "NAME=value" set for the program on top of the probe's own.
    explicit Child(const std::string& path, const std::vector<std::string>& env = {});
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    pid_t Pid() const { return pid_; }
    bool Alive();
    // Peak resident memory so far (VmHWM), in KiB; 0 when unreadable.
    long PeakKiB() const;

private:
    pid_t pid_ = -1;
    bool reaped_ = false;
};

}  // namespace launch

#endif
