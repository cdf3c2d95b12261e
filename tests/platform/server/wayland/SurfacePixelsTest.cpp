// A window's buffer at every scale the renderer draws: the size the
// fractional-scale protocol asks for (the logical size times the scale,
// rounded), the content exactly as the offscreen render lays it, and every
// device pixel of it mapping back to the logical pixel drawn there.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "SurfacePixels.h"
#include "TitleBar.h"

namespace kit::server {
namespace {

using render::DeviceScale;

std::vector<int> EveryScale() {
    std::vector<int> scales;
    for (int h = DeviceScale::kMinHundredths; h <= DeviceScale::kMaxHundredths;
         h += DeviceScale::kStepHundredths)
        scales.push_back(h);
    return scales;
}

struct Window {
    int width, title, content;
};
// The board, the trainer's, an alert with and without the kit's bar, sizes
// whose rounding goes either way.
constexpr Window kWindows[] = {{383, 0, 401},
                               {383, TitleBar::kHeight, 401},
                               {383, TitleBar::kHeight, 402},
                               {621, TitleBar::kHeight, 433},
                               {1, 0, 1},
                               {217, TitleBar::kHeight, 93}};

class SurfacePixelsTest : public testing::TestWithParam<int> {};

TEST_P(SurfacePixelsTest, TheBufferIsTheRoundedDeviceSizeAndTheContentIsTheOffscreenOnes) {
    const DeviceScale scale = DeviceScale::FromHundredths(GetParam());
    const auto rounded = [&](int logical) {
        return (int64_t{logical} * scale.Hundredths() + DeviceScale::kUnit / 2) /
               DeviceScale::kUnit;
    };
    for (const Window& w : kWindows) {
        SCOPED_TRACE(testing::Message() << w.width << "x" << w.title << "+" << w.content);
        const SurfacePixels pixels(scale, w.width, w.title, w.content);
        EXPECT_EQ(pixels.BufferWidth(), rounded(w.width));
        EXPECT_EQ(pixels.BufferHeight(), rounded(w.title + w.content));
        EXPECT_EQ(pixels.ContentRows(), scale.Length(w.content));
        EXPECT_EQ(pixels.TitleRows() == 0, w.title == 0);
        // All of the content's damage lies inside the buffer, below the bar.
        const render::Rect all = pixels.ContentDamage({0, 0, w.width - 1, w.content - 1});
        EXPECT_EQ(all.left, 0);
        EXPECT_EQ(all.top, pixels.TitleRows());
        EXPECT_EQ(all.right, pixels.BufferWidth() - 1);
        EXPECT_EQ(all.bottom, pixels.BufferHeight() - 1);
    }
}

// The compositor gives the pointer in logical surface coordinates, in 256ths:
// the device pixel under it is the one the renderer drew that logical pixel
// into, from its very edge (rounded a hair short of it) to well inside.
TEST_P(SurfacePixelsTest, APointOnADevicePixelIsTheLogicalPixelDrawnThere) {
    const DeviceScale scale = DeviceScale::FromHundredths(GetParam());
    const double factor = GetParam() / 100.0;
    for (const Window& w : kWindows) {
        const SurfacePixels pixels(scale, w.width, w.title, w.content);
        for (int device = 0; device < pixels.ContentRows(); ++device) {
            const int64_t drawn = scale.Logical(device);
            for (double within : {0.0, 0.5, 0.9}) {
                // As the compositor sends it: to the nearest 256th.
                const auto fixed = [](double logical) {
                    return static_cast<float>(std::lround(logical * 256) / 256.0);
                };
                const float sx = fixed((device + within) / factor);
                const float sy = fixed((pixels.TitleRows() + device + within) / factor);
                float x = -1, y = -1;
                pixels.ContentAt(sx, sy, &x, &y);
                ASSERT_EQ(x, drawn) << "device column " << device << "+" << within;
                ASSERT_EQ(y, drawn) << "device row " << device << "+" << within;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OneToFour, SurfacePixelsTest, testing::ValuesIn(EveryScale()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "x" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace kit::server
