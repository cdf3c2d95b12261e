#ifndef PENTOVA_COMMON_HELDFD_H
#define PENTOVA_COMMON_HELDFD_H

#include <unistd.h>

#include <utility>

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
    HeldFd(HeldFd&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    HeldFd& operator=(HeldFd&& other) noexcept {
        if (this != &other) {
            if (fd >= 0) ::close(fd);
            fd = std::exchange(other.fd, -1);
        }
        return *this;
    }
    int fd = -1;
};

}  // namespace pentova

#endif
