#include "TextPainter.h"

#include <cmath>

namespace kit::render {

FontStyle TextPainter::DeviceFont(const FontStyle& font, DeviceScale scale) {
    if (scale == DeviceScale(1)) return font;
    // A whole scale multiplies the whole pixel size (as the x2 references
    // were made); a fractional one rounds size x scale, the exact size.
    if (scale.Whole())
        return {font.face, static_cast<float>(Fonts::PixelSize(font) * scale.Block())};
    const float exact =
        font.size * static_cast<float>(scale.Hundredths()) / static_cast<float>(DeviceScale::kUnit);
    return {font.face, static_cast<float>(Fonts::PixelSize({font.face, exact}))};
}

int64_t TextPainter::AlignedLeft(const Span& frame, int64_t width, HAlign align) {
    switch (align) {
        case HAlign::Right:
            return frame.right + 1 - width;
        case HAlign::Center:
            // The shift floors, so a line wider than its frame hangs out on both sides: 13 pixels
            // in a frame of 10 give -3 >> 1 = -2, two pixels out on the left and one on the right.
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

std::string TextPainter::Fitted(const FontStyle& font, std::string_view text, int64_t room) {
    Fonts& fonts = Fonts::Get();
    if (fonts.StringWidth(font, text) <= room) return std::string(text);
    static constexpr std::string_view kEllipsis = "\u2026";
    // The longest start, cut between characters, that fits with the ellipsis.
    std::string best;
    size_t low = 0, high = text.size();
    auto boundary = [&text](size_t at) {
        while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            --at;
        return at;
    };
    while (low < high) {
        const size_t mid = boundary((low + high + 1) / 2);
        if (mid <= low) break;
        std::string candidate(text.substr(0, mid));
        while (!candidate.empty() && candidate.back() == ' ') candidate.pop_back();
        candidate += kEllipsis;
        if (fonts.StringWidth(font, candidate) <= room) {
            best = std::move(candidate);
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    if (best.empty() && fonts.StringWidth(font, kEllipsis) <= room) best = kEllipsis;
    return best;
}

TextPainter::Placed TextPainter::DrawLine(const FontStyle& font, std::string_view text, Color color,
                                          const Span& frame, HAlign align, int64_t top,
                                          int64_t room) {
    // The image's width is the line's advance, so aligning on it needs no
    // second trip into the font engine per frame.
    TextImage image = text.empty() ? nullptr : Fonts::Get().RenderLine(font, text, color);
    if (!image) return {};
    std::string fitted;
    if (room >= 0 && image->w > room) {
        // Only a line too long for its room is measured again.
        fitted = Fitted(font, text, room);
        text = fitted;
        image = text.empty() ? nullptr : Fonts::Get().RenderLine(font, text, color);
        if (!image) return {};
    }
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
        DrawLine(font, op.text, op.color, frame, op.align, CentredTop(frame, metrics),
                 op.fit ? frame.Width() : -1);
        return;
    }
    std::string_view rest = op.text;
    for (int64_t top = frame.top; top <= canvas_.DeviceClip().bottom;) {
        size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        DrawLine(font, line, op.color, frame, op.align, top, op.fit ? frame.Width() : -1);
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
        top += metrics.line_height > 0 ? metrics.line_height : 1;
    }
}

}  // namespace kit::render
