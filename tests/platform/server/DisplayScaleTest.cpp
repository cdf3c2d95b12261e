// The desktop's scale from its settings: GDK_SCALE over Xft.dpi, rounded and
// kept to 1..4, and Xft.dpi found in an X resource string.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "DisplayScale.h"

namespace kit::server {
namespace {

TEST(DisplayScale, FromTheDesktopSettings) {
    const struct {
        const char* gdk_scale;
        std::optional<double> dpi;
        int scale;
    } cases[] = {
        {nullptr, std::nullopt, 1},  // no setting: as before
        {nullptr, 96.0, 1},
        {nullptr, 120.0, 1},  // 1.25 rounds down
        {nullptr, 144.0, 2},  // 1.5 rounds up
        {nullptr, 192.0, 2},
        {nullptr, 288.0, 3},
        {nullptr, 384.0, 4},
        {nullptr, 960.0, 4},  // kept to the largest
        {nullptr, 30.0, 1},   // kept to the smallest
        {nullptr, 0.0, 1},
        {nullptr, -192.0, 1},
        {"2", std::nullopt, 2},
        {"2", 96.0, 2},  // GDK_SCALE wins over Xft.dpi
        {"1", 192.0, 1},
        {" 3 ", std::nullopt, 3},
        {"9", std::nullopt, 4},
        {"", 192.0, 2},  // empty, zero, negative or not whole: unset
        {"0", 192.0, 2},
        {"-2", 192.0, 2},
        {"1.5", 192.0, 2},
        {"two", std::nullopt, 1},
        {"99999999999999999999", 96.0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayScale::FromSettings(c.gdk_scale, c.dpi), c.scale)
            << "GDK_SCALE=" << (c.gdk_scale ? c.gdk_scale : "(unset)")
            << " Xft.dpi=" << (c.dpi ? std::to_string(*c.dpi) : "(unset)");
    }
}

TEST(DisplayScale, XftDpiFromTheResourceString) {
    const struct {
        const char* resources;
        std::optional<double> dpi;
    } cases[] = {
        {"", std::nullopt},
        {"Xft.dpi:\t192\n", 192.0},
        {"Xft.dpi:192", 192.0},  // no newline at the end
        {"Xcursor.size:\t24\nXft.dpi:\t144\nXft.antialias:\t1\n", 144.0},
        {"Xft.dpi:  120.5  \n", 120.5},
        {"  Xft.dpi :\t96\n", 96.0},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192.0},  // the last one wins
        {"Xft.dpi:\t192\nXft.dpi:\tlarge\n", 192.0},
        {"Xft.dpi:\tlarge\n", std::nullopt},
        {"Xft.dpi:\t0\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"Xft.dpix:\t192\n", std::nullopt},
        {"*.dpi:\t192\n", std::nullopt},
        {"Xft.dpi\t192\n", std::nullopt},  // no colon
        {"Xft.dpi:\t192\r\n", 192.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayScale::XftDpi(c.resources), c.dpi) << '"' << c.resources << '"';
    }
}

TEST(DisplayScale, FromACompositorsFactor) {
    const struct {
        double factor;
        int scale;
    } cases[] = {
        {1.0, 1}, {2.0, 2}, {1.49, 1}, {1.5, 2},  {3.0, 3},
        {8.0, 4}, {0.5, 1}, {0.0, 1},  {-1.0, 1}, {std::numeric_limits<double>::infinity(), 1}};
    for (const auto& c : cases) EXPECT_EQ(DisplayScale::FromFactor(c.factor), c.scale) << c.factor;
}

}  // namespace
}  // namespace kit::server
