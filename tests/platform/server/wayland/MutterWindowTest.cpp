// The kit window demo on the Wayland driver under GNOME's mutter (headless,
// one virtual monitor, a private session bus), which leaves decorations to
// the client. Keys go in through mutter's RemoteDesktop interface.
#include <optional>
#include <string>

#include "TypistCompositorTest.h"
#include "WindowShotFixture.h"
#include "tests/support/mutter/MutterServer.h"

namespace pentova::testing {
namespace {

class MutterWindowTest : public TypistCompositorTest<MutterServer> {
protected:
    MutterWindowTest() : TypistCompositorTest(MUTTER_KEYS) {}
};

TEST_F(MutterWindowTest, TheFirstFrameIsShownAndAFixedWindowTakesKeysAndItsAlertToo) {
    ASSERT_NO_FATAL_FAILURE(ExpectFirstFrameThenExit());
    ASSERT_TRUE(demo_.Start({KIT_DEMO, "--alert"}, server_.ClientEnv()));
    ASSERT_TRUE(Until({"Return"}, "invoked", 1)) << demo_.Err();
    // Escape to the window under the alert is dropped, so it may be sent again.
    ASSERT_TRUE(Until({"Escape"}, "alert 0", 1)) << demo_.Out();
    // mutter's close shortcut, once the window has the focus back.
    CloseUntilExit(
        [this] { return server_.Key("+Alt_L") && server_.Key("F4") && server_.Key("-Alt_L"); },
        "Alt+F4 never closed it: ");
}

// mutter nested in the test's Xvfb, looked at through its output window: an
// alert that says it is modal for its window (GNOME's gtk_shell1) is placed
// over it, centred across it, as GTK's dialogs are.
class MutterPlacementTest : public WindowShotFixture {
protected:
    static constexpr int kPollMs = 100, kSettleMs = 20000;
    static constexpr int kDemoWidth = 383, kDemoHeight = 401;  // the demo's content
    static constexpr uint32_t kActiveTitle = 0xffcb00;         // the kit's bar with the focus
    static constexpr int kMinBar = 100;      // a run of the bar's colour at least this long
    static constexpr int kTitleHeight = 22;  // the kit's bar above the content

    MutterPlacementTest() : WindowShotFixture("mutter-placement", kPollMs, kSettleMs) {}

    void SetUp() override {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        std::string why;
        if (!MutterServer::Installed(MUTTER_KEYS, &why)) GTEST_SKIP() << why;
        ASSERT_TRUE(server_.StartNested(&why)) << why;
    }
    void TearDown() override {
        demo_.reset();
        WindowShotFixture::TearDown();
    }

    // The first and last column of the first row that holds a long run of
    // the active bar's colour, outside the window's own bar: the alert's.
    static std::optional<Place> BarEnds(kit::render::Image* shot, const Place& board, int* top) {
        for (int y = 0; y < shot->h; ++y) {
            if (y >= board.y - kTitleHeight && y < board.y) continue;
            int first = -1, last = -1;
            for (int x = 0; x < shot->w; ++x) {
                if (Pixel(shot, x, y) != kActiveTitle) continue;
                if (first < 0) first = x;
                last = x;
            }
            if (first >= 0 && last - first >= kMinBar) {
                *top = y;
                return Place{first, last};
            }
        }
        return std::nullopt;
    }

    MutterServer server_;
};

TEST_F(MutterPlacementTest, TheAlertIsCentredAcrossItsWindow) {
    demo_ = std::make_unique<ChildProcess>();
    ChildProcess::Env env = server_.ClientEnv();
    env.set.push_back("KIT_DRIVER=wayland");
    ASSERT_TRUE(demo_->Start({KIT_DEMO, "--alert"}, env));
    std::optional<Place> board;
    Eventually(server_.OutputWindow(), [&](kit::render::Image* shot) {
        board = DemoContent(shot);
        return board.has_value();
    });
    ASSERT_TRUE(board) << "the demo never showed: " << demo_->Err();
    std::optional<Place> bar;
    int top = -1;
    for (int waited = 0; waited < kToolTimeoutMs && !demo_->WaitForLine("invoked", kPollMs);
         waited += kPollMs)
        Tool({"xdotool", "windowfocus", "--sync", server_.OutputWindow(), "key", "Return"});
    ASSERT_TRUE(demo_->WaitForLine("invoked", 0)) << demo_->Err();
    Eventually(server_.OutputWindow(), [&](kit::render::Image* shot) {
        bar = BarEnds(shot, *board, &top);
        return bar.has_value();
    });
    ASSERT_TRUE(bar) << "the alert never showed";
    EXPECT_NEAR((bar->x + bar->y) / 2.0, board->x + (kDemoWidth - 1) / 2.0, 1.0)
        << "the alert spans " << bar->x << ".." << bar->y << ", its window " << board->x << ".."
        << board->x + kDemoWidth - 1;
    EXPECT_GE(top, board->y) << "the alert is above its window";
    EXPECT_LT(top, board->y + kDemoHeight) << "the alert is below its window";
}

}  // namespace
}  // namespace pentova::testing
