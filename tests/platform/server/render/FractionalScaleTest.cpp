// Every scale from 1 to 4 in steps of 0.05: each one-pixel line of a box or a
// button, measured in device pixels across the middle of each side, is as
// wide as every other and lies wholly inside the image. (Text is left out: a
// label may cross a bevel by design.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DeviceScale.h"
#include "Image.h"
#include "Renderer.h"
#include "SampleScenes.h"

namespace kit::render {
namespace {

uint32_t PixelOf(const Image* s, int64_t x, int64_t y) {
    return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

// Runs of one colour from (x, y) stepping by (dx, dy), as many as wanted.
std::vector<int64_t> Runs(const Image* s, int64_t x, int64_t y, int dx, int dy, size_t wanted) {
    std::vector<int64_t> runs;
    auto inside = [s](int64_t px, int64_t py) {
        return px >= 0 && py >= 0 && px < s->w && py < s->h;
    };
    while (runs.size() < wanted && inside(x, y)) {
        const uint32_t colour = PixelOf(s, x, y);
        int64_t n = 0;
        for (; inside(x, y) && PixelOf(s, x, y) == colour; x += dx, y += dy) ++n;
        runs.push_back(n);
    }
    return runs;
}

struct Framed {
    Rect frame;
    std::vector<int64_t> lines;  // widths of the outer rings, in one-pixel lines
};

std::vector<Framed> FramesOf(const DrawList& list) {
    std::vector<Framed> frames;
    for (const DrawOp& op : list.ops) {
        if (const auto* box = std::get_if<BoxOp>(&op)) {
            if (box->border == Border::Plain) frames.push_back({box->frame, {1}});
            if (box->border == Border::Fancy) frames.push_back({box->frame, {1, 1}});
        } else if (const auto* button = std::get_if<ButtonOp>(&op)) {
            // The default ring is two lines of one colour, then a line of the
            // ground; a pressed or disabled bevel shares colours further in.
            std::vector<int64_t> lines;
            if (button->is_default) lines = {2, 1};
            lines.push_back(1);
            lines.push_back(1);
            if (button->enabled && !button->pressed) lines.push_back(1);
            frames.push_back({button->frame, lines});
        }
    }
    return frames;
}

DrawList WithoutText(DrawList list) {
    DrawList out = list;
    out.ops.clear();
    for (DrawOp op : list.ops) {
        if (std::holds_alternative<TextOp>(op) || std::holds_alternative<StringOp>(op)) continue;
        if (auto* button = std::get_if<ButtonOp>(&op)) button->label.clear();
        out.ops.push_back(std::move(op));
    }
    return out;
}

class FractionalScale : public testing::TestWithParam<int> {};

TEST_P(FractionalScale, EveryLineOfEveryFrameIsOneWidthAndNothingIsCut) {
    const DeviceScale scale = DeviceScale::FromHundredths(GetParam());
    const int64_t line = scale.Block();
    for (DrawList (*make)() : {SampleScenes::Boxes, SampleScenes::Buttons, SampleScenes::Board}) {
        const DrawList list = WithoutText(make());
        ImagePtr image = NewImage(static_cast<int>(scale.Length(list.width)),
                                  static_cast<int>(scale.Length(list.height)));
        ASSERT_TRUE(image);
        Render(list, image.get(), scale);
        for (const Framed& f : FramesOf(list)) {
            const Rect& r = f.frame;
            const int64_t left = scale.Start(r.left), top = scale.Start(r.top);
            const int64_t right = scale.Start(r.right + 1) - 1;
            const int64_t bottom = scale.Start(r.bottom + 1) - 1;
            ASSERT_LT(right, image->w);
            ASSERT_LT(bottom, image->h);
            const int64_t midx = scale.Start((r.left + r.right) / 2);
            const int64_t midy = scale.Start((r.top + r.bottom) / 2);
            const struct {
                const char* side;
                int64_t x, y;
                int dx, dy;
            } sides[] = {{"left", left, midy, 1, 0},
                         {"right", right, midy, -1, 0},
                         {"top", midx, top, 0, 1},
                         {"bottom", midx, bottom, 0, -1}};
            for (const auto& side : sides) {
                const std::vector<int64_t> runs =
                    Runs(image.get(), side.x, side.y, side.dx, side.dy, f.lines.size());
                std::vector<int64_t> expected;
                for (int64_t n : f.lines) expected.push_back(n * line);
                EXPECT_EQ(runs, expected)
                    << "frame " << r.left << "," << r.top << "-" << r.right << "," << r.bottom
                    << " " << side.side << " at " << scale.Hundredths() << "/100";
            }
        }
    }
}

std::vector<int> EveryScale() {
    std::vector<int> all;
    for (int h = DeviceScale::kMinHundredths; h <= DeviceScale::kMaxHundredths;
         h += DeviceScale::kStepHundredths)
        all.push_back(h);
    return all;
}

INSTANTIATE_TEST_SUITE_P(OneToFour, FractionalScale, testing::ValuesIn(EveryScale()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "x" + std::to_string(info.param);
                         });

// Scales as a user types them: decimal, 1 to 4, steps of 0.05.
TEST(DeviceScaleParse, TakesDecimalsInStepsAndRefusesTheRest) {
    const struct {
        const char* text;
        int hundredths;  // 0: refused
    } cases[] = {{"1", 100},  {"2", 200},   {"1.25", 125}, {"1.5", 150}, {"1.75", 175},
                 {"4", 400},  {"4.0", 400}, {"1.05", 105}, {"0.5", 0},   {"4.05", 0},
                 {"1.26", 0}, {"1.", 0},    {".5", 0},     {"1,5", 0},   {"", 0},
                 {"+1", 0},   {"1.250", 0}, {"10", 0},     {"2x", 0}};
    for (const auto& c : cases) {
        const auto parsed = DeviceScale::Parse(c.text);
        if (c.hundredths == 0) {
            EXPECT_FALSE(parsed) << c.text;
        } else {
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(parsed->Hundredths(), c.hundredths) << c.text;
        }
    }
}

// Device pixels map back to the logical pixel drawn there, so input divided
// by the scale lands on what is shown.
TEST(DeviceScaleLogical, EveryDevicePixelMapsBackToThePixelDrawnThere) {
    for (int h : EveryScale()) {
        const DeviceScale scale = DeviceScale::FromHundredths(h);
        // Left of or above the content too (a point in a title bar over it).
        for (int64_t x = -50; x < 500; ++x) {
            EXPECT_EQ(scale.Logical(scale.Start(x)), x) << h;
            EXPECT_EQ(scale.Logical(scale.Start(x + 1) - 1), x) << h;
        }
    }
}

}  // namespace
}  // namespace kit::render
