// The real executable on a tiling Wayland compositor that draws its own
// decorations (sway, headless): the board keeps its fixed size there
// instead of being stretched over a tile, and closes when sway asks.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>

#include "tests/support/sway/SwayServer.h"

namespace pentova::testing {
namespace {

constexpr int kOutputWidth = 1280, kOutputHeight = 1024;
constexpr int kWidth = 383, kHeight = 401;
constexpr int kTimeoutMs = 30000;
constexpr useconds_t kPollUs = 50000;
constexpr const char* kAppId = "\"app_id\": \"pentova\"";

struct Placed {
    std::string type;  // "con" when tiled, "floating_con" when floating
    int width = -1, height = -1;
};

// The game's window in sway's tree (swaymsg -t get_tree, printed pretty):
// a leaf's type and window_rect come before its app_id.
bool FindGame(const std::string& tree, Placed* placed) {
    const size_t at = tree.find(kAppId);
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

TEST(SwayGameTest, TheBoardKeepsItsSizeOnATilingCompositorAndClosesWhenAsked) {
    if (!SwayServer::Installed()) GTEST_SKIP() << "sway is not installed (apt-get install sway)";
    SwayServer sway;
    std::string error;
    ASSERT_TRUE(sway.Start(kOutputWidth, kOutputHeight, &error)) << error;
    ChildProcess game;
    ASSERT_TRUE(game.Start({KIT_DEMO}, sway.ClientEnv()));
    Placed placed;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
    while (!FindGame(sway.Message({"-t", "get_tree"}), &placed)) {
        ASSERT_FALSE(game.WaitForExit(0, &status)) << "the game ended: " << game.Err();
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no window of the game in sway";
        usleep(kPollUs);
    }
    // A window whose size cannot change floats; a tile would stretch it.
    EXPECT_EQ(placed.type, "floating_con");
    EXPECT_EQ(placed.width, kWidth);
    EXPECT_EQ(placed.height, kHeight);

    EXPECT_FALSE(sway.Message({"[app_id=pentova]", "kill"}).empty());
    ASSERT_TRUE(game.WaitForExit(kTimeoutMs, &status)) << "still running after sway closed it";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "wait status " << status << "; stderr: " << game.Err();
}

}  // namespace
}  // namespace pentova::testing
