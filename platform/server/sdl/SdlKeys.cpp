#include "SdlKeys.h"

#include "DisplayServer.h"

namespace kit::server {

uint32_t SdlKeys::Modifiers(Uint16 mod) {
    uint32_t out = 0;
    if (mod & KMOD_SHIFT) out |= kModShift;
    if (mod & KMOD_CTRL) out |= kModControl;
    if (mod & KMOD_ALT) out |= kModOption;
    return out;
}

uint32_t SdlKeys::Key(SDL_Keycode key, Uint16 mod) {
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return kKeyEnter;
        case SDLK_TAB:
            return kKeyTab;
        case SDLK_SPACE:
            return kKeySpace;
        case SDLK_ESCAPE:
            return kKeyEscape;
        case SDLK_BACKSPACE:
            return kKeyBackspace;
        case SDLK_LEFT:
            return kKeyLeftArrow;
        case SDLK_RIGHT:
            return kKeyRightArrow;
        case SDLK_UP:
            return kKeyUpArrow;
        case SDLK_DOWN:
            return kKeyDownArrow;
        case SDLK_F1:
            return kKeyF1;
        default:
            // Letters and digits as their characters, for a program's own
            // shortcuts; SDL's keycodes for them are their ASCII codes,
            // letters always small: Shift or Caps Lock makes them capitals,
            // as the x11 driver's keyboard map does.
            if (key >= SDLK_a && key <= SDLK_z) {
                const bool capital = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
                return static_cast<uint32_t>(capital ? key - SDLK_a + 'A' : key);
            }
            if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>(key);
            return 0;
    }
}

