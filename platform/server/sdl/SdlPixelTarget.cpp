/*
 * Paints a window through a streaming texture: Lock hands out its pixels as a surface, and Show
 * unlocks, copies and presents them. Show needs a successful Lock before it.
 */
#include "SdlPixelTarget.h"

#include "SdlLibrary.h"

namespace kit::server {

std::unique_ptr<SdlPixelTarget> SdlPixelTarget::Create(SDL_Window* window) {
    SDL_Renderer* renderer = Sdl().CreateRenderer(window, -1, 0);
    if (renderer == nullptr) return nullptr;
    return std::unique_ptr<SdlPixelTarget>(new SdlPixelTarget(renderer));
}

// The texture belongs to the renderer, which frees it too, so it must go first.
SdlPixelTarget::~SdlPixelTarget() {
    if (texture_ != nullptr) Sdl().DestroyTexture(texture_);
    Sdl().DestroyRenderer(renderer_);
}

SDL_Surface* SdlPixelTarget::Lock() {
    int width = 0, height = 0;
    if (Sdl().GetRendererOutputSize(renderer_, &width, &height) != 0) return nullptr;
    // A texture's size is fixed, so when the output goes from 800x600 to 1600x1200 a new one
    // replaces it. If creation fails, texture_ is null and the next Lock tries again.
    if (texture_ == nullptr || width != width_ || height != height_) {
        if (texture_ != nullptr) Sdl().DestroyTexture(texture_);
        texture_ = Sdl().CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                       SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_ == nullptr) return nullptr;
        width_ = width;
        height_ = height;
    }
    SDL_Surface* surface = nullptr;
    if (Sdl().LockTextureToSurface(texture_, nullptr, &surface) != 0) return nullptr;
    // A locked texture's pixels are undefined until painted.
    Sdl().FillRect(surface, nullptr, 0);
    return surface;
}

bool SdlPixelTarget::Show() {
    Sdl().UnlockTexture(texture_);
    if (Sdl().RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
    Sdl().RenderPresent(renderer_);
    return true;
}

}  // namespace kit::server
