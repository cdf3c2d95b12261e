#ifndef KIT_SERVER_WINDOWFUNCTIONS_H
#define KIT_SERVER_WINDOWFUNCTIONS_H

#include "DisplayServer.h"

namespace kit::server {

// What the window manager may offer for a window, from its flags.
struct WindowFunctions {
    bool move = true;
    bool resize = true;
    bool minimize = true;
    bool maximize = true;
    bool close = true;
    bool operator==(const WindowFunctions&) const = default;

    // A modal window is never minimised or zoomed away from the window it blocks.
    static WindowFunctions Of(const WindowInfo& info);
};

// Whether the user may resize the window.
bool Resizable(const WindowInfo& info);

}  // namespace kit::server

#endif
