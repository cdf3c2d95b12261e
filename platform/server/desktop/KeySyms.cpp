#include "KeySyms.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "DisplayServer.h"

namespace kit::server {

uint32_t ModifiersOf(uint32_t state, const ModifierBits& bits) {
    uint32_t out = 0;
    if (state & bits.shift) out |= kModShift;
    if (state & bits.control) out |= kModControl;
    if (state & bits.option) out |= kModOption;
    return out;
}

uint32_t KeyForKeysym(uint32_t keysym) {
    switch (keysym) {
        case XKB_KEY_Return:
        case XKB_KEY_KP_Enter:
            return kKeyEnter;
        case XKB_KEY_Tab:
        case XKB_KEY_ISO_Left_Tab:  // Shift+Tab on most layouts
            return kKeyTab;
        case XKB_KEY_space:
            return kKeySpace;
        case XKB_KEY_Escape:
            return kKeyEscape;
        case XKB_KEY_BackSpace:
            return kKeyBackspace;
        case XKB_KEY_Left:
            return kKeyLeftArrow;
        case XKB_KEY_Right:
            return kKeyRightArrow;
        case XKB_KEY_Up:
            return kKeyUpArrow;
        case XKB_KEY_Down:
            return kKeyDownArrow;
        case XKB_KEY_F1:
            return kKeyF1;
        default:
            // Letters and digits as the layout types them, for a program's
            // own shortcuts; their keysyms are their ASCII codes.
            if ((keysym >= XKB_KEY_a && keysym <= XKB_KEY_z) ||
                (keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) ||
                (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9))
                return keysym;
            return 0;
    }
}

}  // namespace kit::server
