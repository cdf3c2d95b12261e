#ifndef KIT_SERVER_RENDER_ICONS_H
#define KIT_SERVER_RENDER_ICONS_H

// The alert icons, drawn procedurally once (antialiased by supersampling)
// and then reused for every frame.

#include <cstdint>

#include "DrawList.h"

namespace kit::render {

class Icons {
public:
    static constexpr int kSize = 32;

    // kSize x kSize ARGB8888 pixels with straight alpha; never null.
    static const uint32_t* Pixels(IconKind kind);
};

}  // namespace kit::render

#endif
