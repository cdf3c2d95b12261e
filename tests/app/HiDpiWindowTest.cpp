// The real game on a 4K Xvfb whose desktop asks for a larger scale, through
// the X resource desktops set (Xft.dpi) or GDK_SCALE, and on a Weston whose
// output has scale 2: the window grows by the scale, shows the offscreen
// render at that scale, and a click lands where the button is drawn.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "ImageCompare.h"
#include "Png.h"
#include "SdlWindowFixture.h"
#include "tests/support/weston/WestonServer.h"

namespace pentova::testing {
namespace {

namespace fs = std::filesystem;
using kit::render::SurfacePtr;

constexpr int kLeft = 200, kTop = 200, kWidth = 383, kHeight = 401;  // logical
constexpr int kRollX = 330, kRollY = 375;
constexpr int kDiceTop = 255, kDiceBottom = 310;  // the five dice, before their hold buttons
constexpr int kPollMs = 50, kSettleMs = 15000;
constexpr int kWestonWidth = 1024, kWestonHeight = 768, kSampleStep = 23;

uint32_t Rgb(SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

bool MatchesAt(SDL_Surface* shot, SDL_Surface* board, int left, int top, int step) {
    for (int y = 0; y < board->h; y += step)
        for (int x = 0; x < board->w; x += step)
            if (Rgb(shot, left + x, top + y) != Rgb(board, x, y)) return false;
    return true;
}

// Where the board's exact pixels are in a shot, if anywhere: a sparse grid
// first rules most places out fast.
std::optional<std::pair<int, int>> FindBoard(SDL_Surface* shot, SDL_Surface* board) {
    for (int top = 0; top + board->h <= shot->h; ++top)
        for (int left = 0; left + board->w <= shot->w; ++left)
            if (MatchesAt(shot, board, left, top, kSampleStep) &&
                MatchesAt(shot, board, left, top, 1))
                return std::pair{left, top};
    return std::nullopt;
}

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

    // The offscreen render of the starting board at a scale.
    SurfacePtr Render(int scale) {
        const std::string path = (dir_ / ("offscreen-x" + std::to_string(scale) + ".png")).string();
        std::string out;
        EXPECT_EQ(ChildProcess::Run({SCREENSHOT, "--scale", std::to_string(scale), path}, &out,
                                    kToolTimeoutMs),
                  0)
            << out;
        std::string error;
        SurfacePtr image = kit::render::LoadPng(path, &error);
        EXPECT_TRUE(image) << error;
        return image;
    }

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
    SurfacePtr expected = Render(2);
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

// Wayland: the compositor's output scale reaches the window through SDL; the
// board is drawn at that scale, pixel for pixel, and a click on Roll where
// the output shows it rolls.
TEST_F(HiDpiWindowTest, OnAWaylandOutputOfScale2TheBoardIsDrawnAtScale2) {
    if (DriverIs("x11")) GTEST_SKIP() << "Wayland is the SDL driver's";
    if (!WestonServer::Installed())
        GTEST_SKIP() << "weston is not installed (apt-get install weston)";
    WestonServer weston;
    std::string error;
    ASSERT_TRUE(weston.Start(kWestonWidth, kWestonHeight, &error, 2)) << error;
    SurfacePtr board = Render(2);
    ASSERT_TRUE(board);
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, weston.ClientEnv()));
    std::optional<std::pair<int, int>> at;
    SurfacePtr before;
    for (int waited = 0; waited < kSettleMs && !at; waited += kPollMs) {
        usleep(kPollMs * 1000);
        before = Shot(weston.OutputWindow());
        if (before) at = FindBoard(before.get(), board.get());
    }
    ASSERT_TRUE(at) << "the board at scale 2 never showed; the game said: " << demo_->Err();

    // Weston's X11 back end moves its pointer by the X pointer's relative
    // motion, clamped to the output: out to the far corner puts both in step.
    Tool({"xdotool", "mousemove", "0", "0"});
    Tool({"xdotool", "mousemove", std::to_string(2 * kWestonWidth - 1),
          std::to_string(2 * kWestonHeight - 1)});
    Tool({"xdotool", "mousemove", std::to_string(at->first + 2 * kRollX),
          std::to_string(at->second + 2 * kRollY)});
    usleep(kPollMs * 1000);  // Weston takes the motion before the press
    Tool({"xdotool", "click", "1"});
    bool rolled = false;
    for (int waited = 0; waited < kSettleMs && !rolled; waited += kPollMs) {
        usleep(kPollMs * 1000);
        SurfacePtr now = Shot(weston.OutputWindow());
        rolled = now && !MatchesAt(now.get(), board.get(), at->first, at->second, 1);
    }
    EXPECT_TRUE(rolled) << "a click on Roll did not roll";
    demo_.reset();
}

}  // namespace
}  // namespace pentova::testing
