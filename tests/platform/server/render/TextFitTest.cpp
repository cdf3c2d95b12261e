// The rule for a control's text longer than its room: cut between
// characters, an ellipsis after; text that fits is kept whole.

#include <gtest/gtest.h>

#include <string>

#include "Fonts.h"
#include "Renderer.h"
#include "TextPainter.h"

namespace kit::render {
namespace {

constexpr FontStyle kPlain{FontFace::Plain, 12.0f};
constexpr std::string_view kEllipsis = "\u2026";

TEST(TextFit, TooLongTextKeepsItsStartAndEndsInAnEllipsis) {
    Fonts& fonts = Fonts::Get();
    struct Case {
        const char* name;
        std::string text;
        int room;
        std::string expected;  // empty: any abbreviation that obeys the rule
    };
    const std::string german = "H\u00f6chste Punktzahl";
    const int whole = fonts.StringWidth(kPlain, german);
    const Case cases[] = {
        {"fits exactly", german, whole, german},
        {"one pixel short", german, whole - 1, ""},
        {"half the room", german, whole / 2, ""},
        {"Hebrew keeps its first letters",
         "\u05e0\u05d9\u05e7\u05d5\u05d3 \u05db\u05d5\u05dc\u05dc",
         fonts.StringWidth(kPlain, "\u05e0\u05d9\u05e7\u05d5\u05d3") + 6, ""},
        {"room for the ellipsis alone", german, fonts.StringWidth(kPlain, kEllipsis),
         std::string(kEllipsis)},
        {"no room at all", german, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string fitted = TextPainter::Fitted(kPlain, c.text, c.room);
        EXPECT_LE(fonts.StringWidth(kPlain, fitted), c.room);
        if (!c.expected.empty()) {
            EXPECT_EQ(fitted, c.expected);
            continue;
        }
        if (c.room < fonts.StringWidth(kPlain, kEllipsis)) {
            EXPECT_EQ(fitted, "");
            continue;
        }
        ASSERT_GE(fitted.size(), kEllipsis.size());
        EXPECT_EQ(fitted.substr(fitted.size() - kEllipsis.size()), kEllipsis);
        const std::string start = fitted.substr(0, fitted.size() - kEllipsis.size());
        EXPECT_EQ(c.text.compare(0, start.size(), start), 0) << "a start of the text";
        // As much as fits: one more character would not.
        const std::string more = c.text.substr(0, start.size() + 1);
        if (start.size() + 1 < c.text.size() && (c.text[start.size()] & 0xC0) != 0x80) {
            EXPECT_GT(fonts.StringWidth(kPlain, more + std::string(kEllipsis)), c.room);
        }
    }
}

TEST(TextFit, AControlsTextIsDrawnAsTheRuleShortensIt) {
    constexpr int kWidth = 120, kHeight = 16, kFrameRight = 59;
    const std::string text = "Erwartete Endpunktzahl";
    auto draw = [](const std::string& what, bool fit) {
        DrawList list;
        list.width = kWidth;
        list.height = kHeight;
        TextOp op;
        op.frame = op.clip = {0, 0, kFrameRight, kHeight - 1};
        op.text = what;
        op.font = kPlain;
        op.color = {0, 0, 0, 255};
        op.fit = fit;
        list.ops.emplace_back(op);
        ImagePtr image = NewImage(kWidth, kHeight);
        Render(list, image.get());
        return image;
    };
    const std::string shortened = TextPainter::Fitted(kPlain, text, kFrameRight + 1);
    ASSERT_NE(shortened, text);
    ImagePtr fitted = draw(text, true), cut = draw(text, false), rule = draw(shortened, false);
    bool same_as_rule = true, same_as_cut = true;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            same_as_rule = same_as_rule && fitted->At(x, y) == rule->At(x, y);
            same_as_cut = same_as_cut && fitted->At(x, y) == cut->At(x, y);
        }
    EXPECT_TRUE(same_as_rule) << "the control shows the shortened text";
    EXPECT_FALSE(same_as_cut) << "a drawing's own text is cut at its clip, as before";
}

}  // namespace
}  // namespace kit::render
