// The SDL driver end to end: a kit program on a private Xvfb, driven and
// inspected from outside the way a desktop would (xdotool, xwininfo, xprop, a
// close request, an XDND drop).

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "DeviceScale.h"
#include "SdlWindowFixture.h"

namespace pentova::testing {

// Stands outside the unnamed namespace below because the fixture header declares it and Launch()
// has to link against it.
const char* ProgramUnderTest() { return KIT_DEMO; }
namespace {

constexpr const char* kAlertTitle = "Demo Alert";
// A bit of the hints' flags field: the functions field counts only when it is set.
constexpr unsigned long kMotifFunctionsValid = 0x1;
// The same number as the flag above, but a bit of the functions field. When it is set the other
// bits no longer list what is allowed, so the test reads no restriction from them.
constexpr unsigned long kMotifFuncAll = 0x1;
constexpr unsigned long kMotifFuncResize = 0x2;
constexpr unsigned long kMotifFuncMaximize = 0x10;

using SdlWindowTest = SdlWindowFixture;

// One launch of the demo and what the X server should then report. The frame is left, top, right,
// bottom with inclusive edges, while expected holds x, y, width, height. The four cases pair both
// values of resizable with both of zoomable, so neither rule can pass by merely following the
// other.
struct GeometryCase {
    const char* frame;
    const char* flags;
    const char* title;
    Geometry expected;
    bool resizable;
    bool zoomable;
};

TEST_F(SdlWindowTest, WindowHasTheAskedPlaceSizeTitleAndResizeRule) {
    const GeometryCase cases[] = {
        // Inclusive edges: 200..582 is 383 pixels wide.
        {"200,200,582,600", "0x42", "Kit Window Demo", {200, 200, 383, 401}, false, false},
        {"40,60,339,259", "0x0", "Resizable Demo", {40, 60, 300, 200}, true, true},
        {"500,100,699,399", "0x2", "Fixed Zoomable", {500, 100, 200, 300}, false, true},
        {"10,700,209,799",
         "0x40",
         "W\xC3\xBCrfel \xE2\x80\x94 Demo",
         {10, 700, 200, 100},
         true,
         false},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.title);
        const std::string window =
            Launch({"--frame", c.frame, "--flags", c.flags, "--title", c.title});
        ASSERT_FALSE(window.empty());
        EXPECT_EQ(GeometryOf(window), c.expected);

        const std::string hints = Tool({"xprop", "-id", window, "WM_NORMAL_HINTS"});
        std::smatch min, max;
        const bool has_min =
            std::regex_search(hints, min, std::regex(R"(minimum size: (\d+) by (\d+))"));
        const bool has_max =
            std::regex_search(hints, max, std::regex(R"(maximum size: (\d+) by (\d+))"));
        const bool fixed = has_min && has_max && min[1] == max[1] && min[2] == max[2];
        EXPECT_EQ(!fixed, c.resizable) << hints;
        if (fixed) {
            EXPECT_EQ(std::stoi(min[1]), c.expected.width);
        }

        // Zoom is offered unless the Motif hints list functions without maximise.
        const std::string motif = Tool({"xprop", "-id", window, "_MOTIF_WM_HINTS"});
        std::smatch m;
        bool zoomable = true;
        if (std::regex_search(motif, m, std::regex(R"(= (0x[0-9a-f]+), (0x[0-9a-f]+))"))) {
            const unsigned long flags = std::stoul(m[1], nullptr, 16);
            const unsigned long functions = std::stoul(m[2], nullptr, 16);
            if ((flags & kMotifFunctionsValid) && !(functions & kMotifFuncAll)) {
                zoomable = (functions & kMotifFuncMaximize) != 0;
                EXPECT_EQ((functions & kMotifFuncResize) != 0, c.resizable) << motif;
            }
        }
        EXPECT_EQ(zoomable, c.zoomable) << motif;

        // The title in UTF-8 both where window managers and older tools read it.
        for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
            const std::string name = Tool({"xprop", "-id", window, property});
            EXPECT_NE(name.find(std::string("\"") + c.title + "\""), std::string::npos) << name;
        }
        // The program placed it; no user asked for the place.
        EXPECT_NE(hints.find("program specified location"), std::string::npos) << hints;
        EXPECT_EQ(hints.find("user specified location"), std::string::npos) << hints;

        CloseAndExpectStatusZero(window);
    }
}

