#ifndef KIT_SERVER_WAYLAND_WAYLANDSEAT_H
#define KIT_SERVER_WAYLAND_WAYLANDSEAT_H

#include <cstdint>
#include <functional>
#include <memory>

#include "KeyRepeat.h"
#include "WaylandKeyboard.h"
#include "WaylandWindow.h"

struct wl_cursor_theme;
struct wl_keyboard;
struct wl_keyboard_listener;
struct wl_pointer_listener;
struct wl_seat_listener;
struct wl_pointer;
struct wl_surface;

namespace kit::server {

class DisplayServer;

// The seat's pointer and keyboard: presses, motion and keys on the kit's
// windows go to the server in each window's logical coordinates; the title
// bar's presses move or close the window. Main thread only.
class WaylandSeat {
public:
    using FindWindow = std::function<WaylandWindow*(wl_surface*)>;

    WaylandSeat(WaylandContext& context, DisplayServer& server, FindWindow find);
    ~WaylandSeat();
    WaylandSeat(const WaylandSeat&) = delete;
    WaylandSeat& operator=(const WaylandSeat&) = delete;

    // The window under the pointer or with the keyboard is going away.
    void Forget(wl_surface* surface);
    // Sends the held key again when its repeat is due.
    void RepeatKeys();
    // Milliseconds until a held key repeats; -1 when none is held.
    int RepeatTimeoutMs() const;

private:
    void Capabilities(uint32_t caps);
    void ShowCursor(uint32_t serial);
    WaylandWindow* Under() const;

    static const wl_seat_listener kSeatListener;
    static const wl_pointer_listener kPointerListener;
    static const wl_keyboard_listener kKeyboardListener;

    WaylandContext& context_;
    DisplayServer& server_;
    FindWindow find_;
    wl_pointer* pointer_ = nullptr;
    wl_keyboard* keyboard_ = nullptr;
    WaylandKeyboard keys_;
    KeyRepeat repeat_;
    wl_surface* pointer_focus_ = nullptr;
    wl_surface* keyboard_focus_ = nullptr;
    float x_ = 0, y_ = 0;                      // the pointer on its surface, logical
    bool pressed_ = false;                     // the primary button went down on the content
    bool close_armed_ = false;                 // it went down on the close box
    wl_cursor_theme* cursor_theme_ = nullptr;  // loaded when the pointer first comes in
    wl_surface* cursor_surface_ = nullptr;
};

}  // namespace kit::server

#endif
