#include "DisplaySocket.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <wayland-client.h>
#endif

#include "SdlLibrary.h"

namespace kit::server {

int DisplaySocket(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!Sdl().GetWindowWMInfo(window, &wm)) return -1;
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

}  // namespace kit::server
