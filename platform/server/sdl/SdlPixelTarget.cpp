#include "SdlPixelTarget.h"

#include <SDL.h>

namespace kit::server {

std::unique_ptr<SdlPixelTarget> SdlPixelTarget::Create(SDL_Window* window) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer == nullptr) return nullptr;
    return std::unique_ptr<SdlPixelTarget>(new SdlPixelTarget(renderer));
}

SdlPixelTarget::~SdlPixelTarget() {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
}

SDL_Surface* SdlPixelTarget::Lock() {
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return nullptr;
    if (texture_ == nullptr || width != width_ || height != height_) {
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture_ == nullptr) return nullptr;
        width_ = width;
        height_ = height;
    }
    SDL_Surface* surface = nullptr;
    if (SDL_LockTextureToSurface(texture_, nullptr, &surface) != 0) return nullptr;
    // A locked texture's pixels are undefined until painted.
    SDL_FillRect(surface, nullptr, 0);
    return surface;
}

bool SdlPixelTarget::Show() {
    SDL_UnlockTexture(texture_);
    if (SDL_RenderCopy(renderer_, texture_, nullptr, nullptr) != 0) return false;
    SDL_RenderPresent(renderer_);
    return true;
}

}  // namespace kit::server
