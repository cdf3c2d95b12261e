#include "PanelLayout.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <type_traits>

#include "Fonts.h"
#include "TextPainter.h"

namespace {

using kit::render::Rect;
constexpr int kButtonMargin = 3;  // the bevel and the label's clip inside a button

// Edges are inclusive, so right and bottom are scaled from one past the edge: columns 3 to 5 at
// scale 2 become 6 to 11, six pixels for three.
Rect device(const Rect& r, int scale) {
    return {r.left * scale, r.top * scale, (r.right + 1) * scale - 1, (r.bottom + 1) * scale - 1};
}

// Rectangles that do not meet give right less than left, or bottom less than top, which faults
// tests with Empty().
Rect intersect(const Rect& a, const Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

kit::render::FontStyle deviceFont(const kit::render::FontStyle& font, int scale) {
    if (scale <= 1) return font;
    // The scale multiplies what PixelSize gives for the unscaled font, not the font's own size.
    return {font.face, static_cast<float>(kit::render::Fonts::PixelSize(font) * scale)};
}

struct Line {
    int32_t width = 0;  // the advance
    Rect ink;           // relative to the image's left top; empty for blank text
    int ascent = 0, descent = 0;
};

Line measure(const kit::render::FontStyle& font, const std::string& text) {
    kit::render::Fonts& fonts = kit::render::Fonts::Get();
    const kit::render::Fonts::Metrics m = fonts.GetMetrics(font);
    Line line;
    line.ascent = m.ascent;
    line.descent = m.descent;
    kit::render::TextImage image = fonts.RenderLine(font, text, {0, 0, 0, 255});
    if (!image) return line;
    line.width = image->w;
    // Starts inside out, so the first inked pixel sets all four edges and an image without ink
    // stays inside out.
    Rect ink{image->w, image->h, -1, -1};
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x)
            if ((image->At(x, y) >> 24) != 0) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    line.ink = ink;
    return line;
}

Rect shifted(const Rect& r, int64_t dx, int64_t dy) {
    return {static_cast<int32_t>(r.left + dx), static_cast<int32_t>(r.top + dy),
            static_cast<int32_t>(r.right + dx), static_cast<int32_t>(r.bottom + dy)};
}

struct Item {
    std::string what;
    Rect box;                // device pixels
    bool container = false;  // a box: what lies wholly inside it is no overlap
};

// A stroke of a drawn shape: a segment with its pen, in device pixels.
struct Stroke {
    std::string what;
    float ax, ay, bx, by, pen;
};

// Filled shapes wider or taller than this are backgrounds text may lie on.
constexpr float kMarkSide = 12;

// The strokes and small fills of a shape, for texts they must not touch.
void shapeParts(const kit::render::ShapeOp& o, int scale, std::vector<Stroke>& strokes,
                std::vector<Item>& fills) {
    using kit::render::Shape;
    const float k = static_cast<float>(scale);
    const float ax = o.a.x * k, ay = o.a.y * k, bx = o.b.x * k, by = o.b.y * k;
    const float pen = std::max(1.0f, o.pen) * k;
    if (o.shape == Shape::Line) {
        strokes.push_back({"a line", ax, ay, bx, by, pen});
        return;
    }
    if (o.fill || o.shape == Shape::Ellipse) {
        if (o.fill && (o.b.x - o.a.x > kMarkSide || o.b.y - o.a.y > kMarkSide)) return;
        const Rect box{static_cast<int32_t>(std::floor(o.a.x * k)),
                       static_cast<int32_t>(std::floor(o.a.y * k)),
                       static_cast<int32_t>(std::ceil((o.b.x + 1) * k) - 1),
                       static_cast<int32_t>(std::ceil((o.b.y + 1) * k) - 1)};
        fills.push_back({"a mark", box});
        return;
    }
    // A frame: its four sides.
    strokes.push_back({"a frame", ax, ay, bx, ay, pen});
    strokes.push_back({"a frame", ax, by, bx, by, pen});
    strokes.push_back({"a frame", ax, ay, ax, by, pen});
    strokes.push_back({"a frame", bx, ay, bx, by, pen});
}

bool crosses(const Stroke& s, const Rect& r) {
    // Walks the segment a half pixel at a time, each step as wide as the pen.
    const float length = std::max(std::fabs(s.bx - s.ax), std::fabs(s.by - s.ay));
    const int steps = static_cast<int>(length * 2) + 1;
    const float half = s.pen / 2;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float x = s.ax + (s.bx - s.ax) * t, y = s.ay + (s.by - s.ay) * t;
        // The pen covers [x - half, x + half), the ink [left, right + 1).
        if (x + half > r.left && x - half < r.right + 1 && y + half > r.top &&
            y - half < r.bottom + 1)
            return true;
    }
    return false;
}

