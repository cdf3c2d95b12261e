// The real game on a 4K Xvfb whose desktop asks for a larger scale, through
// the X resource desktops set (Xft.dpi) or GDK_SCALE: the window grows by
// the scale, whole or fractional, shows the offscreen render at that scale,
// and a click lands where the button is drawn. (Wayland's output scale:
// WestonGameTest.)
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "DeviceScale.h"
#include "WindowShotFixture.h"

namespace pentova::testing {
namespace {

using kit::render::DeviceScale;
using kit::render::ImagePtr;

constexpr int kLeft = 200, kTop = 200, kWidth = 383, kHeight = 401;  // logical
constexpr int kRollX = 330, kRollY = 375;
constexpr int kRollLeft = 285, kRollTop = 360;    // its frame's corner
constexpr int kDiceTop = 255, kDiceBottom = 310;  // the five dice, before their hold buttons

class HiDpiWindowTest : public WindowShotFixture {
protected:
    HiDpiWindowTest() : WindowShotFixture("hidpi") { screen_ = XvfbServer::k4kScreen; }

    void SetUp() override {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        unsetenv("GDK_SCALE");
    }

    // The offscreen render of the starting board at a scale ("2", "1.25").
    ImagePtr Render(const std::string& scale) { return Capture({SCREENSHOT, "--scale", scale}); }

    // Whether the row of dice, in device pixels, differs between two shots.
    static bool DiceDiffer(kit::render::Image* a, kit::render::Image* b, DeviceScale scale) {
        if (a->w != b->w || a->h != b->h) return true;
        for (int y = static_cast<int>(scale.Start(kDiceTop));
             y <= static_cast<int>(scale.Start(kDiceBottom)); ++y)
            for (int x = 0; x < a->w; ++x)
                if (Pixel(a, x, y) != Pixel(b, x, y)) return true;
        return false;
    }
};

TEST_F(HiDpiWindowTest, At192DpiTheWindowIsTwiceAsLargeAndShowsTheRenderAtScale2) {
    SetXResources("Xcursor.size:\t48\nXft.dpi:\t192\n");
    ImagePtr expected = Render("2");
    ASSERT_TRUE(expected);
    ASSERT_EQ(expected->w, 766);
    ASSERT_EQ(expected->h, 802);

    const std::string window = Launch();
    const Geometry g = GeometryOf(window);
    EXPECT_EQ(g.width, 766);
    EXPECT_EQ(g.height, 802);
    EXPECT_EQ(g.x, 2 * kLeft);
    EXPECT_EQ(g.y, 2 * kTop);
    const std::string hints = Tool({"xprop", "-id", window, "WM_NORMAL_HINTS"});
    EXPECT_NE(hints.find("minimum size: 766 by 802"), std::string::npos) << hints;
    EXPECT_NE(hints.find("maximum size: 766 by 802"), std::string::npos) << hints;
    EXPECT_TRUE(ShowsExactly(window, expected.get()));
    CloseAndExpectStatusZero(window);
}

TEST_F(HiDpiWindowTest, At192DpiAClickOnRollWhereItIsDrawnRolls) {
    SetXResources("Xft.dpi:\t192\n");
    const std::string window = Launch();
    ImagePtr before;
    ASSERT_TRUE(Eventually(window, [&](kit::render::Image* s) {
        if (before && !DiceDiffer(s, before.get(), 2)) return s->w == 766;
        before = Shot(window);  // settled once two shots agree
        return false;
    }));
    Click(window, 2 * kRollX, 2 * kRollY);
    EXPECT_TRUE(Eventually(window, [&](kit::render::Image* s) {
        return DiceDiffer(s, before.get(), 2);
    })) << "the click at Roll's drawn place did not roll the dice";
    CloseAndExpectStatusZero(window);
}

// The scales desktops offer laptops, which KDE and GNOME on X11 say through
// Xft.dpi alone: the window is the logical size times the scale, rounded,
// shows exactly the offscreen render at that scale, and a click on the
// device pixel where Roll's edge is drawn rolls.
TEST_F(HiDpiWindowTest, AtFractionalDpiTheWindowShowsTheRenderAtThatScaleAndClicksLandOnIt) {
    const struct {
        const char* resources;
        const char* scale;
    } cases[] = {
        {"Xft.dpi:\t120\n", "1.25"},
        {"Xft.dpi:\t144\n", "1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources);
        const DeviceScale scale = *DeviceScale::Parse(c.scale);
        SetXResources(c.resources);
        ImagePtr expected = Render(c.scale);
        ASSERT_TRUE(expected);
        ASSERT_EQ(expected->w, scale.Length(kWidth));
        ASSERT_EQ(expected->h, scale.Length(kHeight));

        const std::string window = Launch();
        const Geometry g = GeometryOf(window);
        EXPECT_EQ(g.width, expected->w);
        EXPECT_EQ(g.height, expected->h);
        EXPECT_EQ(g.x, scale.Start(kLeft));
        EXPECT_EQ(g.y, scale.Start(kTop));
        EXPECT_TRUE(ShowsExactly(window, expected.get()));
        ImagePtr before = Shot(window);
        ASSERT_TRUE(before);
        // Roll's top left logical pixel, at the first device pixel drawn for it.
        Click(window, static_cast<int>(scale.Start(kRollLeft)),
              static_cast<int>(scale.Start(kRollTop)));
        EXPECT_TRUE(Eventually(window, [&](kit::render::Image* s) {
            return DiceDiffer(s, before.get(), scale);
        })) << "the click at Roll's drawn edge did not roll the dice";
        CloseAndExpectStatusZero(window);
    }
}

TEST_F(HiDpiWindowTest, TheScaleFollowsXftDpiAndGdkScale) {
    const struct {
        const char* resources;  // null: none set
        const char* gdk_scale;  // null: unset
        const char* scale;
    } cases[] = {
        {"Xft.dpi:\t96\n", nullptr, "1"},     {"Xft.dpi:\t144\n", nullptr, "1.5"},
        {"Xft.dpi:\t144\n", "1", "1.5"},      {"Xft.dpi:\t288\n", nullptr, "3"},
        {"Xft.dpi:\t192\n", "1", "1"},        {nullptr, "2", "2"},
        {"Xft.dpi:\t192\n", "nonsense", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.resources ? c.resources : "(no resources) ") +
                     "GDK_SCALE=" + (c.gdk_scale ? c.gdk_scale : "(unset)"));
        SetXResources(c.resources ? c.resources : "");
        if (c.gdk_scale) setenv("GDK_SCALE", c.gdk_scale, 1);
        const std::string window = Launch();
        const Geometry g = GeometryOf(window);
        const DeviceScale scale = *DeviceScale::Parse(c.scale);
        EXPECT_EQ(g.width, scale.Length(kWidth));
        EXPECT_EQ(g.height, scale.Length(kHeight));
        unsetenv("GDK_SCALE");
        CloseAndExpectStatusZero(window);
    }
}

}  // namespace
}  // namespace pentova::testing
