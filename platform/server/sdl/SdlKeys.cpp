#include "SdlKeys.h"

#include "DisplayServer.h"
#include "KeySyms.h"

namespace kit::server {

uint32_t SdlKeys::Modifiers(Uint16 mod) {
    return ModifiersOf(mod, {KMOD_SHIFT, KMOD_CTRL, KMOD_ALT});
}

uint32_t SdlKeys::Key(SDL_Keycode key, Uint16 mod) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return kKeyEnter;
        case SDLK_TAB:
            return kKeyTab;
        case SDLK_SPACE:
            return kKeySpace;
        case SDLK_ESCAPE:
            return kKeyEscape;
        case SDLK_BACKSPACE:
            return kKeyBackspace;
        case SDLK_LEFT:
            return kKeyLeftArrow;
        case SDLK_RIGHT:
            return kKeyRightArrow;
        case SDLK_UP:
            return kKeyUpArrow;
        case SDLK_DOWN:
            return kKeyDownArrow;
        case SDLK_F1:
            return kKeyF1;
        default:
            // Letters and digits as their characters, for a program's own
            // shortcuts; SDL's keycodes for them are their ASCII codes,
            // letters always small: Shift or Caps Lock makes them capitals,
            // as the x11 driver's keyboard map does.
            if (key >= SDLK_a && key <= SDLK_z) {
                const bool capital = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
                return static_cast<uint32_t>(capital ? key - SDLK_a + 'A' : key);
            }
            if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
            return 0;
    }
}

}  // namespace kit::server
