// The real executable on kwin, which offers wp_fractional_scale_v1: kwin's
// X11 back end inside the test's Xvfb, its output at the scales desktops
// offer laptops. The game asks for a buffer of exactly the window's device
// size, the output shows the offscreen render at that scale pixel for pixel,
// and a click where Roll is drawn rolls.
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>

#include "DeviceScale.h"
#include "WindowShotFixture.h"
#include "tests/support/kwin/KWinServer.h"

namespace pentova::testing {
namespace {

using kit::render::DeviceScale;
using kit::render::ImagePtr;

constexpr int kOutputWidth = 800, kOutputHeight = 600;  // logical
constexpr int kWidth = 383, kHeight = 401;              // the board, logical
constexpr int kRollX = 330, kRollY = 375;               // inside Roll
constexpr int kDiceTop = 255, kDiceBottom = 310;
constexpr int kPlaceX = 100, kPlaceY = 100;  // where the window is put, logical
constexpr int kPollMs = 100, kSettleMs = 20000;

// The top left width x height pixels of an image.
ImagePtr Crop(kit::render::Image* image, int width, int height) {
    ImagePtr part = kit::render::NewImage(width, height);
    for (int y = 0; y < height; ++y) std::copy_n(image->Row(y), width, part->Row(y));
    return part;
}

// The buffers the game made, as the Wayland library's trace of it says.
bool MadeBufferOf(const std::string& trace, int width, int height) {
    static const std::regex kCreate(
        R"(wl_shm_pool@\d+\.create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+),)");
    bool any = false;
    for (auto it = std::sregex_iterator(trace.begin(), trace.end(), kCreate);
         it != std::sregex_iterator(); ++it) {
        // The pointer's buffer is its theme's size; the window's are its own.
        if (std::stoi((*it)[1]) == width && std::stoi((*it)[2]) == height) any = true;
    }
    return any;
}

class KWinFractionalGameTest : public WindowShotFixture,
                               public ::testing::WithParamInterface<const char*> {
protected:
    KWinFractionalGameTest() : WindowShotFixture("kwin-game", kPollMs, kSettleMs) {}

    void SetUp() override {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        if (!KWinServer::Installed(nullptr, &why)) GTEST_SKIP() << why;
        ASSERT_TRUE(kwin_.StartWindowed(kOutputWidth, kOutputHeight, GetParam(), &why)) << why;
    }
    void TearDown() override {
        demo_.reset();
        WindowShotFixture::TearDown();
    }

    KWinServer kwin_;
};

TEST_P(KWinFractionalGameTest, TheBoardIsDrawnAtTheOutputsScaleAndAClickOnRollRolls) {
    const DeviceScale scale = *DeviceScale::Parse(GetParam());
    ImagePtr board = Capture({SCREENSHOT, "--scale", GetParam()});
    ASSERT_TRUE(board);
    ASSERT_EQ(board->w, scale.Length(kWidth));
    ASSERT_EQ(board->h, scale.Length(kHeight));
    // kwin shows a surface over its logical size times the scale: at 1.5
    // the half pixel past 401 rows is not shown (the buffer has it, as the
    // protocol asks).
    ImagePtr shown = Crop(board.get(), kWidth * scale.Hundredths() / DeviceScale::kUnit,
                          kHeight * scale.Hundredths() / DeviceScale::kUnit);

    // The Wayland library's trace goes to a file, not to a pipe that would
    // fill while the output is looked at.
    const std::string trace = (dir_ / "wayland-trace.txt").string();
    ChildProcess::Env env = kwin_.ClientEnv();
    env.set.push_back("WAYLAND_DEBUG=client");
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({"sh", "-c", "exec \"$0\" 2>\"$1\"", KIT_DEMO, trace}, env));
    // On a whole logical pixel, so that the window's pixels are the output's.
    std::optional<Place> at;
    Eventually(kwin_.OutputWindow(), [&](kit::render::Image* s) {
        EXPECT_TRUE(kwin_.MoveActiveWindow(kPlaceX, kPlaceY));
        at = Find(s, shown.get());
        return at.has_value();
    });
    ASSERT_TRUE(at) << "the board at " << GetParam() << " never showed";

    // kwin's X11 back end gives the pointer in whole logical pixels, so a
    // click goes where Roll is drawn, not to its edge's device pixel (which
    // the X11 test and the surface's own test reach).
    const int x = at->x + static_cast<int>(scale.Start(kRollX));
    const int y = at->y + static_cast<int>(scale.Start(kRollY));
    Tool({"xdotool", "mousemove", "--window", kwin_.OutputWindow(), std::to_string(x),
          std::to_string(y), "click", "1"});
    EXPECT_TRUE(Eventually(kwin_.OutputWindow(), [&](kit::render::Image* now) {
        for (int dy = static_cast<int>(scale.Start(kDiceTop));
             dy <= static_cast<int>(scale.Start(kDiceBottom)); ++dy)
            for (int dx = 0; dx < shown->w; ++dx)
                if (Pixel(now, at->x + dx, at->y + dy) != Pixel(shown.get(), dx, dy)) return true;
        return false;
    })) << "the click where Roll is drawn did not roll";

    int status = 0;
    for (int waited = 0; waited < kToolTimeoutMs && !demo_->WaitForExit(kPollMs, &status);
         waited += kPollMs)
        ASSERT_TRUE(kwin_.CloseActiveWindow());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    std::ifstream in(trace);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(MadeBufferOf(said, board->w, board->h))
        << "no buffer of " << board->w << " x " << board->h;
}

INSTANTIATE_TEST_SUITE_P(Laptops, KWinFractionalGameTest, ::testing::Values("1.25", "1.5"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.replace(name.find('.'), 1, "_");
                             return "x" + name;
                         });

}  // namespace
}  // namespace pentova::testing
