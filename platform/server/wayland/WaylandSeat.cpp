#include "WaylandSeat.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdlib>

#include "DisplayServer.h"

namespace kit::server {

namespace {

constexpr uint32_t kPrimaryButton = 1;  // B_PRIMARY_MOUSE_BUTTON
constexpr int kDefaultCursorSize = 24;
constexpr const char* kArrow = "left_ptr";

float Logical(wl_fixed_t value) { return static_cast<float>(wl_fixed_to_double(value)); }

}  // namespace

// The second entry receives the seat's name, which is not used.
const wl_seat_listener WaylandSeat::kSeatListener = {
    [](void* data, wl_seat*, uint32_t caps) {
        static_cast<WaylandSeat*>(data)->Capabilities(caps);
    },
    [](void*, wl_seat*, const char*) {}};

const wl_pointer_listener WaylandSeat::kPointerListener = {
    // enter
    [](void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
        auto* self = static_cast<WaylandSeat*>(data);
        self->pointer_focus_ = surface;
        self->x_ = Logical(x);
        self->y_ = Logical(y);
        // The compositor leaves the cursor undefined on entry, so it is set each time, with this
        // event's serial.
        self->ShowCursor(serial);
    },
    // leave
    [](void* data, wl_pointer*, uint32_t, wl_surface*) {
        auto* self = static_cast<WaylandSeat*>(data);
        self->pointer_focus_ = nullptr;
        // Leaving the surface cancels a pending close, so a later release does not act on it.
        self->close_armed_ = false;
    },
    // motion
    [](void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
        auto* self = static_cast<WaylandSeat*>(data);
        self->x_ = Logical(x);
        self->y_ = Logical(y);
        WaylandWindow* window = self->Under();
        if (window == nullptr) return;
        float cx, cy;
        window->ContentAt(self->x_, self->y_, &cx, &cy);
        // Motion over the title bar is held back unless a press began in the content. Such a drag
        // goes on being reported there, with a negative cy: at 10 down a bar 30 high, cy is -20.
        if (self->pressed_ || window->TitleAt(self->x_, self->y_) == TitleBar::Part::kNone)
            self->server_.MouseMoved(window->Id(), cx, cy, self->pressed_ ? kPrimaryButton : 0);
    },
    // button
    [](void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
        auto* self = static_cast<WaylandSeat*>(data);
        WaylandWindow* window = self->Under();
        if (window == nullptr || button != BTN_LEFT) return;
        const bool down = state == WL_POINTER_BUTTON_STATE_PRESSED;
        if (down) {
            self->context_.input_serial = serial;
            window->NotePress();
        }
        float cx, cy;
        window->ContentAt(self->x_, self->y_, &cx, &cy);
        const uint32_t modifiers = self->keys_.Modifiers();
        if (down) {
            switch (window->TitleAt(self->x_, self->y_)) {
                case TitleBar::Part::kDrag:
                    window->StartMove(serial);
                    return;
                case TitleBar::Part::kClose:
                    self->close_armed_ = true;
                    return;
                case TitleBar::Part::kNone:
                    self->pressed_ = true;
                    self->server_.MouseDown(window->Id(), cx, cy, kPrimaryButton, modifiers);
                    return;
            }
        }
        if (self->close_armed_) {
            // A close box acts when let go over it, as buttons do.
            self->close_armed_ = false;
            if (window->TitleAt(self->x_, self->y_) == TitleBar::Part::kClose)
                self->server_.CloseRequested(window->Id());
            return;
        }
        if (!self->pressed_) return;
        self->pressed_ = false;
        self->server_.MouseUp(window->Id(), cx, cy, modifiers);
    },
    // axis, frame, axis_source, axis_stop, axis_discrete, axis_value120
    [](void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}, [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, uint32_t) {}, [](void*, wl_pointer*, uint32_t, uint32_t) {},
    [](void*, wl_pointer*, uint32_t, int32_t) {}, [](void*, wl_pointer*, uint32_t, int32_t) {}};

const wl_keyboard_listener WaylandSeat::kKeyboardListener = {
    // keymap
    [](void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
        auto* self = static_cast<WaylandSeat*>(data);
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
            self->keys_.SetKeymap(fd, size);
        } else {
            // The descriptor belongs to the receiver in either case; SetKeymap closes it on the
            // other branch.
            close(fd);
        }
    },
    // enter
    [](void* data, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array*) {
        auto* self = static_cast<WaylandSeat*>(data);
        self->keyboard_focus_ = surface;
        // Going to a window is input too: an activation asked for from it
        // names this serial.
        self->context_.input_serial = serial;
    },
    // leave
    [](void* data, wl_keyboard*, uint32_t, wl_surface*) {
        auto* self = static_cast<WaylandSeat*>(data);
        self->keyboard_focus_ = nullptr;
        // The compositor does not send repeats, so a key held while the focus goes would otherwise
        // keep repeating here.
        self->repeat_.Stop();
    },
    // key
    [](void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t code, uint32_t state) {
        auto* self = static_cast<WaylandSeat*>(data);
        WaylandWindow* window = self->find_(self->keyboard_focus_);
        if (state != WL_KEYBOARD_KEY_STATE_PRESSED) {
            self->repeat_.Release(code);
            // A release is a screen reader's alone (key 0): windows here
            // never heard one.
            if (window != nullptr)
                self->server_.Key(window->Id(), false, 0, self->keys_.Modifiers(),
                                  self->keys_.Source(code));
            return;
        }
        self->context_.input_serial = serial;
        if (window == nullptr) return;
        // Through a listening reader first; keys the kit has no use for
        // (Insert, the keypad's review keys) reach the reader alone.
        const uint32_t key = self->keys_.Key(code);
        self->server_.Key(window->Id(), true, key, self->keys_.Modifiers(),
                          self->keys_.Source(code));
        if (key != 0 && self->keys_.Repeats(code))
            self->repeat_.Press(code, KeyRepeat::Clock::now());
    },
    // modifiers
    [](void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
       uint32_t group) {
        static_cast<WaylandSeat*>(data)->keys_.SetModifiers(depressed, latched, locked, group);
    },
    // repeat_info
    [](void* data, wl_keyboard*, int32_t rate, int32_t delay) {
        static_cast<WaylandSeat*>(data)->repeat_.SetRate(rate, delay);
    }};

