// What every driver of desktop windows does the same way, on each desktop it
// serves: x11 and sdl on a private Xvfb, wayland and sdl on a private Weston
// inside one. The kit window demo is driven from outside as a user would:
// clicks and keys, an alert, a close, dropped files, signals, a display that
// goes away, and an idle spell.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Image.h"
#include "tests/support/weston/WestonShotFixture.h"

namespace pentova::testing {

const char* ProgramUnderTest() { return KIT_DEMO; }

namespace {

using kit::render::Image;
using kit::render::ImagePtr;

enum class Desktop { kXvfb, kWeston };

struct DriverCase {
    const char* driver;
    Desktop desktop;
};

std::string NameOf(const DriverCase& c) {
    return std::string(c.driver) + (c.desktop == Desktop::kXvfb ? "OnXvfb" : "OnWeston");
}
std::string CaseName(const ::testing::TestParamInfo<DriverCase>& info) {
    return NameOf(info.param);
}
void PrintTo(const DriverCase& c, std::ostream* out) { *out << NameOf(c); }

constexpr int kOutputWidth = 1024, kOutputHeight = 768;
constexpr int kPollMs = 100, kSettleMs = 20000;
constexpr const char* kAlertTitle = "Demo Alert";
constexpr int kDemoWidth = 383;  // the demo window's content, by default
constexpr uint32_t kMagenta = 0xff00ff;
constexpr int kDropX = 150, kDropY = 150;  // where files are let go, in window coordinates
constexpr int kDragSide = 64;              // the Wayland drag source's window
// The close box above the content on Weston: the kit's own title bar, or
// libdecor's through SDL (its box from the right edge).
struct CloseBox {
    int x, above;
};
constexpr CloseBox kKitCloseBox{12, 11}, kLibdecorCloseBox{kDemoWidth - 16, 12};

// Where the demo window's content is: root coordinates on Xvfb, the
// output's on Weston.
struct Content {
    int x = 0, y = 0;
};

class DriverBehaviourTest : public WestonShotFixture,
                            public ::testing::WithParamInterface<DriverCase> {
protected:
    DriverBehaviourTest()
        : WestonShotFixture("driver-behaviour", kPollMs, kSettleMs, kOutputWidth, kOutputHeight) {}

    bool OnWeston() const { return GetParam().desktop == Desktop::kWeston; }

    void SetUp() override {
        if (OnWeston()) {
            WestonShotFixture::SetUp();
        } else {
            WindowShotFixture::SetUp();
        }
    }

    ChildProcess::Env DemoEnv() const {
        ChildProcess::Env env;
        if (OnWeston()) env = weston_.ClientEnv();
        env.set.push_back(std::string("KIT_DRIVER=") + GetParam().driver);
        env.unset.push_back("SDL_VIDEODRIVER");
        return env;
    }

    // Starts the demo and waits until its window shows; where its content is.
    std::optional<Content> Show(std::vector<std::string> args = {}) {
        args.insert(args.begin(), KIT_DEMO);
        demo_ = std::make_unique<ChildProcess>();
        EXPECT_TRUE(demo_->Start(args, DemoEnv()));
        if (!OnWeston()) {
            window_ = FindWindow({});
            if (window_.empty()) return std::nullopt;
            const Geometry g = GeometryOf(window_);
            return Content{g.x, g.y};
        }
        std::optional<Place> at;
        Eventually(weston_.OutputWindow(), [&](Image* shot) {
            at = DemoContent(shot);
            return at.has_value();
        });
        if (!at) {
            ADD_FAILURE() << "the demo never showed; it said: " << demo_->Err();
            return std::nullopt;
        }
        return Content{at->x, at->y};
    }

    void MoveTo(int x, int y) {
        if (OnWeston()) {
            MoveOnOutput(x, y);
        } else {
            Tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
        }
    }
    void ClickAt(const Content& at, int x, int y) {
        MoveTo(at.x + x, at.y + y);
        Tool({"xdotool", "click", "1"});
    }
    // A key typed into the demo's window with that title (empty: the main
    // one). Weston gives the focus to what it shows; Xvfb has no window
    // manager to, so the key goes there by name.
    void Key(const char* key, const std::string& title = {}) {
        if (OnWeston()) {
            Tool({"xdotool", "key", key});
        } else {
            Tool({"xdotool", "windowfocus", "--sync", FindWindow(title), "key", key});
        }
    }
    void Close(const Content& at) {
        if (!OnWeston()) return CloseAndExpectStatusZero(window_);
        const CloseBox box = DriverIs("sdl") ? kLibdecorCloseBox : kKitCloseBox;
        ClickAt(at, box.x, -box.above);
        ExpectExit(0);
    }
    void LoseDisplay() {
        if (OnWeston()) {
            weston_.Stop();
        } else {
            xvfb_.Stop();
        }
    }
    std::string LostLine() const {
        if (OnWeston())
            return "kit_window_demo: lost its connection to the Wayland compositor at "
                   "WAYLAND_DISPLAY=wayland-pentova-test; start it again\n";
        return std::string("kit_window_demo: lost its connection to the X server at DISPLAY=") +
               std::getenv("DISPLAY") + "; start it again\n";
    }
    bool DriverIs(const char* name) const { return std::strcmp(GetParam().driver, name) == 0; }

    // Drags the files from another client and lets go over the window.
    void Drop(const Content& at, const std::vector<std::string>& files) {
        if (!OnWeston()) {
            std::vector<std::string> drag = {XDND_DRAG, window_, std::to_string(at.x + kDropX),
                                             std::to_string(at.y + kDropY)};
            drag.insert(drag.end(), files.begin(), files.end());
            Tool(drag);  // returns once the window has taken the drop
            return;
        }
        std::vector<std::string> drag_args = {WL_DRAG};
        drag_args.insert(drag_args.end(), files.begin(), files.end());
        // The offer its own drag makes it over its own window is never its to
        // free (freeing it cancels the drag): a leak check of the tool would fail.
        ChildProcess::Env drag_env = weston_.ClientEnv();
        const char* asan = std::getenv("ASAN_OPTIONS");
        drag_env.set.push_back(std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "") +
                               ":detect_leaks=0");
        ChildProcess drag;
        ASSERT_TRUE(drag.Start(drag_args, drag_env));
        ASSERT_TRUE(drag.WaitForLine("shown", kToolTimeoutMs)) << drag.Err();
        ImagePtr magenta = kit::render::NewImage(kDragSide, kDragSide);
        magenta->Fill(0xff000000 | kMagenta);
        std::optional<Place> source;
        Eventually(weston_.OutputWindow(), [&](Image* shot) {
            source = Find(shot, magenta.get());
            return source.has_value();
        });
        ASSERT_TRUE(source) << "the drag source never showed";
        MoveTo(source->x + kDragSide / 2, source->y + kDragSide / 2);
        ASSERT_TRUE(drag.WaitForLine("pointer in", kToolTimeoutMs)) << drag.Out();
        Tool({"xdotool", "mousedown", "1"});
        ASSERT_TRUE(drag.WaitForLine("dragging", kToolTimeoutMs)) << drag.Err();
        Tool(
            {"xdotool", "mousemove", std::to_string(at.x + kDropX), std::to_string(at.y + kDropY)});
        Tool({"xdotool", "mousemove", std::to_string(at.x + kDropX + 1),
              std::to_string(at.y + kDropY + 1)});
        // Let go only once the window has taken the offer, as a user would see it.
        ASSERT_TRUE(drag.WaitForLine("accepted", kToolTimeoutMs)) << drag.Out();
        Tool({"xdotool", "mouseup", "1"});
        int status = 0;
        EXPECT_TRUE(drag.WaitForExit(kExitTimeoutMs, &status) && WIFEXITED(status) &&
                    WEXITSTATUS(status) == 0)
            << "the drop was not finished: " << drag.Out() << drag.Err();
    }

