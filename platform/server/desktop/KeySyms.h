#ifndef KIT_SERVER_KEYSYMS_H
#define KIT_SERVER_KEYSYMS_H

#include <cstdint>

namespace kit::server {

// The kit's key for an XKB keysym (what xkbcommon gives on X11 and Wayland
// alike), or 0 for keys the kit has no use for.
uint32_t KeyForKeysym(uint32_t keysym);

}  // namespace kit::server

#endif
