/*
 * Brackets a program's run: reserveStandardStreams() fills the gaps among descriptors 0 to 2
 * before anything else is opened, and finish() turns failed writes, early or at the last flush,
 * into one result.
 */
#include "OutputCheck.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pentova {

void OutputCheck::reserveStandardStreams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor: this one, as the ones below are open.
        const int flags = fd == STDERR_FILENO ? O_WRONLY : O_RDONLY;
        const int got = ::open("/dev/null", flags | O_NOCTTY);
        if (got >= 0 && got != fd) ::close(got);
    }
}

bool OutputCheck::finish(const char* program) {
    // Cleared so that no stale errno is named as the reason. When only an earlier write failed,
    // the flush may succeed and the line goes out without one.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int error = errno;
    if (flushed && !std::ferror(stdout)) return true;
    if (error != 0)
        std::fprintf(stderr, "%s: cannot write the output: %s\n", program, std::strerror(error));
    else
        std::fprintf(stderr, "%s: cannot write the output\n", program);
    return false;
}

}  // namespace pentova
