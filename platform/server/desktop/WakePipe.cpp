#include "WakePipe.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "DesktopSupport.h"
#include "Translate.h"

namespace kit::server::desktop {

status_t WakePipe::Open(std::string* error) {
    int pipe_ends[2];
    if (pipe2(pipe_ends, O_NONBLOCK | O_CLOEXEC) != 0) {
        if (error)
            *error = ProgramName() + ": " +
                     pentova::format(pentova::tr("cannot set up its event loop: %s"),
                                     std::strerror(errno));
        return B_ERROR;
    }
    std::lock_guard lock(mutex_);
    read_ = pipe_ends[0];
    write_ = pipe_ends[1];
    open_ = true;
    return B_OK;
}

void WakePipe::Close() {
    // The lock keeps a concurrent Wake from writing to a descriptor already closed and perhaps
    // reused.
    std::lock_guard lock(mutex_);
    open_ = false;
    if (read_ >= 0) close(read_);
    if (write_ >= 0) close(write_);
    read_ = write_ = -1;
}

void WakePipe::Drain() {
    char drain[64];
    while (read(read_, drain, sizeof drain) > 0) {
    }
    // A Wake before this store writes no byte, so look for new work after Drain, not before.
    pending_.store(false);
}

void WakePipe::Wake() {
    std::lock_guard lock(mutex_);
    if (!open_ || pending_.exchange(true)) return;
    const char byte = 0;
    // A failed write clears the mark so that the next Wake tries again.
    if (write(write_, &byte, 1) != 1) pending_.store(false);
}

}  // namespace kit::server::desktop
