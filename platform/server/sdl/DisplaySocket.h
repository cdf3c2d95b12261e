#ifndef KIT_SERVER_SDL_DISPLAYSOCKET_H
#define KIT_SERVER_SDL_DISPLAYSOCKET_H

struct SDL_Window;

namespace kit::server {

// The socket of the display connection SDL shows the window through (X11 or
// Wayland), for the driver's own poll; -1 where SDL does not say.
int DisplaySocket(SDL_Window* window);

}  // namespace kit::server

#endif
