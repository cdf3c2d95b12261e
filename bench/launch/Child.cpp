/*
 * Runs a program as a child process with its output discarded, and kills it when the object is
 * destroyed. Once waitpid has collected the process its pid may be reused, so reaped_ keeps the
 * destructor from signalling it.
 */
#include "Child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace launch {

Child::Child(const std::string& path, const std::vector<std::string>& env) {
    pid_ = fork();
    // The parent leaves here, with -1 if fork failed; the rest runs in the child.
    if (pid_ != 0) return;
    for (const std::string& assignment : env) {
        const size_t equals = assignment.find('=');
        if (equals != std::string::npos)
            setenv(assignment.substr(0, equals).c_str(), assignment.substr(equals + 1).c_str(), 1);
    }
    // The program's own output would only mix with the table.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails; _exit skips the exit handlers and stdio buffers inherited
    // from the parent.
    _exit(127);
}

Child::~Child() {
    if (pid_ <= 0 || reaped_) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

bool Child::Alive() {
    if (pid_ <= 0 || reaped_) return false;
    if (waitpid(pid_, nullptr, WNOHANG) == pid_) reaped_ = true;
    return !reaped_;
}

long Child::PeakKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    constexpr const char kPeak[] = "VmHWM:";
    while (std::getline(status, line)) {
        // sizeof counts the terminating null, so the offset passes "VmHWM:" and the tab after it.
        if (line.rfind(kPeak, 0) == 0) return std::strtol(line.c_str() + sizeof kPeak, nullptr, 10);
    }
    return 0;
}

}  // namespace launch
