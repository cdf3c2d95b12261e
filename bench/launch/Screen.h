#ifndef PENTOVA_BENCH_LAUNCH_SCREEN_H
#define PENTOVA_BENCH_LAUNCH_SCREEN_H

// Where the launch benchmark looks for the measured program's window: a
// top-level X window of its own (XProbe), or its place on a Wayland
// compositor's output (WestonProbe). Coordinates are the window content's.

#include <cstdint>
#include <vector>

namespace launch {

struct Area {
    int left, top, width, height;
};

class Screen {
public:
    virtual ~Screen() = default;
    // Call before the program starts: forgets the last program's window.
    virtual void Listen() = 0;
    // Whether the program's window of this size is there yet. Never blocks.
    virtual bool Found(int width, int height) = 0;
    // The area's pixels as 0xRRGGBB; empty while they cannot be read.
    virtual std::vector<uint32_t> Read(const Area& area) = 0;
    // Presses and releases the primary button.
    virtual void Click(int x, int y) = 0;
};

}  // namespace launch

#endif
