// The kit window demo on the Wayland driver, under a private Weston (X11 back
// end, pixman renderer) inside the test's Xvfb: looked at through Weston's
// output window and driven by input injected into it, as a player would.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "Image.h"
#include "tests/support/weston/WestonShotFixture.h"

namespace pentova::testing {

const char* ProgramUnderTest() { return KIT_DEMO; }
namespace {

using kit::render::Image;
using kit::render::ImagePtr;

constexpr int kOutputWidth = 1024, kOutputHeight = 768;
constexpr int kPollMs = 100, kSettleMs = 20000;
// The demo's swatch: a red square in a blue outline, in window coordinates.
constexpr int kSwatchLeft = 200, kSwatchTop = 100, kSwatchSide = 20;
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff;
// The kit's title bar above the content: its height, the colours that say
// whether the window is active, and its close box.
constexpr int kTitleHeight = 22;
constexpr uint32_t kActiveTitle = 0xffcb00, kInactiveTitle = 0xe8e8e8;
constexpr int kCloseX = 12, kCloseAbove = 11;
constexpr int kTitleProbeX = 150;  // a point of the bar clear of the close box and the title
constexpr int kDropX = 150, kDropY = 150;
constexpr uint32_t kMagenta = 0xff00ff;  // the drag source's window
constexpr int kDragSide = 64;
constexpr const char* kNoSocket = "wayland-nobody-here";
constexpr useconds_t kWestonMotionUs = 100000;

// Where the demo window's content is on Weston's output.
struct Content {
    int x = 0, y = 0;
};

class WaylandWindowTest : public WestonShotFixture {
protected:
    WaylandWindowTest()
        : WestonShotFixture("wayland-window", kPollMs, kSettleMs, kOutputWidth, kOutputHeight) {}

    ChildProcess::Env DemoEnv() const {
        ChildProcess::Env env = weston_.ClientEnv();
        env.set.push_back("KIT_DRIVER=wayland");
        return env;
    }

    // Starts the demo and waits until its content shows; where it is.
    std::optional<Content> Show(std::vector<std::string> args = {},
                                const ChildProcess::Env* env = nullptr) {
        args.insert(args.begin(), KIT_DEMO);
        demo_ = std::make_unique<ChildProcess>();
        EXPECT_TRUE(demo_->Start(args, env != nullptr ? *env : DemoEnv()));
        return WaitForSwatch();
    }

    std::optional<Content> WaitForSwatch(std::optional<Content> not_at = std::nullopt) {
        ImagePtr swatch = kit::render::NewImage(kSwatchSide, kSwatchSide);
        for (int y = 0; y < kSwatchSide; ++y)
            for (int x = 0; x < kSwatchSide; ++x) {
                const bool edge = x == 0 || y == 0 || x == kSwatchSide - 1 || y == kSwatchSide - 1;
                swatch->Row(y)[x] = 0xff000000 | (edge ? kBlue : kRed);
            }
        std::optional<Place> at;
        Eventually(weston_.OutputWindow(), [&](Image* shot) {
            at = Find(shot, swatch.get());
            return at.has_value() &&
                   !(not_at && at->x - kSwatchLeft == not_at->x && at->y - kSwatchTop == not_at->y);
        });
        if (!at || (not_at && at->x - kSwatchLeft == not_at->x)) {
            ADD_FAILURE() << "the demo never showed there; it said: " << demo_->Err();
            return std::nullopt;
        }
        return Content{at->x - kSwatchLeft, at->y - kSwatchTop};
    }
    // Waits until the content shows somewhere else than at.
    std::optional<Content> WaitForSwatchAway(const Content& at) { return WaitForSwatch(at); }

    void ClickAt(int x, int y) { ClickThroughWeston(kOutputWidth, kOutputHeight, x, y); }
    // The same way to a point of the output, without a click.
    static void MoveTo(int x, int y) {
        Tool({"xdotool", "mousemove", "0", "0"});
        Tool({"xdotool", "mousemove", std::to_string(kOutputWidth - 1),
              std::to_string(kOutputHeight - 1)});
        Tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
    }
    static void Key(const char* key) { Tool({"xdotool", "key", key}); }

    // Waits until the title bar above the content has the colour.
    bool TitleTurns(const Content& at, uint32_t colour) {
        return Eventually(weston_.OutputWindow(), [&](Image* shot) {
                   return Pixel(shot, at.x + kTitleProbeX, at.y - kTitleHeight / 2) == colour;
               }) != nullptr;
    }

