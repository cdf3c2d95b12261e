#ifndef KIT_SERVER_RENDER_TEXTPAINTER_H
#define KIT_SERVER_RENDER_TEXTPAINTER_H

#include <string>
#include <string_view>

#include "Canvas.h"
#include "DrawList.h"
#include "Fonts.h"

namespace kit::render {

// Text placement shared by string views and button labels. Text is placed in
// device pixels, in the font opened at the device size, so a scaled window's
// text is as sharp as its screen.
class TextPainter {
public:
    explicit TextPainter(Canvas& canvas) : canvas_(canvas) {}

    // The font at scale times its pixel size, rounded to whole pixels; at
    // scale 1 the font itself.
    static FontStyle DeviceFont(const FontStyle& font, DeviceScale scale);

    // Left edge of a line `width` pixels wide aligned in frame; a right-aligned
    // line ends on the frame's right edge.
    static int64_t AlignedLeft(const Span& frame, int64_t width, HAlign align);
    // Top of a line image vertically centred in frame on the font's ascent + descent.
    static int64_t CentredTop(const Span& frame, const Fonts::Metrics& metrics);

    // The rule for text longer than its room (device pixels, in the device
    // font): it is cut after the last character that still fits with an
    // ellipsis after it, so that a control shows where its text goes on
    // rather than a glyph cut in half; text that fits is kept whole.
    static std::string Fitted(const FontStyle& font, std::string_view text, int64_t room);

    // Draws one line in a device font aligned in a device frame, its image's
    // top at top, fitted to room when room is not negative. Returns
    // the line's left edge and width in device pixels (width 0 when nothing
    // was drawn).
    struct Placed {
        int64_t left = 0;
        int64_t width = 0;
    };
    Placed DrawLine(const FontStyle& font, std::string_view text, Color color, const Span& frame,
                    HAlign align, int64_t top, int64_t room = -1);
    void Paint(const TextOp& op);

private:
    Canvas& canvas_;
};

}  // namespace kit::render

#endif
