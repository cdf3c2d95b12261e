/*
 * Drops the three xkbcommon references and nulls them, so a second release does nothing.
 */
#include "XkbKeymap.h"

#include <xkbcommon/xkbcommon.h>

namespace kit::server::desktop {

void XkbKeymap::Release() {
    xkb_state_unref(state);
    xkb_keymap_unref(keymap);
    xkb_context_unref(context);
    state = nullptr;
    keymap = nullptr;
    context = nullptr;
}

}  // namespace kit::server::desktop
