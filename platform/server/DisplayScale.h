#ifndef KIT_SERVER_DISPLAYSCALE_H
#define KIT_SERVER_DISPLAYSCALE_H

// The desktop's scale for the kit's windows, read from the desktop's own
// settings: device pixels per logical pixel, 1 to 4 in the renderer's steps.
// Views, layout and every coordinate the program sees stay logical; drivers
// and the renderer scale by it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "DeviceScale.h"

namespace kit::server {

class DisplayScale {
public:
    static constexpr int kMin = 1;
    static constexpr int kMax = 4;
    static constexpr double kBaseDpi = 96.0;  // scale 1
    // wp_fractional_scale_v1 gives its scale in 120ths.
    static constexpr int kPreferredUnit = 120;

    // The whole number of GDK_SCALE (else of Xft.dpi / 96) plus the fraction
    // Xft.dpi / 96 has beyond its whole number, in the renderer's steps: 120
    // dpi is 1.25, 144 is 1.5, and GDK_SCALE=2 with 192 is 2. Within range;
    // 1 when neither is set. Null or empty settings count as unset.
    static render::DeviceScale FromSettings(const char* gdk_scale, std::optional<double> xft_dpi);
    // GDK_SCALE's scale, if it holds a positive whole number (as GTK reads it).
    static std::optional<int> FromGdkScale(const char* gdk_scale);
    // The value of Xft.dpi in an X resource string (the root window's
    // RESOURCE_MANAGER, "Xft.dpi:\t192\n..."), if there is a usable one.
    static std::optional<double> XftDpi(std::string_view resources);
    // A whole scale a compositor reports (wl_output.scale), rounded and kept in range.
    static int FromFactor(double factor);
    // Any factor at the renderer's nearest step, kept in range.
    static render::DeviceScale Nearest(double factor);
    // A compositor's preferred scale in 120ths (wp_fractional_scale_v1).
    static render::DeviceScale FromPreferred(uint32_t scale_120);
    // The nearest whole scale, for a driver that draws only whole ones.
    static int Whole(render::DeviceScale scale);
};

}  // namespace kit::server

#endif
