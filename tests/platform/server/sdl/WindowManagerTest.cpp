// The kit's windows as players have them: with no window manager and under
// Debian's openbox, a reparenting one. Where the content lands, what the
// window manager is told about an alert, where the focus goes, and how the
// program ends when its window is closed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>

#include "SdlWindowFixture.h"

namespace pentova::testing {
namespace {

constexpr const char* kAlertTitle = "Demo Alert";
constexpr useconds_t kPollUs = 20000;
constexpr int kSettleMs = 2000;  // long enough for the window manager to act on a request
constexpr int kLeft = 200, kTop = 200, kWidth = 383, kHeight = 401;  // the demo's frame
// _MOTIF_WM_HINTS functions.
constexpr unsigned long kMotifFunctionsValid = 0x1;
constexpr unsigned long kMotifFuncAll = 0x1, kMotifFuncResize = 0x2, kMotifFuncMove = 0x4,
                        kMotifFuncMinimize = 0x8, kMotifFuncMaximize = 0x10, kMotifFuncClose = 0x20;

struct DesktopCase {
    const char* name;
    bool openbox;
};
// Each test runs on both, in this order.
constexpr DesktopCase kDesktops[] = {{"no window manager", false}, {"openbox", true}};
constexpr const char* kNoOpenbox = "openbox is not installed (apt-get install openbox)";

class WindowManagerTest : public SdlWindowFixture {
protected:
    // The case's window manager is running; false where it cannot be had.
    bool OnDesktop(const DesktopCase& c) { return !c.openbox || StartOpenbox(); }
};

// The functions field of the window's Motif hints, or -1 without one.
long MotifFunctions(const std::string& hints) {
    std::smatch m;
    if (!std::regex_search(hints, m, std::regex(R"(= (0x[0-9a-f]+), (0x[0-9a-f]+))"))) return -1;
    if ((std::stoul(m[1], nullptr, 16) & kMotifFunctionsValid) == 0) return -1;
    return static_cast<long>(std::stoul(m[2], nullptr, 16));
}

// Polls until the condition holds or the time passes.
bool Within(int ms, const std::function<bool()>& holds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!holds()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        usleep(kPollUs);
    }
    return true;
}

bool Eventually(const std::function<bool()>& holds) { return Within(kToolTimeoutMs, holds); }

std::string Hex(const std::string& window) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", std::stoul(window));
    return text;
}

TEST_F(WindowManagerTest, ContentAtItsFrameAlertIsAModalDialogAndFocusComesBack) {
    for (const DesktopCase& c : kDesktops) {
        SCOPED_TRACE(c.name);
        if (!OnDesktop(c)) GTEST_SKIP() << kNoOpenbox;
        const std::string window = Launch({"--alert"});
        ASSERT_FALSE(window.empty());
        // The content, not the window manager's frame, is at the asked place.
        const Geometry g = GeometryOf(window);
        EXPECT_EQ(g.x, kLeft);
        EXPECT_EQ(g.y, kTop);
        EXPECT_EQ(g.width, kWidth);
        EXPECT_EQ(g.height, kHeight);
        ASSERT_EQ(WaitForFocus(window), window) << "a new window gets the focus";

        // Enter reaches the default button, which opens the alert.
        Tool({"xdotool", "key", "Return"});
        ASSERT_TRUE(demo_->WaitForLines("invoked", 1, kToolTimeoutMs));
        const std::string alert = FindWindow(kAlertTitle);
        ASSERT_FALSE(alert.empty());
        EXPECT_NE(Property(alert, "_NET_WM_WINDOW_TYPE").find("= _NET_WM_WINDOW_TYPE_DIALOG\n"),
                  std::string::npos);
        EXPECT_NE(Property(alert, "_NET_WM_STATE").find("_NET_WM_STATE_MODAL"), std::string::npos);
        EXPECT_NE(Property(alert, "WM_TRANSIENT_FOR").find(Hex(window)), std::string::npos);
        // It can be moved, nothing else: no minimise or zoom, and no close
        // function since alerts are not closable.
        const long functions = MotifFunctions(Property(alert, "_MOTIF_WM_HINTS"));
        ASSERT_GE(functions, 0) << "the alert lists no functions";
        EXPECT_EQ(functions & kMotifFuncAll, 0);
        EXPECT_EQ(functions & (kMotifFuncResize | kMotifFuncMinimize | kMotifFuncMaximize |
                               kMotifFuncClose),
                  0);
        EXPECT_NE(functions & kMotifFuncMove, 0);
        EXPECT_EQ(WaitForFocus(alert), alert) << "the alert takes the focus";
        EXPECT_GT(StackPosition(alert), StackPosition(window)) << "the alert is above its window";
        if (c.openbox) {
            const std::string actions = Property(alert, "_NET_WM_ALLOWED_ACTIONS");
            EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
            EXPECT_EQ(actions.find("_NET_WM_ACTION_RESIZE"), std::string::npos) << actions;
            // openbox offers minimise for every window whatever its hints, but
            // minimises a dialog together with the window it belongs to, so no
            // board is left that answers nothing.
            if (actions.find("_NET_WM_ACTION_MINIMIZE") != std::string::npos) {
                // The program asks once for its alert to be activated when it
                // sees it mapped; late under load, that request lands after the
                // minimise and undoes it. So the minimise is repeated until it
                // holds: what counts is that the window goes with the alert.
                const auto iconic = [&] {
                    return Property(window, "WM_STATE").find("Iconic") != std::string::npos;
                };
                EXPECT_TRUE(Eventually([&] {
                    Tool({"xdotool", "windowminimize", alert});
                    return Within(kSettleMs, iconic);
                })) << "the alert was minimised without its window";
                Tool({"xdotool", "windowactivate", "--sync", window});
                ASSERT_EQ(WaitForFocus(alert), alert) << "restored, the alert has the focus";
            }
        }

        // Closed with Enter, the alert gives the focus back, so the next Enter
        // reaches the window again.
        Tool({"xdotool", "key", "Return"});
        ASSERT_TRUE(demo_->WaitForLines("alert 0", 1, kToolTimeoutMs));
        EXPECT_EQ(WaitForFocus(window), window) << "focus did not come back to the window";
        Tool({"xdotool", "key", "Return"});
        ASSERT_TRUE(demo_->WaitForLines("invoked", 2, kToolTimeoutMs)) << demo_->Out();
        EXPECT_EQ(WaitForFocus(FindWindow(kAlertTitle)), FindWindow(kAlertTitle));
        Tool({"xdotool", "key", "Return"});
        ASSERT_TRUE(demo_->WaitForLines("alert 0", 2, kToolTimeoutMs));
        EXPECT_EQ(WaitForFocus(window), window);

        CloseAndExpectStatusZero(window);
        EXPECT_EQ(CountLines(demo_->Out(), "invoked"), 2) << demo_->Out();
    }
}

