#include "AppIcon.h"

#include <SDL.h>

namespace kit::server {

SDL_Surface* LoadAppIcon() {
    // HOOK: read the executable's 32x32 icon from its resources once the
    // resource reader offers it.
    return nullptr;
}

}  // namespace kit::server
