#ifndef PENTOVA_TESTS_COMMON_FIFODEADLINE_H
#define PENTOVA_TESTS_COMMON_FIFODEADLINE_H

// Runs `body`, which is handed a FIFO's path, on a thread of its own. Should
// it still run after the deadline (it blocked in the FIFO), the FIFO's other
// end is opened and closed, which ends any open or read there: the test
// then fails instead of hanging.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

inline bool FinishesBesideFifo(const std::string& fifo, const std::function<void()>& body,
                               std::chrono::seconds deadline = std::chrono::seconds(20)) {
    if (::mkfifo(fifo.c_str(), 0644) != 0) return false;
    std::packaged_task<void()> task(body);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    const bool inTime = done.wait_for(deadline) == std::future_status::ready;
    if (!inTime) {
        // Both ends, so neither a reader nor a writer stays blocked.
        const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    runner.join();
    return inTime;
}

#endif
