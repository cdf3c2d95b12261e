// Lines of text as the fonts lay them out and rasterise them: what takes no
// room, what malformed UTF-8 turns into, colour and alpha, over-long lines.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "Fonts.h"

namespace kit::render {
namespace {

constexpr FontStyle kPlain{FontFace::Plain, 12.0f};
// In hex this is 14 28 3C, the value the colour test expects; three different channels make a swap
// visible.
constexpr Color kInk{20, 40, 60, 255};

uint32_t Alpha(uint32_t argb) { return argb >> 24; }

// The sizes are compared first, so b is not read outside its bounds.
bool SamePixels(const Image& a, const Image& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

TEST(TextLine, TextsThatMustComeOutAlike) {
    using namespace std::string_view_literals;
    struct Case {
        const char* name;
        std::string_view text, same_as;
    };
    // The literals are split after \xFF because a hex escape would otherwise take the following b
    // as another digit. The NUL case needs the sv suffix to keep all five bytes: built from a
    // plain pointer, the view would itself stop at the NUL and the fonts would not see one. In the
    // malformed cases each byte gets its own replacement, since 80 cannot follow E0, A0 cannot
    // follow ED, and C0 cannot start a sequence.
    const Case cases[] = {
        {"soft hyphen takes no room", "a\u00ADb", "ab"},
        {"zero-width space takes no room", "a\u200Bb", "ab"},
        {"bidi marks take no room", "\u200Eab\u202C", "ab"},
        {"a stray byte is one replacement",
         "a\xFF"
         "b",
         "a\uFFFD"
         "b"},
        {"a cut-off sequence is a replacement per byte", "a\xE0\x80", "a\uFFFD\uFFFD"},
        {"an overlong form is not decoded", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"a surrogate is not decoded", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"a NUL ends the text", "ab\0cd"sv, "ab"},
    };
    Fonts& fonts = Fonts::Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Measuring and rasterising are checked separately, since a character could be skipped in
        // one and take up room in the other.
        EXPECT_EQ(fonts.StringWidth(kPlain, c.text), fonts.StringWidth(kPlain, c.same_as));
        TextImage a = fonts.RenderLine(kPlain, c.text, kInk);
        TextImage b = fonts.RenderLine(kPlain, c.same_as, kInk);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(SamePixels(*a, *b));
    }
}

TEST(TextLine, ImageIsAsWideAsTheMeasuredLine) {
    Fonts& fonts = Fonts::Get();
    for (FontFace face : {FontFace::Plain, FontFace::Bold, FontFace::Fixed}) {
        for (const char* text : {"Grand Total", " ", "1575", "Ünïcødé ✓", "j", "AVAWAY"}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(face) << " " << text);
            const FontStyle font{face, 12.0f};
            TextImage image = fonts.RenderLine(font, text, kInk);
            // The single space has no ink but must still give an image, unlike empty text, which
            // gives none.
            ASSERT_TRUE(image);
            EXPECT_EQ(image->w, fonts.StringWidth(font, text));
            const Fonts::Metrics m = fonts.GetMetrics(font);
            EXPECT_GE(image->h, m.ascent + m.descent);
        }
    }
}

TEST(TextLine, ColourIsEverywhereAndAlphaScalesTheCoverage) {
    Fonts& fonts = Fonts::Get();
    TextImage opaque = fonts.RenderLine(kPlain, "Roll", kInk);
    ASSERT_TRUE(opaque);
    struct Case {
        uint8_t alpha;
        const char* why;
    };
    for (Case c : {Case{0, "alpha 0 draws opaque"}, Case{255, "opaque"}, Case{128, "half"},
                   Case{1, "faint"}}) {
        SCOPED_TRACE(c.why);
        TextImage image = fonts.RenderLine(kPlain, "Roll", {kInk.r, kInk.g, kInk.b, c.alpha});
        ASSERT_TRUE(image);
        ASSERT_EQ(image->w, opaque->w);
        ASSERT_EQ(image->h, opaque->h);
        // Alpha 0 is treated as fully opaque, so its expected coverage is the same as for 255.
        const uint32_t scale = c.alpha == 0 ? 255 : c.alpha;
        bool inked = false;
        for (int y = 0; y < image->h; ++y) {
            for (int x = 0; x < image->w; ++x) {
                const uint32_t p = image->At(x, y);
                // The colour is stored unscaled in every pixel, even where nothing is drawn;
                // coverage and transparency show in the alpha byte alone.
                ASSERT_EQ(p & 0xFFFFFF, 0x14283Cu) << x << "," << y;
                const uint32_t coverage = Alpha(opaque->At(x, y));
                const uint32_t v = coverage * scale;
                // This is v / 255 rounded down, without a division. Full coverage at alpha 128
                // gives v = 32640, and (32640 + 1 + 127) >> 8 is 128. At alpha 1 a coverage of 254
                // gives 0 and only 255 gives 1, so partly covered pixels vanish.
                ASSERT_EQ(Alpha(p), (v + 1 + (v >> 8)) >> 8) << x << "," << y;
                // Without this, a blank image would pass all the checks above.
                inked = inked || coverage == 255;
            }
        }
        EXPECT_TRUE(inked) << "some pixels are fully covered";
    }
}

TEST(TextLine, AnOverlongLineIsCutAtACharacter) {
    const FontStyle huge{FontFace::Bold, 256.0f};
    Fonts& fonts = Fonts::Get();
    const std::string line(2000, 'M');
    TextImage image = fonts.RenderLine(huge, line, kInk);
    ASSERT_TRUE(image);
    EXPECT_LE(image->w, 16384);
    const int one = fonts.StringWidth(huge, "M");
    // The cut may not throw away much: the line has to end less than two characters short of the
    // limit.
    EXPECT_GT(image->w, 16384 - 2 * one);
    // What is left is a whole number of characters, laid out as that text.
    const int kept = image->w / one;
    // The division only estimates the count, so the width is measured again: a line cut inside a
    // character would not match a whole number of them.
    EXPECT_EQ(image->w, fonts.StringWidth(huge, std::string(static_cast<size_t>(kept), 'M')));
}

// Far wider than any window, yet measured whole: a monospaced line is as
// wide as its characters' advances add up to, with no overflow on the way.
TEST(TextLine, AVeryLongLineIsMeasuredWhole) {
    const FontStyle huge{FontFace::Fixed, 256.0f};
    Fonts& fonts = Fonts::Get();
    const int one = fonts.StringWidth(huge, "M");
    // The difference gives the pure step from one character to the next, whatever rounding or
    // overhang the width of a single M includes.
    const int advance = fonts.StringWidth(huge, "MM") - one;
    ASSERT_GT(advance, 0);
    // The pixel count fits an int, but in the 1/64 pixel units FreeType uses it is about 2.9
    // billion, past the signed 32-bit maximum of 2147483647.
    constexpr int kCharacters = 300000;  // about 46 million pixels at this size
    // The first M counts with its full measured width and each of the other 299999 adds one
    // advance.
    EXPECT_EQ(fonts.StringWidth(huge, std::string(kCharacters, 'M')),
              one + (kCharacters - 1) * advance);
}

}  // namespace
}  // namespace kit::render
