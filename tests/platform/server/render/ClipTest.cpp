// Every op stays inside its clip and the surface, whatever rectangles it carries.

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "RenderProbe.h"

namespace kit::render::test {
namespace {

constexpr FontStyle kPlain{FontFace::Plain, 10.0f};
constexpr Color kRed{255, 0, 0, 255};

// One op of each kind covering frame, drawn under clip.
std::vector<std::pair<const char*, DrawOp>> EveryKind(Rect frame, Rect clip) {
    // The labels are far too wide for the frames used here, so the text itself pushes against the
    // clip and not only the frame.
    return {
        {"fill", FillOp{frame, clip, kRed}},
        {"text", TextOp{frame,
                        clip,
                        "Wide text WWWWWWWWWWWWWWWW\nsecond",
                        kPlain,
                        {0, 0, 0, 255},
                        HAlign::Center,
                        true}},
        {"button",
         ButtonOp{frame, clip, "Roll WWWWWWWWWWWWWW", kPlain, kGround, true, false, true, true}},
        {"box", BoxOp{frame, clip, Border::Fancy, kGround}},
        {"icon", IconOp{frame, clip, IconKind::Warning}},
    };
}

TEST(Clip, EachOpDrawsOnlyInsideItsClip) {
    const Rect frame{10, 10, 89, 49};
    struct Case {
        Rect clip;
        std::string may_be_blank;  // the kind that draws nothing there: a box's inside, past the
                                   // 32-pixel icon
    };
    // The first clip lies wholly inside the frame, the second cuts its top left corner, and the
    // third runs past its right and bottom edges (99 against 89, 59 against 49).
    for (Case c : {Case{{30, 20, 60, 35}, "box"}, Case{{0, 0, 40, 25}, ""},
                   Case{{60, 30, 99, 59}, "icon"}}) {
        for (auto& [name, op] : EveryKind(frame, c.clip)) {
            SCOPED_TRACE(testing::Message()
                         << name << " clip " << c.clip.left << "," << c.clip.top);
            RenderProbe probe(ListOf(100, 60, op));
            // Edges are inclusive, so {0, 0, 99, 59} is the whole 100 x 60 surface. A pixel counts
            // as drawn when it differs from kGround, so an op that painted only in that color
            // would look blank here.
            auto changed = probe.Find({0, 0, 99, 59}, [](Color px) { return px != kGround; });
            if (!changed) {
                // A blank result passes only for the kind the case names; otherwise an op that
                // drew nothing at all would satisfy the edge checks below. Comparing with a
                // std::string compares the text, not the pointers.
                EXPECT_EQ(name, c.may_be_blank) << "something is drawn inside the clip";
                continue;
            }
            EXPECT_GE(changed->left, c.clip.left);
            EXPECT_LE(changed->right, c.clip.right);
            EXPECT_GE(changed->top, c.clip.top);
            EXPECT_LE(changed->bottom, c.clip.bottom);
        }
    }
}

TEST(Clip, EmptyClipDrawsNothing) {
    // With inclusive edges a rectangle is empty when right is left - 1: 49 - 50 + 1 gives a width
    // of 0, and 29 - 30 + 1 a height of 0. The clip lies within the frame, so treating it as one
    // pixel wide or swapping its edges would leave marks.
    for (auto& [name, op] : EveryKind({10, 10, 89, 49}, {50, 30, 49, 29})) {
        SCOPED_TRACE(name);
        RenderProbe probe(ListOf(100, 60, op));
        EXPECT_FALSE(probe.Find({0, 0, 99, 59}, [](Color c) { return c != kGround; }));
    }
}

TEST(Clip, SurfaceLargerThanTheListKeepsItsOtherPixels) {
    // The list is 40 x 30; the surface is bigger and pre-filled with black.
    for (auto& [name, op] : EveryKind({-20, -20, 200, 200}, {-20, -20, 200, 200})) {
        SCOPED_TRACE(name);
        DrawList list = ListOf(40, 30, op);
        RenderProbe probe(list, 64, 48);
        // The two strips, columns 40 to 63 and rows 30 to 47, together cover everything outside
        // the list. The frame and clip reach 200, past the surface's own edges, so only the list's
        // size can keep these pixels black.
        EXPECT_FALSE(probe.Find({40, 0, 63, 47}, [](Color c) { return c != Color{0, 0, 0, 255}; }));
        EXPECT_FALSE(probe.Find({0, 30, 63, 47}, [](Color c) { return c != Color{0, 0, 0, 255}; }));
    }
}

TEST(Clip, TargetsThatCannotBeDrawnAreLeftAlone) {
    DrawList list = ListOf(50, 50, FillOp{{0, 0, 49, 49}, {0, 0, 49, 49}, kRed});
    // Passing here means returning without a crash, as there is no surface to look at.
    Render(list, nullptr);
    // This image claims 50 x 50 pixels with rows of 200 bytes (50 * 4) but has no memory behind
    // it, so checking the size alone would not stop a write through null.
    Image no_pixels = Image::Borrow(nullptr, 50, 50, 200);
    Render(list, &no_pixels);
    EXPECT_EQ(no_pixels.pixels, nullptr);
    RenderProbe tiny(list, 1, 1);  // smaller than the list
    EXPECT_EQ(tiny.At(0, 0), kRed);
}

// Random ops with rectangles anywhere in the 32-bit range, odd text and odd
// font sizes, on surfaces smaller and larger than the list. The sanitizers
// catch any write out of range; the canary catches writes past the list.
TEST(Clip, FuzzedOpsStayInBounds) {
    // The fixed seed and plain modulo arithmetic give the same lists on every run, so the list
    // number in a failure message is enough to find it again. Adding or removing a draw changes
    // everything generated after it.
    std::mt19937 rng(20240611);
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    // About a third of the values lie within 3 of either end of the range, where right - left + 1
    // would overflow; a sixth are arbitrary, and half fall in -60 to 159, near enough to the
    // surface to draw something.
    auto coord = [&]() -> int32_t {
        switch (rng() % 6) {
            case 0:
                return kMin + static_cast<int32_t>(rng() % 4);
            case 1:
                return kMax - static_cast<int32_t>(rng() % 4);
            case 2:
                return static_cast<int32_t>(rng());
            default:
                return static_cast<int32_t>(rng() % 220) - 60;
        }
    };
    // Braces evaluate their elements from left to right, which keeps the order of draws fixed;
    // function call arguments carry no such promise.
    auto rect = [&]() { return Rect{coord(), coord(), coord(), coord()}; };
    // The explicit lengths matter for the embedded NUL: built from the literal alone, that string
    // would end after "nul". The bytes before it are not valid UTF-8.
    const std::vector<std::string> texts{"",
                                         " ",
                                         "Roll",
                                         "a\nb\n\nc",
                                         std::string("\xff\xfe\xc3", 3),
                                         std::string("nul\0inside", 10),
                                         std::string(300, 'W'),
                                         "\n\n\n",
                                         "✓ Ünï"};
    const std::vector<float> sizes{10.0f,
                                   0.0f,
                                   -4.0f,
                                   0.4f,
                                   30.0f,
                                   300.0f,
                                   1e9f,
                                   std::numeric_limits<float>::quiet_NaN(),
                                   std::numeric_limits<float>::infinity()};
    auto color = [&]() {
        return Color{static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()),
                     static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng())};
    };
    auto font = [&]() {
        return FontStyle{static_cast<FontFace>(rng() % 4), sizes[rng() % sizes.size()]};
    };
    constexpr int kLists = 60;
    constexpr int kOpsPerList = 60;
    for (int n = 0; n < kLists; ++n) {
        DrawList list;
        // The range is -10 to 149, so some lists have a zero or negative size and must draw
        // nothing.
        list.width = static_cast<int32_t>(rng() % 160) - 10;
        list.height = static_cast<int32_t>(rng() % 160) - 10;
        list.background = color();
        for (int i = 0; i < kOpsPerList; ++i) {
            const std::string& text = texts[rng() % texts.size()];
            switch (rng() % 5) {
                case 0:
                    list.ops.push_back(FillOp{rect(), rect(), color()});
                    break;
                case 1:
                    list.ops.push_back(TextOp{rect(), rect(), text, font(), color(),
                                              static_cast<HAlign>(rng() % 4), rng() % 2 == 0});
                    break;
                case 2:
                    list.ops.push_back(ButtonOp{rect(), rect(), text, font(), color(),
                                                rng() % 2 == 0, rng() % 2 == 0, rng() % 2 == 0,
                                                rng() % 2 == 0});
                    break;
                case 3:
                    list.ops.push_back(
                        BoxOp{rect(), rect(), static_cast<Border>(rng() % 4), color()});
                    break;
                default:
                    list.ops.push_back(IconOp{rect(), rect(), static_cast<IconKind>(rng() % 5)});
                    break;
            }
        }
        // Surfaces are 1 to 150 pixels each way, drawn independently of the list, so either one
        // may be the larger in each direction.
        int sw = 1 + static_cast<int>(rng() % 150), sh = 1 + static_cast<int>(rng() % 150);
        RenderProbe probe(list, sw, sh);
        // This is the part of the surface the list may paint. A width of -5 gives 0, so the whole
        // surface must stay black; a width of 149 on a surface 20 wide gives 20, which leaves no
        // strip to check on the right.
        int lw = std::clamp(list.width, 0, sw), lh = std::clamp(list.height, 0, sh);
        // True for a pixel that is no longer the opaque black the surface starts with, so Find
        // coming back empty means that nothing was written there.
        auto untouched = [](Color c) { return c != Color{0, 0, 0, 255}; };
        if (lw < sw) {
            EXPECT_FALSE(probe.Find({lw, 0, sw - 1, sh - 1}, untouched)) << "list " << n;
        }
        if (lh < sh) {
            EXPECT_FALSE(probe.Find({0, lh, sw - 1, sh - 1}, untouched)) << "list " << n;
        }
    }
}

}  // namespace
}  // namespace kit::render::test
