#ifndef PENTOVA_BENCH_LAUNCH_CHILD_H
#define PENTOVA_BENCH_LAUNCH_CHILD_H

#include <sys/types.h>

#include <string>

namespace launch {

// One run of a measured program, ended by the benchmark (SIGKILL) rather
// than by itself, so that every program is stopped at the same point.
class Child {
public:
    explicit Child(const std::string& path);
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
