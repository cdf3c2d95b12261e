#include "WaylandLink.h"

#include <SDL_syswm.h>

#include <string>

#include "RuntimeLibrary.h"
#include "SdlLibrary.h"

namespace kit::server {

bool WaylandConnectionLost(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!Sdl().GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_WAYLAND) return false;
    // SDL has opened the library already; this only finds it again.
    static RuntimeLibrary library("libwayland-client.so.0", "libwayland-client0");
    using GetError = int (*)(struct wl_display*);
    static GetError get_error = nullptr;
    std::string ignored;
    if (get_error == nullptr &&
        (library.Load(&ignored) != B_OK ||
         library.Bind(&get_error, "wl_display_get_error", &ignored) != B_OK))
        return false;
    return get_error(wm.info.wl.display) != 0;
#else
    (void)window;
    return false;
#endif
}

}  // namespace kit::server
