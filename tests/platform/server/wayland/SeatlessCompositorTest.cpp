// A compositor with no seat at all (Weston's headless back end): SDL would
// crash starting on it; the SDL driver refuses in one line instead.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "SdlWindowFixture.h"
#include "tests/support/weston/WestonServer.h"

namespace pentova::testing {
namespace {

TEST(SeatlessCompositorTest, TheSdlDriverSaysSoInOneLineWithStatusOne) {
    if (!WestonServer::Installed())
        GTEST_SKIP() << "weston is not installed (apt-get install weston)";
    WestonServer weston;
    WestonServer::Options options;
    options.headless = true;
    std::string error;
    ASSERT_TRUE(weston.Start(options, &error)) << error;
    ChildProcess::Env env = weston.ClientEnv();
    env.set.push_back("KIT_DRIVER=sdl");
    env.unset.push_back("SDL_VIDEODRIVER");
    ChildProcess demo;
    ASSERT_TRUE(demo.Start({KIT_DEMO}, env));
    int status = 0;
    ASSERT_TRUE(demo.WaitForExit(kExitTimeoutMs, &status)) << "still running";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
    EXPECT_EQ(demo.Err(),
              "kit_window_demo: the Wayland compositor at WAYLAND_DISPLAY=wayland-pentova-test "
              "has no seat (no keyboard or pointer), which SDL cannot run without; use "
              "KIT_DRIVER=wayland\n");
}

}  // namespace
}  // namespace pentova::testing
