// Started where there is no display, a kit program says so in one line and
// fails; it neither crashes nor hangs.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "ChildProcess.h"

namespace pentova::testing {
namespace {

constexpr int kExitTimeoutMs = 30000;       // hang guard
constexpr const char* kNoServer = ":4711";  // no test server gets this far up

struct NoDisplayCase {
    const char* name;
    ChildProcess::Env env;
    const char* reason;
};

TEST(SdlNoDisplayTest, ProgramSaysWhyInOneLineAndFails) {
    const NoDisplayCase cases[] = {
        {"nothing set",
         {{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
         "(DISPLAY is not set)"},
        {"no server at DISPLAY",
         {{std::string("DISPLAY=") + kNoServer}, {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
         "(no X server answers at DISPLAY=:4711)"},
    };
    for (const NoDisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess demo;
        ASSERT_TRUE(demo.Start({KIT_DEMO}, c.env));
        int status = 0;
        ASSERT_TRUE(demo.WaitForExit(kExitTimeoutMs, &status));
        ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
        EXPECT_NE(WEXITSTATUS(status), 0);
        const std::string& err = demo.Err();
        EXPECT_EQ(err.find('\n'), err.size() - 1) << "not one line: " << err;
        EXPECT_NE(err.find("cannot open a display " + std::string(c.reason)), std::string::npos)
            << err;
        EXPECT_NE(err.find("xvfb-run -a"), std::string::npos) << err;
        EXPECT_EQ(demo.Out(), "");
    }
}

}  // namespace
}  // namespace pentova::testing
