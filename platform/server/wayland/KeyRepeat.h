#ifndef KIT_SERVER_WAYLAND_KEYREPEAT_H
#define KIT_SERVER_WAYLAND_KEYREPEAT_H

#include <chrono>
#include <cstdint>

namespace kit::server {

// A held key repeats on the client's side on Wayland, at the rate and after
// the delay the compositor asks for (wl_keyboard.repeat_info); X11 repeats
// it in the server. Times are passed in, so the rule is a pure function of
// them.
class KeyRepeat {
public:
    using Clock = std::chrono::steady_clock;

    // rate: repeats a second (0: keys do not repeat); delay: before the first.
    void SetRate(int32_t rate, int32_t delay_ms);
    // A key that repeats went down at now; it repeats until released.
    void Press(uint32_t code, Clock::time_point now);
    void Release(uint32_t code);
    void Stop() { held_ = false; }
    bool Held() const { return held_; }
    uint32_t Code() const { return code_; }
    // How many repeats are due by now (0 when none); the next is counted from there.
    int Due(Clock::time_point now);
    // Milliseconds until the next repeat, rounded up; -1 when none is coming.
    int TimeoutMs(Clock::time_point now) const;

private:
    int32_t rate_ = 25;  // until the compositor says otherwise: the usual X11 defaults
    int32_t delay_ms_ = 600;
    bool held_ = false;
    uint32_t code_ = 0;
    Clock::time_point next_;
};

}  // namespace kit::server

#endif
