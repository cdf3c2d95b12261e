#ifndef KIT_SERVER_SDL_SDLKEYS_H
#define KIT_SERVER_SDL_SDLKEYS_H

#include <SDL.h>

#include <cstdint>

namespace kit::server {

// SDL's keys and modifiers in the kit's codes (DisplayServer.h).
struct SdlKeys {
    static uint32_t Modifiers(Uint16 mod);
    // The kit's key for an SDL key and the modifiers held, or 0 for keys the
    // kit has no use for.
    static uint32_t Key(SDL_Keycode key, Uint16 mod);
};

}  // namespace kit::server

#endif
