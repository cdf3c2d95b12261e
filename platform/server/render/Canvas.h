#ifndef KIT_SERVER_RENDER_CANVAS_H
#define KIT_SERVER_RENDER_CANVAS_H

// Clipped pixel operations on an ARGB8888 image. Coordinates are 64-bit so
// that insetting or centring inside any 32-bit rectangle cannot overflow;
// every write is clipped to the current clip and the drawable area first.

#include <cstdint>

#include "DeviceScale.h"
#include "DrawList.h"
#include "Image.h"

namespace kit::render {

struct Span {  // an inclusive rectangle in 64-bit coordinates
    int64_t left = 0, top = 0, right = -1, bottom = -1;

    static Span From(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
    int64_t Width() const { return right - left + 1; }
    int64_t Height() const { return bottom - top + 1; }
    bool Empty() const { return right < left || bottom < top; }
    Span Inset(int64_t d) const { return {left + d, top + d, right - d, bottom - d}; }
    Span Intersect(const Span& o) const;
};

// Drawing happens in the window's logical pixels; each logical pixel is a
// block of device pixels placed as DeviceScale says, so fills, lines and
// edges grow by whole pixels and every one-pixel line has the same width. Text is placed in device
// pixels (it is rasterised at the device size, not enlarged).
class Canvas {
public:
    // Draws into the top-left (width x height) * scale device pixels of target
    // (clamped to its size); scale is at least 1.
    Canvas(Image* target, int32_t width, int32_t height, DeviceScale scale = 1);

    bool Usable() const { return pixels_ != nullptr; }
    // Nothing outside area is written from now on.
    void Limit(const Span& area);
    DeviceScale Scale() const { return scale_; }
    Span Bounds() const { return bounds_; }
    // Later writes go to clip intersected with the drawable area.
    void SetClip(const Span& clip);
    Span Clip() const { return clip_; }
    // The device pixels of a logical span (its snapped edges), and of the clip.
    Span Device(const Span& logical) const;
    // The span's pixels each one line wide from their left and top edges.
    Span Lined(const Span& logical) const;
    Span DeviceClip() const { return device_clip_; }
    // Device pixels of one-pixel lines, laid from a span's snapped edges:
    // the span's device pixels less `lines` lines on each side. Rings of a
    // frame placed this way are each one line wide at every scale, where
    // logical insets would let an inner ring cover part of an outer one.
    Span Ring(const Span& logical, int64_t lines) const;
    int64_t LineWidth() const { return scale_.Block(); }

    void Fill(const Span& r, Color c);
    // One-pixel lines and points are one line wide (Block()) from their
    // pixel's edge, so a line has the same width wherever it lies.
    void HLine(int64_t x0, int64_t x1, int64_t y, Color c) { Line({x0, y, x1, y}, c); }
    void VLine(int64_t x, int64_t y0, int64_t y1, Color c) { Line({x, y0, x, y1}, c); }
    void Point(int64_t x, int64_t y, Color c) { Line({x, y, x, y}, c); }
    void Stroke(const Span& r, Color c);
    // Blends c over one logical pixel with the given coverage (0..255).
    void Blend(int64_t x, int64_t y, Color c, uint8_t coverage);
    // Composites an ARGB8888 image with straight alpha, its top-left at logical
    // (x, y); each image pixel covers one logical pixel.
    void Composite(const uint32_t* argb, int w, int h, int pitch_pixels, int64_t x, int64_t y);
    // Device pixels: fills, and an ARGB8888 image at device (x, y), one image
    // pixel per device pixel (text rasterised at the device size).
    void FillDevice(const Span& device, Color c);
    void StrokeDevice(const Span& device, Color c);  // a ring one line wide inside device
    void BlendDevice(const Span& device, Color c, uint8_t coverage);
    void CompositeDevice(const Image* image, int64_t x, int64_t y);

    Color At(int64_t x, int64_t y) const;  // a logical pixel; black outside

private:
    void Line(const Span& r, Color c);
    uint32_t* Row(int64_t y) const;
    void CompositeScaled(const uint32_t* argb, int w, int h, int pitch_pixels, int64_t x, int64_t y,
                         DeviceScale scale);

    uint8_t* pixels_ = nullptr;
    int pitch_ = 0;
    DeviceScale scale_;
    Span bounds_;  // logical
    Span clip_;    // logical
    Span device_bounds_;
    Span device_clip_;
};

}  // namespace kit::render

#endif