namespace {

// USB keyboard usages 0x00..0x65 to the Linux kernel's key codes (0: none).
constexpr uint8_t kUsageToKernel[] = {
    0,  0,  0,  0,  30, 48, 46, 32, 18, 33,  34,  35,  23,  36,  37,  38,  50,  49,  24,  25,  16,
    19, 31, 20, 22, 47, 17, 45, 21, 44, 2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  28,  1,
    14, 15, 57, 12, 13, 26, 27, 43, 43, 39,  40,  41,  51,  52,  53,  58,  59,  60,  61,  62,  63,
    64, 65, 66, 67, 68, 87, 88, 99, 70, 119, 110, 102, 104, 111, 107, 109, 106, 105, 108, 103, 69,
    98, 55, 74, 78, 96, 79, 80, 81, 75, 76,  77,  71,  72,  73,  82,  83,  86,  127};
// The modifier usages 0xE0..0xE7: left Control, Shift, Alt, Super, then the right ones.
constexpr uint8_t kModifierToKernel[] = {29, 42, 56, 125, 97, 54, 100, 126};
constexpr uint32_t kFirstModifierUsage = 0xE0;
constexpr uint32_t kKernelToX = 8;

// X's modifier mask bits.
constexpr uint32_t kXShift = 1u << 0, kXLock = 1u << 1, kXControl = 1u << 2, kXMod1 = 1u << 3,
                   kXMod2 = 1u << 4, kXMod4 = 1u << 6;

uint32_t KeycodeOf(SDL_Scancode scancode) {
    const uint32_t usage = static_cast<uint32_t>(scancode);
    uint32_t kernel = 0;
    if (usage < sizeof kUsageToKernel) kernel = kUsageToKernel[usage];
    if (usage >= kFirstModifierUsage && usage - kFirstModifierUsage < sizeof kModifierToKernel)
        kernel = kModifierToKernel[usage - kFirstModifierUsage];
    return kernel == 0 ? 0 : kernel + kKernelToX;
}

// The keypad's keysyms with Num Lock off (what a reader's review keys are),
// for 1..9 and 0, and with it on.
constexpr uint32_t kKeypadNavigation[] = {0xFF9C, 0xFF99, 0xFF9B, 0xFF96, 0xFF9D,
                                          0xFF98, 0xFF95, 0xFF97, 0xFF9A, 0xFF9E};
constexpr uint32_t kKeypadDigitOne = 0xFFB1, kKeypadDigitZero = 0xFFB0;

uint32_t KeysymOf(SDL_Keycode key, Uint16 mod) {
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        const int index = static_cast<int>(key - SDLK_KP_1);
        return (mod & KMOD_NUM) ? kKeypadDigitOne + index : kKeypadNavigation[index];
    }
    switch (key) {
        case SDLK_KP_0:
            return (mod & KMOD_NUM) ? kKeypadDigitZero : kKeypadNavigation[9];
        case SDLK_KP_PERIOD:
            return (mod & KMOD_NUM) ? 0xFFAE : 0xFF9F;
        case SDLK_KP_ENTER:
            return 0xFF8D;
        case SDLK_KP_PLUS:
            return 0xFFAB;
        case SDLK_KP_MINUS:
            return 0xFFAD;
        case SDLK_KP_MULTIPLY:
            return 0xFFAA;
        case SDLK_KP_DIVIDE:
            return 0xFFAF;
        case SDLK_RETURN:
            return 0xFF0D;
        case SDLK_TAB:
            return 0xFF09;
        case SDLK_ESCAPE:
            return 0xFF1B;
        case SDLK_BACKSPACE:
            return 0xFF08;
        case SDLK_DELETE:
            return 0xFFFF;
        case SDLK_INSERT:
            return 0xFF63;
        case SDLK_HOME:
            return 0xFF50;
        case SDLK_LEFT:
            return 0xFF51;
        case SDLK_UP:
            return 0xFF52;
        case SDLK_RIGHT:
            return 0xFF53;
        case SDLK_DOWN:
            return 0xFF54;
        case SDLK_PAGEUP:
            return 0xFF55;
        case SDLK_PAGEDOWN:
            return 0xFF56;
        case SDLK_END:
            return 0xFF57;
        case SDLK_NUMLOCKCLEAR:
            return 0xFF7F;
        case SDLK_CAPSLOCK:
            return 0xFFE5;
        case SDLK_LSHIFT:
            return 0xFFE1;
        case SDLK_RSHIFT:
            return 0xFFE2;
        case SDLK_LCTRL:
            return 0xFFE3;
        case SDLK_RCTRL:
            return 0xFFE4;
        case SDLK_LALT:
            return 0xFFE9;
        case SDLK_RALT:
            return 0xFFEA;
        case SDLK_LGUI:
            return 0xFFEB;
        case SDLK_RGUI:
            return 0xFFEC;
        default:
            break;
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) return 0xFFBE + static_cast<uint32_t>(key - SDLK_F1);
    // Letters are their capitals with Shift or Caps Lock, as on X; other
    // printable keys are their own Latin-1 keysyms.
    if (key >= SDLK_a && key <= SDLK_z) {
        const bool capital = ((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0);
        return static_cast<uint32_t>(capital ? key - SDLK_a + 'A' : key);
    }
    if ((key >= 0x20 && key <= 0x7E) || (key >= 0xA0 && key <= 0xFF))
        return static_cast<uint32_t>(key);
    return 0;
}

}  // namespace

KeySource SdlKeys::Source(const SDL_Keysym& keysym) {
    KeySource source;
    source.keysym = KeysymOf(keysym.sym, keysym.mod);
    source.keycode = KeycodeOf(keysym.scancode);
    const Uint16 mod = keysym.mod;
    if (mod & KMOD_SHIFT) source.state |= kXShift;
    if (mod & KMOD_CAPS) source.state |= kXLock;
    if (mod & KMOD_CTRL) source.state |= kXControl;
    if (mod & KMOD_ALT) source.state |= kXMod1;
    if (mod & KMOD_NUM) source.state |= kXMod2;
    if (mod & KMOD_GUI) source.state |= kXMod4;
    return source;
}

}  // namespace kit::server
