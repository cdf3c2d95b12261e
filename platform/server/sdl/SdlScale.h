#ifndef KIT_SERVER_SDL_SDLSCALE_H
#define KIT_SERVER_SDL_SDLSCALE_H

#include "DeviceScale.h"

struct SDL_Window;

namespace kit::server {

// The desktop's scale for the SDL back end, after SDL_Init. On X11 GDK_SCALE
// and the X server's Xft.dpi resource; on other back ends 1, as there the
// compositor's output scale reaches each window (WindowDensity).
render::DeviceScale DesktopScale();

// Device pixels per window unit of an SDL window: the output scale a
// compositor (Wayland) applies to a high-density window, 1 on X11.
int WindowDensity(SDL_Window* window);

}  // namespace kit::server

#endif
