#ifndef KIT_SERVER_SDL_X11HINTS_H
#define KIT_SERVER_SDL_X11HINTS_H

struct SDL_Window;

namespace kit::server {

// SDL has no switch for the zoom (maximise) button, so on X11 the window's
// Motif hints list the functions the window manager may offer: move,
// minimise, close, and resize only when the window is resizable. Call before
// the window is mapped. Does nothing on other video back ends.
void RestrictWindowFunctions(SDL_Window* window, bool resizable);

// SDL converts titles through the C library's locale, which in a program that
// never calls setlocale() drops any non-ASCII title; the window manager reads
// _NET_WM_NAME as UTF-8, so it is written as such. Other back ends: nothing.
void SetUtf8Title(SDL_Window* window, const char* title);

}  // namespace kit::server

#endif
