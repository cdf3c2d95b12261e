// Asks an X11 window to close the way a window manager's close button does:
// a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW. With --manager
// the running window manager is asked (_NET_CLOSE_WINDOW) and does it.
//
//   wm_delete [--manager] WINDOW      (X window id, decimal or 0x hex)

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr int kFormatLongs = 32;
constexpr long kSourcePager = 2;  // EWMH source indication: a pager or taskbar, i.e. the user
}  // namespace

int main(int argc, char** argv) {
    const bool manager = argc == 3 && std::strcmp(argv[1], "--manager") == 0;
    if (argc != 2 && !manager) {
        std::fprintf(stderr, "usage: wm_delete [--manager] WINDOW\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "wm_delete: cannot open the display\n");
        return 1;
    }
    const Window window = std::strtoul(argv[argc - 1], nullptr, 0);
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.format = kFormatLongs;
    if (manager) {
        ev.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
        ev.xclient.data.l[0] = CurrentTime;
        ev.xclient.data.l[1] = kSourcePager;
        XSendEvent(d, DefaultRootWindow(d), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &ev);
    } else {
        ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
        ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
        ev.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, window, False, NoEventMask, &ev);
    }
    XSync(d, False);
    XCloseDisplay(d);
    return 0;
}
