#include "ShapePainter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Fonts.h"
#include "TextPainter.h"

namespace kit::render {

namespace {

constexpr uint8_t kLeftmostBit = 0x80;
constexpr int64_t kPatternMask = 7;  // a pattern repeats every 8 pixels

// A shape's outline in continuous coordinates: pixel x covers [x - 0.5, x + 0.5).
struct Bounds {
    double left, top, right, bottom;
    double rx = 0, ry = 0;  // corner radii (a round rectangle)

    // A negative d grows the outline and its radii. When d is more than half a side the edges
    // cross, and Inside then accepts no pixel.
    Bounds Inset(double d) const {
        return {
            left + d, top + d, right - d, bottom - d, std::max(0.0, rx - d), std::max(0.0, ry - d)};
    }
};

bool InEllipse(double x, double y, double cx, double cy, double rx, double ry) {
    // Also keeps a zero radius out of the divisions below.
    if (rx <= 0 || ry <= 0) return false;
    const double dx = (x - cx) / rx;
    const double dy = (y - cy) / ry;
    return dx * dx + dy * dy <= 1.0;
}

// Whether the centre of pixel (x, y) lies in the shape; left and top edges
// belong to it, right and bottom ones do not.
bool Inside(Shape shape, const Bounds& b, double x, double y) {
    if (x < b.left || x >= b.right || y < b.top || y >= b.bottom) return false;
    if (shape == Shape::Ellipse) {
        return InEllipse(x, y, (b.left + b.right) / 2, (b.top + b.bottom) / 2,
                         (b.right - b.left) / 2, (b.bottom - b.top) / 2);
    }
    if (shape != Shape::RoundRect || b.rx <= 0 || b.ry <= 0) return true;
    // For a pixel outside the left or top corner zone this picks the far centre, which matters
    // only when in_corner holds.
    const double cx = x < b.left + b.rx ? b.left + b.rx : b.right - b.rx;
    const double cy = y < b.top + b.ry ? b.top + b.ry : b.bottom - b.ry;
    const bool in_corner =
        (x < b.left + b.rx || x > b.right - b.rx) && (y < b.top + b.ry || y > b.bottom - b.ry);
    return !in_corner || InEllipse(x, y, cx, cy, b.rx, b.ry);
}

}  // namespace

// The floor matters below zero, where a bare cast would round towards zero: -0.7 gives -1, and
// -2.5 gives -2.
int64_t ShapePainter::Snap(float v) { return static_cast<int64_t>(std::floor(v + 0.5f)); }

int64_t ShapePainter::PenPixels(float pen) { return std::max<int64_t>(1, Snap(pen)); }

// The pattern is anchored at the canvas origin, not at the shape, so adjoining shapes continue it
// without a seam. Pixel (10, 3) tests bit 0x20 of row 3, and the mask also holds for negative
// coordinates: -1 falls in column 7.
void ShapePainter::Plot(const ShapeOp& op, int64_t x, int64_t y) {
    const bool high =
        (op.pattern.rows[y & kPatternMask] & (kLeftmostBit >> (x & kPatternMask))) != 0;
    canvas_.Point(x, y, high ? op.high : op.low);
}

void ShapePainter::Paint(const ShapeOp& op) {
    canvas_.SetClip(Span::From(op.clip));
    if (canvas_.Clip().Empty()) return;
    if (op.shape == Shape::Line) {
        Line(op);
    } else {
        Area(op);
    }
}

void ShapePainter::Line(const ShapeOp& op) {
    // Bresenham between the end pixels, a square pen at each step.
    const int64_t pen = PenPixels(op.pen);
    // An even pen leans right and down: 4 pixels are 1 before, the centre and 2 after.
    const int64_t before = (pen - 1) / 2;
    const int64_t after = pen / 2;
    int64_t x = Snap(op.a.x), y = Snap(op.a.y);
    const int64_t x1 = Snap(op.b.x), y1 = Snap(op.b.y);
    const int64_t dx = std::llabs(x1 - x), dy = -std::llabs(y1 - y);
    const int64_t sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    const Span clip = canvas_.Clip();
    int64_t error = dx + dy;
    // From (0, 0) to (3, 1), dx is 3, dy is -1 and error starts at 2. The steps visit (0, 0), (1,
    // 0), (2, 1) and (3, 1).
    for (;;) {
        const Span stamp = Span{x - before, y - before, x + after, y + after}.Intersect(clip);
        for (int64_t py = stamp.top; py <= stamp.bottom; ++py) {
            for (int64_t px = stamp.left; px <= stamp.right; ++px) Plot(op, px, py);
        }
        // Tested after stamping, so the end pixel is drawn and a line of zero length still leaves
        // one stamp.
        if (x == x1 && y == y1) break;
        // Taken once, because both tests must see the error as it was before either step.
        const int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void ShapePainter::Area(const ShapeOp& op) {
    const int64_t left = Snap(std::min(op.a.x, op.b.x)), right = Snap(std::max(op.a.x, op.b.x));
    const int64_t top = Snap(std::min(op.a.y, op.b.y)), bottom = Snap(std::max(op.a.y, op.b.y));
    const double half = 0.5;
    // Both corner pixels belong to the shape: 2 to 5 becomes 1.5 to 5.5, four pixels.
    Bounds outer{left - half, top - half, right + half, bottom + half};
    if (op.shape == Shape::RoundRect) {
        // Radii beyond half a side would make opposite corners overlap.
        outer.rx = std::clamp<double>(op.radius.x, 0.0, (outer.right - outer.left) / 2);
        outer.ry = std::clamp<double>(op.radius.y, 0.0, (outer.bottom - outer.top) / 2);
    }
    const int64_t pen = PenPixels(op.pen);
    Bounds inner = outer;
    if (!op.fill) {
        // The pen is centred on the outline; a one-pixel pen lies just inside.
        outer = outer.Inset(-static_cast<double>(pen - 1) / 2);
        // With a pen of 2 and a left edge at pixel 2, outer starts at 1.0 and inner at 3.0, so
        // columns 1 and 2 are drawn. A shape too small for its pen has an inverted inner and comes
        // out solid.
        inner = outer.Inset(static_cast<double>(pen));
    }
    // Rounded outwards, so it may hold a pixel too many at the edges; Inside makes the final
    // choice.
    const Span area = Span{static_cast<int64_t>(std::floor(outer.left)),
                           static_cast<int64_t>(std::floor(outer.top)),
                           static_cast<int64_t>(std::ceil(outer.right)),
                           static_cast<int64_t>(std::ceil(outer.bottom))}
                          .Intersect(canvas_.Clip());
    for (int64_t y = area.top; y <= area.bottom; ++y) {
        for (int64_t x = area.left; x <= area.right; ++x) {
            const double cx = static_cast<double>(x), cy = static_cast<double>(y);
            if (!Inside(op.shape, outer, cx, cy)) continue;
            if (!op.fill && Inside(op.shape, inner, cx, cy)) continue;
            Plot(op, x, y);
        }
    }
}

void ShapePainter::Paint(const StringOp& op) {
    canvas_.SetClip(Span::From(op.clip));
    if (canvas_.Clip().Empty() || op.text.empty()) return;
    // At the device size, the baseline on the top edge of the origin's pixel.
    Fonts& fonts = Fonts::Get();
    const DeviceScale scale = canvas_.Scale();
    const FontStyle font = TextPainter::DeviceFont(op.font, scale);
    TextImage image = fonts.RenderLine(font, op.text, op.color);
    if (!image) return;
    const Fonts::Metrics metrics = fonts.GetMetrics(font);
    canvas_.CompositeDevice(image.get(), scale.Start(Snap(op.origin.x)),
                            scale.Start(Snap(op.origin.y)) - metrics.ascent);
}

}  // namespace kit::render
