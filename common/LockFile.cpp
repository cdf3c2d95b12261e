#include "LockFile.h"

#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "DataFile.h"
#include "TerminalEscape.h"
#include "Translate.h"

namespace pentova {

namespace {

tl::unexpected<LockFile::Refusal> refuse(LockFile::Kind kind, int error) {
    LockFile::Refusal refusal;
    refusal.reason = error != 0 ? std::strerror(error) : std::string();
    refusal.error = error;
    refusal.kind = kind;
    return tl::unexpected<LockFile::Refusal>(std::move(refusal));
}

}  // namespace

Result<HeldFd, LockFile::Refusal> LockFile::take(const std::string& path,
                                                 std::chrono::milliseconds wait,
                                                 const std::atomic<bool>* stop) {
    const Result<int> opened = DataFile::openLock(path);
    if (!opened) return refuse(Kind::Open, opened.error().error);
    HeldFd hold;
    hold.fd = *opened;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(hold.fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return refuse(Kind::Lock, errno);
        if ((stop && *stop) || std::chrono::steady_clock::now() >= deadline)
            return refuse(Kind::Held, EWOULDBLOCK);
        std::this_thread::sleep_for(kPoll);
    }
    return hold;
}

Result<HeldFd> LockFile::forStore(const std::string& directory, const char* name, const char* held,
                                  const char* cannotOpen, std::chrono::milliseconds wait,
                                  const std::atomic<bool>* stop) {
    const std::string path = directory + "/" + name;
    auto locked = take(path, wait, stop);
    if (locked) return std::move(*locked);
    const Refusal& refused = locked.error();
    const std::string shown = kit::EscapeForTerminal(path);
    const std::string shownDirectory = kit::EscapeForTerminal(directory);
    switch (refused.kind) {
        case Kind::Open:
            if (refused.error == ELOOP)
                return failure(
                    format(tr("lock file %s is a symbolic link; remove it"), shown.c_str()),
                    refused.error);
            if (refused.error == EINVAL)
                return failure(
                    format(tr("lock file %s is not a regular file; remove it"), shown.c_str()),
                    refused.error);
            return failure(format(cannotOpen, shownDirectory.c_str(), refused.reason.c_str()) +
                               DataFile::adviceFor(refused.error),
                           refused.error);
        case Kind::Lock:
            return failure(
                format(tr("cannot lock %1$s: %2$s"), shown.c_str(), refused.reason.c_str()),
                refused.error);
        case Kind::Held:
            break;
    }
    return failure(format(held, shownDirectory.c_str()));
}

}  // namespace pentova
