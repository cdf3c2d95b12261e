#include "SdlScale.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include "DisplayScale.h"
#include "SdlLibrary.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include "XlibLibrary.h"
#endif

namespace kit::server {

namespace {

// The Xft.dpi resource of the X server SDL talks to. A connection of its
// own: SDL lends its display only through a window, and the scale is needed
// before the first one.
std::optional<double> XftDpi() {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!XlibLibrary::Loaded()) return std::nullopt;
    Display* display = Xlib().OpenDisplay(nullptr);
    if (display == nullptr) return std::nullopt;
    const char* resources = Xlib().ResourceManagerString(display);
    std::optional<double> dpi =
        resources != nullptr ? DisplayScale::XftDpi(resources) : std::nullopt;
    Xlib().CloseDisplay(display);
    return dpi;
#else
    return std::nullopt;
#endif
}

}  // namespace

render::DeviceScale DesktopScale() {
    const char* video = Sdl().GetCurrentVideoDriver();
    if (video == nullptr || std::strcmp(video, "x11") != 0) return DisplayScale::kMin;
    return DisplayScale::FromSettings(std::getenv("GDK_SCALE"), XftDpi());
}

int WindowDensity(SDL_Window* window) {
    int units = 0, height = 0, pixels = 0;
    Sdl().GetWindowSize(window, &units, &height);
    Sdl().GetWindowSizeInPixels(window, &pixels, &height);
    if (units <= 0 || pixels <= 0) return DisplayScale::kMin;
    return DisplayScale::FromFactor(static_cast<double>(pixels) / units);
}

}  // namespace kit::server
