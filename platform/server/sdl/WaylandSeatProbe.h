#ifndef KIT_SERVER_SDL_WAYLANDSEATPROBE_H
#define KIT_SERVER_SDL_WAYLANDSEATPROBE_H

#include <SupportDefs.h>

#include <string>

namespace kit::server {

// SDL's Wayland back end crashes in SDL_Init on a compositor that offers no
// seat (Weston's headless back end, a kiosk without input). Asks the
// compositor at WAYLAND_DISPLAY first: not B_OK, with the one line saying so
// in message, when it has no seat; B_OK when it has one or does not answer
// (SDL then says why itself).
status_t CheckWaylandSeat(std::string* message);

}  // namespace kit::server

#endif
