#ifndef KIT_SERVER_X11COMMON_MOTIFHINTS_H
#define KIT_SERVER_X11COMMON_MOTIFHINTS_H

#include <array>
#include <cstdint>

#include "WindowFunctions.h"

namespace kit::server {

// The _MOTIF_WM_HINTS property, as window managers read it: five longs
// (flags, functions, decorations, input mode, status). Only there can a
// client say which functions the window manager may offer.
struct MotifHints {
    static constexpr int kLongs = 5;
    using Fields = std::array<uint32_t, kLongs>;

    // The property for a window offering these functions. Decorations stay
    // all, since the two fields are written together.
    static Fields For(const WindowFunctions& functions);
};

}  // namespace kit::server

#endif
