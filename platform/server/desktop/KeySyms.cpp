#include "KeySyms.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include "DisplayServer.h"

namespace kit::server {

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
            return kKeyLeft;
        case XKB_KEY_Right:
            return kKeyRight;
        case XKB_KEY_Up:
            return kKeyUp;
        case XKB_KEY_Down:
            return kKeyDown;
        default:
            return 0;
    }
}

}  // namespace kit::server
