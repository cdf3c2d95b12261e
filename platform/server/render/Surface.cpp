/*
 * Makes 32-bit SDL surfaces, turning away non-positive sizes before SDL is called and painting new
 * ones black, since SDL hands them out fully transparent.
 */
#include "Surface.h"

namespace kit::render {

namespace {
constexpr int kBitsPerPixel = 32;
constexpr Uint8 kOpaque = 255;
}  // namespace

SurfacePtr NewSurface(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, w, h, kBitsPerPixel, SDL_PIXELFORMAT_ARGB8888));
    if (surface)
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, kOpaque));
    return surface;
}

}  // namespace kit::render
