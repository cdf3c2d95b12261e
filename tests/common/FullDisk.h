#ifndef PENTOVA_TESTS_COMMON_FULLDISK_H
#define PENTOVA_TESTS_COMMON_FULLDISK_H

// Runs `body` in a child process that sees `directory` as a small file
// system filled to the last block, so that a write there fails with ENOSPC
// as on a real full disk. The mount is private to the child (a mount
// namespace of its own, in a user namespace where not root). Gives the
// child's exit status, or kFullDiskUnavailable where no such namespace can
// be had (the caller then skips). `prepare` runs on the fresh mount, before
// it is filled, to lay out what the body expects.

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

constexpr int kFullDiskUnavailable = 77;

namespace full_disk {

inline bool writeProc(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

inline bool enter(const std::string& directory) {
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!writeProc("/proc/self/setgroups", "deny") ||
            !writeProc("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProc("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", directory.c_str(), "tmpfs", 0, "size=64k") == 0;
}

inline void fill(const std::string& directory) {
    const std::string name = directory + "/.filler";
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    while (::write(fd, block.data(), 1) > 0) {
    }
    ::close(fd);
}

}  // namespace full_disk

inline int RunOnFullDisk(const std::string& directory, const std::function<void()>& prepare,
                         const std::function<int()>& body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return kFullDiskUnavailable;
    if (child == 0) {
        if (!full_disk::enter(directory)) ::_exit(kFullDiskUnavailable);
        prepare();
        full_disk::fill(directory);
        ::_exit(body());
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

#endif
