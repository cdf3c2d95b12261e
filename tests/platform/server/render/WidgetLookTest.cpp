// Pixel checks of each widget's look on hand-made draw lists.

#include <gtest/gtest.h>

#include "Fonts.h"
#include "RenderProbe.h"

namespace kit::render::test {
namespace {

constexpr FontStyle kPlain{FontFace::Plain, 10.0f};
constexpr Rect kWindow{0, 0, 119, 59};

ButtonOp Button(const char* label = "Roll") {
    ButtonOp b;
    b.frame = {10, 10, 100, 40};
    b.clip = b.frame;
    b.label = label;
    b.font = kPlain;
    b.background = kGround;
    return b;
}

DrawList ButtonList(const ButtonOp& b) { return ListOf(kWindow.right + 1, kWindow.bottom + 1, b); }

// The label's ink inside the button face, away from the bevel.
constexpr Rect kFace{16, 16, 94, 34};

TEST(BoxLook, BorderStyles) {
    struct Case {
        Border border;
        bool dark_edge;     // the frame's top-left edge is darker than the ground
        bool light_inside;  // the pixel one in from the top edge is lighter than the ground
    };
    for (Case c : {Case{Border::Fancy, true, true}, Case{Border::Plain, true, false},
                   Case{Border::None, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.border));
        BoxOp box{{10, 10, 50, 40}, {10, 10, 50, 40}, c.border, kGround};
        RenderProbe probe(ListOf(60, 50, box));
        int ground = RenderProbe::Luma(kGround);
        for (auto [x, y] : {std::pair{30, 10}, {10, 25}})
            EXPECT_EQ(RenderProbe::Luma(probe.At(x, y)) < ground, c.dark_edge);
        EXPECT_EQ(RenderProbe::Luma(probe.At(30, 11)) > ground, c.light_inside);
        EXPECT_EQ(RenderProbe::Luma(probe.At(11, 25)) > ground, c.light_inside);
        // The engraving shows on the bottom and right edges too.
        if (c.border != Border::None) {
            EXPECT_TRUE(RenderProbe::Luma(probe.At(30, 40)) != ground ||
                        RenderProbe::Luma(probe.At(30, 39)) != ground);
        }
        EXPECT_EQ(probe.At(30, 25), kGround) << "the inside stays untouched";
        EXPECT_EQ(probe.At(9, 25), kGround) << "nothing outside the frame";
    }
}

TEST(BoxLook, BorderGoesAwayWhenTheNextFrameHasNone) {
    // A die's box is redrawn with no border once it is released: nothing of
    // the old border may survive on the same surface.
    BoxOp box{{10, 10, 50, 40}, {10, 10, 50, 40}, Border::Fancy, kGround};
    auto surface = NewImage(60, 50);
    Render(ListOf(60, 50, box), surface.get());
    box.border = Border::None;
    Render(ListOf(60, 50, box), surface.get());
    RenderProbe blank(ListOf(60, 50, FillOp{}));
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 60; ++x) {
            uint32_t a = static_cast<uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
            uint32_t b =
                static_cast<uint32_t*>(blank.Surface()->pixels)[y * blank.Surface()->pitch / 4 + x];
            ASSERT_EQ(a, b) << x << "," << y;
        }
}

TEST(TextLook, HorizontalAlignment) {
    const Rect frame{20, 10, 179, 22};
    struct Case {
        HAlign align;
        const char* name;
    };
    for (Case c : {Case{HAlign::Left, "left"}, Case{HAlign::Center, "center"},
                   Case{HAlign::Right, "right"}}) {
        SCOPED_TRACE(c.name);
        TextOp t{frame, frame, "Bottom Total", kPlain, {0, 0, 0, 255}, c.align, false};
        RenderProbe probe(ListOf(200, 40, t));
        auto ink = probe.Ink({0, 0, 199, 39});
        ASSERT_TRUE(ink);
        int width = Fonts::Get().StringWidth(kPlain, "Bottom Total");
        // Glyphs have a pixel or two of side bearing inside their advance.
        constexpr int kBearing = 2;
        switch (c.align) {
            case HAlign::Left:
                EXPECT_NEAR(ink->left, frame.left, kBearing);
                break;
            case HAlign::Right:
                EXPECT_NEAR(ink->right, frame.right, kBearing);
                break;
            case HAlign::Center:
                EXPECT_NEAR((ink->left + ink->right) / 2.0, (frame.left + frame.right) / 2.0,
                            kBearing);
                break;
        }
        EXPECT_NEAR(ink->right - ink->left + 1, width, 2 * kBearing);
    }
}

TEST(TextLook, SingleLineIsCentredVertically) {
    // Frames taller than the font, as the board's 40-pixel grand total.
    for (int32_t height : {13, 20, 41}) {
        SCOPED_TRACE(height);
        Rect frame{5, 5, 60, 5 + height - 1};
        FontStyle font{FontFace::Bold, 30.0f};
        TextOp t{frame, frame, "0", font, {0, 0, 0, 255}, HAlign::Left, false};
        RenderProbe probe(ListOf(70, 60, t));
        auto metrics = Fonts::Get().GetMetrics(font);
        // The digit sits on the baseline; the baseline is placed so the font's
        // ascent + descent box is centred in the frame.
        int box_top = frame.top + (height - (metrics.ascent + metrics.descent)) / 2;
        int baseline = box_top + metrics.ascent;
        auto ink = probe.Ink({0, 0, 69, 59});
        ASSERT_TRUE(ink);
        EXPECT_NEAR(std::min<int>(ink->bottom, frame.bottom), std::min(baseline - 1, frame.bottom),
                    1);
    }
}

TEST(TextLook, MultilineStacksLinesAndKeepsEmptyOnes) {
    auto metrics = Fonts::Get().GetMetrics(kPlain);
    const Rect frame{5, 5, 80, 75};
    auto ink_of_last_line = [&](const char* text) {
        TextOp t{frame, frame, text, kPlain, {0, 0, 0, 255}, HAlign::Left, true};
        RenderProbe probe(ListOf(90, 80, t));
        auto ink = probe.Ink({0, 0, 89, 79});
        EXPECT_TRUE(ink);
        return ink ? ink->bottom : 0;
    };
    int one = ink_of_last_line("X");
    EXPECT_EQ(ink_of_last_line("X\nX"), one + metrics.line_height);
    EXPECT_EQ(ink_of_last_line("X\n\nX"), one + 2 * metrics.line_height);
    EXPECT_EQ(ink_of_last_line("X\n"), one) << "a trailing newline adds nothing visible";

    // Each line is aligned on its own.
    TextOp right{frame, frame, "long line here\nX", kPlain, {0, 0, 0, 255}, HAlign::Right, true};
    RenderProbe probe(ListOf(90, 80, right));
    auto second = probe.Ink(
        {0, frame.top + metrics.line_height, 89, frame.top + 2 * metrics.line_height - 1});
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->right, frame.right, 2);
}

