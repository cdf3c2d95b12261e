#include "WaylandKeyboard.h"

#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include "DisplayServer.h"
#include "KeySyms.h"

namespace kit::server {

namespace {

constexpr uint32_t kEvdevOffset = 8;                   // XKB key codes start at evdev's plus 8
constexpr uint32_t kMaxKeymapBytes = 4 * 1024 * 1024;  // real maps are some 60 KiB
constexpr uint32_t kShiftBit = 1u << 0, kControlBit = 1u << 2, kMod1Bit = 1u << 3;

}  // namespace

WaylandKeyboard::~WaylandKeyboard() = default;

void WaylandKeyboard::SetKeymap(int fd, uint32_t size) {
    // Dropping the old state makes Load compile again, and clearing failed_ gives the new text its
    // own chance. The stored masks are kept.
    xkb_.Release();
    keymap_text_.clear();
    failed_ = false;
    if (size > 0 && size <= kMaxKeymapBytes) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            // The map ends in a NUL, which the string need not keep.
            const char* chars = static_cast<const char*>(text);
            keymap_text_.assign(chars, strnlen(chars, size));
            munmap(text, size);
        }
    }
    close(fd);
}

void WaylandKeyboard::SetModifiers(uint32_t depressed, uint32_t latched, uint32_t locked,
                                   uint32_t group) {
    depressed_ = depressed;
    latched_ = latched;
    locked_ = locked;
    group_ = group;
    // Without a compiled state the masks just wait in the fields for Load. The group is passed as
    // the locked layout, the last argument.
    if (xkb_.state != nullptr)
        xkb_state_update_mask(xkb_.state, depressed, latched, locked, 0, 0, group);
}

bool WaylandKeyboard::Load() {
    if (xkb_.state != nullptr) return true;
    if (failed_ || keymap_text_.empty()) return false;
    // Set ahead of the steps so that each early return leaves it true; a bad map is then not
    // compiled again at every key.
    failed_ = true;  // until it compiles
    xkb_.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (xkb_.context == nullptr) return false;
    xkb_.keymap = xkb_keymap_new_from_string(
        xkb_.context, keymap_text_.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (xkb_.keymap == nullptr) return false;
    xkb_.state = xkb_state_new(xkb_.keymap);
    if (xkb_.state == nullptr) return false;
    xkb_state_update_mask(xkb_.state, depressed_, latched_, locked_, 0, 0, group_);
    failed_ = false;
    return true;
}

// Looks the key up under the current modifiers and group: evdev code 30 is asked for as XKB code
// 38. Without a usable map the result is 0.
uint32_t WaylandKeyboard::Key(uint32_t code) {
    if (!Load()) return 0;
    return KeyForKeysym(xkb_state_key_get_one_sym(xkb_.state, code + kEvdevOffset));
}

bool WaylandKeyboard::Repeats(uint32_t code) {
    return Load() && xkb_keymap_key_repeats(xkb_.keymap, code + kEvdevOffset) != 0;
}

KeySource WaylandKeyboard::Source(uint32_t code) {
    // The real modifiers are X's eight, in X's order (see Modifiers).
    constexpr uint32_t kRealModifiers = 0xFF;
    KeySource source;
    source.keycode = code + kEvdevOffset;
    source.state = (depressed_ | latched_ | locked_) & kRealModifiers;
    if (Load()) source.keysym = xkb_state_key_get_one_sym(xkb_.state, code + kEvdevOffset);
    return source;
}

uint32_t WaylandKeyboard::Modifiers() const {
    // XKB's real modifiers come first in every map, in X's order, so a click
    // reads them without compiling the map.
    const uint32_t mods = depressed_ | latched_ | locked_;
    // Held, latched and locked modifiers count alike: depressed 1 with latched 4 gives mods 5, so
    // kModShift and kModControl.
    uint32_t out = 0;
    if (mods & kShiftBit) out |= kModShift;
    if (mods & kControlBit) out |= kModControl;
    if (mods & kMod1Bit) out |= kModOption;
    return out;
}

}  // namespace kit::server
