#include "RenderTextMetrics.h"

#include <algorithm>

#include "Fonts.h"

namespace kit::render {

RenderTextMetrics& RenderTextMetrics::Get() {
    static RenderTextMetrics* metrics = new RenderTextMetrics();
    return *metrics;
}

float RenderTextMetrics::StringWidth(const FontStyle& font, std::string_view utf8) {
    return static_cast<float>(Fonts::Get().StringWidth(font, utf8));
}

server::FontHeight RenderTextMetrics::Height(const FontStyle& font) {
    const Fonts::Metrics metrics = Fonts::Get().GetMetrics(font);
    server::FontHeight height;
    height.ascent = static_cast<float>(metrics.ascent);
    height.descent = static_cast<float>(metrics.descent);
    // What remains of the line once ascent and descent are taken out: 17 - 12 - 3 leaves 2.
    height.leading = static_cast<float>(metrics.line_height - metrics.ascent - metrics.descent);
    return height;
}

server::FontHeight RenderTextMetrics::InkHeight(const FontStyle& font, std::string_view utf8) {
    Fonts& fonts = Fonts::Get();
    const TextImage image = utf8.empty() ? nullptr : fonts.RenderLine(font, utf8, {0, 0, 0, 255});
    if (!image) return {};
    // The line's image starts at its top; the baseline lies an ascent below.
    int top = image->h, bottom = -1;
    for (int y = 0; y < image->h; ++y)
        for (int x = 0; x < image->w; ++x)
            if ((image->At(x, y) >> 24) != 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
    if (bottom < 0) return {};
    const int ascent = fonts.GetMetrics(font).ascent;
    server::FontHeight height;
    height.ascent = static_cast<float>(ascent - top);
    height.descent = static_cast<float>(bottom + 1 - ascent);
    return height;
}

}  // namespace kit::render
