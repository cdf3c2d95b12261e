// What a desktop asks of a starting program's X11 window, from outside:
//
//   launch_watch startup        prints "ready", then the first startup-info
//                               message sent to the root window (after the
//                               _NET_STARTUP_INFO_BEGIN/_NET_STARTUP_INFO pieces)
//   launch_watch ping WINDOW    sends _NET_WM_PING and waits for the answer
//
// Each gives up after kDeadlineMs with status 1.

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {
constexpr int kFormatBytes = 8;
constexpr int kFormatLongs = 32;
constexpr int kDeadlineMs = 10000;
constexpr int kPollMs = 50;
constexpr long kPingStamp = 4242;

// The next event, or false once the deadline has passed.
bool NextEvent(Display* d, XEvent* event, std::chrono::steady_clock::time_point deadline) {
    while (XPending(d) == 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd fd{ConnectionNumber(d), POLLIN, 0};
        poll(&fd, 1, kPollMs);
    }
    XNextEvent(d, event);
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    const bool startup = argc == 2 && std::strcmp(argv[1], "startup") == 0;
    const bool ping = argc == 3 && std::strcmp(argv[1], "ping") == 0;
    if (!startup && !ping) {
        std::fprintf(stderr, "usage: launch_watch startup | ping WINDOW\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "launch_watch: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(d);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
    XEvent event{};
    if (startup) {
        XSelectInput(d, root, PropertyChangeMask);
        XSync(d, False);
        std::printf("ready\n");
        std::fflush(stdout);
        const Atom begin = XInternAtom(d, "_NET_STARTUP_INFO_BEGIN", False);
        const Atom more = XInternAtom(d, "_NET_STARTUP_INFO", False);
        std::string message;
        bool started = false;
        while (NextEvent(d, &event, deadline)) {
            if (event.type != ClientMessage || event.xclient.format != kFormatBytes) continue;
            if (event.xclient.message_type == begin) {
                started = true;
                message.clear();
            } else if (event.xclient.message_type != more || !started) {
                continue;
            }
            const char* bytes = event.xclient.data.b;
            const size_t length = strnlen(bytes, sizeof event.xclient.data.b);
            message.append(bytes, length);
            if (length < sizeof event.xclient.data.b) {
                std::printf("%s\n", message.c_str());
                return 0;
            }
        }
        std::fprintf(stderr, "launch_watch: no startup message\n");
        return 1;
    }
    const Window window = std::strtoul(argv[2], nullptr, 0);
    XSelectInput(d, root, SubstructureNotifyMask);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window;
    request.xclient.format = kFormatLongs;
    request.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom ping_atom = XInternAtom(d, "_NET_WM_PING", False);
    request.xclient.data.l[0] = static_cast<long>(ping_atom);
    request.xclient.data.l[1] = kPingStamp;
    request.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(d, window, False, NoEventMask, &request);
    XSync(d, False);
    while (NextEvent(d, &event, deadline)) {
        if (event.type == ClientMessage && event.xclient.window == root &&
            static_cast<Atom>(event.xclient.data.l[0]) == ping_atom &&
            event.xclient.data.l[1] == kPingStamp &&
            static_cast<Window>(event.xclient.data.l[2]) == window)
            return 0;
    }
    std::fprintf(stderr, "launch_watch: no answer to the ping\n");
    return 1;
}
