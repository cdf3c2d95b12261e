#ifndef KIT_SERVER_SDL_X11HINTS_H
#define KIT_SERVER_SDL_X11HINTS_H

struct SDL_Window;

namespace kit::server {

// SDL has no switch for the zoom (maximise) button, so on X11 the window's
// Motif hints list the functions the window manager may offer: move,
// minimise, close, and resize only when the window is resizable. Call before
// the window is mapped. Does nothing on other video back ends.
void RestrictWindowFunctions(SDL_Window* window, bool resizable);

}  // namespace kit::server

#endif