TEST_F(SdlWindowTest, TheLauncherHearsTheWindowIsUpAndPingsAreAnswered) {
    ChildProcess watch;
    ASSERT_TRUE(watch.Start({LAUNCH_WATCH, "startup"}));
    ASSERT_TRUE(watch.WaitForLine("ready", kToolTimeoutMs));
    // An id the protocol must quote: a space, a quote, a backslash.
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(
        demo_->Start({ProgramUnderTest()}, {{"DESKTOP_STARTUP_ID=launcher-1 \"q\\ TIME42"}, {}}));
    const std::string window = FindWindow({});
    ASSERT_FALSE(window.empty());
    int status = 0;
    ASSERT_TRUE(watch.WaitForExit(kToolTimeoutMs, &status)) << watch.Err();
    EXPECT_EQ(watch.Out(), "ready\nremove: ID=\"launcher-1 \\\"q\\\\ TIME42\"\n");
    EXPECT_NE(Property(window, "_NET_STARTUP_ID").find("launcher-1"), std::string::npos);
    EXPECT_NE(Property(window, "WM_PROTOCOLS").find("_NET_WM_PING"), std::string::npos);
    EXPECT_EQ(ChildProcess::Run({LAUNCH_WATCH, "ping", window}, nullptr, kToolTimeoutMs), 0);
    CloseAndExpectStatusZero(window);
}

TEST_F(SdlWindowTest, WindowShowsTheKitsFrameAndRepaintsWhenExposed) {
    const Rgb grey{219, 219, 219};  // the demo's view colour
    // This is (160, 90): clear of the button, and left of and above the swatch that starts at
    // (200, 100).
    const int bg_x = kButtonRight + 40, bg_y = kButtonBottom + 40;
    const std::string window = Launch();
    ASSERT_FALSE(window.empty());
    // Polled, because finding the window does not mean its first frame has been painted. The
    // button's edge can then be read once.
    EXPECT_EQ(WaitForPixel(window, bg_x, bg_y, grey), grey);
    EXPECT_FALSE(PixelAt(window, kButtonLeft, kButtonY) == grey) << "no button outline drawn";

    // Unmapped, the window's pixels are gone; mapped again, only a repaint
    // on exposure brings them back (no backing store under Xvfb).
    Tool({"xdotool", "windowunmap", "--sync", window});
    Tool({"xdotool", "windowmap", "--sync", window});
    EXPECT_EQ(WaitForPixel(window, bg_x, bg_y, grey), grey);
    CloseAndExpectStatusZero(window);
}

TEST_F(SdlWindowTest, AViewsOwnDrawingShowsOnTheDisplay) {
    // The demo's swatch view: a red square in a one-pixel blue outline at (200, 100).
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, grey{219, 219, 219};
    const std::string window = Launch();
    ASSERT_FALSE(window.empty());
    // Waiting for the red inside shows that the swatch has been drawn, so the reads after it need
    // no wait of their own.
    EXPECT_EQ(WaitForPixel(window, 210, 110, red), red);
    EXPECT_EQ(PixelAt(window, 200, 100), blue);
    // The outline covers columns 200 to 219, so 199 and 220 below are the first columns outside
    // it, and red at (201, 101) shows that the outline is just one pixel thick.
    EXPECT_EQ(PixelAt(window, 219, 110), blue);
    EXPECT_EQ(PixelAt(window, 201, 101), red);
    EXPECT_EQ(PixelAt(window, 199, 100), grey);
    EXPECT_EQ(PixelAt(window, 220, 120), grey);
    CloseAndExpectStatusZero(window);
}

// Points are in window coordinates. Press and release are separate so that a drag off the button
// can be told from a click.
struct PointerCase {
    const char* name;
    int press_x, press_y, release_x, release_y;
    int invocations;
};