WaylandSeat::WaylandSeat(WaylandContext& context, DisplayServer& server, FindWindow find)
    : context_(context), server_(server), find_(std::move(find)) {
    wl_seat_add_listener(context_.seat, &kSeatListener, this);
}

WaylandSeat::~WaylandSeat() {
    if (pointer_ != nullptr) wl_pointer_release(pointer_);
    if (keyboard_ != nullptr) wl_keyboard_release(keyboard_);
    // The cursor surface goes before the theme, since the theme owns the buffer attached to it.
    if (cursor_surface_ != nullptr) wl_surface_destroy(cursor_surface_);
    if (cursor_theme_ != nullptr) wl_cursor_theme_destroy(cursor_theme_);
}

// Runs whenever the set of devices changes and acts on the difference alone. With caps 3 both
// devices are made; a later caps of 2 releases the pointer and leaves the keyboard untouched.
void WaylandSeat::Capabilities(uint32_t caps) {
    const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER;
    const bool keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (pointer && pointer_ == nullptr) {
        pointer_ = wl_seat_get_pointer(context_.seat);
        wl_pointer_add_listener(pointer_, &kPointerListener, this);
    } else if (!pointer && pointer_ != nullptr) {
        wl_pointer_release(pointer_);
        pointer_ = nullptr;
        // A released device sends no leave event, so its focus is cleared by hand.
        pointer_focus_ = nullptr;
    }
    if (keyboard && keyboard_ == nullptr) {
        keyboard_ = wl_seat_get_keyboard(context_.seat);
        wl_keyboard_add_listener(keyboard_, &kKeyboardListener, this);
    } else if (!keyboard && keyboard_ != nullptr) {
        wl_keyboard_release(keyboard_);
        keyboard_ = nullptr;
        keyboard_focus_ = nullptr;
    }
}

void WaylandSeat::ShowCursor(uint32_t serial) {
    // Clients draw their own pointer on Wayland; the theme is read only once
    // the pointer first comes in, not on the way to the first frame.
    // A whole buffer scale at least as fine as the windows' (2 at 1.25).
    const int scale = context_.scale.Block();
    if (cursor_theme_ == nullptr) {
        const char* size_setting = std::getenv("XCURSOR_SIZE");
        const int size = size_setting != nullptr && std::atoi(size_setting) > 0
                             ? std::atoi(size_setting)
                             : kDefaultCursorSize;
        cursor_theme_ =
            wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), size * scale, context_.shm);
        if (cursor_theme_ == nullptr) return;
        cursor_surface_ = wl_compositor_create_surface(context_.compositor);
    }
    wl_cursor* cursor = wl_cursor_theme_get_cursor(cursor_theme_, kArrow);
    if (cursor == nullptr || cursor->image_count == 0 || cursor_surface_ == nullptr) return;
    wl_cursor_image* image = cursor->images[0];
    wl_buffer* buffer = wl_cursor_image_get_buffer(image);
    if (buffer == nullptr) return;
    wl_surface_set_buffer_scale(cursor_surface_, scale);
    wl_surface_attach(cursor_surface_, buffer, 0, 0);
    wl_surface_damage_buffer(cursor_surface_, 0, 0, static_cast<int32_t>(image->width),
                             static_cast<int32_t>(image->height));
    wl_surface_commit(cursor_surface_);
    wl_pointer_set_cursor(pointer_, serial, cursor_surface_,
                          static_cast<int32_t>(image->hotspot_x) / scale,
                          static_cast<int32_t>(image->hotspot_y) / scale);
}

WaylandWindow* WaylandSeat::Under() const { return find_(pointer_focus_); }

void WaylandSeat::RepeatKeys() {
    const int due = repeat_.Due(KeyRepeat::Clock::now());
    if (due == 0) return;
    WaylandWindow* window = find_(keyboard_focus_);
    const uint32_t key = keys_.Key(repeat_.Code());
    if (window == nullptr || key == 0) {
        repeat_.Stop();
        return;
    }
    // One at a time: repeats a busy main loop missed are not made up. In
    // order behind the keys a reader still holds.
    server_.Key(window->Id(), true, key, keys_.Modifiers(), keys_.Source(repeat_.Code()));
}

int WaylandSeat::RepeatTimeoutMs() const { return repeat_.TimeoutMs(KeyRepeat::Clock::now()); }

// Must run for a window that is going away, since the focus fields hold bare surface pointers.
void WaylandSeat::Forget(wl_surface* surface) {
    if (pointer_focus_ == surface) {
        pointer_focus_ = nullptr;
        // With these left set, a release over another window would be taken as the end of a press
        // that began in this one.
        pressed_ = close_armed_ = false;
    }
    if (keyboard_focus_ == surface) {
        keyboard_focus_ = nullptr;
        repeat_.Stop();
    }
}

}  // namespace kit::server
