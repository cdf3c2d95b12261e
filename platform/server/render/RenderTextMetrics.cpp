/*
 * Answers the kit's text measurements by passing them to the shared Fonts instance and converting
 * its whole pixels to floats.
 */
#include "RenderTextMetrics.h"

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

}  // namespace kit::render
