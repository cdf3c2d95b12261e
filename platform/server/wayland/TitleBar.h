#ifndef KIT_SERVER_WAYLAND_TITLEBAR_H
#define KIT_SERVER_WAYLAND_TITLEBAR_H

#include <memory>
#include <string>

#include "DrawList.h"

namespace kit::server {

// The kit's own title bar, drawn above a window's content where the
// compositor leaves decorations to the client: the title, and a close box
// when the window may be closed. Logical pixels.
class TitleBar {
public:
    static constexpr int kHeight = 22;

    enum class Part { kNone, kDrag, kClose };

    // The bar for a window width pixels wide; active while it has the focus.
    static std::shared_ptr<const render::DrawList> Draw(int width, const std::string& title,
                                                        bool active, bool closable);
    // What a point of the bar is.
    static Part At(int width, bool closable, float x, float y);
};

}  // namespace kit::server

#endif
