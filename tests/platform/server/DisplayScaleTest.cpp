// The desktop's scale from its settings: GDK_SCALE's whole number and
// Xft.dpi's fraction, in the renderer's steps and kept to 1..4; a
// compositor's scales; Xft.dpi found in an X resource string.
#include <gtest/gtest.h>

#include <cmath>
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
        double scale;
    } cases[] = {
        {nullptr, std::nullopt, 1},  // no setting: as before
        {nullptr, 96.0, 1},
        {nullptr, 120.0, 1.25},  // the scales desktops offer laptops
        {nullptr, 144.0, 1.5},
        {nullptr, 168.0, 1.75},
        {nullptr, 192.0, 2},
        {nullptr, 191.9, 2},  // to the nearest step, not down to 1.95
        {nullptr, 130.0, 1.35},
        {nullptr, 288.0, 3},
        {nullptr, 384.0, 4},
        {nullptr, 960.0, 4},  // kept to the largest
        {nullptr, 30.0, 1},   // kept to the smallest
        {nullptr, 0.0, 1},
        {nullptr, -192.0, 1},
        {nullptr, std::numeric_limits<double>::infinity(), 1},
        {"2", std::nullopt, 2},
        {"2", 96.0, 2},  // GDK_SCALE's whole number wins over Xft.dpi's
        {"1", 192.0, 1},
        {"1", 144.0, 1.5},  // and Xft.dpi adds its fraction
        {"2", 240.0, 2.5},
        {"3", 192.0, 3},
        {"4", 144.0, 4},  // kept to the largest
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
        EXPECT_EQ(DisplayScale::FromSettings(c.gdk_scale, c.dpi).Hundredths(),
                  std::lround(c.scale * 100))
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

// wp_fractional_scale_v1 says its scale in 120ths; the renderer draws in
// twentieths, so 1.25, 1.5 and 1.75 are exact and the rest the nearest step.
TEST(DisplayScale, FromACompositorsPreferredScale) {
    const struct {
        uint32_t scale_120;
        int hundredths;
    } cases[] = {
        {120, 100}, {150, 125}, {180, 150},        {210, 175},
        {240, 200}, {480, 400}, {126, 105},  // one step
        {160, 135},                          // 1.333: the nearest step
        {128, 105},                          // 1.0667: the nearest step
        {100, 100},                          // below 1: kept to the smallest
        {0, 100},   {600, 400}, {0xffffffff, 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DisplayScale::FromPreferred(c.scale_120).Hundredths(), c.hundredths)
            << c.scale_120;
}

TEST(DisplayScale, TheNearestWholeScaleForWholeOnlyDrivers) {
    const struct {
        int hundredths, whole;
    } cases[] = {{100, 1}, {125, 1}, {145, 1}, {150, 2}, {175, 2}, {200, 2}, {250, 3}, {400, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(DisplayScale::Whole(render::DeviceScale::FromHundredths(c.hundredths)), c.whole)
            << c.hundredths;
}

}  // namespace
}  // namespace kit::server
