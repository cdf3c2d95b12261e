#include "Cores.h"

#include <sched.h>

#include <algorithm>
#include <thread>

namespace pentova::strategy {

int Cores::available() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int Cores::resolve(int threads) { return threads > 0 ? threads : available(); }

}  // namespace pentova::strategy
