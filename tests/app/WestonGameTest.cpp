// The real executable on native Wayland: a private Weston (X11 back end,
// pixman renderer) inside the test's Xvfb, the game started without DISPLAY
// as in a Wayland session without XWayland. Weston is looked at and driven
// through its output window, as a player sees and uses it.
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Png.h"
#include "SdlWindowFixture.h"
#include "tests/support/weston/WestonServer.h"

namespace pentova::testing {
namespace {

namespace fs = std::filesystem;
using kit::render::SurfacePtr;

constexpr int kOutputWidth = 1024, kOutputHeight = 768;
constexpr int kPollMs = 100, kSettleMs = 20000;
constexpr int kSampleStep = 23;  // a sparse grid of the board's pixels rules most places out fast
// The board, in window coordinates.
constexpr int kRollX = 330, kRollY = 375;
constexpr int kDieCornerX = 2, kDieCornerY = 257, kBesideDieX = 20, kBesideDieY = 250;
// libdecor's cairo title bar above the content, and its close box at the right.
constexpr int kTitleHeight = 24;
constexpr int kCloseFromRight = 16, kCloseAbove = kTitleHeight / 2;

struct Place {
    int x = -1, y = -1;
    bool Found() const { return x >= 0; }
};

uint32_t Pixel(SDL_Surface* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] & 0xffffff;
}

bool MatchesAt(SDL_Surface* shot, SDL_Surface* board, int left, int top, int step) {
    for (int y = 0; y < board->h; y += step)
        for (int x = 0; x < board->w; x += step)
            if (Pixel(shot, left + x, top + y) != Pixel(board, x, y)) return false;
    return true;
}

// Where the board's exact pixels are on the screen, if anywhere.
Place FindBoard(SDL_Surface* shot, SDL_Surface* board) {
    for (int top = 0; top + board->h <= shot->h; ++top)
        for (int left = 0; left + board->w <= shot->w; ++left)
            if (MatchesAt(shot, board, left, top, kSampleStep) &&
                MatchesAt(shot, board, left, top, 1))
                return {left, top};
    return {};
}

class WestonGameTest : public SdlWindowFixture {
protected:
    void SetUp() override {
        SdlWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!WestonServer::Installed())
            GTEST_SKIP() << "weston is not installed (apt-get install weston)";
        std::string error;
        ASSERT_TRUE(weston_.Start(kOutputWidth, kOutputHeight, &error)) << error;
        dir_ = fs::temp_directory_path() / ("pentova-weston-game-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        demo_.reset();
        fs::remove_all(dir_);
    }

    SurfacePtr Shot() {
        const std::string path = (dir_ / "shot.png").string();
        Tool({XSHOT, weston_.OutputWindow(), path});
        std::string error;
        SurfacePtr image = kit::render::LoadPng(path, &error);
        EXPECT_TRUE(image) << error;
        return image;
    }
    // Weston's X11 back end moves its pointer by the X pointer's relative
    // motion, clamped to the output: out to the far corner puts both in step.
    void ClickAt(int x, int y) {
        Tool({"xdotool", "mousemove", "0", "0"});
        Tool({"xdotool", "mousemove", std::to_string(kOutputWidth - 1),
              std::to_string(kOutputHeight - 1)});
        Tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
        usleep(kPollMs * 1000);  // Weston takes the motion before the press
        Tool({"xdotool", "click", "1"});
    }

    WestonServer weston_;
    fs::path dir_;
};

TEST_F(WestonGameTest, BoardShowsWithTitleBarRollsOnAClickAndClosesWithStatusZero) {
    const std::string reference = (dir_ / "offscreen.png").string();
    std::string out;
    ASSERT_EQ(ChildProcess::Run({SCREENSHOT, reference}, &out, kToolTimeoutMs), 0);
    std::string error;
    SurfacePtr board = kit::render::LoadPng(reference, &error);
    ASSERT_TRUE(board) << error;

    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, weston_.ClientEnv()));
    Place at;
    SurfacePtr shot;
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < kSettleMs && !at.Found() && !ended; waited += kPollMs) {
        usleep(kPollMs * 1000);
        shot = Shot();
        if (shot) at = FindBoard(shot.get(), board.get());
        ended = demo_->WaitForExit(0, &status);
    }
    ASSERT_FALSE(ended) << "the game ended (wait status " << status << "): " << demo_->Err();
    ASSERT_TRUE(at.Found()) << "the board's pixels never showed";
    // A title bar, not the patterned desktop, runs along the top edge.
    ASSERT_GE(at.y, kTitleHeight);
    const uint32_t title = Pixel(shot.get(), at.x + 1, at.y - 2);
    for (int x = at.x + 1; x < at.x + board->w / 4; ++x)
        ASSERT_EQ(Pixel(shot.get(), x, at.y - 2), title) << "no title bar above the board at " << x;

    ClickAt(at.x + kRollX, at.y + kRollY);
    bool rolled = false;
    for (int waited = 0; waited < kSettleMs && !rolled; waited += kPollMs) {
        usleep(kPollMs * 1000);
        SurfacePtr now = Shot();
        // The dice lose the frames they start with.
        rolled = now && Pixel(now.get(), at.x + kDieCornerX, at.y + kDieCornerY) ==
                            Pixel(now.get(), at.x + kBesideDieX, at.y + kBesideDieY);
    }
    EXPECT_TRUE(rolled) << "a click on Roll did not roll";

    ClickAt(at.x + board->w - kCloseFromRight, at.y - kCloseAbove);
    ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "the close box did not close it";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "wait status " << status << "; stderr: " << demo_->Err();
}

// SDL's Wayland back end can draw a window only through its texture path; a
// user who turns that off gets one line saying so instead of an invisible game.
TEST_F(WestonGameTest, WindowThatCannotBeDrawnEndsTheGameWithOneLine) {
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

}  // namespace
}  // namespace pentova::testing
