#ifndef KIT_SERVER_SDL_SDLWINDOW_H
#define KIT_SERVER_SDL_SDLWINDOW_H

#include <cstdint>
#include <memory>
#include <string>

#include "DisplayServer.h"

struct SDL_Window;
struct SDL_Surface;

namespace kit::server {

// One native window mirroring one shown window of the server. Main thread only.
class SdlWindow {
public:
    // A modal window with a parent is made modal for it and placed over it.
    // icon: the application's icon, or null.
    static std::unique_ptr<SdlWindow> Create(const WindowState& state, const SdlWindow* parent,
                                             SDL_Surface* icon, std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    uint32_t NativeId() const { return native_id_; }
    // The window this one was made modal for, or kNoWindow.
    WindowId Parent() const { return info_.modal ? info_.parent : kNoWindow; }
    // Takes the input focus back after a window over it closed.
    void RegainFocus();
    // Follows title and geometry changes made by the kit.
    void Update(const WindowInfo& info);
    // Repaint on the next Present even if the frame is the same (exposed, resized).
    void Invalidate() { dirty_ = true; }
    bool NeedsPresent(uint64_t generation) const { return dirty_ || generation != presented_; }
    // Paints the frame (or the plain background before the first one) into the
    // window's framebuffer and shows it; kit_frame tells whether a frame of the
    // kit (not the blank background) reached the screen. False with error set
    // when the window has no framebuffer to paint.
    bool Present(const WindowState& state, bool* kit_frame, std::string* error);

private:
    explicit SdlWindow(SDL_Window* window, const WindowInfo& info);
    // The ARGB8888 surface the renderer paints for this screen surface.
    SDL_Surface* PaintTarget(SDL_Surface* screen);

    SDL_Window* window_;
    SDL_Surface* canvas_ = nullptr;  // view of, or buffer for, the window surface
    uint32_t native_id_;
    WindowInfo info_;
    bool dirty_ = true;
    uint64_t presented_ = 0;
};

}  // namespace kit::server

#endif
