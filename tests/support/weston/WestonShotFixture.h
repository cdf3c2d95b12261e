#ifndef PENTOVA_TESTS_SUPPORT_WESTON_WESTONSHOTFIXTURE_H
#define PENTOVA_TESTS_SUPPORT_WESTON_WESTONSHOTFIXTURE_H

#include <string>
#include <utility>

#include "WindowShotFixture.h"
#include "tests/support/weston/WestonServer.h"

namespace pentova::testing {

// Window shots of a private Weston's output, started for each test; the
// demo ends before the shots' directory goes.
class WestonShotFixture : public WindowShotFixture {
protected:
    WestonShotFixture(std::string prefix, int poll_ms, int settle_ms, int output_width,
                      int output_height)
        : WindowShotFixture(std::move(prefix), poll_ms, settle_ms),
          output_width_(output_width),
          output_height_(output_height) {}

    void SetUp() override {
        WindowShotFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!WestonServer::Installed())
            GTEST_SKIP() << "weston is not installed (apt-get install weston)";
        std::string error;
        WestonServer::Options options;
        options.width = output_width_;
        options.height = output_height_;
        options.scale = scale_;
        options.shell = shell_;
        ASSERT_TRUE(weston_.Start(options, &error)) << error;
    }
    // Weston's X11 back end moves its pointer by the X pointer's relative
    // motion, clamped to its output window: out to the far corner puts both
    // in step, then the pointer goes to (x, y) of the output, in its pixels.
    void MoveOnOutput(int x, int y) {
        const int width = output_width_ * scale_, height = output_height_ * scale_;
        Tool({"xdotool", "mousemove", "0", "0"});
        Tool({"xdotool", "mousemove", std::to_string(width - 1), std::to_string(height - 1)});
        Tool({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
        // Weston takes the motion before the press.
        EXPECT_TRUE(weston_.Sync()) << "Weston stopped answering";
    }
    void ClickOnOutput(int x, int y) {
        MoveOnOutput(x, y);
        Tool({"xdotool", "click", "1"});
    }

    void TearDown() override {
        demo_.reset();
        WindowShotFixture::TearDown();
    }

    const int output_width_, output_height_;
    int scale_ = 1;      // the output's
    std::string shell_;  // Weston's desktop shell unless set
    WestonServer weston_;
};

}  // namespace pentova::testing

#endif
