#include "TextPainter.h"

namespace kit::render {

FontStyle TextPainter::DeviceFont(const FontStyle& font, int scale) {
    if (scale <= 1) return font;
    return {font.face, static_cast<float>(Fonts::PixelSize(font) * scale)};
}

int64_t TextPainter::AlignedLeft(const Span& frame, int64_t width, HAlign align) {
    switch (align) {
        case HAlign::Right:
            return frame.right + 1 - width;
        case HAlign::Center:
            return frame.left + ((frame.Width() - width) >> 1);
        case HAlign::Left:
            break;
    }
    return frame.left;
}

int64_t TextPainter::CentredTop(const Span& frame, const Fonts::Metrics& metrics) {
    // Floor halving keeps an odd leftover pixel below the text, as it looks best.
    return frame.top + ((frame.Height() - (metrics.ascent + metrics.descent)) >> 1);
}

TextPainter::Placed TextPainter::DrawLine(const FontStyle& font, std::string_view text, Color color,
                                          const Span& frame, HAlign align, int64_t top) {
    // The image's width is the line's advance, so aligning on it needs no
    // second trip into the font engine per frame.
    TextImage image = text.empty() ? nullptr : Fonts::Get().RenderLine(font, text, color);
    if (!image) return {};
    // A right-to-left line starts at the other side: the frame stays.
    if (align != HAlign::Center && ShapedText::StartsRightToLeft(text))
        align = align == HAlign::Left ? HAlign::Right : HAlign::Left;
    Placed placed{AlignedLeft(frame, image->w, align), image->w};
    canvas_.CompositeDevice(image.get(), placed.left, top);
    return placed;
}

void TextPainter::Paint(const TextOp& op) {
    if (Span::From(op.frame).Empty()) return;
    canvas_.SetClip(Span::From(op.clip).Intersect(Span::From(op.frame)));
    if (canvas_.Clip().Empty() || op.text.empty()) return;
    const Span frame = canvas_.Device(Span::From(op.frame));
    const FontStyle font = DeviceFont(op.font, canvas_.Scale());
    Fonts::Metrics metrics = Fonts::Get().GetMetrics(font);
    if (!op.multiline) {
        DrawLine(font, op.text, op.color, frame, op.align, CentredTop(frame, metrics));
        return;
    }
    std::string_view rest = op.text;
    for (int64_t top = frame.top; top <= canvas_.DeviceClip().bottom;) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        DrawLine(font, line, op.color, frame, op.align, top);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
        top += metrics.line_height > 0 ? metrics.line_height : 1;
    }
}

}  // namespace kit::render