    void ExpectExit(int code) {
        int status = 0;
        ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "still running";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == code)
            << "wait status " << status << "; stderr: " << demo_->Err();
    }

    std::string window_;  // the demo's X window on Xvfb
};

TEST_P(DriverBehaviourTest, ClicksAndEnterInvokeTheButtonAndTheCloseEndsIt) {
    const std::optional<Content> at = Show();
    ASSERT_TRUE(at);
    ClickAt(*at, kButtonX, kButtonY);
    ASSERT_TRUE(demo_->WaitForLine("invoked", kToolTimeoutMs)) << demo_->Err();
    Key("Return");
    ASSERT_TRUE(demo_->WaitForLines("invoked", 2, kToolTimeoutMs)) << demo_->Out();
    Key("Escape");  // no cancel button: nothing
    Close(*at);
    EXPECT_EQ(CountLines(demo_->Out(), "invoked"), 2) << demo_->Out();
}

TEST_P(DriverBehaviourTest, TheAlertTakesEnterOrEscapeAndTheWindowGoesOn) {
    if (OnWeston() && DriverIs("sdl"))
        GTEST_SKIP() << "SDL 2.26 through libdecor leaves a closed window's xdg_toplevel alive "
                        "and crashes on the compositor's next configure of it";
    const std::optional<Content> at = Show({"--alert"});
    ASSERT_TRUE(at);
    const char* keys[] = {"Return", "Escape"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(keys[i]);
        ClickAt(*at, kButtonX, kButtonY);
        ASSERT_TRUE(demo_->WaitForLines("invoked", i + 1, kToolTimeoutMs)) << demo_->Out();
        if (!OnWeston()) {
            ASSERT_FALSE(FindWindow(kAlertTitle).empty());
        }
        Key(keys[i], kAlertTitle);
        ASSERT_TRUE(demo_->WaitForLines("alert 0", i + 1, kToolTimeoutMs)) << demo_->Out();
    }
    Close(*at);
    EXPECT_EQ(CountLines(demo_->Out(), "alert 0"), 2) << demo_->Out();
}

