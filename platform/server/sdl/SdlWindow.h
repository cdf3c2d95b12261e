#ifndef KIT_SERVER_SDL_SDLWINDOW_H
#define KIT_SERVER_SDL_SDLWINDOW_H

#include <Errors.h>

#include <cstdint>
#include <memory>
#include <string>

#include "DisplayServer.h"

struct SDL_Window;
struct SDL_Surface;

namespace kit::server {

class SdlPixelTarget;

// One native window mirroring one shown window of the server. Main thread only.
class SdlWindow {
public:
    // A modal window with a parent is made modal for it and placed over it.
    // icon: the application's icon, or null. scale: window units (X11
    // pixels) per logical pixel, the desktop's scale.
    // Not B_OK, with SDL's reason, when SDL cannot make the window.
    static status_t Create(const WindowState& state, const SdlWindow* parent, SDL_Surface* icon,
                           render::DeviceScale scale, std::unique_ptr<SdlWindow>* created,
                           std::string* error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    uint32_t NativeId() const { return native_id_; }
    // Whether the Wayland compositor showing it has gone away.
    bool CompositorLost() const;
    // Watches the desktop's settings through this window's connection (X11).
    bool WatchDesktopSettings() const;
    // The display connection's socket, for the driver's wait; -1 unknown.
    int DisplaySocket() const;
    // The logical pixel drawn at a position in SDL's window units (events).
    float Logical(int units) const { return static_cast<float>(units_.Logical(units)); }
    // The window this one was made modal for, or kNoWindow.
    WindowId Parent() const { return info_.modal ? info_.parent : kNoWindow; }
    // Takes the input focus back after a window over it closed.
    void RegainFocus();
    void NoteFocus() { had_focus_ = true; }
    bool HadFocus() const { return had_focus_; }
    // Unmaps and maps the window again, modal for parent (if not null): the
    // one way a client brings back a window the compositor minimised.
    void Remap(const SdlWindow* parent);
    // Maps the window again if minimised or unmapped, and raises it with
    // the focus (X11).
    void Restore();
    // The desktop's scale changed: the same logical size in the new window
    // units, painted afresh.
    void Rescale(render::DeviceScale scale);
    // Follows title and geometry changes made by the kit.
    void Update(const WindowInfo& info);
    // Repaint on the next Present even if the frame is the same (exposed, resized).
    void Invalidate() { dirty_ = true; }
    bool NeedsPresent(uint64_t generation) const { return dirty_ || generation != presented_; }
    // Paints the frame (or the plain background before the first one) into the
    // window's framebuffer and shows it; kit_frame tells whether a frame of the
    // kit (not the blank background) reached the screen. Not B_OK, with
    // error set, when the window has no framebuffer to paint.
    status_t Present(const WindowState& state, bool* kit_frame, std::string* error);

private:
    SdlWindow(SDL_Window* window, const WindowInfo& info, render::DeviceScale scale);
    // The ARGB8888 surface the renderer paints for this screen surface.
    SDL_Surface* PaintTarget(SDL_Surface* screen);
    // Device pixels per logical pixel for a frame painted into canvas.
    render::DeviceScale RenderScale(const SDL_Surface* canvas, const render::DrawList& frame) const;

    SDL_Window* window_;
    SDL_Surface* canvas_ = nullptr;  // view of, or buffer for, the window surface
    uint32_t native_id_;
    WindowInfo info_;
    render::DeviceScale units_;  // window units per logical pixel
    render::DeviceScale
        scale_;  // device pixels per logical pixel: units_ times the output's density
    std::unique_ptr<SdlPixelTarget> pixels_;  // for a density above 1, when SDL has a renderer
    bool pixels_tried_ = false;
    bool dirty_ = true;
    bool had_focus_ = false;
    uint64_t presented_ = 0;
    // What the framebuffer shows, and the surfaces it was painted through.
    std::shared_ptr<const render::DrawList> shown_;
    SDL_Surface* shown_screen_ = nullptr;
    SDL_Surface* shown_canvas_ = nullptr;
    render::DeviceScale shown_scale_;
};

}  // namespace kit::server

#endif
