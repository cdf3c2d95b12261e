#ifndef KIT_SERVER_SDL_SDLPIXELTARGET_H
#define KIT_SERVER_SDL_SDLPIXELTARGET_H

#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace kit::server {

// A window's device pixels through an SDL renderer and a streaming texture of
// the window's pixel size, shown 1:1. SDL's window surface has one pixel per
// window unit, so on an output with a scale (Wayland) this is how every
// device pixel gets painted. Main thread only.
class SdlPixelTarget {
public:
    // Null when SDL has no renderer for the window.
    static std::unique_ptr<SdlPixelTarget> Create(SDL_Window* window);
    ~SdlPixelTarget();
    SdlPixelTarget(const SdlPixelTarget&) = delete;
    SdlPixelTarget& operator=(const SdlPixelTarget&) = delete;

    // The texture, at the window's current pixel size, as an ARGB8888
    // surface to paint; null with SDL's error set.
    SDL_Surface* Lock();
    // Shows what was painted since Lock; false with SDL's error set.
    bool Show();

private:
    explicit SdlPixelTarget(SDL_Renderer* renderer) : renderer_(renderer) {}

    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace kit::server

#endif
