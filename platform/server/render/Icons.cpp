/*
 * Builds the alert icons from signed distances to simple shapes, with no image files. For one
 * point, each sample function lays its layers back to front with Over, starting from a transparent
 * colour: a soft shadow first, then the body, its rim and the symbol. Rasterise calls such a
 * function on a grid of points in each pixel, averages the premultiplied results and packs
 * straight-alpha words. Pixels runs this for the whole set on its first call and afterwards hands
 * out pointers into the stored bitmaps. Coordinates are in icon pixels, with y growing downwards.
 */
#include "Icons.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace kit::render {

namespace {

constexpr int kSub = 4;  // samples per pixel along each axis
// Must equal the number of bitmaps listed in Pixels, since it is the bound that guards the index
// there.
constexpr int kKinds = 4;
constexpr float kSqrt2 = 1.41421356f;
constexpr float kMaxChannel = 255.0f;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied, 0..1
};

// Takes channels on the 0..255 scale and alpha on 0..1: white at 0.16 becomes 0.16 in all four
// fields.
Rgba Paint(float r, float g, float b, float a = 1.0f) {
    return {r / kMaxChannel * a, g / kMaxChannel * a, b / kMaxChannel * a, a};
}

Rgba Mix(const Rgba& top, const Rgba& bottom, float t) {  // t = 0: top, 1: bottom
    return {top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
            top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
}

// Source-over onto dst, with the layer's coverage at this sample (0 or 1 in
// practice; soft shadows pass fractions).
void Over(Rgba& dst, const Rgba& src, float coverage) {
    float a = src.a * coverage;
    if (a <= 0) return;
    float k = 1 - a;
    // The source is already multiplied by its own alpha, so only the coverage scales it here.
    // Black at alpha 0.30 with coverage 0.5 gives a = 0.15 and keeps 0.85 of what lies below.
    dst.r = src.r * coverage + dst.r * k;
    dst.g = src.g * coverage + dst.g * k;
    dst.b = src.b * coverage + dst.b * k;
    dst.a = a + dst.a * k;
}

// Signed distances: negative inside.
float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}
// Inside, this is minus the distance to the nearest side. Outside a corner it is less than the
// true distance, but the sign, which is what In tests, stays right.
float Box(float x, float y, float x0, float y0, float x1, float y1) {
    return std::max({x0 - x, x - x1, y0 - y, y - y1});
}
// The apothem is the distance from the centre to each side. Folding the point into one quadrant
// lets a single diagonal term stand for all four slanted sides.
float Octagon(float x, float y, float cx, float cy, float apothem) {
    float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
    return std::max({dx - apothem, dy - apothem, (dx + dy) / kSqrt2 - apothem});
}
float Triangle(float x, float y, float apex_y, float base_y, float half_base, float cx) {
    // Isosceles, apex up: max of the base and the two slanted edges.
    float h = base_y - apex_y;
    float len = std::hypot(h, half_base);
    // Zero on the slanted edge: halfway down, y - apex_y is h / 2 and the edge lies half_base / 2
    // from cx, so both products are equal. Dividing by the edge length turns the result into
    // pixels.
    float side = (std::fabs(x - cx) * h - (y - apex_y) * half_base) / len;
    return std::max(side, y - base_y);
}
bool In(float d) { return d < 0; }
// Rises from 0 at the edge to 1 at width pixels inside: with width 2.5, d = -1 gives 0.4. Nothing
// is painted outside the shape.
float Soft(float d, float width) { return std::clamp(-d / width, 0.0f, 1.0f); }

Rgba SampleInfo(float x, float y) {
    Rgba c;
    Over(c, Paint(0, 0, 0, 0.30f), Soft(Circle(x, y, 17.0f, 17.5f, 14.0f), 2.5f));
    float d = Circle(x, y, 15.5f, 15.5f, 14.5f);
    if (In(d)) {
        // The disc spans y = 1 to 30, so t covers the whole gradient from top to bottom.
        float t = std::clamp((y - 1.0f) / 29.0f, 0.0f, 1.0f);
        Over(c, Mix(Paint(122, 170, 240), Paint(22, 70, 178), t), 1);
        // The gloss is the overlap of two circles; the second keeps it 1.5 pixels away from the
        // disc's edge.
        if (In(Circle(x, y, 15.5f, 10.0f, 11.0f)) && In(Circle(x, y, 15.5f, 15.5f, 13.0f)))
            Over(c, Paint(255, 255, 255, 0.16f), 1);
        // True only where d is from -1 up to 0, a rim one pixel wide. It comes after the gradient
        // and gloss so that it covers them.
        if (!In(d + 1.0f)) Over(c, Paint(14, 42, 120), 1);
    }
    Rgba white = Paint(255, 255, 255);
    if (In(Circle(x, y, 15.5f, 8.5f, 2.6f))) Over(c, white, 1);
    if (In(Box(x, y, 13.5f, 13.0f, 17.5f, 23.5f)) || In(Box(x, y, 11.5f, 13.0f, 17.5f, 15.0f)) ||
        In(Box(x, y, 11.5f, 22.0f, 19.5f, 24.5f)))
        Over(c, white, 1);
    return c;
}

