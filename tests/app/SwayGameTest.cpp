// The real executable on a tiling Wayland compositor that draws its own
// decorations (sway, headless), through the Wayland driver and SDL's: the
// board keeps its fixed size there instead of being stretched over a tile,
// shows exactly under sway's title bar, and closes when sway asks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "Png.h"
#include "WindowShotFixture.h"
#include "tests/support/sway/SwayServer.h"

namespace pentova::testing {
namespace {

using kit::render::ImagePtr;

constexpr int kOutputWidth = 1280, kOutputHeight = 1024;
constexpr int kWidth = 383, kHeight = 401;
constexpr int kTimeoutMs = 30000;
constexpr useconds_t kPollUs = 50000;
constexpr int kPollMs = 50;

// The app id each driver gives the window: the Wayland driver's is the
// desktop entry's name, SDL's the program's.
std::string AppId() { return DriverIs("sdl") ? "pentova" : "io.github.tarvish.pentova"; }

struct Placed {
    std::string type;  // "con" when tiled, "floating_con" when floating
    int width = -1, height = -1;
};

// The game's window in sway's tree (swaymsg -t get_tree, printed pretty):
// a leaf's type and window_rect come before its app_id.
bool FindGame(const std::string& tree, Placed* placed) {
    const size_t at = tree.find("\"app_id\": \"" + AppId() + "\"");
    if (at == std::string::npos) return false;
    const std::string before = tree.substr(0, at);
    const size_t type = before.rfind("\"type\": \"");
    const size_t rect = before.rfind("\"window_rect\": {");
    if (type == std::string::npos || rect == std::string::npos || rect < type) return false;
    placed->type = before.substr(type + 9, before.find('"', type + 9) - type - 9);
    std::smatch m;
    const std::string fields = before.substr(rect);
    if (!std::regex_search(fields, m, std::regex(R"("width": (\d+),\s*"height": (\d+))")))
        return false;
    placed->width = std::stoi(m[1]);
    placed->height = std::stoi(m[2]);
    return true;
}

class SwayGameTest : public WindowShotFixture {
protected:
    SwayGameTest() : WindowShotFixture("sway-game") {}

    void SetUp() override {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!SwayServer::Installed())
            GTEST_SKIP() << "sway is not installed (apt-get install sway)";
        std::string error;
        ASSERT_TRUE(sway_.Start(kOutputWidth, kOutputHeight, &error)) << error;
    }

    void CloseThroughSway(ChildProcess& game) {
        EXPECT_FALSE(sway_.Message({"[app_id=\"" + AppId() + "\"]", "kill"}).empty());
        int status = 0;
        ASSERT_TRUE(game.WaitForExit(kTimeoutMs, &status)) << "still running after sway closed it";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "wait status " << status << "; stderr: " << game.Err();
    }

    SwayServer sway_;
};

TEST_F(SwayGameTest, TheBoardKeepsItsSizeOnATilingCompositorAndClosesWhenAsked) {
    ChildProcess game;
    ASSERT_TRUE(game.Start({KIT_DEMO}, sway_.ClientEnv()));
    Placed placed;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (!FindGame(sway_.Message({"-t", "get_tree"}), &placed)) {
        ASSERT_FALSE(game.WaitForExit(0, &status)) << "the game ended: " << game.Err();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no window of the game in sway";
        usleep(kPollUs);
    }
    // A window whose size cannot change floats; a tile would stretch it.
    EXPECT_EQ(placed.type, "floating_con");
    EXPECT_EQ(placed.width, kWidth);
    EXPECT_EQ(placed.height, kHeight);
    CloseThroughSway(game);
}

TEST_F(SwayGameTest, BoardShowsExactlyUnderSwaysTitleBar) {
    if (DriverIs("sdl")) GTEST_SKIP() << "the pixels SDL shows are checked on X11 and Weston";
    std::string why;
    if (!SwayServer::InputToolsInstalled(&why)) GTEST_SKIP() << why;
    ImagePtr board = Capture({SCREENSHOT});
    ASSERT_TRUE(board);
    ChildProcess game;
    ASSERT_TRUE(game.Start({KIT_DEMO}, sway_.ClientEnv()));
    const std::string path = (dir_ / "sway.png").string();
    std::optional<Place> at;
    for (int waited = 0; waited < settle_ms_ && !at; waited += kPollMs) {
        std::string error;
        ImagePtr shot;
        if (sway_.Shot(path)) kit::render::LoadPng(path, &shot, &error);
        if (shot) at = Find(shot.get(), board.get());
        if (!at) std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs));
    }
    ASSERT_TRUE(at) << "the board's pixels never showed; the game said: " << game.Err();
    CloseThroughSway(game);
}

}  // namespace
}  // namespace pentova::testing
