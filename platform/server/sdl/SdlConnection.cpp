#include "SdlConnection.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <wayland-client.h>
#endif

#include <string>

#include "RuntimeLibrary.h"
#include "SdlLibrary.h"

namespace kit::server {

namespace {

bool SystemOf(SDL_Window* window, SDL_SysWMinfo* wm) {
    SDL_VERSION(&wm->version);
    return Sdl().GetWindowWMInfo(window, wm);
}

}  // namespace

int SdlConnection::Socket(SDL_Window* window) {
    SDL_SysWMinfo wm;
    if (!SystemOf(window, &wm)) return -1;
    switch (wm.subsystem) {
#if defined(SDL_VIDEO_DRIVER_X11)
        case SDL_SYSWM_X11:
            return ConnectionNumber(wm.info.x11.display);  // a field of the Display, no call
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
        case SDL_SYSWM_WAYLAND:
            return wl_display_get_fd(wm.info.wl.display);
#endif
        default:
            return -1;
    }
}

bool SdlConnection::CompositorLost(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    SDL_SysWMinfo wm;
    if (!SystemOf(window, &wm) || wm.subsystem != SDL_SYSWM_WAYLAND) return false;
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
