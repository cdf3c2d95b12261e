// The real executable on native Wayland, through the Wayland driver and
// through SDL's: a private Weston (X11 back end, pixman renderer) inside the
// test's Xvfb, the game started without DISPLAY as in a Wayland session
// without XWayland. Weston is looked at and driven through its output window,
// as a player sees and uses it.
#include <sys/wait.h>
#include <unistd.h>

#include <optional>

#include "tests/support/weston/WestonShotFixture.h"

namespace pentova::testing {
namespace {

using kit::render::ImagePtr;

constexpr int kOutputWidth = 1024, kOutputHeight = 768;
constexpr int kPollMs = 100, kSettleMs = 20000;
// The board, in window coordinates.
constexpr int kRollX = 330, kRollY = 375;
constexpr int kDieCornerX = 2, kDieCornerY = 257, kBesideDieX = 20, kBesideDieY = 250;
constexpr int kScale = 2;  // the HiDPI output's

// The title bar above the content and its close box: the kit's own, with the
// box at the left, or libdecor's cairo one through SDL, with it at the right.
struct TitleBar {
    int height;
    int close_x;  // from the content's left edge; negative: from its right edge
};
TitleBar TitleBarOfTheDriver() {
    if (DriverIs("sdl")) return {24, -16};
    return {22, 12};
}

class WestonGameTest : public WestonShotFixture {
protected:
    WestonGameTest()
        : WestonShotFixture("weston-game", kPollMs, kSettleMs, kOutputWidth, kOutputHeight) {}

    void ClickAt(int x, int y) { ClickOnOutput(x, y); }
};

class WestonHiDpiGameTest : public WestonGameTest {
protected:
    WestonHiDpiGameTest() {
        scale_ = kScale;
        screen_ = XvfbServer::k4kScreen;
    }
};

TEST_F(WestonGameTest, BoardShowsWithTitleBarRollsOnAClickAndClosesWithStatusZero) {
    ImagePtr board = Capture({SCREENSHOT});
    ASSERT_TRUE(board);

    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, weston_.ClientEnv()));
    std::optional<Place> at;
    int status = 0;
    bool ended = false;
    ImagePtr shot = Eventually(weston_.OutputWindow(), [&](kit::render::Image* s) {
        at = Find(s, board.get());
        ended = demo_->WaitForExit(0, &status);
        return at || ended;
    });
    ASSERT_FALSE(ended) << "the game ended (wait status " << status << "): " << demo_->Err();
    ASSERT_TRUE(at) << "the board's pixels never showed";
    // A title bar, not the patterned desktop, runs along the top edge.
    const TitleBar bar = TitleBarOfTheDriver();
    ASSERT_GE(at->y, bar.height);
    const uint32_t title = Pixel(shot.get(), at->x + 1, at->y - 2);
    for (int x = at->x + 1; x < at->x + board->w / 4; ++x)
        ASSERT_EQ(Pixel(shot.get(), x, at->y - 2), title)
            << "no title bar above the board at " << x;

    ClickAt(at->x + kRollX, at->y + kRollY);
    // The dice lose the frames they start with.
    EXPECT_TRUE(Eventually(weston_.OutputWindow(), [&](kit::render::Image* now) {
        return Pixel(now, at->x + kDieCornerX, at->y + kDieCornerY) ==
               Pixel(now, at->x + kBesideDieX, at->y + kBesideDieY);
    })) << "a click on Roll did not roll";

    const int close_x = bar.close_x >= 0 ? bar.close_x : board->w + bar.close_x;
    ClickAt(at->x + close_x, at->y - bar.height / 2);
    ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "the close box did not close it";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "wait status " << status << "; stderr: " << demo_->Err();
}

// A compositor that goes away (it crashed, or the session ended) takes the
// game with it, in one line, instead of leaving it polling a dead socket.
TEST_F(WestonGameTest, ALostCompositorEndsTheGameWithOneLine) {
    ImagePtr board = Capture({SCREENSHOT});
    ASSERT_TRUE(board);
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, weston_.ClientEnv()));
    ASSERT_TRUE(Eventually(weston_.OutputWindow(), [&](kit::render::Image* shot) {
        return Find(shot, board.get()).has_value();
    })) << "the board's pixels never showed";
    weston_.Stop();
    int status = 0;
    ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "still running without Weston";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    const std::string& err = demo_->Err();
    EXPECT_TRUE(
        err.starts_with("pentova: lost its connection to the Wayland compositor at "
                        "WAYLAND_DISPLAY="))
        << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
}

// SDL's Wayland back end can draw a window only through its texture path; a
// user who turns that off gets one line saying so instead of an invisible game.
TEST_F(WestonGameTest, WindowThatCannotBeDrawnEndsTheGameWithOneLine) {
    if (!DriverIs("sdl")) GTEST_SKIP() << "only SDL's Wayland back end draws through a texture";
    ChildProcess::Env env = weston_.ClientEnv();
    env.set.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, env));
    int status = 0;
    ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "kept running without a window";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    EXPECT_EQ(demo_->Err(),
              "pentova: cannot draw into its window (no window surface on SDL's wayland back "
              "end): unset SDL_FRAMEBUFFER_ACCELERATION\n");
}

// The output's scale reaches the window: the board is drawn at that scale,
// pixel for pixel, and a click on Roll where the output shows it rolls.
TEST_F(WestonHiDpiGameTest, OnAnOutputOfScale2TheBoardIsDrawnAtScale2) {
    ImagePtr board = Capture({SCREENSHOT, "--scale", std::to_string(kScale)});
    ASSERT_TRUE(board);
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, weston_.ClientEnv()));
    std::optional<Place> at;
    Eventually(weston_.OutputWindow(), [&](kit::render::Image* s) {
        at = Find(s, board.get());
        return at.has_value();
    });
    ASSERT_TRUE(at) << "the board at scale 2 never showed; the game said: " << demo_->Err();

    ClickAt(at->x + kScale * kRollX, at->y + kScale * kRollY);
    EXPECT_TRUE(Eventually(weston_.OutputWindow(), [&](kit::render::Image* now) {
        return !MatchesAt(now, board.get(), at->x, at->y, 1);
    })) << "a click on Roll did not roll";
    demo_.reset();
}

}  // namespace
}  // namespace pentova::testing
