/*
 * Turns one held key and the times passed in into counts of due repeats: Press sets the first
 * deadline, Due moves it on, and TimeoutMs tells the caller how long it may sleep.
 */
#include "KeyRepeat.h"

namespace kit::server {

namespace {
constexpr int64_t kUsPerSecond = 1000000;
constexpr int64_t kUsPerMs = 1000;
}  // namespace

void KeyRepeat::SetRate(int32_t rate, int32_t delay_ms) {
    rate_ = rate;
    delay_ms_ = delay_ms < 0 ? 0 : delay_ms;
    if (rate_ <= 0) held_ = false;
}

void KeyRepeat::Press(uint32_t code, Clock::time_point now) {
    if (rate_ <= 0) return;
    held_ = true;
    code_ = code;
    next_ = now + std::chrono::milliseconds(delay_ms_);
}

void KeyRepeat::Release(uint32_t code) {
    if (held_ && code == code_) held_ = false;
}

int KeyRepeat::Due(Clock::time_point now) {
    if (!held_ || now < next_) return 0;
    const auto interval = std::chrono::microseconds(kUsPerSecond / rate_);
    const int count = 1 + static_cast<int>((now - next_) / interval);
    // Counted from the old deadline, so lateness does not add up: at 25 a second (40 ms), a call
    // 90 ms late returns 3 and leaves the next repeat 30 ms away.
    next_ += interval * count;
    return count;
}

int KeyRepeat::TimeoutMs(Clock::time_point now) const {
    if (!held_) return -1;
    if (now >= next_) return 0;
    const int64_t us = std::chrono::duration_cast<std::chrono::microseconds>(next_ - now).count();
    return static_cast<int>((us + kUsPerMs - 1) / kUsPerMs);
}

}  // namespace kit::server
