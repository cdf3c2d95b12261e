#ifndef PENTOVA_COMMON_HELDFD_H
#define PENTOVA_COMMON_HELDFD_H

#include <unistd.h>

namespace pentova {

// A file descriptor closed when it goes out of scope; for a lock file,
// closing it releases the lock.
class HeldFd {
public:
    HeldFd() = default;
    ~HeldFd() {
        if (fd >= 0) ::close(fd);
    }
    HeldFd(const HeldFd&) = delete;
    HeldFd& operator=(const HeldFd&) = delete;
    int fd = -1;
};

}  // namespace pentova

#endif
