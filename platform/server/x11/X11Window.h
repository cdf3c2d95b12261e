#ifndef KIT_SERVER_X11_X11WINDOW_H
#define KIT_SERVER_X11_X11WINDOW_H

#include <Errors.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DeviceScale.h"
#include "DisplayServer.h"
#include "X11Atoms.h"
#include "X11Image.h"

namespace kit::server {

// What every window of one connection shares.
struct X11Context {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    const X11Atoms* atoms = nullptr;
    bool shm = false;             // the server offers MIT-SHM
    std::vector<uint32_t> icon;   // _NET_WM_ICON data (width, height, pixels), or empty
    bool window_manager = false;  // an EWMH window manager runs
    render::DeviceScale scale;    // device pixels per logical pixel
    std::string startup_id;       // the launcher's, until the first window is mapped
};

// One native window mirroring one shown window of the server. Main thread only.
class X11Window {
public:
    // A modal window with a parent is made transient for it and placed over it.
    // Not B_OK, with why, when the server refuses it or its pixels.
    static status_t Create(const X11Context& context, const WindowState& state,
                           const X11Window* parent, std::unique_ptr<X11Window>* created,
                           std::string* error);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    xcb_window_t Id() const { return window_; }
    WindowId Parent() const { return info_.parent; }
    // The logical pixel drawn at a position in the window's device pixels.
    float Logical(int device) const { return static_cast<float>(context_.scale.Logical(device)); }
    // Follows title, geometry and flag changes made by the kit.
    void Update(const WindowInfo& info);
    // The desktop's scale changed (in the context): the same logical size in
    // the new device pixels, painted afresh.
    void Rescale();
    bool NeedsPresent(uint64_t generation) const { return dirty_ || generation != presented_; }
    // Paints what changed since the last frame (everything the first time) and
    // sends it. Returns whether a frame of the kit, not the blank background,
    // was shown.
    bool Present(const WindowState& state);
    // Sends the area again from the pixels already painted: what exposure needs.
    void Expose(const render::Rect& area);
    // The focus comes back once a window over this one has gone.
    void RegainFocus();
    // Maps the window again (a minimised one comes back) and asks for the
    // focus, for the user's action at time in window from.
    void BringBack(xcb_timestamp_t time, const X11Window* from);
    // The server has mapped the window: it takes the focus when new.
    void Mapped();

private:
    X11Window(const X11Context& context, xcb_window_t window, const WindowInfo& info);
    void SetTitle(const std::string& title);
    void SetSizeHints(const WindowInfo& info);
    void SetFunctions(const WindowInfo& info);
    void SetProperties(const X11Window* parent);
    bool Resize(int width, int height);
    // Raises the window and, through the window manager or (focus_directly)
    // by itself, gives it the focus.
    void Activate(bool focus_directly, xcb_timestamp_t time = XCB_CURRENT_TIME,
                  xcb_window_t active = XCB_WINDOW_NONE);

    const X11Context& context_;
    xcb_window_t window_;
    xcb_gcontext_t gc_;
    WindowInfo info_;
    int x_ = 0, y_ = 0;  // where the window was placed, in root coordinates
    std::unique_ptr<X11Image> image_;
    std::shared_ptr<const render::DrawList> shown_;  // what the image holds
    bool dirty_ = true;
    uint64_t presented_ = 0;
};

}  // namespace kit::server

#endif
