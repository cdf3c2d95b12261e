// How far a line's drawn ink reaches about the baseline: what a layout that
// stacks lines measures, fallback glyphs included.

#include <gtest/gtest.h>

#include "Fonts.h"
#include "RenderTextMetrics.h"

namespace kit::render {
namespace {

constexpr FontStyle kBoardFont{FontFace::Plain, 10.0f};

TEST(InkHeight, ReachesAsTheGlyphsAreDrawn) {
    RenderTextMetrics& metrics = RenderTextMetrics::Get();
    struct Case {
        const char* name;
        const char* text;
        bool above, below;  // ink above the baseline, below it
    };
    const Case cases[] = {
        {"nothing", "", false, false},
        {"a blank", "   ", false, false},
        {"on the baseline", "xz", true, false},
        {"a descender", "Top Score", true, true},
        {"a dot below the baseline", "\u0628", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const server::FontHeight ink = metrics.InkHeight(kBoardFont, c.text);
        EXPECT_EQ(ink.ascent > 0, c.above) << ink.ascent;
        EXPECT_EQ(ink.descent > 0, c.below) << ink.descent;
        EXPECT_EQ(ink.leading, 0);
    }
}

TEST(InkHeight, FallbackGlyphsCountAndLatinStaysInsideTheFace) {
    RenderTextMetrics& metrics = RenderTextMetrics::Get();
    const Fonts::Metrics face = Fonts::Get().GetMetrics(kBoardFont);
    const server::FontHeight latin = metrics.InkHeight(kBoardFont, "Top Score");
    EXPECT_LE(latin.ascent, face.ascent);
    EXPECT_LE(latin.descent, face.descent);
    // Japanese comes from another font, drawn taller than the Latin line.
    const server::FontHeight japanese = metrics.InkHeight(kBoardFont, "\u4e0a\u6bb5\u5c0f\u8a08");
    EXPECT_GT(japanese.ascent + japanese.descent, latin.ascent + latin.descent);
}

}  // namespace
}  // namespace kit::render
