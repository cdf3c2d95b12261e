// Screens unlike the usual desktop's: too few colours to draw on, too small
// for a window's place.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <memory>
#include <string>
#include <vector>

#include "SdlWindowFixture.h"

// Xlib last: its macros (None, Bool) clash with names in gtest.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace pentova::testing {
namespace {

constexpr const char* kEightBitScreen = "640x480x8";

class EightBitScreenTest : public SdlWindowFixture {
protected:
    EightBitScreenTest() { screen_ = kEightBitScreen; }
};

// Neither driver can draw there: whichever is tried says what the screen
// lacks, once, and none sends the user to the other.
TEST_F(EightBitScreenTest, TheProgramSaysWhatTheScreenLacksInOneLine) {
    const std::string expected = "kit_window_demo: the screen at DISPLAY=" + xvfb_.Display() +
                                 " has 8-bit colour and windows need true colour of 15 bits or "
                                 "more; start the X server with a 24-bit screen (Xvfb: -screen 0 "
                                 "1280x1024x24)\n";
    const struct {
        const char* name;
        ChildProcess::Env env;
    } cases[] = {{"the driver asked for", {}}, {"the automatic choice", {{}, {"KIT_DRIVER"}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChildProcess demo;
        ASSERT_TRUE(demo.Start({KIT_DEMO}, c.env));
        int status = 0;
        ASSERT_TRUE(demo.WaitForExit(kExitTimeoutMs, &status)) << "still running";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
        EXPECT_EQ(demo.Err(), expected);
    }
}

// Publishes a work area on the root, as a desktop with panels does; the
// connection stays open, since the server drops root properties once its
// last client has gone.
std::shared_ptr<Display> PublishWorkArea(const std::vector<long>& area) {
    std::shared_ptr<Display> display(XOpenDisplay(nullptr), [](Display* d) {
        if (d != nullptr) XCloseDisplay(d);
    });
    if (!display) return display;
    XChangeProperty(display.get(), DefaultRootWindow(display.get()),
                    XInternAtom(display.get(), "_NET_WORKAREA", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(area.data()),
                    static_cast<int>(area.size()));
    XSync(display.get(), False);
    return display;
}

using PlacementTest = SdlWindowFixture;

// Asked for 200,200, a window stays there wherever it fits, and is moved
// the least that keeps it on the screen otherwise: at scale 2 and on a
// screen too small for it every control can still be reached.
TEST_F(PlacementTest, WindowsAreKeptInsideTheScreensWorkArea) {
    const struct {
        const char* name;
        const char* screen;
        const char* scale;       // GDK_SCALE
        std::vector<long> work;  // _NET_WORKAREA, or none
        const char* frame;
        Geometry expected;
    } cases[] = {
        {"where it fits", "1280x1024x24", "1", {}, "200,200,582,600", {200, 200, 383, 401}},
        {"scale 2, moved up", "1280x1024x24", "2", {}, "200,200,582,600", {400, 222, 766, 802}},
        {"scale 2, wider than the screen",
         "1280x1024x24",
         "2",
         {},
         "200,200,883,600",
         {0, 222, 1368, 802}},
        {"a 320x240 screen", "320x240x24", "1", {}, "200,200,582,600", {0, 0, 383, 401}},
        {"above a panel",
         "1280x1024x24",
         "1",
         {0, 0, 1280, 530},
         "200,200,582,600",
         {200, 129, 383, 401}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo_.reset();
        xvfb_.Stop();
        std::string error;
        ASSERT_TRUE(xvfb_.Start(&error, c.screen)) << error;
        std::shared_ptr<Display> work;
        if (!c.work.empty()) {
            work = PublishWorkArea(c.work);
            ASSERT_TRUE(work);
        }
        setenv("GDK_SCALE", c.scale, 1);
        const std::string window = Launch({"--frame", c.frame});
        unsetenv("GDK_SCALE");
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(GeometryOf(window), c.expected);
        CloseAndExpectStatusZero(window);
    }
}

}  // namespace
}  // namespace pentova::testing
