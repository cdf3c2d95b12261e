/*
 * Learns of new top-level windows from map events on the root window and takes the first viewable
 * one of the wanted size as the program's. Listen must run before the program starts, since a
 * window mapped earlier sends no event. Found then keeps its window until the next Listen, and the
 * one-argument Read and the two-argument Click work on it.
 */
#include "XProbe.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace launch {

namespace {

constexpr uint32_t kRgbMask = 0xFFFFFF;
constexpr unsigned kPrimaryButton = 1;

// A window may go or not be viewable yet while it is read: such errors only
// mean "not yet".
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XProbe::XProbe() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) return;
    XSetErrorHandler(IgnoreErrors);
    root_ = DefaultRootWindow(display_);
}

XProbe::~XProbe() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

void XProbe::Listen() {
    XSelectInput(display_, root_, SubstructureNotifyMask);
    // Passing True discards the events still queued, so a window the last program mapped cannot
    // enter the new list.
    XSync(display_, True);
    mapped_.clear();
    window_ = 0;
}

bool XProbe::Found(int width, int height) {
    if (window_ == 0) window_ = MappedWindow(width, height);
    return window_ != 0;
}

Window XProbe::MappedWindow(int width, int height) {
    // XNextEvent blocks on an empty queue, so it is called only while XPending reports events.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MapNotify && event.xmap.event == root_ && !event.xmap.override_redirect)
            mapped_.push_back(event.xmap.window);
    }
    // Windows stay in the list after a failed test, so one that is not viewable or not at its
    // final size yet is tried again on the next call. A destroyed window fails the attribute query
    // and is passed over.
    for (Window w : mapped_) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, w, &attributes) != 0 && attributes.width == width &&
            attributes.height == height && attributes.map_state == IsViewable)
            return w;
    }
    return 0;
}

std::vector<uint32_t> XProbe::Read(Window window, const Area& area) {
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display_, window, area.left, area.top, area.width, area.height,
                              AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    pixels.reserve(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & kRgbMask);
    XDestroyImage(image);
    return pixels;
}

void XProbe::Click(Window window, int x, int y) {
    int root_x = 0, root_y = 0;
    Window child;
    // XTest takes root coordinates, hence the translation from the window's own.
    XTranslateCoordinates(display_, window, root_, x, y, &root_x, &root_y, &child);
    XTestFakeMotionEvent(display_, -1, root_x, root_y, CurrentTime);
    XTestFakeButtonEvent(display_, kPrimaryButton, True, CurrentTime);
    XTestFakeButtonEvent(display_, kPrimaryButton, False, CurrentTime);
    XFlush(display_);
}

}  // namespace launch