// A desktop may hide an alert on its own (a window manager that minimises
// it alone, a tool that unmaps it): going to its window brings it back, and
// the window, which answers nothing while the alert is up, plays on after it.
TEST_F(WindowManagerTest, AHiddenAlertComesBackWhenItsWindowIsClickedOrActivated) {
    for (const DesktopCase& c : kDesktops) {
        SCOPED_TRACE(c.name);
        if (!OnDesktop(c)) GTEST_SKIP() << kNoOpenbox;
        const std::string window = Launch({"--alert"});
        ASSERT_FALSE(window.empty());
        Click(window, kButtonX, kButtonY);
        ASSERT_TRUE(demo_->WaitForLines("invoked", 1, kToolTimeoutMs));
        const std::string alert = FindWindow(kAlertTitle);
        ASSERT_FALSE(alert.empty());
        ASSERT_EQ(WaitForFocus(alert), alert);
        const auto viewable = [&] {
            return Tool({"xwininfo", "-id", alert}).find("IsViewable") != std::string::npos;
        };
        // openbox minimises a dialog with its window; the window is then
        // activated as from a task bar. Without one the alert alone goes and
        // the window is clicked.
        EXPECT_TRUE(Eventually([&] {
            Tool({"xdotool", c.openbox ? "windowminimize" : "windowunmap", alert});
            return Within(kSettleMs, [&] { return !viewable(); });
        })) << "the alert never went";
        if (c.openbox) {
            Tool({"xdotool", "windowactivate", "--sync", window});
        } else {
            Click(window, kButtonX, kButtonY);
        }
        EXPECT_TRUE(Eventually(viewable)) << "the alert did not come back";
        ASSERT_EQ(WaitForFocus(alert), alert) << "the alert is back without the focus";
        Tool({"xdotool", "key", "Return"});
        ASSERT_TRUE(demo_->WaitForLines("alert 0", 1, kToolTimeoutMs)) << demo_->Out();
        // The click on the window under the alert did nothing; now it plays on.
        EXPECT_EQ(WaitForFocus(window), window);
        Click(window, kButtonX, kButtonY);
        ASSERT_TRUE(demo_->WaitForLines("invoked", 2, kToolTimeoutMs)) << demo_->Out();
        ASSERT_FALSE(FindWindow(kAlertTitle).empty());
        Tool({"xdotool", "key", "Return"});
        ASSERT_TRUE(demo_->WaitForLines("alert 0", 2, kToolTimeoutMs));
        CloseAndExpectStatusZero(window);
        EXPECT_EQ(CountLines(demo_->Out(), "invoked"), 2) << demo_->Out();
    }
}

}  // namespace
}  // namespace pentova::testing
