#ifndef KIT_SERVER_DISPLAYSCALE_H
#define KIT_SERVER_DISPLAYSCALE_H

// The desktop's scale for the kit's windows: a whole number of device pixels
// per logical pixel, read from the desktop's own settings. Views, layout and
// every coordinate the program sees stay logical; drivers and the renderer
// multiply by the scale.

#include <optional>
#include <string_view>

namespace kit::server {

class DisplayScale {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 4;
    static constexpr double kBaseDpi = 96.0;  // scale 1

    // GDK_SCALE when it holds a whole number, else Xft.dpi / 96 rounded, else
    // 1; always within kMin..kMax. Null or empty settings count as unset.
    static int FromSettings(const char* gdk_scale, std::optional<double> xft_dpi);
    // GDK_SCALE's scale, if it holds a positive whole number (as GTK reads it).
    static std::optional<int> FromGdkScale(const char* gdk_scale);
    // The value of Xft.dpi in an X resource string (the root window's
    // RESOURCE_MANAGER, "Xft.dpi:\t192\n..."), if there is a usable one.
    static std::optional<double> XftDpi(std::string_view resources);
    // A scale a compositor reports (Wayland), rounded and kept in range.
    static int FromFactor(double factor);
};

}  // namespace kit::server

#endif
