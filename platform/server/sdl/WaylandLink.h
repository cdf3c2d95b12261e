#ifndef KIT_SERVER_SDL_WAYLANDLINK_H
#define KIT_SERVER_SDL_WAYLANDLINK_H

struct SDL_Window;

namespace kit::server {

// Whether SDL's connection to the Wayland compositor behind the window has
// failed (the compositor went away). SDL tells the program only with an
// SDL_QUIT, the same event that follows the close of its last window, so the
// driver asks the connection itself. False where SDL does not run on Wayland.
bool WaylandConnectionLost(SDL_Window* window);

}  // namespace kit::server

#endif
