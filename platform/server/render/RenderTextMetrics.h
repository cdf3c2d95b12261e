#ifndef KIT_SERVER_RENDER_RENDERTEXTMETRICS_H
#define KIT_SERVER_RENDER_RENDERTEXTMETRICS_H

// Text sizes from the renderer's own fonts, so what the kit measures is what
// every driver on this renderer draws.

#include "TextMetrics.h"

namespace kit::render {

class RenderTextMetrics final : public server::TextMetrics {
public:
    // One per process, never destroyed.
    static RenderTextMetrics& Get();

    float StringWidth(const FontStyle& font, std::string_view utf8) override;
    server::FontHeight Height(const FontStyle& font) override;
    server::FontHeight InkHeight(const FontStyle& font, std::string_view utf8) override;

private:
    RenderTextMetrics() = default;
};

}  // namespace kit::render

#endif
