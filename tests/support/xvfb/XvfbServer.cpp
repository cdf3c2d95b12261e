/*
 * Runs Xvfb as a child process and points this process's environment at it. Start hands the child
 * the write end of a pipe as descriptor 3 and reads the chosen display number from the other end.
 * pid_ ties Start to Stop: the destructor calls Stop, so a server that never reported its display
 * is ended too.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace pentova::testing {

namespace {

constexpr int kStartTimeoutMs = 20000;  // a broken server fails the test instead of hanging it
// The same number as the string below, which goes on the command line; the two have to change
// together.
constexpr int kDisplayFd = 3;
constexpr const char* kDisplayFdArg = "3";

bool OnPath(const char* name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return false;
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string file = dirs.substr(start, end - start) + "/" + name;
        if (access(file.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

bool XvfbServer::Installed() { return OnPath("Xvfb"); }

bool XvfbServer::Start(std::string* error, const char* screen) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    pid_ = fork();
    if (pid_ == 0) {
        // The write end is handed over without close-on-exec; Xvfb writes the number there.
        if (fds[1] == kDisplayFd) {
            // dup2 onto the same descriptor would leave close-on-exec set, so the flag is cleared
            // by hand; in the other case the copy comes without it.
            fcntl(kDisplayFd, F_SETFD, 0);
        } else {
            dup2(fds[1], kDisplayFd);
        }
        const int devnull = open("/dev/null", O_RDWR);
        dup2(devnull, STDIN_FILENO);
        dup2(devnull, STDOUT_FILENO);
        dup2(devnull, STDERR_FILENO);
        // -noreset: a server that resets when its last client leaves drops
        // whoever connects meanwhile (the next program of the same test).
        execlp("Xvfb", "Xvfb", "-displayfd", kDisplayFdArg, "-screen", "0", screen, "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // Leaves without running the exit handlers or flushing the stdio buffers copied from the
        // parent.
        _exit(127);
    }
    // While the parent held this end, an Xvfb that died early would not show as end of file, and
    // the wait would last the whole timeout.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        *error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The number may come in pieces, so it is complete only with its newline: "9" and then "9\n"
    // give ":99".
    while (number.find('\n') == std::string::npos && poll(&p, 1, kStartTimeoutMs) > 0) {
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        number.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        *error = "Xvfb did not report a display";
        return false;
    }
    display_ = ":" + number.substr(0, number.find('\n'));
    setenv("DISPLAY", display_.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    return true;
}

XvfbServer::~XvfbServer() { Stop(); }

void XvfbServer::Stop() {
    // Makes a second call harmless, and keeps kill from getting 0 or -1, which address whole
    // groups of processes.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
}

}  // namespace pentova::testing
