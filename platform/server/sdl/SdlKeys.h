#ifndef KIT_SERVER_SDL_SDLKEYS_H
#define KIT_SERVER_SDL_SDLKEYS_H

#include <SDL.h>

#include <cstdint>

#include "DisplayServer.h"

namespace kit::server {

// SDL's keys and modifiers in the kit's codes (DisplayServer.h).
struct SdlKeys {
    static uint32_t Modifiers(Uint16 mod);
    // The kit's key for an SDL key and the modifiers held, or 0 for keys the
    // kit has no use for.
    static uint32_t Key(SDL_Keycode key, Uint16 mod);
    // What a screen reader is told of the key, in X's terms, as the x11
    // driver tells it: the keysym, the key code (SDL's scancodes are USB's
    // usages; X's codes on Linux are the kernel's plus 8) and the modifiers.
    static KeySource Source(const SDL_Keysym& keysym);
};

}  // namespace kit::server

#endif
