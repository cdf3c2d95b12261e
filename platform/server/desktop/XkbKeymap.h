#ifndef KIT_SERVER_XKBKEYMAP_H
#define KIT_SERVER_XKBKEYMAP_H

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace kit::server::desktop {

// A keyboard's xkbcommon context, keymap and state, made together and let go
// together when the map changes.
struct XkbKeymap {
    XkbKeymap() = default;
    ~XkbKeymap() { Release(); }
    XkbKeymap(const XkbKeymap&) = delete;
    XkbKeymap& operator=(const XkbKeymap&) = delete;

    void Release();

    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
};

}  // namespace kit::server::desktop

#endif
