// The real executable on a headless sway through the Wayland driver: sway
// decorates the window itself, and the board under its title bar is the
// offscreen render, pixel for pixel.
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

#include "Png.h"
#include "WindowShotFixture.h"
#include "tests/support/sway/SwayServer.h"

namespace pentova::testing {
namespace {

using kit::render::ImagePtr;

constexpr int kPollMs = 50;
constexpr const char* kAppId = "io.github.tarvish.pentova";

class SwayGameTest : public WindowShotFixture {
protected:
    SwayGameTest() : WindowShotFixture("sway-game") {}

    void SetUp() override {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        if (!SwayServer::Installed(&why)) GTEST_SKIP() << why;
        ASSERT_TRUE(sway_.Start(&why)) << why;
    }
    void TearDown() override {
        demo_.reset();
        WindowShotFixture::TearDown();
    }

    SwayServer sway_;
};

TEST_F(SwayGameTest, BoardShowsExactlyUnderSwaysTitleBarAndClosesWithStatusZero) {
    ImagePtr board = Capture({SCREENSHOT});
    ASSERT_TRUE(board);
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, sway_.ClientEnv()));
    const std::string path = (dir_ / "sway.png").string();
    std::optional<Place> at;
    for (int waited = 0; waited < settle_ms_ && !at; waited += kPollMs) {
        std::string error;
        ImagePtr shot = sway_.Shot(path) ? kit::render::LoadPng(path, &error) : nullptr;
        if (shot) at = Find(shot.get(), board.get());
        if (!at) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    ASSERT_TRUE(at) << "the board's pixels never showed; the game said: " << demo_->Err();
    EXPECT_NE(sway_.Message({"-t", "get_tree"}).find(std::string("\"app_id\": \"") + kAppId),
              std::string::npos)
        << "its app id is not its desktop entry's name";

    sway_.Message({std::string("[app_id=\"") + kAppId + "\"]", "kill"});
    int status = 0;
    ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "sway's close did not close it";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "wait status " << status << "; stderr: " << demo_->Err();
}

}  // namespace
}  // namespace pentova::testing
