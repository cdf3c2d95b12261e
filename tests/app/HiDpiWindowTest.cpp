// The real game on a 4K Xvfb whose desktop asks for a larger scale, through
// the X resource desktops set (Xft.dpi) or GDK_SCALE: the window grows by the
// scale, shows the offscreen render at that scale, and a click lands where
// the button is drawn.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "ImageCompare.h"
#include "Png.h"
#include "SdlWindowFixture.h"

namespace pentova::testing {
namespace {

namespace fs = std::filesystem;
using kit::render::SurfacePtr;

constexpr int kLeft = 200, kTop = 200, kWidth = 383, kHeight = 401;  // logical
constexpr int kRollX = 330, kRollY = 375;
constexpr int kDiceTop = 255, kDiceBottom = 310;  // the five dice, before their hold buttons
constexpr int kPollMs = 50, kSettleMs = 15000;

class HiDpiWindowTest : public SdlWindowFixture {
protected:
    HiDpiWindowTest() { screen_ = XvfbServer::k4kScreen; }

    void SetUp() override {
        SdlWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dir_ = fs::temp_directory_path() /
               ("pentova-hidpi-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        unsetenv("GDK_SCALE");
    }
    void TearDown() override { fs::remove_all(dir_); }

    SurfacePtr Shot(const std::string& window) {
        const std::string path = (dir_ / ("shot" + std::to_string(shots_++) + ".png")).string();
        Tool({XSHOT, window, path});
        std::string error;
        SurfacePtr image = kit::render::LoadPng(path, &error);
        EXPECT_TRUE(image) << error;
        return image;
    }
    bool Eventually(const std::string& window, const std::function<bool(SDL_Surface*)>& holds) {
        for (int waited = 0; waited < kSettleMs; waited += kPollMs) {
            SurfacePtr image = Shot(window);
            if (image && holds(image.get())) return true;
            usleep(kPollMs * 1000);
        }
        return false;
    }
    // Whether the row of dice, in device pixels, differs between two shots.
    static bool DiceDiffer(SDL_Surface* a, SDL_Surface* b, int scale) {
        if (a->w != b->w || a->h != b->h) return true;
        for (int y = kDiceTop * scale; y <= kDiceBottom * scale; ++y)
            for (int x = 0; x < a->w; ++x) {
                const auto at = [&](SDL_Surface* s) {
                    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
                };
                if (at(a) != at(b)) return true;
            }
        return false;
    }

    fs::path dir_;
    int shots_ = 0;
};

TEST_F(HiDpiWindowTest, At192DpiTheWindowIsTwiceAsLargeAndShowsTheRenderAtScale2) {
    SetXResources("Xcursor.size:\t48\nXft.dpi:\t192\n");
    const std::string reference = (dir_ / "offscreen-x2.png").string();
    std::string out;
    ASSERT_EQ(ChildProcess::Run({SCREENSHOT, "--scale", "2", reference}, &out, kToolTimeoutMs), 0)
        << out;
    std::string error;
    SurfacePtr expected = kit::render::LoadPng(reference, &error);
    ASSERT_TRUE(expected) << error;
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
    kit::render::ImageCompare::Options exact;
    std::string last;
    EXPECT_TRUE(Eventually(window, [&](SDL_Surface* shot) {
        const auto r = kit::render::ImageCompare::Compare(shot, expected.get(), exact);
        last = r.message;
        return r.match;
    })) << last;
    CloseAndExpectStatusZero(window);
}

TEST_F(HiDpiWindowTest, At192DpiAClickOnRollWhereItIsDrawnRolls) {
    SetXResources("Xft.dpi:\t192\n");
    const std::string window = Launch();
    SurfacePtr before;
    ASSERT_TRUE(Eventually(window, [&](SDL_Surface* s) {
        if (before && !DiceDiffer(s, before.get(), 2)) return s->w == 766;
        before = Shot(window);  // settled once two shots agree
        return false;
    }));
    Click(window, 2 * kRollX, 2 * kRollY);
    EXPECT_TRUE(Eventually(window, [&](SDL_Surface* s) { return DiceDiffer(s, before.get(), 2); }))
        << "the click at Roll's drawn place did not roll the dice";
    CloseAndExpectStatusZero(window);
}

TEST_F(HiDpiWindowTest, TheScaleFollowsXftDpiAndGdkScale) {
    const struct {
        const char* resources;  // null: none set
        const char* gdk_scale;  // null: unset
        int scale;
    } cases[] = {
        {"Xft.dpi:\t96\n", nullptr, 1},
        {"Xft.dpi:\t144\n", nullptr, 2},
        {"Xft.dpi:\t288\n", nullptr, 3},
        {"Xft.dpi:\t192\n", "1", 1},
        {nullptr, "2", 2},
        {"Xft.dpi:\t192\n", "nonsense", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.resources ? c.resources : "(no resources) ") +
                     "GDK_SCALE=" + (c.gdk_scale ? c.gdk_scale : "(unset)"));
        SetXResources(c.resources ? c.resources : "");
        if (c.gdk_scale) setenv("GDK_SCALE", c.gdk_scale, 1);
        const std::string window = Launch();
        const Geometry g = GeometryOf(window);
        EXPECT_EQ(g.width, kWidth * c.scale);
        EXPECT_EQ(g.height, kHeight * c.scale);
        unsetenv("GDK_SCALE");
        CloseAndExpectStatusZero(window);
    }
}

}  // namespace
}  // namespace pentova::testing