TEST_F(SdlWindowTest, ClickAtTheButtonsScreenPositionInvokesItOnce) {
    const PointerCase cases[] = {
        {"click on the button", kButtonX, kButtonY, kButtonX, kButtonY, 1},
        {"click on the button's corner", kButtonLeft + 1, kButtonBottom - 1, kButtonLeft + 1,
         kButtonBottom - 1, 1},
        {"click beside the button", kButtonRight + 30, kButtonY, kButtonRight + 30, kButtonY, 0},
        {"press on it, release outside", kButtonX, kButtonY, kButtonRight + 60, kButtonBottom + 60,
         0},
    };
    for (const PointerCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string window = Launch();
        ASSERT_FALSE(window.empty());
        const auto press = At(window, c.press_x, c.press_y);
        const auto release = At(window, c.release_x, c.release_y);
        // One xdotool call performs move, press, move and release in that order. For a plain click
        // the second move goes to the point where the pointer already is.
        Tool({"xdotool", "mousemove", press[0], press[1], "mousedown", "1", "mousemove", release[0],
              release[1], "mouseup", "1"});
        // Only an expected invocation can be waited for. The cases that expect none are decided by
        // the count after the program has ended.
        if (c.invocations > 0) {
            EXPECT_TRUE(demo_->WaitForLine("invoked", kToolTimeoutMs));
        }
        CloseAndExpectStatusZero(window);
        // Counted after the exit, when no further output can come, so a second invocation from one
        // click would show here as 2.
        EXPECT_EQ(CountLines(demo_->Out(), "invoked"), c.invocations) << demo_->Out();
    }
}

TEST_F(SdlWindowTest, EnterInvokesTheDefaultButton) {
    const struct {
        const char* key;
        int invocations;
    } cases[] = {{"Return", 1}, {"KP_Enter", 1}, {"Escape", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string window = Launch();
        ASSERT_FALSE(window.empty());
        // The key goes to whichever window has the focus, so the focus is set first and --sync
        // waits until it has arrived.
        Tool({"xdotool", "windowfocus", "--sync", window, "key", c.key});
        if (c.invocations > 0) {
            EXPECT_TRUE(demo_->WaitForLine("invoked", kToolTimeoutMs));
        }
        CloseAndExpectStatusZero(window);
        EXPECT_EQ(CountLines(demo_->Out(), "invoked"), c.invocations) << demo_->Out();
    }
}

TEST_F(SdlWindowTest, LettersAndDigitsReachTheFocusedViewPressedAndLetGo) {
    const struct {
        const char* key;  // as xdotool names it
        const char* pressed;
        const char* released;  // xdotool lets Shift go first
    } cases[] = {
        {"a", "a", "a"}, {"shift+a", "A", "a"}, {"z", "z", "z"}, {"0", "0", "0"}, {"9", "9", "9"}};
    const std::string window = Launch();
    ASSERT_FALSE(window.empty());
    // Grows by two lines per key and serves twice: for the number of lines to wait for, and for
    // the comparison with the whole output at the end.
    std::string expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        expected += std::string("key ") + c.pressed + "\nkey up " + c.released + "\n";
        Tool({"xdotool", "windowfocus", "--sync", window, "key", c.key});
        // The same line can be due more than once. After "a" and "shift+a" the expected text holds
        // "key up a" twice, so the wait is for 2; waiting for one would be satisfied by the first
        // key's line.
        ASSERT_TRUE(demo_->WaitForLines(std::string("key up ") + c.released,
                                        CountLines(expected, std::string("key up ") + c.released),
                                        kToolTimeoutMs))
            << demo_->Out();
    }
    CloseAndExpectStatusZero(window);
    // Comparing the whole output also catches repeated, reordered or additional lines, which the
    // waits let through.
    EXPECT_EQ(demo_->Out(), expected);
}

// The keyboard map may change while a program runs (setxkbmap, xmodmap, a
// tool typing a key the map lacks): keys then come out as the new map says,
// also once the old one has been read for a key.
TEST_F(SdlWindowTest, KeysFollowTheKeyboardMapWhenItChanges) {
    const std::string window = Launch();
    ASSERT_FALSE(window.empty());
    // An ordinary Return first makes the program read a key with the old map, so the change below
    // meets a map already in use.
    Tool({"xdotool", "windowfocus", "--sync", window, "key", "Return"});
    ASSERT_TRUE(demo_->WaitForLines("invoked", 1, kToolTimeoutMs)) << demo_->Out();
    const int key = RemapKey("a", "Return");
    ASSERT_NE(key, 0);
    // Sent by key code, so that it is the remapped key that is pressed and not the one that typed
    // Return before.
    Tool({"xdotool", "windowfocus", "--sync", window, "key", std::to_string(key)});
    EXPECT_TRUE(demo_->WaitForLines("invoked", 2, kToolTimeoutMs)) << demo_->Out();
    CloseAndExpectStatusZero(window);
}

