// The compositor's preferred scale (wp_fractional_scale_v1), changed while the
// program runs, under a compositor of the test's own: no installed one lets a
// test change its scale at will. At each scale the window gets a buffer of its
// logical size times the scale, rounded, at buffer scale 1, its viewport says
// the logical size, and the content is drawn at that scale. Without the
// viewporter the buffer has the output's whole scale.
#include <gtest/gtest.h>

#include <string>

#include "DeviceScale.h"
#include "SdlWindowFixture.h"
#include "tests/support/fakewl/FakeCompositor.h"

namespace pentova::testing {
namespace {

using kit::render::DeviceScale;

constexpr int kTitleHeight = 22;  // the kit's own bar: this compositor decorates nothing
constexpr int kWidth = 383, kHeight = 401;
// The demo's swatch: a red square in a one-pixel blue outline.
constexpr int kSwatchLeft = 200, kSwatchTop = 100, kSwatchSide = 20;
constexpr uint32_t kRed = 0xff0000, kBlue = 0x0000ff, kRgb = 0xffffff;

TEST(PreferredScaleTest, TheWindowFollowsThePreferredScaleWithExactBuffers) {
    FakeCompositor compositor;
    std::string error;
    ASSERT_TRUE(compositor.Start(&error, {.fractional = true})) << error;
    ChildProcess demo;
    ASSERT_TRUE(demo.Start({KIT_DEMO},
                           {{"WAYLAND_DISPLAY=" + compositor.Socket(),
                             "XDG_RUNTIME_DIR=" + compositor.RuntimeDir(), "KIT_DRIVER=wayland"},
                            {"DISPLAY"}}));
    const auto& toplevels = compositor.Toplevels();
    ASSERT_TRUE(compositor.PumpUntil(
        [&] { return !toplevels.empty() && toplevels[0]->buffer_width > 0; }, kToolTimeoutMs))
        << "the window never showed: " << demo.Err();
    const FakeCompositor::Toplevel& window = *toplevels[0];

    // Up through the laptops' scales, back to 1.
    const struct {
        uint32_t scale_120;
        int hundredths;
    } steps[] = {{150, 125}, {180, 150}, {210, 175}, {240, 200}, {160, 135}, {120, 100}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.scale_120);
        const DeviceScale scale = DeviceScale::FromHundredths(step.hundredths);
        const int width = static_cast<int>(scale.Length(kWidth));
        const int height = static_cast<int>(scale.Length(kTitleHeight + kHeight));
        ASSERT_TRUE(compositor.PreferScale(window, step.scale_120)) << "no fractional scale asked";
        ASSERT_TRUE(compositor.PumpUntil(
            [&] { return window.buffer_width == width && window.buffer_height == height; },
            kToolTimeoutMs))
            << "the buffer stayed " << window.buffer_width << " x " << window.buffer_height;
        EXPECT_EQ(window.buffer_scale, 1);
        EXPECT_EQ(window.destination_width, kWidth);
        EXPECT_EQ(window.destination_height, kTitleHeight + kHeight);
        // The content keeps exactly its own rows under the bar.
        const int top = height - static_cast<int>(scale.Length(kHeight));
        const auto at = [&](int x, int y) {
            return window.pixels[static_cast<size_t>(top + scale.Start(y)) * width +
                                 static_cast<size_t>(scale.Start(x))] &
                   kRgb;
        };
        // The swatch: its outline's first device pixel, and its middle.
        EXPECT_EQ(at(kSwatchLeft, kSwatchTop), kBlue);
        EXPECT_EQ(at(kSwatchLeft + kSwatchSide / 2, kSwatchTop + kSwatchSide / 2), kRed);
    }
}

TEST(PreferredScaleTest, WithoutAViewporterTheBufferTakesTheOutputsWholeScale) {
    constexpr int kScale = 2;
    FakeCompositor compositor;
    std::string error;
    ASSERT_TRUE(compositor.Start(&error, {.output_scale = kScale})) << error;
    ChildProcess demo;
    ASSERT_TRUE(demo.Start({KIT_DEMO},
                           {{"WAYLAND_DISPLAY=" + compositor.Socket(),
                             "XDG_RUNTIME_DIR=" + compositor.RuntimeDir(), "KIT_DRIVER=wayland"},
                            {"DISPLAY"}}));
    const auto& toplevels = compositor.Toplevels();
    ASSERT_TRUE(compositor.PumpUntil(
        [&] { return !toplevels.empty() && toplevels[0]->buffer_width > 0; }, kToolTimeoutMs))
        << "the window never showed: " << demo.Err();
    const FakeCompositor::Toplevel& window = *toplevels[0];
    EXPECT_EQ(window.buffer_width, kScale * kWidth);
    EXPECT_EQ(window.buffer_height, kScale * (kTitleHeight + kHeight));
    EXPECT_EQ(window.buffer_scale, kScale);
    EXPECT_EQ(window.destination_width, -1) << "no viewport was offered";
    EXPECT_FALSE(compositor.PreferScale(window, 150)) << "no fractional scale was offered";
}

}  // namespace
}  // namespace pentova::testing
