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
constexpr const char* kXvfbAdvice = "xvfb-run -a";
constexpr const char* kSessionAdvice = "log in through a desktop session, which sets it";

// env is applied on top of the environment the test itself inherited; message and advice must both
// appear in standard error.
struct NoDisplayCase {
    const char* name;
    ChildProcess::Env env;
    const char* message;  // a part of the one line
    const char* advice;
};

TEST(SdlNoDisplayTest, ProgramSaysWhyInOneLineAndFails) {
    const NoDisplayCase cases[] = {
        {"nothing set",
         {{}, {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
         "cannot open a display (DISPLAY is not set)",
         kXvfbAdvice},
        {"no server at DISPLAY",
         {{std::string("DISPLAY=") + kNoServer}, {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
         "cannot open a display (no X server answers at DISPLAY=:4711)",
         kXvfbAdvice},
        {"a video driver SDL does not have",
         {{std::string("DISPLAY=") + kNoServer, "SDL_VIDEODRIVER=bogus"}, {"WAYLAND_DISPLAY"}},
         "SDL_VIDEODRIVER=bogus names no video driver this SDL has (x11",
         "unset it, or set it to one of those"},
        {"the chosen video driver fails",
         {{std::string("DISPLAY=") + kNoServer, "SDL_VIDEODRIVER=wayland",
           "WAYLAND_DISPLAY=/nonexistent/wayland-0"},
          {}},
         "cannot open a display (SDL_VIDEODRIVER=wayland did not start",
         kXvfbAdvice},
        {"the Wayland driver without WAYLAND_DISPLAY",
         {{"KIT_DRIVER=wayland"}, {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}},
         "cannot open a display (WAYLAND_DISPLAY is not set)",
         kXvfbAdvice},
        {"the Wayland driver with no compositor there",
         {{"KIT_DRIVER=wayland", "WAYLAND_DISPLAY=/nonexistent/wayland-0"}, {"SDL_VIDEODRIVER"}},
         "cannot open a display (no Wayland compositor answers at "
         "WAYLAND_DISPLAY=/nonexistent/wayland-0)",
         kXvfbAdvice},
        // libwayland's own complaint is never printed, however many drivers try.
        {"the Wayland driver without XDG_RUNTIME_DIR",
         {{"KIT_DRIVER=wayland", "WAYLAND_DISPLAY=wayland-0"}, {"XDG_RUNTIME_DIR", "DISPLAY"}},
         "XDG_RUNTIME_DIR is not set",
         kSessionAdvice},
        {"SDL without XDG_RUNTIME_DIR",
         {{"KIT_DRIVER=sdl", "WAYLAND_DISPLAY=wayland-0"},
          {"XDG_RUNTIME_DIR", "DISPLAY", "SDL_VIDEODRIVER"}},
         "XDG_RUNTIME_DIR is not set",
         kSessionAdvice},
        {"any driver with XDG_RUNTIME_DIR not a directory",
         {{"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/dev/null"},
          {"KIT_DRIVER", "DISPLAY", "SDL_VIDEODRIVER"}},
         "XDG_RUNTIME_DIR=/dev/null is not a directory",
         kSessionAdvice},
        {"any driver with XDG_RUNTIME_DIR missing",
         {{"WAYLAND_DISPLAY=wayland-0", "XDG_RUNTIME_DIR=/nonexistent/run"},
          {"KIT_DRIVER", "DISPLAY", "SDL_VIDEODRIVER"}},
         "XDG_RUNTIME_DIR=/nonexistent/run cannot be used (No such file or directory)",
         kSessionAdvice},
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
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_NE(err.find(c.advice), std::string::npos) << err;
        EXPECT_EQ(demo.Out(), "");
    }
}

}  // namespace
}  // namespace pentova::testing