bool clash(const Item& a, const Item& b) {
    if (intersect(a.box, b.box).Empty()) return false;
    if (a.container && inside(b.box, a.box)) return false;
    if (b.container && inside(a.box, b.box)) return false;
    return true;
}

}  // namespace

std::vector<std::string> PanelLayout::faults(const kit::render::DrawList& list, const Rect& area,
                                             int scale) {
    using namespace kit::render;
    const Rect region = device(area, scale);
    std::vector<Item> items;
    std::vector<Item> texts;
    std::vector<Stroke> strokes;
    std::vector<Item> fills;
    std::vector<std::string> out;
    auto text = [&](const std::string& what, const Line& line, int64_t left, int64_t top,
                    const Rect& clip) {
        if (line.ink.Empty()) return;
        const Rect ink = shifted(line.ink, left, top);
        if (!inside(ink, clip))
            out.push_back(what + " is cut: ink " + describe(ink) + " outside " + describe(clip));
        items.push_back({what, ink});
        texts.push_back({what, ink});
    };
    for (const DrawOp& op : list.ops) {
        std::visit(
            [&](const auto& o) {
                using T = std::decay_t<decltype(o)>;
                if constexpr (std::is_same_v<T, TextOp>) {
                    if (o.text.empty() || !inside(o.frame, area)) return;
                    const Rect frame = device(o.frame, scale);
                    const FontStyle font = deviceFont(o.font, scale);
                    // What is drawn: a control's text too long for it ends in an ellipsis.
                    const std::string drawn = o.fit && !o.multiline
                                                  ? TextPainter::Fitted(font, o.text, frame.Width())
                                                  : o.text;
                    const Line line = measure(font, drawn);
                    HAlign align = o.align;
                    if (align != HAlign::Center && ShapedText::StartsRightToLeft(drawn))
                        align = align == HAlign::Left ? HAlign::Right : HAlign::Left;
                    int64_t left = frame.left;
                    if (align == HAlign::Right) left = frame.right + 1 - line.width;
                    if (align == HAlign::Center)
                        left = frame.left + ((frame.Width() - line.width) >> 1);
                    const int64_t top =
                        frame.top + ((frame.Height() - (line.ascent + line.descent)) >> 1);
                    text("text \"" + o.text + "\"", line, left, top,
                         device(intersect(o.clip, o.frame), scale));
                } else if constexpr (std::is_same_v<T, StringOp>) {
                    if (o.text.empty() || o.origin.x < area.left || o.origin.x > area.right) return;
                    const Line line = measure(deviceFont(o.font, scale), o.text);
                    const int64_t left =
                        static_cast<int64_t>(std::floor(o.origin.x + 0.5f)) * scale;
                    const int64_t baseline =
                        static_cast<int64_t>(std::floor(o.origin.y + 0.5f)) * scale;
                    text("string \"" + o.text + "\"", line, left, baseline - line.ascent,
                         device(o.clip, scale));
                } else if constexpr (std::is_same_v<T, ButtonOp>) {
                    if (!inside(o.frame, area)) return;
                    const Rect frame = device(o.frame, scale);
                    const FontStyle font = deviceFont(o.font, scale);
                    const int64_t room = frame.Width() - 2 * kButtonMargin * scale;
                    const Line line =
                        measure(font, o.fit ? TextPainter::Fitted(font, o.label, room) : o.label);
                    if (line.width > room)
                        out.push_back("button \"" + o.label + "\" is cut: its label is " +
                                      std::to_string(line.width) + " wide in " +
                                      std::to_string(frame.Width()));
                    items.push_back({"button \"" + o.label + "\"", frame});
                } else if constexpr (std::is_same_v<T, BoxOp>) {
                    if (inside(o.frame, area))
                        items.push_back({"box", device(o.frame, scale), true});
                } else if constexpr (std::is_same_v<T, ShapeOp>) {
                    if (o.a.x >= area.left && o.b.x >= area.left)
                        shapeParts(o, scale, strokes, fills);
                }
            },
            op);
    }
    for (const Item& item : items)
        if (!inside(item.box, region)) out.push_back(item.what + " leaves the panel");
    // What a view draws for itself (a chart's lines, frames and marks) never
    // touches a text.
    for (const Item& t : texts) {
        for (const Stroke& s : strokes)
            if (crosses(s, t.box))
                out.push_back(t.what + " " + describe(t.box) + " is crossed by " + s.what);
        for (const Item& f : fills)
            if (!intersect(f.box, t.box).Empty())
                out.push_back(t.what + " " + describe(t.box) + " lies under " + f.what + " " +
                              describe(f.box));
    }
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = i + 1; j < items.size(); ++j)
            if (clash(items[i], items[j]))
                out.push_back(items[i].what + " " + describe(items[i].box) + " overlaps " +
                              items[j].what + " " + describe(items[j].box));
    return out;
}
