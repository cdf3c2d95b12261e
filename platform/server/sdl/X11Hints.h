#ifndef KIT_SERVER_SDL_X11HINTS_H
#define KIT_SERVER_SDL_X11HINTS_H

#include <optional>
#include <string>

#include "DisplayLink.h"
#include "WindowFunctions.h"

struct SDL_Window;
struct SDL_SysWMmsg;

namespace kit::server {

// SDL has no switch for the zoom, minimise or close buttons, so on X11 the
// window's Motif hints list the functions the window manager may offer. Call
// before the window is mapped. Does nothing on other video back ends.
void RestrictWindowFunctions(SDL_Window* window, const WindowFunctions& functions);

// A window's frame is its content rectangle here, so the window manager is
// asked (static gravity) to keep the content where it was placed and put its
// frame around it. Call before the window is mapped; X11 only.
void KeepContentInPlace(SDL_Window* window);

// SDL maps every window as a normal one; an alert is a modal dialog
// (transient for its window is SDL_SetWindowModalFor's part). Call before the
// window is mapped; X11 only.
void MarkAsModalDialog(SDL_Window* window);

// Gives the window the input focus again once a window over it has gone:
// through the window manager when there is one, else directly, since without
// one the focus of a destroyed window goes nowhere. Elsewhere: a raise.
void ReturnFocus(SDL_Window* window);

// Tells the launcher (DESKTOP_STARTUP_ID) that the program's first window is
// up. After the window is mapped; X11 only (SDL's Wayland back end takes
// XDG_ACTIVATION_TOKEN itself).
void EndStartupNotice(SDL_Window* window);

// SDL converts titles through the C library's locale, which in a program that
// never calls setlocale() drops any non-ASCII title; the window manager reads
// _NET_WM_NAME as UTF-8, so it is written as such. Other back ends: nothing.
void SetUtf8Title(SDL_Window* window, const char* title);

// WM_CLASS, instance and class, from the name the program was started by,
// as the x11 driver writes it (SDL names the executable the link points
// to), so each program and its desktop entry's StartupWMClass agree. A user's
// SDL_VIDEO_X11_WMCLASS is left alone. Before mapping; X11 only.
void SetWindowClass(SDL_Window* window);

// Xlib's default error handler ends the program. Errors arrive after the
// request that caused them, so a request about a window that has just gone
// (an alert closed a moment earlier) must not end the game: stale-window
// errors are ignored, others reported in one line. Call before SDL_Init: SDL
// keeps the handler it finds and puts it back at SDL_Quit just before closing
// its connections, whose last errors (a wake-up sent to a window destroyed
// meanwhile) must not end a program that is quitting normally. Harmless
// where SDL does not use X11. Opens libX11 first: not B_OK with why it cannot.
status_t KeepXErrorsNonFatal(std::string* error);

// The bits per pixel of the default screen of DISPLAY, or 0 where it cannot be read.
int XScreenDepth();

// Once SDL's X connection is known (from its first window), a lost X server
// no longer ends the program inside Xlib: LostXDisplay() then has the exit
// for the driver to hand back. Harmless elsewhere and when called again.
void HandLostDisplayBack(SDL_Window* window);
// Asks SDL's X connection (the window's) for the root window's property
// changes, which arrive as SDL_SYSWMEVENT; false where SDL is not on X11.
bool WatchDesktopSettings(SDL_Window* window);
// Whether such an event says the desktop's settings (Xft.dpi among the
// resources) changed.
bool DesktopSettingsChanged(const SDL_SysWMmsg* message);
std::optional<ProgramExit> LostXDisplay();

}  // namespace kit::server

#endif
