#include "Cores.h"

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <thread>

namespace pentova::strategy {

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
// Under a limit on the address space (ulimit -v, prlimit --as) every thread
// costs its stack and the C library's arena for it, reserved whether used
// or not; the program and its tables need the first part.
constexpr uint64_t kProgramBytes = 256 * kMiB;
constexpr uint64_t kThreadBytes = 72 * kMiB;

int addressSpaceThreads() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return INT32_MAX;
    const uint64_t bytes = limit.rlim_cur;
    if (bytes <= kProgramBytes + kThreadBytes) return 1;
    return static_cast<int>(std::min<uint64_t>((bytes - kProgramBytes) / kThreadBytes, INT32_MAX));
}

}  // namespace

int Cores::available() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (sched_getaffinity(0, sizeof set, &set) == 0) cores = std::max(1, CPU_COUNT(&set));
    return std::min(cores, addressSpaceThreads());
}

int Cores::resolve(int threads) {
    return threads > 0 ? std::min(threads, addressSpaceThreads()) : available();
}

}  // namespace pentova::strategy
