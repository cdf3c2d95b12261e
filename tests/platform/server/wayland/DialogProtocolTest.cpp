// The alert's xdg_dialog_v1 path, under a compositor of the test's own: no
// compositor Debian 12 has offers xdg_wm_dialog_v1. The alert asks to be
// modal for its window before it is first shown, so that a compositor can
// place it over that window from the start, and names that window its parent.
#include <gtest/gtest.h>

#include <string>

#include "SdlWindowFixture.h"
#include "tests/support/fakewl/FakeCompositor.h"

namespace pentova::testing {
namespace {

constexpr int kTitleHeight = 22;  // the kit's own bar: this compositor decorates nothing
constexpr int kWidth = 383, kHeight = 401;

TEST(DialogProtocolTest, TheAlertIsModalForItsWindowBeforeItsFirstCommit) {
    FakeCompositor compositor;
    std::string error;
    ASSERT_TRUE(compositor.Start(&error)) << error;
    ChildProcess demo;
    ASSERT_TRUE(demo.Start({KIT_DEMO, "--alert"},
                           {{"WAYLAND_DISPLAY=" + compositor.Socket(),
                             "XDG_RUNTIME_DIR=" + compositor.RuntimeDir(), "KIT_DRIVER=wayland"},
                            {"DISPLAY"}}));
    const auto& toplevels = compositor.Toplevels();
    const auto shown = [&toplevels](size_t count) {
        return [&toplevels, count] {
            return toplevels.size() >= count && toplevels[count - 1]->buffer_width > 0;
        };
    };
    ASSERT_TRUE(compositor.PumpUntil(shown(1), kToolTimeoutMs))
        << "the window never showed: " << demo.Err();
    const FakeCompositor::Toplevel& window = *toplevels[0];
    EXPECT_EQ(window.buffer_width, kWidth);
    EXPECT_EQ(window.buffer_height, kTitleHeight + kHeight);
    EXPECT_FALSE(window.modal);

    compositor.Click(window, kButtonX, kTitleHeight + kButtonY);
    ASSERT_TRUE(compositor.PumpUntil(shown(2), kToolTimeoutMs))
        << "the alert never showed: " << demo.Err();
    const FakeCompositor::Toplevel& alert = *toplevels[1];
    EXPECT_EQ(alert.parent, &window);
    EXPECT_TRUE(alert.modal);
    EXPECT_TRUE(alert.modal_before_first) << "said modal only after it was shown";
}

}  // namespace
}  // namespace pentova::testing
