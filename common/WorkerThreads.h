#ifndef PENTOVA_COMMON_WORKERTHREADS_H
#define PENTOVA_COMMON_WORKERTHREADS_H

#include <system_error>
#include <thread>
#include <vector>

namespace pentova {

// Helpers for a pool whose threads share their work through a counter, so
// fewer threads only take longer: where the system refuses a thread (no
// memory for its stack, a process limit) the pool makes do with those it has.
class WorkerThreads {
public:
    // Starts up to `count` threads running `body(args...)` into `pool`;
    // returns how many started.
    template <typename F, typename... Args>
    static int start(std::vector<std::jthread>& pool, int count, F& body, Args... args) {
        int started = 0;
        for (; started < count; ++started) {
            try {
                pool.emplace_back(body, args...);
            } catch (const std::system_error&) {
                break;
            }
        }
        return started;
    }
};

}  // namespace pentova

#endif
