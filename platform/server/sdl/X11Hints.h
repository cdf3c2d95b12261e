#ifndef KIT_SERVER_SDL_X11HINTS_H
#define KIT_SERVER_SDL_X11HINTS_H

struct SDL_Window;

namespace kit::server {

// SDL has no switch for the zoom (maximise) button, so on X11 the window's
// Motif hints list the functions the window manager may offer: move,
// minimise, and close and resize only when the window allows them. Call
// before the window is mapped. Does nothing on other video back ends.
void RestrictWindowFunctions(SDL_Window* window, bool resizable, bool closable);

// SDL converts titles through the C library's locale, which in a program that
// never calls setlocale() drops any non-ASCII title; the window manager reads
// _NET_WM_NAME as UTF-8, so it is written as such. Other back ends: nothing.
void SetUtf8Title(SDL_Window* window, const char* title);

// Xlib's default error handler ends the program. Errors arrive after the
// request that caused them, so a request about a window that has just gone
// (an alert closed a moment earlier) must not end the game: stale-window
// errors are ignored, others reported in one line. Call after SDL_Init; does
// nothing on other video back ends.
void KeepXErrorsNonFatal();

}  // namespace kit::server

#endif
