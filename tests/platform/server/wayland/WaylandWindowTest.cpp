// The kit window demo on the Wayland driver, under a private Weston (X11 back
// end, pixman renderer) inside the test's Xvfb: looked at through Weston's
// output window and driven by input injected into it, as a player would.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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
// The kit's title bar above the content: its height, the colours that say
// whether the window is active, and its close box.
constexpr int kTitleHeight = 22;
constexpr uint32_t kActiveTitle = 0xffcb00, kInactiveTitle = 0xe8e8e8;
constexpr int kCloseX = 12, kCloseAbove = 11;
constexpr int kTitleProbeX = 150;  // a point of the bar clear of the close box and the title
constexpr const char* kNoSocket = "wayland-nobody-here";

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

    std::optional<Content> WaitForSwatch() {
        std::optional<Place> at;
        Eventually(weston_.OutputWindow(), [&](Image* shot) {
            at = DemoContent(shot);
            return at.has_value();
        });
        if (!at) {
            ADD_FAILURE() << "the demo never showed there; it said: " << demo_->Err();
            return std::nullopt;
        }
        return Content{at->x, at->y};
    }

    void ClickAt(int x, int y) { ClickOnOutput(x, y); }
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
    MoveOnOutput(from_x, from_y);
    Tool({"xdotool", "mousedown", "1"});
    ASSERT_TRUE(weston_.Sync());
    // The move starts once the window has asked for it, which no one can
    // see: the pointer goes down the diagonal a pixel at a time until the
    // window follows, then the rest of the way.
    std::optional<Place> moved_at;
    int step = 0;
    for (; step < kBy && !moved_at; ++step) {
        Tool(
            {"xdotool", "mousemove", std::to_string(from_x + step), std::to_string(from_y + step)});
        ASSERT_TRUE(weston_.Sync());
        ImagePtr shot = Shot(weston_.OutputWindow());
        ASSERT_TRUE(shot);
        const std::optional<Place> now = DemoContent(shot.get());
        if (now && (now->x != at->x || now->y != at->y)) moved_at = now;
    }
    ASSERT_TRUE(moved_at) << "the window never followed the pointer";
    Tool({"xdotool", "mousemove", std::to_string(from_x + kBy), std::to_string(from_y + kBy)});
    ASSERT_TRUE(weston_.Sync());
    Tool({"xdotool", "mouseup", "1"});
    ASSERT_TRUE(weston_.Sync());
    // Where the window comes to rest: the same place in two shots running.
    std::optional<Place> last, rest;
    Eventually(weston_.OutputWindow(), [&](Image* shot) {
        const std::optional<Place> now = DemoContent(shot);
        if (now && last && now->x == last->x && now->y == last->y) rest = now;
        last = now;
        return rest.has_value();
    });
    ASSERT_TRUE(rest) << "the window never came to rest";
    const std::optional<Content> moved = Content{rest->x, rest->y};
    ASSERT_NE(moved->x, at->x) << "the window did not move";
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
