/*
 * Finds a program's content in a screenshot of the output window by its background colour, then
 * reads and clicks relative to the corner found. Listen forgets the old corner and waits for the
 * output to clear. Found takes a new shot on each call until Locate succeeds, after which the
 * corner stays fixed until the next Listen. Read returns nothing before that point, but Click has
 * no such check, so call it only once Found has returned true.
 */
#include "WestonProbe.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace launch {

namespace {

constexpr uint32_t kRgbMask = 0xFFFFFF;
constexpr unsigned kPrimaryButton = 1;
constexpr auto kGoneLimit = std::chrono::seconds(5);
constexpr int kLingerRun = 100;  // a run of the background this long is a window
constexpr auto kPoll = std::chrono::milliseconds(1);
// Weston takes the motion before the press when they come apart.
constexpr auto kMotionSettle = std::chrono::milliseconds(20);

// Xlib's default handler ends the process on a protocol error. With this one a failed XGetImage
// comes back as null, which Shot and Read report as "not yet".
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

WestonProbe::WestonProbe(Window output, uint32_t background)
    : display_(XOpenDisplay(nullptr)), output_(output), background_(background) {
    if (display_ == nullptr) return;
    XSetErrorHandler(IgnoreErrors);
    XWindowAttributes attributes;
    // On failure the size stays 0, which makes Ok() false.
    if (XGetWindowAttributes(display_, output_, &attributes) != 0) {
        width_ = attributes.width;
        height_ = attributes.height;
    }
}

WestonProbe::~WestonProbe() {
    if (display_ != nullptr) XCloseDisplay(display_);
}

// Rows are read directly as 32-bit pixels, stepping by bytes_per_line because a row may be padded.
// The mask drops the unused top byte, so that pixels compare equal to a 0xRRGGBB background.
bool WestonProbe::Shot() {
    XImage* image = XGetImage(display_, output_, 0, 0, static_cast<unsigned>(width_),
                              static_cast<unsigned>(height_), AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(
            image->data + static_cast<ptrdiff_t>(y) * image->bytes_per_line);
        for (int x = 0; x < width_; ++x)
            pixels_[static_cast<size_t>(y) * width_ + x] = row[x] & kRgbMask;
    }
    XDestroyImage(image);
    return true;
}

bool WestonProbe::Locate(int width, int height, int* left, int* top) const {
    // The topmost row with a long run of the background that fits the window.
    const int run_needed = width / 2;
    for (int y = 0; y + height <= height_; ++y) {
        int run = 0;
        for (int x = 0; x < width_; ++x) {
            run = pixels_[static_cast<size_t>(y) * width_ + x] == background_ ? run + 1 : 0;
            // For a width of 383 the run needed is 191 pixels: a run that begins at x = 200
            // reaches it at x = 390, and 390 - 191 + 1 gives 200 back as the left edge.
            if (run == run_needed) {
                const int start = x - run_needed + 1;
                if (start + width > width_) return false;
                *left = start;
                *top = y;
                return true;
            }
        }
    }
    return false;
}

void WestonProbe::Listen() {
    left_ = top_ = -1;
    // A closed window may linger a moment (the shell's fade): the next
    // program must not be taken for it.
    const auto start = std::chrono::steady_clock::now();
    int left = 0, top = 0;
    while (std::chrono::steady_clock::now() - start < kGoneLimit) {
        // A width of 200 makes Locate look for a run of 100, and a height of 1 lets it search down
        // to the last row. A failed shot counts as "not gone yet"; after the limit Listen returns
        // regardless.
        if (Shot() && !Locate(kLingerRun * 2, 1, &left, &top)) return;
        std::this_thread::sleep_for(kPoll);
    }
}

bool WestonProbe::Found(int width, int height) {
    if (left_ >= 0) return true;
    return Shot() && Locate(width, height, &left_, &top_);
}

std::vector<uint32_t> WestonProbe::Read(const Area& area) {
    std::vector<uint32_t> out;
    if (left_ < 0) return out;
    XImage* image = XGetImage(display_, output_, left_ + area.left, top_ + area.top,
                              static_cast<unsigned>(area.width), static_cast<unsigned>(area.height),
                              AllPlanes, ZPixmap);
    if (image == nullptr) return out;
    out.reserve(static_cast<size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y)
        for (int x = 0; x < area.width; ++x)
            out.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & kRgbMask);
    XDestroyImage(image);
    return out;
}

void WestonProbe::Click(int x, int y) {
    int root_x = 0, root_y = 0, corner_x = 0, corner_y = 0, far_x = 0, far_y = 0;
    Window child;
    Window root = DefaultRootWindow(display_);
    XTranslateCoordinates(display_, output_, root, left_ + x, top_ + y, &root_x, &root_y, &child);
    XTranslateCoordinates(display_, output_, root, 0, 0, &corner_x, &corner_y, &child);
    XTranslateCoordinates(display_, output_, root, width_ - 1, height_ - 1, &far_x, &far_y, &child);
    // Out to both corners puts Weston's pointer in step with the X pointer.
    XTestFakeMotionEvent(display_, -1, corner_x, corner_y, CurrentTime);
    XTestFakeMotionEvent(display_, -1, far_x, far_y, CurrentTime);
    XTestFakeMotionEvent(display_, -1, root_x, root_y, CurrentTime);
    // Without this flush the motions would wait in Xlib's buffer through the sleep and reach the
    // server together with the press.
    XFlush(display_);
    std::this_thread::sleep_for(kMotionSettle);
    XTestFakeButtonEvent(display_, kPrimaryButton, True, CurrentTime);
    XTestFakeButtonEvent(display_, kPrimaryButton, False, CurrentTime);
    XFlush(display_);
}

}  // namespace launch
