#include "SurfacePixels.h"

#include <cmath>

namespace kit::server {

namespace {

// A surface coordinate comes in 256ths of a logical pixel, rounded: a point
// on a device pixel's edge may come up to half of one short of it.
constexpr double kFixedSlack = 1.0 / 256;  // logical

}  // namespace

SurfacePixels::SurfacePixels(render::DeviceScale scale, int width, int title_height,
                             int content_height)
    : scale_(scale),
      width_(static_cast<int>(scale.Length(width))),
      title_rows_(static_cast<int>(scale.Length(title_height + content_height) -
                                   scale.Length(content_height))),
      content_rows_(static_cast<int>(scale.Length(content_height))) {}

render::Rect SurfacePixels::ContentDamage(const render::Rect& area) const {
    const auto at = [this](int32_t x) { return static_cast<int32_t>(scale_.Start(x)); };
    return {at(area.left), title_rows_ + at(area.top), at(area.right + 1) - 1,
            title_rows_ + at(area.bottom + 1) - 1};
}

void SurfacePixels::ContentAt(float sx, float sy, float* x, float* y) const {
    const double factor = static_cast<double>(scale_.Hundredths()) / render::DeviceScale::kUnit;
    const auto device = [factor](float s) {
        return static_cast<int64_t>(std::floor((s + kFixedSlack) * factor));
    };
    *x = static_cast<float>(scale_.Logical(device(sx)));
    *y = static_cast<float>(scale_.Logical(device(sy) - title_rows_));
}

}  // namespace kit::server
