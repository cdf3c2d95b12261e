#ifndef KIT_SERVER_X11_X11KEYBOARD_H
#define KIT_SERVER_X11_X11KEYBOARD_H

#include <xcb/xcb.h>

#include <cstdint>

#include "XkbKeymap.h"

namespace kit::server {

// Key codes to the kit's keys through the server's keyboard map (xkbcommon),
// so that layouts and Shift+Tab come out as the user's keyboard says. The map
// is compiled at the first key press: a player who only clicks never pays
// for it, and the first frame comes sooner.
class X11Keyboard {
public:
    X11Keyboard() = default;
    ~X11Keyboard();
    X11Keyboard(const X11Keyboard&) = delete;
    X11Keyboard& operator=(const X11Keyboard&) = delete;

    // Turns XKB on for the connection, so that key events carry the group
    // from the start; false when the server has no XKB (keys then give 0).
    bool Attach(xcb_connection_t* connection);
    // The server's keyboard map changed: it is read again at the next key.
    void MappingChanged();
    // Whether the event is XKB's news of a new keyboard map, which a client
    // that turned XKB on gets instead of the core MappingNotify.
    bool IsMapChange(const xcb_generic_event_t* event) const;
    // The kit's key for a key press or release (0 for keys the kit has no use for) and
    // its modifiers, from the key code and the core event's modifier state.
    uint32_t Key(xcb_keycode_t code, uint16_t state);
    // The keysym itself (0 without a map), for a screen reader.
    uint32_t Keysym(xcb_keycode_t code, uint16_t state);
    static uint32_t Modifiers(uint16_t state);

private:
    bool Load();

    xcb_connection_t* connection_ = nullptr;  // null without XKB
    int32_t device_ = -1;
    uint8_t first_event_ = 0;  // XKB's events share one code from here
    bool failed_ = false;      // the map could not be read; tried again once it changes
    desktop::XkbKeymap xkb_;
};

}  // namespace kit::server

#endif
