// Drawing at a desktop scale: everything but text is the scale-1 image with
// each pixel made a whole block, and text is drawn at the device size, sharp.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "Image.h"
#include "Renderer.h"
#include "SampleScenes.h"

namespace kit::render {
namespace {

uint32_t PixelOf(const Image* s, int x, int y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

ImagePtr Rendered(const DrawList& list, int scale) {
    ImagePtr surface = NewImage(list.width * scale, list.height * scale);
    Render(list, surface.get(), scale);
    return surface;
}

// The scene without its text: no strings, no labels (nor their focus lines).
DrawList WithoutText(DrawList list) {
    DrawList out = list;
    out.ops.clear();
    for (DrawOp op : list.ops) {
        if (std::holds_alternative<TextOp>(op)) continue;
        if (auto* button = std::get_if<ButtonOp>(&op)) button->label.clear();
        out.ops.push_back(std::move(op));
    }
    return out;
}

// What views draw for themselves: aliased lines, outlines, fills, a pattern.
DrawList Shapes() {
    DrawList list;
    list.width = 120;
    list.height = 90;
    list.background = {219, 219, 219, 255};
    const Rect all{0, 0, 119, 89};
    const Color ink{20, 40, 160, 255}, paper{250, 250, 250, 255};
    const Pattern checks{{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};
    list.ops.push_back(
        ShapeOp{Shape::Line, false, {3, 4}, {70, 40}, {}, 1.0f, ink, paper, {}, all});
    list.ops.push_back(
        ShapeOp{Shape::Line, false, {100, 5}, {10, 80}, {}, 3.0f, ink, paper, {}, all});
    list.ops.push_back(
        ShapeOp{Shape::Rect, false, {5, 50}, {40, 85}, {}, 2.0f, ink, paper, {}, all});
    list.ops.push_back(ShapeOp{
        Shape::RoundRect, true, {50, 10}, {110, 45}, {8, 6}, 1.0f, ink, paper, checks, all});
    list.ops.push_back(ShapeOp{
        Shape::Ellipse, false, {60, 50}, {115, 85}, {}, 1.0f, ink, paper, {}, {0, 0, 90, 89}});
    return list;
}

TEST(Scale, WithoutTextEachPixelBecomesAWholeBlock) {
    const struct {
        const char* name;
        DrawList (*make)();
    } scenes[] = {{"buttons", SampleScenes::Buttons}, {"boxes", SampleScenes::Boxes},
                  {"icons", SampleScenes::Icons},     {"alert", SampleScenes::Alert},
                  {"board", SampleScenes::Board},     {"shapes", Shapes}};
    for (const auto& scene : scenes) {
        const DrawList list = WithoutText(scene.make());
        const ImagePtr one = Rendered(list, 1);
        for (int scale = 2; scale <= 4; ++scale) {
            const ImagePtr big = Rendered(list, scale);
            ASSERT_EQ(big->w, list.width * scale);
            int wrong = 0, first_x = -1, first_y = -1;
            for (int y = 0; y < big->h; ++y)
                for (int x = 0; x < big->w; ++x)
                    if (PixelOf(big.get(), x, y) != PixelOf(one.get(), x / scale, y / scale)) {
                        if (wrong++ == 0) first_x = x, first_y = y;
                    }
            EXPECT_EQ(wrong, 0) << scene.name << " at scale " << scale << ": first at (" << first_x
                                << ", " << first_y << ")";
        }
    }
}

// Rows and columns of a 2x-scaled line of text that have any ink.
struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int Height() const { return bottom - top + 1; }
    int Width() const { return right - left + 1; }
};

InkBox Ink(const Image* s, uint32_t ground) {
    InkBox box;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (PixelOf(s, x, y) != ground) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

TEST(Scale, TextIsDrawnAtTheDeviceSizeNotEnlarged) {
    const Color ground{219, 219, 219, 255};
    const uint32_t ground_pixel = 0xFFDBDBDB;
    for (const FontStyle font :
         {FontStyle{FontFace::Plain, 10.0f}, FontStyle{FontFace::Bold, 30.0f}}) {
        DrawList list;
        list.width = 160;
        list.height = 50;
        list.background = ground;
        list.ops.push_back(TextOp{{0, 0, 159, 49},
                                  {0, 0, 159, 49},
                                  "Roll 1's",
                                  font,
                                  Color{0, 0, 0, 255},
                                  HAlign::Center,
                                  false});
        const ImagePtr one = Rendered(list, 1);
        const ImagePtr two = Rendered(list, 2);
        const InkBox small = Ink(one.get(), ground_pixel), big = Ink(two.get(), ground_pixel);
        ASSERT_GT(small.Height(), 0);
        // About twice as tall and wide, give or take hinting, and still centred.
        EXPECT_NEAR(big.Height(), 2 * small.Height(), 3) << font.size;
        EXPECT_NEAR(big.Width(), 2 * small.Width(), 6) << font.size;
        EXPECT_NEAR(big.left + big.right, 2 * (small.left + small.right) + 1, 6) << font.size;
        EXPECT_NEAR(big.top + big.bottom, 2 * (small.top + small.bottom) + 1, 6) << font.size;
        // An enlarged bitmap would repeat every pixel in 2x2 blocks.
        int uneven_blocks = 0;
        for (int y = 0; y + 1 < two->h; y += 2)
            for (int x = 0; x + 1 < two->w; x += 2) {
                const uint32_t p = PixelOf(two.get(), x, y);
                if (PixelOf(two.get(), x + 1, y) != p || PixelOf(two.get(), x, y + 1) != p ||
                    PixelOf(two.get(), x + 1, y + 1) != p)
                    ++uneven_blocks;
            }
        EXPECT_GT(uneven_blocks, 0) << font.size;
    }
}

// A view's DrawString keeps its baseline on the scaled origin row.
TEST(Scale, ViewStringsSitOnTheScaledBaseline) {
    constexpr int kBaseline = 30;
    const uint32_t ground_pixel = 0xFFDBDBDB;
    DrawList list;
    list.width = 100;
    list.height = 40;
    list.background = {219, 219, 219, 255};
    list.ops.push_back(StringOp{
        {10, kBaseline}, "Hxy", {FontFace::Plain, 12.0f}, Color{0, 0, 0, 255}, {0, 0, 99, 39}});
    for (int scale = 1; scale <= 3; ++scale) {
        const ImagePtr image = Rendered(list, scale);
        const InkBox ink = Ink(image.get(), ground_pixel);
        ASSERT_GT(ink.Height(), 0);
        // The H stands on the baseline; the y's tail goes below it.
        int h_bottom = -1;
        for (int y = 0; y < image->h; ++y)
            if (PixelOf(image.get(), 10 * scale + scale, y) != ground_pixel) h_bottom = y;
        EXPECT_NEAR(h_bottom, kBaseline * scale - 1, 1) << "scale " << scale;
        EXPECT_GT(ink.bottom, kBaseline * scale) << "scale " << scale;
        EXPECT_GE(ink.left, 10 * scale) << "scale " << scale;
    }
}

// The keyboard focus line under a label is one logical pixel: scale rows.
TEST(Scale, FocusRingAndLineAreOneLogicalPixelThick) {
    constexpr uint32_t kFocusBlue = 0xFF0000E5;
    for (int scale = 1; scale <= 3; ++scale) {
        DrawList list;
        list.width = 100;
        list.height = 40;
        list.background = {219, 219, 219, 255};
        list.ops.push_back(ButtonOp{{5, 5, 95, 35},
                                    {0, 0, 99, 39},
                                    "Focused",
                                    {FontFace::Plain, 10.0f},
                                    list.background,
                                    true,
                                    false,
                                    false,
                                    true});
        const ImagePtr image = Rendered(list, scale);
        // Down the middle: the ring's top, the line under the label, the
        // ring's bottom; across the middle: the ring's two sides.
        int down = 0;
        for (int y = 0; y < image->h; ++y)
            down += PixelOf(image.get(), image->w / 2, y) == kFocusBlue;
        int across = 0;
        for (int x = 0; x < image->w; ++x)
            across += PixelOf(image.get(), x, image->h / 2) == kFocusBlue;
        EXPECT_EQ(down, 3 * scale) << "scale " << scale;
        EXPECT_EQ(across, 2 * scale) << "scale " << scale;
    }
}

}  // namespace
}  // namespace kit::render
