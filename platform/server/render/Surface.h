#ifndef KIT_SERVER_RENDER_SURFACE_H
#define KIT_SERVER_RENDER_SURFACE_H

#include <SDL.h>

#include <memory>

namespace kit::render {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// An ARGB8888 surface of w x h pixels, filled with opaque black; null when
// either side is not positive or SDL is out of memory. Needs no SDL_Init.
SurfacePtr NewSurface(int w, int h);

}  // namespace kit::render

#endif
