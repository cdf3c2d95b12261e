#include "X11Keyboard.h"

// xcb's XKB header names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include "DisplayServer.h"
#include "KeySyms.h"

namespace kit::server {

namespace {

// The core event's state: modifier bits, then the group in bits 13 and 14.
constexpr uint16_t kModifierBits = 0xFF;
constexpr int kGroupShift = 13;
constexpr uint16_t kGroupBits = 0x3;
constexpr uint8_t kEventTypeMask = 0x7F;  // without the bit set on sent events

// The events that say the map changed, and the parts of it a key lookup reads.
constexpr uint16_t kMapEvents =
    XCB_XKB_EVENT_TYPE_NEW_KEYBOARD_NOTIFY | XCB_XKB_EVENT_TYPE_MAP_NOTIFY;
constexpr uint16_t kMapParts = XCB_XKB_MAP_PART_KEY_TYPES | XCB_XKB_MAP_PART_KEY_SYMS |
                               XCB_XKB_MAP_PART_MODIFIER_MAP |
                               XCB_XKB_MAP_PART_EXPLICIT_COMPONENTS | XCB_XKB_MAP_PART_KEY_ACTIONS |
                               XCB_XKB_MAP_PART_VIRTUAL_MODS | XCB_XKB_MAP_PART_VIRTUAL_MOD_MAP;

}  // namespace

X11Keyboard::~X11Keyboard() = default;

bool X11Keyboard::Attach(xcb_connection_t* connection) {
    xkb_.Release();
    connection_ = nullptr;
    if (!xkb_x11_setup_xkb_extension(
            connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
            XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &first_event_, nullptr))
        return false;
    device_ = xkb_x11_get_core_keyboard_device_id(connection);
    if (device_ < 0) return false;
    // With XKB on, the server no longer sends this client MappingNotify.
    const xcb_xkb_select_events_details_t none{};
    xcb_xkb_select_events_aux(connection, static_cast<xcb_xkb_device_spec_t>(device_), kMapEvents,
                              0, kMapEvents, kMapParts, kMapParts, &none);
    // A held key then repeats its press alone, with no release between.
    constexpr uint32_t kAutoRepeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    xcb_discard_reply(connection, xcb_xkb_per_client_flags(
                                      connection, static_cast<xcb_xkb_device_spec_t>(device_),
                                      kAutoRepeat, kAutoRepeat, 0, 0, 0)
                                      .sequence);
    connection_ = connection;
    failed_ = false;
    return true;
}

void X11Keyboard::MappingChanged() {
    xkb_.Release();
    failed_ = false;
}

bool X11Keyboard::IsMapChange(const xcb_generic_event_t* event) const {
    if (connection_ == nullptr || (event->response_type & kEventTypeMask) != first_event_)
        return false;
    // Every XKB event carries its own kind in the byte after the code.
    const uint8_t kind = reinterpret_cast<const xcb_xkb_map_notify_event_t*>(event)->xkbType;
    return kind == XCB_XKB_NEW_KEYBOARD_NOTIFY || kind == XCB_XKB_MAP_NOTIFY;
}

bool X11Keyboard::Load() {
    if (xkb_.state != nullptr) return true;
    if (connection_ == nullptr || failed_) return false;
    failed_ = true;  // until it is read whole
    xkb_.context = xkb_context_new(static_cast<xkb_context_flags>(
        XKB_CONTEXT_NO_DEFAULT_INCLUDES | XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (xkb_.context == nullptr) return false;
    xkb_.keymap = xkb_x11_keymap_new_from_device(xkb_.context, connection_, device_,
                                                 XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (xkb_.keymap == nullptr) return false;
    xkb_.state = xkb_x11_state_new_from_device(xkb_.keymap, connection_, device_);
    if (xkb_.state == nullptr) return false;
    failed_ = false;
    return true;
}

uint32_t X11Keyboard::Modifiers(uint16_t state) { return ModifiersOf(state, kXkbRealModifiers); }

uint32_t X11Keyboard::Keysym(xcb_keycode_t code, uint16_t state) {
    if (!Load()) return 0;
    // The event carries the modifiers and group in force for this key, which
    // is all the lookup needs; XKB's own state events are not followed.
    xkb_state_update_mask(xkb_.state, state & kModifierBits, 0, 0, 0, 0,
                          (state >> kGroupShift) & kGroupBits);
    return xkb_state_key_get_one_sym(xkb_.state, code);
}

uint32_t X11Keyboard::Key(xcb_keycode_t code, uint16_t state) {
    return KeyForKeysym(Keysym(code, state));
}

}  // namespace kit::server