    void ExpectExit(int code) {
        int status = 0;
        ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "still running";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == code)
            << "wait status " << status << "; stderr: " << demo_->Err();
    }
};

TEST_F(WaylandWindowTest, ContentUnderTheKitsTitleBarTakesClicksAndTheCloseBoxEndsIt) {
    const std::optional<Content> at = Show();
    ASSERT_TRUE(at);
    // The whole frame below a bar of exactly its height: the row above the
    // content is the bar's edge, the one above the bar Weston's desktop.
    ImagePtr shot = Shot(weston_.OutputWindow());
    ASSERT_TRUE(shot);
    EXPECT_EQ(Pixel(shot.get(), at->x + kTitleProbeX, at->y - kTitleHeight / 2), kActiveTitle);
    EXPECT_NE(Pixel(shot.get(), at->x + kTitleProbeX, at->y - kTitleHeight - 1), kActiveTitle);

    ClickAt(at->x + kButtonX, at->y + kButtonY);
    ASSERT_TRUE(demo_->WaitForLine("invoked", kToolTimeoutMs)) << demo_->Err();
    // A press on the bar is not a press on the content beneath.
    ClickAt(at->x + kButtonX, at->y - kTitleHeight / 2);
    Key("Return");
    ASSERT_TRUE(demo_->WaitForLines("invoked", 2, kToolTimeoutMs)) << demo_->Out();
    EXPECT_EQ(CountLines(demo_->Out(), "invoked"), 2) << demo_->Out();

    ClickAt(at->x + kCloseX, at->y - kCloseAbove);
    ExpectExit(0);
}

// Weston's kiosk shell shows every window fullscreen: a window that fills
// the screen has no title bar, and its content takes clicks where it is.
class KioskWindowTest : public WaylandWindowTest {
protected:
    KioskWindowTest() { shell_ = "kiosk-shell.so"; }
};

TEST_F(KioskWindowTest, AFullscreenWindowHasNoTitleBarOfItsOwn) {
    const std::optional<Content> at = Show();
    ASSERT_TRUE(at);
    ImagePtr shot = Shot(weston_.OutputWindow());
    ASSERT_TRUE(shot);
    for (uint32_t bar : {kActiveTitle, kInactiveTitle})
        EXPECT_NE(Pixel(shot.get(), at->x + kTitleProbeX, at->y - kTitleHeight / 2), bar);
    ClickAt(at->x + kButtonX, at->y + kButtonY);
    ASSERT_TRUE(demo_->WaitForLine("invoked", kToolTimeoutMs)) << demo_->Err();
}

TEST_F(WaylandWindowTest, DraggingTheTitleBarMovesTheWindowWithItsContent) {
    const std::optional<Content> at = Show();
    ASSERT_TRUE(at);
    constexpr int kBy = 60;  // down and to the right, within the output either way
    const int from_x = at->x + kTitleProbeX, from_y = at->y - kTitleHeight / 2;
    MoveTo(from_x, from_y);
    // Input paced as a hand would: Weston takes the motion before the press,
    // and the window's request to move before the pointer goes on.
    usleep(kWestonMotionUs);
    Tool({"xdotool", "mousedown", "1"});
    usleep(kWestonMotionUs);
    Tool({"xdotool", "mousemove", std::to_string(from_x + kBy / 2),
          std::to_string(from_y + kBy / 2)});
    Tool({"xdotool", "mousemove", std::to_string(from_x + kBy), std::to_string(from_y + kBy)});
    usleep(kWestonMotionUs);
    Tool({"xdotool", "mouseup", "1"});
    const std::optional<Content> moved = WaitForSwatchAway(*at);
    ASSERT_TRUE(moved) << "the window did not move";
    EXPECT_EQ(moved->x - at->x, moved->y - at->y) << "it did not follow the pointer";
    // The move is the compositor's: the content saw no press.
    ClickAt(moved->x + kButtonX, moved->y + kButtonY);
    ASSERT_TRUE(demo_->WaitForLine("invoked", kToolTimeoutMs));
    EXPECT_EQ(CountLines(demo_->Out(), "invoked"), 1) << demo_->Out();
}

TEST_F(WaylandWindowTest, AlertTakesTheFocusAndEnterOrEscapeAndGivesItBack) {
    const std::optional<Content> at = Show({"--alert"});
    ASSERT_TRUE(at);
    const char* keys[] = {"Return", "Escape"};
    for (int i = 0; i < 2; ++i) {
        const char* key = keys[i];
        SCOPED_TRACE(key);
        ASSERT_TRUE(TitleTurns(*at, kActiveTitle)) << "the window does not have the focus";
        ClickAt(at->x + kButtonX, at->y + kButtonY);
        // The alert over it is active, so the window's own bar is not.
        ASSERT_TRUE(TitleTurns(*at, kInactiveTitle)) << "the alert never took the focus";
        Key(key);
        ASSERT_TRUE(demo_->WaitForLines("alert 0", i + 1, kToolTimeoutMs)) << demo_->Out();
    }
    EXPECT_TRUE(TitleTurns(*at, kActiveTitle)) << "the focus did not come back";
    EXPECT_EQ(CountLines(demo_->Out(), "alert 0"), 2) << demo_->Out();
    ClickAt(at->x + kCloseX, at->y - kCloseAbove);
    ExpectExit(0);
}

TEST_F(WaylandWindowTest, DroppedFilesArriveAsOneRefsMessage) {
    const std::optional<Content> at = Show();
    ASSERT_TRUE(at);
    std::vector<std::string> files;
    for (const char* name : {"first file.txt", "second.txt"}) {
        files.push_back((dir_ / name).string());
        std::ofstream(files.back()) << name;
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
    // The source's window, found by its colour.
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
    Tool({"xdotool", "mousemove", std::to_string(at->x + kDropX), std::to_string(at->y + kDropY)});
    Tool({"xdotool", "mousemove", std::to_string(at->x + kDropX + 1),
          std::to_string(at->y + kDropY + 1)});
    // Let go only once the window has taken the offer, as a user would see it.
    ASSERT_TRUE(drag.WaitForLine("accepted", kToolTimeoutMs)) << drag.Out();
    Tool({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(demo_->WaitForLine("ref " + files[1], settle_ms_)) << demo_->Out();
    EXPECT_EQ(CountLines(demo_->Out(), "refs 2"), 1) << demo_->Out();
    EXPECT_NE(demo_->Out().find("ref " + files[0] + "\n"), std::string::npos) << demo_->Out();
    int status = 0;
    EXPECT_TRUE(drag.WaitForExit(kExitTimeoutMs, &status) && WIFEXITED(status) &&
                WEXITSTATUS(status) == 0)
        << "the drop was not finished: " << drag.Out() << drag.Err();
}

TEST_F(WaylandWindowTest, ALostCompositorEndsTheProgramWithOneLineAndStatusOne) {
    ASSERT_TRUE(Show());
    weston_.Stop();
    ExpectExit(1);
    EXPECT_EQ(demo_->Err(),
              "kit_window_demo: lost its connection to the Wayland compositor at "
              "WAYLAND_DISPLAY=wayland-pentova-test; start it again\n");
}

TEST_F(WaylandWindowTest, AnIdleProgramNeverWakesUp) {
    if (kRuntimeWakesItself) GTEST_SKIP() << "the sanitizer's own thread wakes on a timer";
    ASSERT_TRUE(Show());
    EXPECT_EQ(demo_->WakeupsWhileIdle(kIdleQuietMs, kIdlePeriodMs, kToolTimeoutMs), 0);
}

TEST_F(WaylandWindowTest, TerminationSignalEndsTheProgramPromptly) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(signal));
        ASSERT_TRUE(Show());
        demo_->Signal(signal);
        int status = 0;
        ASSERT_TRUE(demo_->WaitForExit(kExitTimeoutMs, &status)) << "ignored the signal";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "wait status " << status << "; stderr: " << demo_->Err();
    }
}

// Without KIT_DRIVER: the compositor serves where it answers, even with an X
// server beside it (XWayland); where it does not, X11 does, saying nothing.
TEST_F(WaylandWindowTest, TheCompositorIsChosenWhereItAnswersAndX11Otherwise) {
    ChildProcess::Env env = weston_.ClientEnv();
    env.set.push_back(std::string("DISPLAY=") + std::getenv("DISPLAY"));
    env.unset = {"KIT_DRIVER", "SDL_VIDEODRIVER"};
    ASSERT_TRUE(Show({}, &env));
    std::string out;
    EXPECT_NE(ChildProcess::Run(
                  {"xdotool", "search", "--onlyvisible", "--pid", std::to_string(demo_->Pid())},
                  &out, kToolTimeoutMs),
              0)
        << "an X window as well: " << out;
    demo_.reset();

    env.set.push_back(std::string("WAYLAND_DISPLAY=") + kNoSocket);
    demo_ = std::make_unique<ChildProcess>();
    ASSERT_TRUE(demo_->Start({KIT_DEMO}, env));
    EXPECT_FALSE(FindWindow({}).empty()) << demo_->Err();
    EXPECT_EQ(demo_->Err(), "");
}

}  // namespace
}  // namespace pentova::testing