TEST_F(SdlWindowTest, XErrorsReadAfterTheDisplayClosedLeaveTheExitStatusAlone) {
    if (DriverIs("x11"))
        GTEST_SKIP() << "the X11 driver speaks xcb and leaves Xlib's handler alone";
    const std::string window = Launch({"--x-error-after-exit"});
    ASSERT_FALSE(window.empty());
    CloseAndExpectStatusZero(window);
    // Proves that the error was really provoked; without it, the missing message checked next
    // would mean nothing.
    EXPECT_EQ(CountLines(demo_->Out(), "x error provoked"), 1) << demo_->Out();
    // This is how the message of Xlib's default error handler begins. That handler also ends the
    // process with a failure status, which the close above would have noticed.
    EXPECT_EQ(demo_->Err().find("X Error of failed request"), std::string::npos) << demo_->Err();
}

// A desktop's scale setting changed while the program runs (Xft.dpi, as
// GNOME's and KDE's settings write it): the window keeps its logical size in
// the new device pixels, paints at the new scale and takes input at it.
TEST_F(SdlWindowTest, TheWindowFollowsTheDesktopsScaleWhileItRuns) {
    constexpr int kWidth = 383, kHeight = 401;     // the demo's, logical
    constexpr int kSwatchX = 205, kSwatchY = 105;  // inside its red square
    constexpr useconds_t kPollUs = 20000;
    const Rgb red{255, 0, 0};
    SetXResources("Xft.dpi:\t96\n");
    const std::string window = Launch();
    ASSERT_FALSE(window.empty());
    EXPECT_EQ(GeometryOf(window), (Geometry{200, 200, kWidth, kHeight}));
    // Whole and fractional steps, and back.
    const struct {
        int dpi;
        const char* scale;
    } steps[] = {{192, "2"}, {144, "1.5"}, {120, "1.25"}, {96, "1"}};
    int clicks = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scale);
        const kit::render::DeviceScale scale = *kit::render::DeviceScale::Parse(step.scale);
        const auto device = [scale](int logical) { return static_cast<int>(scale.Start(logical)); };
        SetXResources("Xft.dpi:\t" + std::to_string(step.dpi) + "\n");
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(kToolTimeoutMs);
        while (GeometryOf(window).width != scale.Length(kWidth) &&
               std::chrono::steady_clock::now() < deadline)
            usleep(kPollUs);
        ASSERT_EQ(GeometryOf(window).height, scale.Length(kHeight));
        EXPECT_EQ(WaitForPixel(window, device(kSwatchX), device(kSwatchY), red), red);
        Click(window, device(kButtonX), device(kButtonY));
        ASSERT_TRUE(demo_->WaitForLines("invoked", ++clicks, kToolTimeoutMs));
    }
    CloseAndExpectStatusZero(window);
}

TEST_F(SdlWindowTest, AlertIsModalForItsWindowAndPlacedOverIt) {
    const std::string window = Launch({"--alert"});
    ASSERT_FALSE(window.empty());
    Click(window, kButtonX, kButtonY);
    ASSERT_TRUE(demo_->WaitForLine("invoked", kToolTimeoutMs));
    const std::string alert = FindWindow(kAlertTitle);
    ASSERT_FALSE(alert.empty());

    const std::string transient = Tool({"xprop", "-id", alert, "WM_TRANSIENT_FOR"});
    char parent[32];
    // The window id is a decimal string but xprop prints ids in hexadecimal: 2097164 has to be
    // looked for as 0x20000c.
    std::snprintf(parent, sizeof parent, "0x%lx", std::stoul(window));
    EXPECT_NE(transient.find(parent), std::string::npos) << transient;
    const Geometry main = GeometryOf(window);
    const Geometry over = GeometryOf(alert);
    // Centres are compared with a tolerance of 1 because integer halves drop half a pixel: a
    // window at 200 that is 383 wide gives 200 + 191 = 391.
    EXPECT_NEAR(over.x + over.width / 2, main.x + main.width / 2, 1);
    EXPECT_NEAR(over.y + over.height / 2, main.y + main.height / 2, 1);

    // The window under the alert takes no input while the alert is up.
    Click(window, kButtonX, kButtonY);
    // Answering the alert after the click gives the program a later event to report: once "alert
    // 0" is printed, the window can be closed and the invocations counted.
    Tool({"xdotool", "windowfocus", "--sync", alert, "key", "Return"});
    ASSERT_TRUE(demo_->WaitForLine("alert 0", kToolTimeoutMs));
    CloseAndExpectStatusZero(window);
    // Only the click that opened the alert may count; had the covered window taken the second one,
    // this would be 2.
    EXPECT_EQ(CountLines(demo_->Out(), "invoked"), 1) << demo_->Out();
}

}  // namespace
}  // namespace pentova::testing
