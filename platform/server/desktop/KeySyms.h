#ifndef KIT_SERVER_KEYSYMS_H
#define KIT_SERVER_KEYSYMS_H

#include <cstdint>

namespace kit::server {

// The kit's key for an XKB keysym (what xkbcommon gives on X11 and Wayland
// alike), or 0 for keys the kit has no use for.
uint32_t KeyForKeysym(uint32_t keysym);

// Which bits of a display's modifier state are Shift, Control and Alt.
struct ModifierBits {
    uint32_t shift, control, option;
};
// XKB's real modifiers, in X's order: the core state of an X event and the
// first bits of every Wayland keymap's.
constexpr ModifierBits kXkbRealModifiers{1u << 0, 1u << 2, 1u << 3};

// The kit's modifiers (kModShift, kModControl, kModOption) in a state.
uint32_t ModifiersOf(uint32_t state, const ModifierBits& bits);

}  // namespace kit::server

#endif
