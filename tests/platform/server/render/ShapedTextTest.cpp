// Lines in scripts beyond the default faces: glyphs from other installed
// fonts, letters joined by HarfBuzz, right-to-left order by FriBidi; and an
// English line that loads neither library.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "Fonts.h"
#include "Renderer.h"

namespace kit::render {
namespace {

constexpr FontStyle kPlain{FontFace::Plain, 16.0f};
constexpr Color kInk{0, 0, 0, 255};
// A private-use character no font has: it draws the missing-glyph box.
constexpr std::string_view kNoFontHasIt = "\U0010FFFD";

bool SamePixels(const Image& a, const Image& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x)
            if (a.At(x, y) != b.At(x, y)) return false;
    return true;
}

bool Mapped(const char* library) {
    std::ifstream maps("/proc/self/maps");
    const std::string text((std::istreambuf_iterator<char>(maps)), {});
    return text.find(library) != std::string::npos;
}

TEST(ShapedText, AnEnglishLineLoadsNoShaper) {
    Fonts& fonts = Fonts::Get();
    ASSERT_TRUE(fonts.RenderLine(kPlain, "Top Score: 375, Grand Total", kInk));
    EXPECT_GT(fonts.StringWidth(kPlain, "Caf\u00e9 \u00e0 la cr\u00e8me, \u03b1\u03b2, \u0436"), 0);
    EXPECT_FALSE(Mapped("libharfbuzz")) << "Latin, Greek and Cyrillic need no shaping";
    EXPECT_FALSE(Mapped("libfribidi"));
}

TEST(ShapedText, JapaneseComesFromAFontThatHasIt) {
    Fonts& fonts = Fonts::Get();
    TextImage box = fonts.RenderLine(kPlain, kNoFontHasIt, kInk);
    ASSERT_TRUE(box);
    bool any_cjk_font = false;
    for (std::string_view kana : {"\u8a2d", "\u5b9a", "\u3092", "\u4fdd", "\u5b58", "\u30b2"}) {
        SCOPED_TRACE(std::string(kana));
        TextImage image = fonts.RenderLine(kPlain, kana, kInk);
        ASSERT_TRUE(image);
        const bool boxed = SamePixels(*image, *box);
        any_cjk_font = any_cjk_font || !boxed;
        if (any_cjk_font) {
            EXPECT_FALSE(boxed) << "one character found, every one is";
        }
    }
    if (!any_cjk_font) GTEST_SKIP() << "no CJK font installed (scripts/deps.sh test installs one)";
    // A line mixing it with Latin is as wide as its parts, and one image.
    const int mixed = fonts.StringWidth(kPlain, "Game \u8a2d\u5b9a");
    EXPECT_GE(mixed, fonts.StringWidth(kPlain, "Game ") + fonts.StringWidth(kPlain, "\u8a2d"));
}

TEST(ShapedText, ArabicLettersJoin) {
    Fonts& fonts = Fonts::Get();
    // Lam and alef become one ligature, narrower than the two apart.
    const int lam = fonts.StringWidth(kPlain, "\u0644");
    const int alef = fonts.StringWidth(kPlain, "\u0627");
    const int joined = fonts.StringWidth(kPlain, "\u0644\u0627");
    ASSERT_GT(lam, 0);
    EXPECT_LT(joined, lam + alef);
    // A letter between two others takes its medial form.
    TextImage word = fonts.RenderLine(kPlain, "\u0628\u0628\u0628", kInk);
    TextImage apart = fonts.RenderLine(kPlain, "\u0628 \u0628 \u0628", kInk);
    ASSERT_TRUE(word && apart);
    EXPECT_LT(word->w, fonts.StringWidth(kPlain, "\u0628") * 3);
}

TEST(ShapedText, RightToLeftLettersReadFromTheRight) {
    Fonts& fonts = Fonts::Get();
    struct Case {
        const char* name;
        std::string_view text, shown_as;  // shown_as: forced left to right
    };
    const Case cases[] = {
        {"Hebrew", "\u05d0\u05d1\u05d2", "\u202d\u05d2\u05d1\u05d0\u202c"},
        {"a number in it keeps its order", "\u05d0 12", "\u202d12 \u05d0\u202c"},
        {"Latin before it", "ab \u05d0\u05d1", "\u202dab \u05d1\u05d0\u202c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextImage a = fonts.RenderLine(kPlain, c.text, kInk);
        TextImage b = fonts.RenderLine(kPlain, c.shown_as, kInk);
        ASSERT_TRUE(a && b);
        EXPECT_TRUE(SamePixels(*a, *b));
        EXPECT_EQ(fonts.StringWidth(kPlain, c.text), a->w);
    }
}

TEST(ShapedText, ALineAlignsFromTheSideItsScriptStartsAt) {
    struct Case {
        const char* name;
        const char* text;
        HAlign align;
        bool ink_at_right;
    };
    const Case cases[] = {
        {"English to the left", "Top Score", HAlign::Left, false},
        {"English to the right", "Top Score", HAlign::Right, true},
        {"Hebrew where English goes left", "\u05e0\u05d9\u05e7\u05d5\u05d3", HAlign::Left, true},
        {"Arabic where English goes right", "\u0627\u0644\u0646\u062a\u064a\u062c\u0629",
         HAlign::Right, false},
        {"a number first, then Arabic", "12 \u0646\u0642\u0637\u0629", HAlign::Left, true},
    };
    constexpr int kWidth = 200, kHeight = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        list.width = kWidth;
        list.height = kHeight;
        TextOp op;
        op.frame = op.clip = Rect{0, 0, kWidth - 1, kHeight - 1};
        op.text = c.text;
        op.font = kPlain;
        op.color = kInk;
        op.align = c.align;
        list.ops.emplace_back(op);
        ImagePtr image = NewImage(kWidth, kHeight);
        Render(list, image.get());
        int leftmost = kWidth, rightmost = -1;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if ((image->At(x, y) & 0xFFFFFF) != 0xD8D8D8) {
                    leftmost = std::min(leftmost, x);
                    rightmost = std::max(rightmost, x);
                }
        ASSERT_GE(rightmost, 0) << "nothing drawn";
        if (c.ink_at_right) {
            EXPECT_GT(leftmost, kWidth / 2);
        } else {
            EXPECT_LT(rightmost, kWidth / 2);
        }
    }
}

}  // namespace
}  // namespace kit::render