TEST_P(DriverBehaviourTest, DroppedFilesArriveAsOneRefsMessageInOrder) {
    if (OnWeston() && DriverIs("sdl"))
        GTEST_SKIP() << "SDL 2.26's Wayland back end accepts the offer and never finishes the drop";
    const std::optional<Content> at = Show();
    ASSERT_TRUE(at);
    std::vector<std::string> files;
    // Spaces and non-ASCII travel percent-encoded; a literal % must not be decoded twice.
    for (const char* name : {"b.txt", "with space.txt", "W\xC3\xBCrfel%41.txt"}) {
        files.push_back((dir_ / name).string());
        std::ofstream(files.back()) << name;
    }
    Drop(*at, files);
    ASSERT_TRUE(demo_->WaitForLine("ref " + files.back(), settle_ms_)) << demo_->Out();
    std::string expected = "refs " + std::to_string(files.size()) + "\n";
    for (const std::string& file : files) expected += "ref " + file + "\n";
    EXPECT_EQ(demo_->Out(), expected);
}

TEST_P(DriverBehaviourTest, ATerminationSignalEndsItPromptlyWithTheSignalsStatus) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_TRUE(Show());
        demo_->Signal(signal);
        int status = 0;
        ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "ignored the signal";
        // The kit re-raises the signal after cleaning up, so the status names it.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "wait status " << status << "; stderr: " << demo_->Err();
    }
}

TEST_P(DriverBehaviourTest, ALostDisplayEndsItWithOneLineAndStatusOne) {
    ASSERT_TRUE(Show());
    LoseDisplay();
    ExpectExit(1);
    EXPECT_EQ(demo_->Err(), LostLine());
}

TEST_P(DriverBehaviourTest, AnIdleProgramNeverWakesUp) {
    if (kRuntimeWakesItself) GTEST_SKIP() << "the sanitizer's own thread wakes on a timer";
    ASSERT_TRUE(Show());
    EXPECT_EQ(demo_->WakeupsWhileIdle(kIdleQuietMs, kIdlePeriodMs, kToolTimeoutMs), 0);
}

INSTANTIATE_TEST_SUITE_P(Desktops, DriverBehaviourTest,
                         ::testing::Values(DriverCase{"x11", Desktop::kXvfb},
                                           DriverCase{"sdl", Desktop::kXvfb},
                                           DriverCase{"wayland", Desktop::kWeston},
                                           DriverCase{"sdl", Desktop::kWeston}),
                         CaseName);

}  // namespace
}  // namespace pentova::testing
