#ifndef KIT_SERVER_RENDER_DRAWLIST_H
#define KIT_SERVER_RENDER_DRAWLIST_H

// What a window's view tree hands the renderer: a flat list of widget-level
// drawing operations in window coordinates, painted in order. The renderer is a
// pure function of this list, so the SDL window, an offscreen PNG and a test
// all see the same pixels.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kit::render {

struct Color {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend bool operator==(const Color&, const Color&) = default;
};

// Inclusive on every edge: {0, 0, 382, 400} covers 383 x 401 pixels.
struct Rect {
    int32_t left = 0, top = 0, right = -1, bottom = -1;
    int32_t Width() const { return right - left + 1; }  // in pixels
    int32_t Height() const { return bottom - top + 1; }
    bool Empty() const { return right < left || bottom < top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class FontFace : uint8_t { Plain, Bold, Fixed };

struct FontStyle {
    FontFace face = FontFace::Plain;
    float size = 10.0f;  // pixels
    friend bool operator==(const FontStyle&, const FontStyle&) = default;
};

enum class HAlign : uint8_t { Left, Right, Center };
enum class Border : uint8_t { Plain, Fancy, None };
enum class IconKind : uint8_t { Info, Idea, Warning, Stop };

// Every op carries the clip it is drawn under (its own frame intersected with
// its ancestors' frames); nothing is drawn outside it.

struct FillOp {  // a view's background
    Rect rect;
    Rect clip;
    Color color;
    friend bool operator==(const FillOp&, const FillOp&) = default;
};

struct TextOp {  // a string view or a text block
    Rect frame;
    Rect clip;
    std::string text;  // UTF-8
    FontStyle font;
    Color color;  // already greyed by the caller when disabled
    HAlign align = HAlign::Left;
    bool multiline = false;  // false: one line centred vertically in frame; true: '\n'-separated
                             // lines from the top
    // A control's text: a line longer than the frame ends in an ellipsis
    // (TextPainter::Fitted) instead of being cut at the clip.
    bool fit = false;
    friend bool operator==(const TextOp&, const TextOp&) = default;
};

struct ButtonOp {
    Rect frame;
    Rect clip;
    std::string label;
    FontStyle font;
    Color background;  // colour of the view behind the button
    bool enabled = true;
    bool pressed = false;
    bool is_default = false;  // drawn with the default button's heavier outline
    bool focused = false;     // keyboard focus mark
    bool fit = false;         // a label too long for the button ends in an ellipsis
    friend bool operator==(const ButtonOp&, const ButtonOp&) = default;
};

struct BoxOp {
    Rect frame;
    Rect clip;
    Border border = Border::Fancy;
    Color background;  // colour of the view behind the box
    friend bool operator==(const BoxOp&, const BoxOp&) = default;
};

struct IconOp {
    Rect frame;
    Rect clip;
    IconKind kind = IconKind::Info;
    friend bool operator==(const IconOp&, const IconOp&) = default;
};

// What a view draws for itself in Draw(): aliased shapes and strings, in window
// coordinates where a whole number is a pixel's centre.

struct PointF {
    float x = 0, y = 0;
    friend bool operator==(const PointF&, const PointF&) = default;
};

enum class Shape : uint8_t { Line, Rect, RoundRect, Ellipse };

// An 8 x 8 bit mask repeated over the window: a set bit takes `high`, a
// clear one `low`. All bits set is a solid fill in `high`.
struct Pattern {
    uint8_t rows[8] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    friend bool operator==(const Pattern&, const Pattern&) = default;
};

struct ShapeOp {
    Shape shape = Shape::Rect;
    bool fill = false;  // false: stroked with `pen`; a line is always stroked
    PointF a;           // a line's start, else the bounds' left top
    PointF b;           // a line's end, else the bounds' right bottom (inclusive)
    PointF radius;      // a round rectangle's corner radii
    float pen = 1.0f;
    Color high;
    Color low;
    Pattern pattern;
    Rect clip;
    friend bool operator==(const ShapeOp&, const ShapeOp&) = default;
};

struct StringOp {
    PointF origin;     // left end of the baseline
    std::string text;  // UTF-8, one line
    FontStyle font;
    Color color;
    Rect clip;
    friend bool operator==(const StringOp&, const StringOp&) = default;
};

using DrawOp = std::variant<FillOp, TextOp, ButtonOp, BoxOp, IconOp, ShapeOp, StringOp>;

struct DrawList {
    int32_t width = 0;  // window content size in pixels
    int32_t height = 0;
    Color background{216, 216, 216, 255};
    std::vector<DrawOp> ops;
};

}  // namespace kit::render

#endif
