#ifndef PENTOVA_COMMON_LOCKFILE_H
#define PENTOVA_COMMON_LOCKFILE_H

#include <atomic>
#include <chrono>
#include <string>

#include "HeldFd.h"
#include "Result.h"

namespace pentova {

// The exclusive lock on a lock file beside a data file, held by the
// descriptor it returns. Polled, so a lock another program keeps ends in a
// refusal after a wait, never in a hang.
class LockFile {
public:
    static constexpr std::chrono::milliseconds kPoll{20};

    // What stopped it; the caller words it, naming its own file.
    enum class Kind {
        Open,  // the file cannot be opened: error ELOOP for a link, EINVAL for no regular file
        Lock,  // flock refused with error for another cause than a holder
        Held,  // another process held it for all of the wait
    };
    struct Refusal : Failure {
        Kind kind = Kind::Open;
    };

    // Opens `path` (DataFile::openLock) and locks it, trying until `wait`
    // has passed or `*stop` is set; a zero wait tries once. The reason is
    // strerror's.
    static Result<HeldFd, Refusal> take(const std::string& path, std::chrono::milliseconds wait,
                                        const std::atomic<bool>* stop = nullptr);

    // A store's lock file `name` in `directory`, taken as above, with every
    // refusal in one line naming the lock file or the directory (escaped
    // for the terminal). The store words its own two: `held` (a format of
    // the directory) and `cannotOpen` (of the directory and the reason).
    static Result<HeldFd> forStore(const std::string& directory, const char* name, const char* held,
                                   const char* cannotOpen, std::chrono::milliseconds wait,
                                   const std::atomic<bool>* stop);
};

}  // namespace pentova

#endif
