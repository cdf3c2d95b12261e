// Painting only the damaged areas over the previous frame gives the same
// pixels as painting the new frame whole.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "FrameDamage.h"
#include "Image.h"
#include "Renderer.h"
#include "SampleScenes.h"

namespace kit::render::test {
namespace {

// Rows are compared one at a time through Row, so any padding between them is ignored. The size
// comes from a alone, so b must be at least as large.
bool SamePixels(Image* a, Image* b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(a->Row(y), b->Row(y), static_cast<size_t>(a->w) * 4) != 0) return false;
    }
    return true;
}

// Skips that many ops of type T, not ops of any kind: skip = 2 returns the third T, as the count
// drops only after a match. The pointer leads into list.ops and is good until that vector grows.
template <typename T>
T* FirstOf(DrawList& list, int skip = 0) {
    for (DrawOp& op : list.ops) {
        if (T* found = std::get_if<T>(&op); found && skip-- == 0) return found;
    }
    return nullptr;
}

struct Change {
    const char* name;
    std::function<void(DrawList&)> apply;
    bool whole_window;  // expected to damage everything
};

class FrameDamageTest : public ::testing::TestWithParam<Change> {};

TEST_P(FrameDamageTest, RepaintingTheDamageMatchesAFullRender) {
    const DrawList before = SampleScenes::Board();
    DrawList after = before;
    GetParam().apply(after);

    ImagePtr updated = NewImage(before.width, before.height);
    ImagePtr whole = NewImage(after.width, after.height);
    Render(before, updated.get());
    Render(after, whole.get());
    const std::vector<Rect> areas = FrameDamage(before, after);
    ASSERT_FALSE(areas.empty());
    // The surface still holds the old frame, so a changed pixel that no area covers keeps its old
    // value and shows up in the comparison.
    for (const Rect& area : areas) Render(after, updated.get(), area);
    EXPECT_TRUE(SamePixels(updated.get(), whole.get()));
    const Rect window{0, 0, after.width - 1, after.height - 1};
    // Repainting everything would pass the pixel check for any change, so this also requires small
    // changes to give less than the full window.
    EXPECT_EQ(areas.size() == 1 && areas[0] == window, GetParam().whole_window);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FrameDamageTest,
    ::testing::Values(
        Change{"label_text", [](DrawList& l) { FirstOf<TextOp>(l)->text = "12345"; }, false},
        Change{"two_labels_apart",
               [](DrawList& l) {
                   FirstOf<TextOp>(l)->text = "7";
                   FirstOf<TextOp>(l, 30)->text = "8";
               },
               false},
        Change{"button_disabled", [](DrawList& l) { FirstOf<ButtonOp>(l)->enabled = false; },
               false},
        Change{"button_pressed", [](DrawList& l) { FirstOf<ButtonOp>(l, 3)->pressed = true; },
               false},
        Change{"label_moved", [](DrawList& l) { FirstOf<TextOp>(l, 2)->frame.left += 30; }, false},
        Change{"op_added",
               [](DrawList& l) {
                   // The fill covers only 10 x 10 pixels, yet a changed number of ops is expected
                   // to damage the whole window.
                   l.ops.push_back(FillOp{{0, 0, 9, 9}, {0, 0, 9, 9}, {}});
               },
               true},
        Change{"background",
               [](DrawList& l) {
                   l.background = Color{1, 2, 3, 255};
               },
               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameDamage, TheSameFrameDamagesNothing) {
    const DrawList board = SampleScenes::Board();
    EXPECT_TRUE(FrameDamage(board, board).empty());
}

}  // namespace
}  // namespace kit::render::test
