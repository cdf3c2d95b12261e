#ifndef PENTOVA_BENCH_LAUNCH_MEMORYMAP_H
#define PENTOVA_BENCH_LAUNCH_MEMORYMAP_H

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace launch {

// A process's resident memory by what is mapped (a file, [heap], [stack],
// anonymous), read from /proc/PID/smaps: where the peak goes.
class MemoryMap {
public:
    explicit MemoryMap(pid_t pid);

    bool Empty() const { return rows_.empty(); }
    // Writes one line per mapping, the largest first, then the total; false
    // when the file cannot be written.
    bool Write(const std::string& path, const std::string& title) const;

private:
    std::vector<std::pair<std::string, long>> rows_;  // name, Rss in KiB
};

}  // namespace launch

#endif
