#ifndef KIT_SERVER_SDL_SDLCONNECTION_H
#define KIT_SERVER_SDL_SDLCONNECTION_H

struct SDL_Window;

namespace kit::server {

// SDL's own connection to the display behind a window (X11 or Wayland),
// asked directly where SDL tells the program nothing.
class SdlConnection {
public:
    // The connection's socket, for the driver's own poll; -1 where SDL does
    // not say.
    static int Socket(SDL_Window* window);
    // Whether the connection to the Wayland compositor has failed (the
    // compositor went away). SDL tells the program only with an SDL_QUIT,
    // the same event that follows the close of its last window. False where
    // SDL does not run on Wayland.
    static bool CompositorLost(SDL_Window* window);
};

}  // namespace kit::server

#endif
