#ifndef PENTOVA_BENCH_LAUNCH_WESTONPROBE_H
#define PENTOVA_BENCH_LAUNCH_WESTONPROBE_H

// The launch benchmark's view of a program on Wayland: Weston's X11 back end
// shows its output as one X window, so the program's frame is on the output
// once it is in that window's pixels. The program's content is found there by
// its background; clicks go in through XTest the way Weston's back end takes
// them (it follows the X pointer's motion, clamped to the output).

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "Screen.h"

namespace launch {

class WestonProbe final : public Screen {
public:
    // output: Weston's output window; background: the content's colour at its
    // top left corner, over a run of at least width / 2 pixels.
    WestonProbe(Window output, uint32_t background);
    ~WestonProbe() override;
    WestonProbe(const WestonProbe&) = delete;
    WestonProbe& operator=(const WestonProbe&) = delete;

    bool Ok() const { return display_ != nullptr && width_ > 0; }
    // Waits (up to a limit) until no program's window is left on the output.
    void Listen() override;
    bool Found(int width, int height) override;
    std::vector<uint32_t> Read(const Area& area) override;
    void Click(int x, int y) override;

private:
    bool Shot();  // the whole output into pixels_
    bool Locate(int width, int height, int* left, int* top) const;

    Display* display_;
    Window output_;
    uint32_t background_;
    int width_ = 0, height_ = 0;  // the output's
    std::vector<uint32_t> pixels_;
    int left_ = -1, top_ = -1;  // the content's corner on the output
};

}  // namespace launch

#endif