TEST(TextLook, ClippedToItsFrameAndClip) {
    struct Case {
        Rect frame, clip;
        Rect visible;  // the only place ink may appear
    };
    const Rect everything{0, 0, 199, 39};
    for (Case c :
         {Case{{10, 10, 40, 22}, everything, {10, 10, 40, 22}},         // frame narrower than text
          Case{{10, 10, 190, 22}, {10, 10, 30, 22}, {10, 10, 30, 22}},  // clip narrower than frame
          Case{{10, 10, 190, 14}, everything, {10, 10, 190, 14}}}) {    // frame shorter than a line
        TextOp t{c.frame,      c.clip, "A string that is far too long", kPlain, {0, 0, 0, 255},
                 HAlign::Left, false};
        RenderProbe probe(ListOf(200, 40, t));
        auto ink = probe.Find(everything, [](Color px) { return px != kGround; });
        ASSERT_TRUE(ink);
        EXPECT_GE(ink->left, c.visible.left);
        EXPECT_LE(ink->right, c.visible.right);
        EXPECT_GE(ink->top, c.visible.top);
        EXPECT_LE(ink->bottom, c.visible.bottom);
    }
}

TEST(ButtonLook, EnabledLabelIsBlackAndDisabledGrey) {
    RenderProbe enabled(ButtonList(Button()));
    ButtonOp off = Button();
    off.enabled = false;
    RenderProbe disabled(ButtonList(off));
    EXPECT_LT(enabled.DarkestLuma(kFace), 50);
    int grey = disabled.DarkestLuma(kFace);
    EXPECT_GT(grey, 90);
    EXPECT_LT(grey, RenderProbe::Luma(kGround) - 30) << "still readable";
    // The flatter bevel: less contrast between the top-left and bottom-right edges.
    auto contrast = [](const RenderProbe& p) {
        return RenderProbe::Luma(p.At(50, 11)) - RenderProbe::Luma(p.At(50, 39));
    };
    EXPECT_GT(contrast(enabled), contrast(disabled));
    EXPECT_GT(contrast(disabled), 0);
}