Rgba SampleIdea(float x, float y) {
    Rgba c;
    Over(c, Paint(0, 0, 0, 0.28f), Soft(Circle(x, y, 17.0f, 14.0f, 10.5f), 2.5f));
    // The smaller of two distances joins the shapes, so bulb and neck share one outline with no
    // rim between them.
    float glass =
        std::min(Circle(x, y, 15.5f, 12.0f, 10.5f), Box(x, y, 11.0f, 14.0f, 20.0f, 22.5f));
    if (In(glass)) {
        float t = std::clamp((y - 2.0f) / 20.0f, 0.0f, 1.0f);
        Over(c, Mix(Paint(255, 246, 150), Paint(245, 184, 30), t), 1);
        if (In(Circle(x, y, 12.0f, 8.5f, 3.2f))) Over(c, Paint(255, 255, 255, 0.75f), 1);
        if (!In(glass + 1.0f)) Over(c, Paint(140, 96, 0), 1);
    }
    // Drawn before the base, which then hides its upper half and leaves a rounded tip below y =
    // 28.
    if (In(Circle(x, y, 15.5f, 28.0f, 2.0f))) Over(c, Paint(70, 70, 78), 1);
    float base = Box(x, y, 12.0f, 22.5f, 19.0f, 28.0f);
    if (In(base)) {
        // Stripes repeat every 2 pixels from the top of the base, the last 0.8 of each being dark:
        // y = 24 gives 1.5, a groove. The second test adds a dark edge 0.8 wide all round.
        bool groove = std::fmod(y - 22.5f, 2.0f) >= 1.2f || !In(base + 0.8f);
        float t = std::clamp((x - 12.0f) / 7.0f, 0.0f, 1.0f);
        Over(c, groove ? Paint(92, 92, 100) : Mix(Paint(214, 214, 222), Paint(150, 150, 160), t),
             1);
    }
    return c;
}

Rgba SampleWarning(float x, float y) {
    Rgba c;
    Over(c, Paint(0, 0, 0, 0.28f), Soft(Triangle(x, y, 3.5f, 30.0f, 14.5f, 17.0f), 2.5f));
    float d = Triangle(x, y, 1.5f, 28.5f, 14.5f, 15.5f);
    if (In(d)) {
        float t = std::clamp((y - 2.0f) / 26.0f, 0.0f, 1.0f);
        Over(c, Mix(Paint(255, 232, 110), Paint(246, 186, 20), t), 1);
        if (!In(d + 1.2f)) Over(c, Paint(120, 82, 0), 1);
    }
    Rgba ink = Paint(24, 24, 24);
    // The circle's radius is half the box's width, which gives the stroke a round top; the smaller
    // circle rounds its lower end.
    if (In(std::min(Circle(x, y, 15.5f, 11.0f, 1.9f), Box(x, y, 13.6f, 11.0f, 17.4f, 19.0f))) ||
        In(Circle(x, y, 15.5f, 19.0f, 1.3f)))
        Over(c, ink, 1);
    if (In(Circle(x, y, 15.5f, 23.5f, 2.0f))) Over(c, ink, 1);
    return c;
}

Rgba SampleStop(float x, float y) {
    Rgba c;
    Over(c, Paint(0, 0, 0, 0.30f), Soft(Octagon(x, y, 17.0f, 17.5f, 14.0f), 2.5f));
    float d = Octagon(x, y, 15.5f, 15.5f, 14.5f);
    if (In(d)) {
        float t = std::clamp((y - 1.0f) / 29.0f, 0.0f, 1.0f);
        Over(c, Mix(Paint(240, 78, 64), Paint(168, 18, 18), t), 1);
        // From the edge inwards: a dark rim 1 pixel wide, then the red body up to 1.6, a white
        // line from 1.6 to 2.5, and red again.
        if (!In(d + 1.0f))
            Over(c, Paint(96, 6, 6), 1);
        else if (!In(d + 2.5f) && In(d + 1.6f))
            Over(c, Paint(255, 255, 255, 0.85f), 1);
    }
    if (In(Box(x, y, 8.0f, 13.5f, 23.0f, 17.5f))) Over(c, Paint(255, 255, 255), 1);
    return c;
}

using Bitmap = std::array<uint32_t, Icons::kSize * Icons::kSize>;

Bitmap Rasterise(Rgba (*sample)(float, float)) {
    Bitmap out{};
    constexpr float kSamples = kSub * kSub;
    for (int py = 0; py < Icons::kSize; ++py) {
        for (int px = 0; px < Icons::kSize; ++px) {
            Rgba sum;
            for (int sy = 0; sy < kSub; ++sy) {
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the centres of the sub-cells: for pixel 0 at 0.125, 0.375,
                    // 0.625 and 0.875.
                    Rgba s = sample(px + (sx + 0.5f) / kSub, py + (sy + 0.5f) / kSub);
                    sum.r += s.r, sum.g += s.g, sum.b += s.b, sum.a += s.a;
                }
            }
            // Averaging premultiplied values keeps transparent samples from darkening the colour
            // at an edge.
            float a = sum.a / kSamples;
            auto level = [](float v) {
                return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * kMaxChannel));
            };
            // Back to straight alpha, which is what the canvas composites.
            auto channel = [&](float premultiplied_sum) {
                // With 8 of 16 samples opaque white, a is 0.5 and the channel is 8 / 16 / 0.5 = 1,
                // so the pixel is full white at alpha 128. A fully transparent pixel skips the
                // division and gets 0.
                return level(a > 0 ? premultiplied_sum / kSamples / a : 0);
            };
            out[py * Icons::kSize + px] =
                (level(a) << 24) | (channel(sum.r) << 16) | (channel(sum.g) << 8) | channel(sum.b);
        }
    }
    return out;
}

}  // namespace

const uint32_t* Icons::Pixels(IconKind kind) {
    // The position in this list is the numeric value of the IconKind, so the order must follow the
    // enum. The static is initialised once even when several threads make the first call.
    static const std::vector<Bitmap> icons = {Rasterise(SampleInfo), Rasterise(SampleIdea),
                                              Rasterise(SampleWarning), Rasterise(SampleStop)};
    size_t i = static_cast<size_t>(kind);
    // A value outside the list falls back to the first icon, which keeps the result non-null.
    return icons[i < kKinds ? i : 0].data();
}

}  // namespace kit::render
