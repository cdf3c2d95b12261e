#ifndef KIT_SERVER_TEXTMETRICS_H
#define KIT_SERVER_TEXTMETRICS_H

// How big text is, as the driver that draws it measures it. The one way the
// interface kit learns about fonts; the renderer behind a driver answers.

#include <string_view>

#include "DrawList.h"

namespace kit::server {

struct FontHeight {
    float ascent = 0;   // pixels above the baseline
    float descent = 0;  // pixels below it (positive)
    float leading = 0;  // added to ascent + descent from one baseline to the next
};

class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    // Every call is thread-safe; zero when the font cannot be opened.
    virtual float StringWidth(const render::FontStyle& font, std::string_view utf8) = 0;
    virtual FontHeight Height(const render::FontStyle& font) = 0;
    // How far one line's drawn ink reaches above and below the baseline,
    // glyphs from fallback fonts included; leading zero, all zero for blank.
    virtual FontHeight InkHeight(const render::FontStyle& font, std::string_view utf8) = 0;
};

}  // namespace kit::server

#endif
