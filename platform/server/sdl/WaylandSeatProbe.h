#ifndef KIT_SERVER_SDL_WAYLANDSEATPROBE_H
#define KIT_SERVER_SDL_WAYLANDSEATPROBE_H

#include <string>

namespace kit::server {

// SDL's Wayland back end crashes in SDL_Init on a compositor that offers no
// seat (Weston's headless back end, a kiosk without input). Asks the
// compositor at WAYLAND_DISPLAY first: the one line saying so when it has no
// seat, empty when it has one or does not answer (SDL then says why itself).
std::string WaylandWithoutSeat();

}  // namespace kit::server

#endif
