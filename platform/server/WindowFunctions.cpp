/*
 * Turns a window's flag bits into the actions offered for it. Each bit takes an action away, so
 * flags of 0 on a non-modal window allow all five.
 */
#include "WindowFunctions.h"

namespace kit::server {

namespace {

constexpr uint32_t kNotMovable = 0x1;         // B_NOT_MOVABLE
constexpr uint32_t kNotResizable = 0x2;       // B_NOT_RESIZABLE
constexpr uint32_t kNotClosable = 0x20;       // B_NOT_CLOSABLE
constexpr uint32_t kNotZoomable = 0x40;       // B_NOT_ZOOMABLE
constexpr uint32_t kNotMinimizable = 0x4000;  // B_NOT_MINIMIZABLE

}  // namespace

bool Resizable(const WindowInfo& info) { return (info.flags & kNotResizable) == 0; }

// Flags 0x42 clear resize and maximize; being modal clears minimize and maximize whatever the
// flags say.
WindowFunctions WindowFunctions::Of(const WindowInfo& info) {
    WindowFunctions f;
    f.move = (info.flags & kNotMovable) == 0;
    f.resize = Resizable(info);
    f.minimize = (info.flags & kNotMinimizable) == 0 && !info.modal;
    f.maximize = (info.flags & kNotZoomable) == 0 && !info.modal;
    f.close = (info.flags & kNotClosable) == 0;
    return f;
}

}  // namespace kit::server
