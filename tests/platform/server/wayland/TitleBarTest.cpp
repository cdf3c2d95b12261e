// The kit's own title bar as painted: the close box carries its cross.
#include <gtest/gtest.h>

#include "Image.h"
#include "Renderer.h"
#include "TitleBar.h"

namespace kit::server {
namespace {

constexpr int kWidth = 200;
// The close box: 12 pixels square, 6 from the left, centred in the bar.
constexpr int kBoxLeft = 6, kBoxTop = 4, kBoxSide = 12;

int Luma(uint32_t pixel) {
    return (((pixel >> 16) & 0xff) * 299 + ((pixel >> 8) & 0xff) * 587 + (pixel & 0xff) * 114) /
           1000;
}

// In hundredths: whole scales and the fractional ones desktops offer.
class TitleBarTest : public ::testing::TestWithParam<int> {};

TEST_P(TitleBarTest, TheCloseBoxShowsACrossOnItsLightFace) {
    const render::DeviceScale scale = render::DeviceScale::FromHundredths(GetParam());
    const double factor = GetParam() / 100.0;
    const auto bar = TitleBar::Draw(kWidth, "Pentova", true, true);
    render::ImagePtr image = render::NewImage(static_cast<int>(scale.Length(kWidth)),
                                              static_cast<int>(scale.Length(TitleBar::kHeight)));
    render::Render(*bar, image.get(), scale);
    const auto at = [&](double x, double y) {
        return Luma(image->At(static_cast<int>(x * factor), static_cast<int>(y * factor)));
    };
    const double middle = kBoxSide / 2.0;
    const double centre_x = kBoxLeft + middle, centre_y = kBoxTop + middle;
    // Between the arms of the cross, inside the box's outline (up to two
    // device pixels at a fractional scale), the face shows; where they meet,
    // the mark.
    const int face = at(centre_x, kBoxTop + 2.5);
    EXPECT_LT(at(centre_x, centre_y), face - 100) << "no mark at the box's centre";
    EXPECT_LT(at(kBoxLeft + 4, kBoxTop + 4), face - 100) << "no arm towards the top left";
    EXPECT_LT(at(kBoxLeft + kBoxSide - 4, kBoxTop + 4), face - 100)
        << "no arm towards the top right";
    EXPECT_EQ(
        TitleBar::At(kWidth, true, static_cast<float>(centre_x), static_cast<float>(centre_y)),
        TitleBar::Part::kClose);
}

INSTANTIATE_TEST_SUITE_P(Scales, TitleBarTest, ::testing::Values(100, 125, 150, 175, 200));

}  // namespace
}  // namespace kit::server
