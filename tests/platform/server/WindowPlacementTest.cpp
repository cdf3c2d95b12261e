/*
 * Checks WindowPlacement::Fit against a table of windows and work areas, one labelled row per
 * rule. A window past the bottom moves up just enough: 1024 - 802 gives y 222, while x stays 400.
 * One too large for the area keeps its size and lines up with the area's left or top edge, and an
 * empty area leaves the window alone.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "WindowPlacement.h"

namespace kit::server {

// GoogleTest finds this by argument type when a comparison fails, so it sits outside the unnamed
// namespace.
void PrintTo(const ScreenArea& a, std::ostream* out) {
    *out << a.width << "x" << a.height << " at " << a.x << "," << a.y;
}

namespace {

TEST(WindowPlacementTest, AWindowStaysWhereAskedWhileItFitsAndMovesTheLeastOtherwise) {
    const ScreenArea screen{0, 0, 1280, 1024};
    const ScreenArea below_a_panel{0, 30, 1280, 994};
    const struct {
        const char* name;
        ScreenArea window, work_area, expected;
    } cases[] = {
        {"fits where asked", {200, 200, 383, 401}, screen, {200, 200, 383, 401}},
        {"touches the far corner", {897, 623, 383, 401}, screen, {897, 623, 383, 401}},
        {"past the bottom", {400, 400, 766, 802}, screen, {400, 222, 766, 802}},
        {"past the right", {1000, 10, 383, 401}, screen, {897, 10, 383, 401}},
        {"above the work area", {200, 0, 383, 401}, below_a_panel, {200, 30, 383, 401}},
        {"wider than it", {400, 400, 1368, 802}, screen, {0, 222, 1368, 802}},
        {"larger than it", {200, 200, 383, 401}, {0, 0, 320, 240}, {0, 0, 383, 401}},
        {"larger than an offset one", {200, 200, 383, 401}, {50, 20, 320, 240}, {50, 20, 383, 401}},
        {"no work area known", {-5, 3000, 383, 401}, {}, {-5, 3000, 383, 401}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WindowPlacement::Fit(c.window, c.work_area), c.expected);
    }
}

}  // namespace
}  // namespace kit::server
