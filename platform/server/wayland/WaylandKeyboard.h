#ifndef KIT_SERVER_WAYLAND_WAYLANDKEYBOARD_H
#define KIT_SERVER_WAYLAND_WAYLANDKEYBOARD_H

#include <cstdint>
#include <string>

#include "DisplayServer.h"
#include "XkbKeymap.h"

namespace kit::server {

// The compositor's keyboard map (xkbcommon) turning key codes into the kit's
// keys. The map arrives as text when the seat is bound and is compiled at
// the first key press: a player who only clicks never pays for it.
class WaylandKeyboard {
public:
    WaylandKeyboard() = default;
    ~WaylandKeyboard();
    WaylandKeyboard(const WaylandKeyboard&) = delete;
    WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

    // The map the compositor sent: size bytes of text in fd, which is closed.
    void SetKeymap(int fd, uint32_t size);
    // The modifiers and group now in force (wl_keyboard.modifiers).
    void SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
    // The kit's key for an evdev key code (0: none the kit uses).
    uint32_t Key(uint32_t code);
    // Whether the key repeats while held, as the map says.
    bool Repeats(uint32_t code);
    // The kit's modifier bits now in force.
    uint32_t Modifiers() const;
    // What a screen reader is told of the key: its keysym, X's key code and
    // X's modifier mask.
    KeySource Source(uint32_t code);

private:
    bool Load();

    std::string keymap_text_;
    bool failed_ = false;  // this map does not compile; tried again when a new one comes
    uint32_t depressed_ = 0, latched_ = 0, locked_ = 0, group_ = 0;
    desktop::XkbKeymap xkb_;
};

}  // namespace kit::server

#endif
