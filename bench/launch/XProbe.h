#ifndef PENTOVA_BENCH_LAUNCH_XPROBE_H
#define PENTOVA_BENCH_LAUNCH_XPROBE_H

// The launch benchmark's view of the X server from outside the measured
// program: which top-level window it maps, what that window's pixels show,
// and synthetic clicks through XTest.

#include <X11/Xlib.h>

#include <cstdint>
#include <vector>

#include "Screen.h"

namespace launch {

class XProbe final : public Screen {
public:
    XProbe();
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool Ok() const { return display_ != nullptr; }
    // Starts listening for new top-level windows; call before the program starts.
    void Listen() override;
    // A newly mapped top-level window of the given size, or 0 when none has
    // been mapped yet. Never blocks.
    Window MappedWindow(int width, int height);
    // The area's pixels as 0xRRGGBB; empty while the window cannot be read.
    std::vector<uint32_t> Read(Window window, const Area& area);
    // Presses and releases the primary button at window coordinates.
    void Click(Window window, int x, int y);

    // The program's own window: the first one mapped at its size.
    bool Found(int width, int height) override;
    std::vector<uint32_t> Read(const Area& area) override { return Read(window_, area); }
    void Click(int x, int y) override { Click(window_, x, y); }

private:
    Display* display_;
    Window root_ = 0;
    std::vector<Window> mapped_;
    Window window_ = 0;
};

}  // namespace launch

#endif