TEST(ButtonLook, PressedInvertsBevelDarkensFaceAndShiftsLabel) {
    RenderProbe up(ButtonList(Button()));
    ButtonOp b = Button();
    b.pressed = true;
    RenderProbe down(ButtonList(b));
    // Top-left highlight becomes shade; bottom-right shade becomes lighter.
    EXPECT_GT(RenderProbe::Luma(up.At(50, 11)), RenderProbe::Luma(up.At(50, 39)));
    EXPECT_LT(RenderProbe::Luma(down.At(50, 11)), RenderProbe::Luma(down.At(50, 39)));
    EXPECT_LT(RenderProbe::Luma(down.At(20, 20)), RenderProbe::Luma(up.At(20, 20)))
        << "darker face";
    EXPECT_GT(RenderProbe::Luma(up.At(20, 20)), RenderProbe::Luma(kGround))
        << "raised face is lighter than the ground";
    auto a = up.Ink(kFace), c = down.Ink(kFace);
    ASSERT_TRUE(a && c);
    EXPECT_EQ(c->left, a->left + 1);
    EXPECT_EQ(c->top, a->top + 1);
}

TEST(ButtonLook, DefaultRingInsideTheFrame) {
    ButtonOp plain = Button();
    ButtonOp def = Button();
    def.is_default = true;
    RenderProbe p(ButtonList(plain)), d(ButtonList(def));
    // Mid top edge and mid left edge: the second pixel in is dark only on the default button.
    for (auto [x, y] : {std::pair{55, 11}, {11, 25}}) {
        EXPECT_LT(RenderProbe::Luma(d.At(x, y)), 100) << x << "," << y;
        EXPECT_GT(RenderProbe::Luma(p.At(x, y)), RenderProbe::Luma(kGround)) << x << "," << y;
    }
    EXPECT_LT(RenderProbe::Luma(d.At(55, 10)), 100);
    EXPECT_LT(RenderProbe::Luma(d.At(100, 25)), 100);
    // Nothing is drawn outside the frame, where the view behind it shows.
    for (auto [x, y] : {std::pair{55, 9}, {9, 25}, {101, 25}, {55, 41}})
        EXPECT_EQ(d.At(x, y), kGround);
    // The label stays black and centred on the smaller body.
    EXPECT_LT(d.DarkestLuma(kFace), 50);
    auto a = p.Ink(kFace), b = d.Ink(kFace);
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(a->left, b->left, 1);
}

TEST(ButtonLook, FocusRingAndUnderlineAreBlue) {
    const Color blue{0, 0, 229, 255};
    auto is_blue = [blue](Color c) { return c == blue; };
    ButtonOp b = Button();
    EXPECT_FALSE(RenderProbe(ButtonList(b)).Find(kWindow, is_blue));
    b.focused = true;
    RenderProbe focused(ButtonList(b));
    // The ring: on the face just inside the bevel, all the way round.
    auto ring = focused.Find(kWindow, is_blue);
    ASSERT_TRUE(ring);
    const Rect body{b.frame.left + 3, b.frame.top + 3, b.frame.right - 3, b.frame.bottom - 3};
    EXPECT_EQ(ring->left, body.left + 1);
    EXPECT_EQ(ring->top, body.top + 1);
    EXPECT_EQ(ring->right, body.right - 1);
    EXPECT_EQ(ring->bottom, body.bottom - 1);
    for (int y = ring->top; y <= ring->bottom; ++y) {
        EXPECT_EQ(focused.At(ring->left, y), blue);
        EXPECT_EQ(focused.At(ring->right, y), blue);
    }
    // The line under the label, inside the ring.
    auto line =
        focused.Find({ring->left + 1, ring->top + 1, ring->right - 1, ring->bottom - 1}, is_blue);
    ASSERT_TRUE(line);
    auto label = focused.Ink(kFace);
    ASSERT_TRUE(label);
    EXPECT_EQ(line->top, line->bottom) << "one pixel high";
    EXPECT_GT(line->top, label->bottom - 1);
    EXPECT_LE(line->top, 38) << "inside the button";
    EXPECT_NEAR(line->left, label->left, 2);
    EXPECT_NEAR(line->right, label->right, 2);
    b.enabled = false;
    EXPECT_FALSE(RenderProbe(ButtonList(b)).Find(kWindow, is_blue))
        << "a disabled button cannot have focus";
}

}  // namespace
}  // namespace kit::render::test
