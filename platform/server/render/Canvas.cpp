#include "Canvas.h"

#include <algorithm>
#include <cstring>

namespace kit::render {

namespace {

constexpr uint32_t kAlphaShift = 24, kRedShift = 16, kGreenShift = 8;
constexpr uint32_t kByte = 0xFF;
constexpr uint32_t kFull = 255;

uint32_t Pack(Color c) {
    return (kByte << kAlphaShift) | (uint32_t{c.r} << kRedShift) | (uint32_t{c.g} << kGreenShift) |
           c.b;
}

// Divides by 255 with shifts alone. For src 200, dst 100 and alpha 128, v is 25600 + 12700 + 128 =
// 38428; adding v >> 8 = 150 gives 38578, and the last shift gives 150.
uint8_t Mix(uint32_t src, uint32_t dst, uint32_t alpha) {
    // Rounded (src * a + dst * (255 - a)) / 255.
    uint32_t v = src * alpha + dst * (kFull - alpha) + 128;
    return static_cast<uint8_t>((v + (v >> 8)) >> 8);
}

uint32_t Over(uint32_t src_argb, uint32_t dst_argb) {
    // Alpha 0 and 255 skip the mixing. A blended result is stored opaque, whatever alpha the
    // destination had.
    uint32_t a = src_argb >> kAlphaShift;
    if (a == 0) return dst_argb;
    if (a == kFull) return src_argb | (kByte << kAlphaShift);
    auto ch = [](uint32_t p, uint32_t shift) { return (p >> shift) & kByte; };
    return (kByte << kAlphaShift) |
           (uint32_t{Mix(ch(src_argb, kRedShift), ch(dst_argb, kRedShift), a)} << kRedShift) |
           (uint32_t{Mix(ch(src_argb, kGreenShift), ch(dst_argb, kGreenShift), a)} << kGreenShift) |
           Mix(src_argb & kByte, dst_argb & kByte, a);
}

}  // namespace

Span Span::Intersect(const Span& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
}

Canvas::Canvas(Image* target, int32_t width, int32_t height, DeviceScale scale) {
    if (target == nullptr || target->pixels == nullptr) return;
    scale_ = scale;
    const int64_t w = std::min<int64_t>(scale_.Length(std::max<int32_t>(width, 0)), target->w);
    const int64_t h = std::min<int64_t>(scale_.Length(std::max<int32_t>(height, 0)), target->h);
    pixels_ = reinterpret_cast<uint8_t*>(target->pixels);
    pitch_ = target->pitch;
    device_bounds_ = {0, 0, w - 1, h - 1};
    // Logical pixels that reach the target at all, even in part.
    bounds_ = {0, 0, w > 0 ? scale_.Logical(w - 1) : -1, h > 0 ? scale_.Logical(h - 1) : -1};
    SetClip(bounds_);
}

// Replaces the previous clip instead of narrowing it. The device clip is cut again because the
// last logical pixel may reach past the target's edge.
void Canvas::SetClip(const Span& clip) {
    clip_ = clip.Intersect(bounds_);
    device_clip_ = Device(clip_).Intersect(device_bounds_);
}

Span Canvas::Device(const Span& logical) const {
    if (scale_ == DeviceScale(1)) return logical;
    return {scale_.Start(logical.left), scale_.Start(logical.top),
            scale_.Start(logical.right + 1) - 1, scale_.Start(logical.bottom + 1) - 1};
}

Span Canvas::Lined(const Span& logical) const {
    if (scale_ == DeviceScale(1)) return logical;
    const int64_t block = scale_.Block();
    return {scale_.Start(logical.left), scale_.Start(logical.top),
            scale_.Start(logical.right) + block - 1, scale_.Start(logical.bottom) + block - 1};
}

void Canvas::Line(const Span& r, Color c) {
    if (r.Empty()) return;
    FillDevice(Lined(r), c);
}

// Can only shrink the drawable area, and drops the current clip in favour of all that remains.
void Canvas::Limit(const Span& area) {
    bounds_ = bounds_.Intersect(area);
    device_bounds_ = Device(bounds_).Intersect(device_bounds_);
    SetClip(bounds_);
}

// The pitch counts bytes, so the row is found on the byte pointer before the cast.
uint32_t* Canvas::Row(int64_t y) const {
    return reinterpret_cast<uint32_t*>(pixels_ + static_cast<ptrdiff_t>(y) * pitch_);
}

void Canvas::Fill(const Span& r, Color c) {
    if (r.Empty()) return;
    FillDevice(Device(r), c);
}

void Canvas::FillDevice(const Span& device, Color c) {
    Span s = device.Intersect(device_clip_);
    if (!Usable() || s.Empty()) return;
    // One row by hand, the rest copied: memcpy is vectorised where a plain
    // fill loop is not at -O2.
    uint32_t* first = Row(s.top) + s.left;
    std::fill_n(first, s.Width(), Pack(c));
    size_t bytes = static_cast<size_t>(s.Width()) * sizeof(uint32_t);
    for (int64_t y = s.top + 1; y <= s.bottom; ++y) std::memcpy(Row(y) + s.left, first, bytes);
}

Span Canvas::Ring(const Span& logical, int64_t lines) const {
    const int64_t inset = lines * scale_.Block();
    const Span d = Device(logical);
    return {d.left + inset, d.top + inset, d.right - inset, d.bottom - inset};
}

void Canvas::Stroke(const Span& r, Color c) {
    if (r.Empty()) return;
    StrokeDevice(Device(r), c);
}

void Canvas::StrokeDevice(const Span& d, Color c) {
    if (d.Empty()) return;
    const int64_t w = scale_.Block() - 1;
    FillDevice({d.left, d.top, d.right, d.top + w}, c);
    FillDevice({d.left, d.bottom - w, d.right, d.bottom}, c);
    FillDevice({d.left, d.top, d.left + w, d.bottom}, c);
    FillDevice({d.right - w, d.top, d.right, d.bottom}, c);
}

void Canvas::Blend(int64_t x, int64_t y, Color c, uint8_t coverage) {
    if (x < clip_.left || x > clip_.right || y < clip_.top || y > clip_.bottom) return;
    BlendDevice(Lined({x, y, x, y}), c, coverage);
}

void Canvas::BlendDevice(const Span& device, Color c, uint8_t coverage) {
    if (!Usable()) return;
    uint32_t src = (uint32_t{coverage} << kAlphaShift) | (Pack(c) & ~(kByte << kAlphaShift));
    const Span block = device.Intersect(device_clip_);
    for (int64_t py = block.top; py <= block.bottom; ++py) {
        for (int64_t px = block.left; px <= block.right; ++px) {
            uint32_t* p = Row(py) + px;
            *p = Over(src, *p);
        }
    }
}

void Canvas::Composite(const uint32_t* argb, int w, int h, int pitch_pixels, int64_t x, int64_t y) {
    CompositeScaled(argb, w, h, pitch_pixels, scale_.Start(x), scale_.Start(y), scale_);
}

void Canvas::CompositeScaled(const uint32_t* argb, int w, int h, int pitch_pixels, int64_t x,
                             int64_t y, DeviceScale scale) {
    if (!Usable() || argb == nullptr || w <= 0 || h <= 0) return;
    Span s = Span{x, y, x + scale.Length(w) - 1, y + scale.Length(h) - 1}.Intersect(device_clip_);
    // Each device pixel shows the image pixel whose block starts last before it.
    auto source = [&scale](int64_t device, int n) {
        return std::min<int64_t>(scale.Logical(device), n - 1);
    };
    for (int64_t py = s.top; py <= s.bottom; ++py) {
        const uint32_t* src_row = argb + source(py - y, h) * pitch_pixels;
        uint32_t* dst = Row(py) + s.left;
        if (scale == DeviceScale(1)) {
            const uint32_t* src = src_row + (s.left - x);
            for (int64_t px = s.left; px <= s.right; ++px, ++src, ++dst) *dst = Over(*src, *dst);
            continue;
        }
        for (int64_t px = s.left; px <= s.right; ++px, ++dst)
            *dst = Over(src_row[source(px - x, w)], *dst);
    }
}

void Canvas::CompositeDevice(const Image* image, int64_t x, int64_t y) {
    if (image == nullptr) return;
    CompositeScaled(image->pixels, image->w, image->h,
                    image->pitch / static_cast<int>(sizeof(uint32_t)), x, y, 1);
}

Color Canvas::At(int64_t x, int64_t y) const {
    if (!Usable() || x < bounds_.left || x > bounds_.right || y < bounds_.top || y > bounds_.bottom)
        return {};
    uint32_t v = Row(scale_.Start(y))[scale_.Start(x)];
    return {static_cast<uint8_t>((v >> kRedShift) & kByte),
            static_cast<uint8_t>((v >> kGreenShift) & kByte), static_cast<uint8_t>(v & kByte),
            static_cast<uint8_t>(kFull)};
}

}  // namespace kit::render
