/*
 * Builds fixed draw lists by hand, one op per helper call. Blank sizes a list first, because the
 * helpers read that size when they work out an op's clip. Ops stand in the order they are pushed,
 * so grounds and enclosing boxes go in before what lies on them. Frames hold inclusive pixel
 * coordinates: a list 320 wide ends at column 319.
 */
#include "SampleScenes.h"

#include <algorithm>
#include <array>
#include <string>

namespace kit::render {

namespace {

constexpr FontStyle kPlain{FontFace::Plain, 10.0f};
constexpr FontStyle kBold{FontFace::Bold, 12.0f};
constexpr FontStyle kFixed{FontFace::Fixed, 12.0f};
constexpr FontStyle kGrand{FontFace::Bold, 30.0f};
constexpr Color kBlack{0, 0, 0, 255};
constexpr Color kGreyText{120, 120, 120, 255};

// A view's clip when its parent is the whole window.
Rect Within(const DrawList& list, Rect frame) {
    // Edges are inclusive, hence the minus one: in a list 383 wide, a frame reaching to 400 is
    // clipped at 382. A frame wholly outside the list comes back inverted, with left beyond right
    // or top beyond bottom.
    return {std::max(frame.left, 0), std::max(frame.top, 0), std::min(frame.right, list.width - 1),
            std::min(frame.bottom, list.height - 1)};
}

// The flags are positional, in the order enabled, pressed, default, focused, so a focused button
// has to spell out the three before it. A button on another ground must pass that colour too, as
// the op carries its own background.
void Button(DrawList& list, Rect frame, std::string label, bool enabled = true,
            bool pressed = false, bool is_default = false, bool focused = false,
            Color background = SampleScenes::kBoardColor) {
    list.ops.push_back(ButtonOp{frame, Within(list, frame), std::move(label), kPlain, background,
                                enabled, pressed, is_default, focused});
}

void Text(DrawList& list, Rect frame, std::string text, HAlign align = HAlign::Left,
          FontStyle font = kPlain, bool multiline = false, Color color = kBlack) {
    list.ops.push_back(
        TextOp{frame, Within(list, frame), std::move(text), font, color, align, multiline});
}

void Box(DrawList& list, Rect frame, Border border, Color background = SampleScenes::kBoardColor) {
    list.ops.push_back(BoxOp{frame, Within(list, frame), border, background});
}

void Fill(DrawList& list, Rect rect, Color color) {
    list.ops.push_back(FillOp{rect, Within(list, rect), color});
}

DrawList Blank(int32_t w, int32_t h) {
    DrawList list;
    list.width = w;
    list.height = h;
    list.background = SampleScenes::kBoardColor;
    return list;
}

}  // namespace

DrawList SampleScenes::Buttons() {
    DrawList list = Blank(320, 150);
    constexpr Color kDarkGround{168, 168, 168, 255};
    // Forty rows, 110 to 149, under the last three buttons, which pass the same colour as their
    // background.
    Fill(list, {0, 110, 319, 149}, kDarkGround);
    Button(list, {5, 5, 95, 35}, "Normal");
    Button(list, {105, 5, 195, 35}, "Pressed", true, true);
    Button(list, {205, 5, 295, 35}, "Disabled", false);
    Button(list, {5, 40, 95, 70}, "Default", true, false, true);
    Button(list, {105, 40, 195, 70}, "Focused", true, false, false, true);
    Button(list, {205, 40, 295, 70}, "Both", true, false, true, true);
    Button(list, {5, 75, 35, 95}, "hold");
    Button(list, {45, 75, 75, 95}, "hold", true, true);
    Button(list, {85, 75, 115, 95}, "hold", false);
    Button(list, {125, 75, 215, 105}, "Def. pressed", true, true, true);
    Button(list, {225, 75, 315, 105}, "Def. disabled", false, false, true);
    Button(list, {5, 115, 95, 145}, "On dark", true, false, false, false, kDarkGround);
    Button(list, {105, 115, 195, 145}, "Disabled", false, false, false, false, kDarkGround);
    Button(list, {205, 115, 295, 145}, "Default", true, false, true, false, kDarkGround);
    return list;
}

DrawList SampleScenes::Strings() {
    DrawList list = Blank(240, 200);
    constexpr Color kFrameMark{200, 200, 230, 255};
    // Marks the exact frames of the three alignment samples below, so the text can be judged
    // against both edges: rows 5 to 17, 21 to 33 and 37 to 49. Change these numbers together with
    // those frames.
    for (int row = 0; row < 3; ++row)
        Fill(list, {10, 5 + 16 * row, 229, 17 + 16 * row}, kFrameMark);
    Text(list, {10, 5, 229, 17}, "Left aligned");
    Text(list, {10, 21, 229, 33}, "Centred", HAlign::Center);
    Text(list, {10, 37, 229, 49}, "Right aligned", HAlign::Right);
    Text(list, {10, 55, 229, 70}, "Bold heading", HAlign::Left, kBold);
    Text(list, {10, 75, 229, 90}, "o  o  o   fixed", HAlign::Left, kFixed);
    // The frame, and so the clip, is only 51 columns wide, 10 to 60.
    Text(list, {10, 95, 60, 107}, "clipped to its frame");
    Text(list, {70, 95, 229, 107}, "Greyed text", HAlign::Left, kPlain, false, kGreyText);
    // Two newlines in a row make an empty third line, so the last words stand on the fourth.
    Text(list, {10, 112, 120, 190}, "First line\nsecond line\n\nafter a blank", HAlign::Left,
         kPlain, true);
    Text(list, {130, 112, 229, 190}, "375", HAlign::Right, kGrand);
    // Characters of two and three UTF-8 bytes, in the lower part of the large number's frame.
    Text(list, {130, 150, 229, 190}, "Ünïcødé ✓", HAlign::Center);
    return list;
}

DrawList SampleScenes::Boxes() {
    DrawList list = Blank(240, 130);
    Box(list, {5, 5, 75, 60}, Border::Fancy);
    Box(list, {85, 5, 155, 60}, Border::Plain);
    Box(list, {165, 5, 235, 60}, Border::None);
    Text(list, {8, 25, 72, 40}, "fancy", HAlign::Center);
    Text(list, {88, 25, 152, 40}, "plain", HAlign::Center);
    Text(list, {168, 25, 232, 40}, "none", HAlign::Center);
    Box(list, {5, 70, 235, 125}, Border::Fancy);
    // This box and the next lie inside the wide one above, so they must follow it in the list.
    Box(list, {15, 80, 51, 115}, Border::Fancy);
    Box(list, {60, 80, 96, 115}, Border::Plain);
    Text(list, {18, 83, 48, 95}, "o   o", HAlign::Center);
    Text(list, {18, 95, 48, 107}, "o", HAlign::Center);
    return list;
}

DrawList SampleScenes::Alert() {
    DrawList list = Blank(310, 90);
    constexpr Color kStripe{184, 184, 184, 255};
    constexpr int32_t kStripeRight = 30;
    Fill(list, {0, 0, kStripeRight, 89}, kStripe);
    // The icon is 32 pixels square and straddles the stripe's edge: columns 18 to 30 are on the
    // stripe, 31 to 49 beside it. Its clip is the whole window written out, so it has to follow
    // the size given to Blank.
    list.ops.push_back(IconOp{{18, 6, 49, 37}, {0, 0, 309, 89}, IconKind::Info});
    Text(list, {60, 10, 300, 50}, "Game Over!\nYour score is 254.", HAlign::Left, kPlain, true);
    Button(list, {225, 55, 300, 83}, "OK", true, false, true);
    return list;
}

DrawList SampleScenes::Icons() {
    DrawList list = Blank(180, 90);
    constexpr Color kDarkGround{96, 96, 104, 255};
    Fill(list, {0, 45, 179, 89}, kDarkGround);
    const std::array<IconKind, 4> kinds{IconKind::Info, IconKind::Idea, IconKind::Warning,
                                        IconKind::Stop};
    for (int i = 0; i < 4; ++i) {
        // Steps of 44 leave 12 pixels between icons 32 wide: they start at 8, 52, 96 and 140, and
        // the last ends at 171. The second row of icons starts at 51, inside the dark ground that
        // begins at 45.
        int32_t left = 8 + 44 * i;
        list.ops.push_back(IconOp{{left, 6, left + 31, 37}, {0, 0, 179, 89}, kinds[i]});
        list.ops.push_back(IconOp{{left, 51, left + 31, 82}, {0, 0, 179, 89}, kinds[i]});
    }
    return list;
}

DrawList SampleScenes::Board() {
    DrawList list = Blank(383, 401);
    // The ground comes on top of the 66 controls, which are 2 buttons, 1 box, 6 captions, 6
    // values, 5 hold buttons, 13 categories, 5 boxes, 15 hint lines and 13 scores. The list thus
    // has 67 ops.
    Fill(list, {0, 0, 382, 400}, kBoardColor);
    Button(list, {285, 360, 375, 390}, "Roll", true, false, true);
    Button(list, {5, 360, 95, 390}, "New Game");
    Box(list, {237, 5, 378, 175}, Border::Fancy);
    const std::array<const char*, 6> captions{"Top Score",    "Bonus",       "Top Total",
                                              "Bottom Total", "Grand Total", "Current Roll"};
    // Matched with captions by index. Frames are 13 rows tall while the first three tops are 10
    // apart, so those neighbours overlap by 3 rows.
    const std::array<int32_t, 6> caption_tops{10, 20, 30, 50, 70, 150};
    for (size_t i = 0; i < captions.size(); ++i)
        Text(list, {242, caption_tops[i], 320, caption_tops[i] + 12}, captions[i]);
    // Values for the first four captions, at the same tops. The grand total's value stands below
    // its caption instead, in the large font.
    for (int32_t top : {10, 20, 30, 50}) Text(list, {340, top, 373, top + 12}, "0", HAlign::Right);
    Text(list, {340, 150, 373, 162}, "0", HAlign::Right);
    Text(list, {300, 85, 373, 125}, "0", HAlign::Right, kGrand);
    for (int32_t i = 0; i < 5; ++i) Button(list, {5 + 85 * i, 320, 35 + 85 * i, 340}, "hold");
    const std::array<const char*, 13> categories{
        "1's",          "2's",         "3's",         "4's",        "5's",
        "6's",          "3 of a Kind", "4 of a Kind", "Full House", "Sm. Straight",
        "Lg. Straight", "Chance",      "Pentova"};
    // Six categories to a column, with the thirteenth alone in the third column on the bottom row,
    // below the totals box that ends at 175. Category 7 gives column 1, row 1 and the frame 120,
    // 40, 210, 70; category 12 gives 235, 180, 325, 210.
    auto category_frame = [](int32_t c) -> Rect {
        int32_t column = c < 6 ? 0 : (c < 12 ? 1 : 2);
        int32_t row = c < 12 ? c % 6 : 5;
        int32_t left = 5 + 115 * column;
        return {left, 5 + 35 * row, left + 90, 35 + 35 * row};
    };
    for (int32_t c = 0; c < 13; ++c) Button(list, category_frame(c), categories[c]);
    for (int32_t i = 0; i < 5; ++i) Box(list, {2 + 85 * i, 257, 38 + 85 * i, 308}, Border::Fancy);
    const std::array<const char*, 5> hint{"press", "Roll", "to", "start", "game"};
    // Three text ops per box, inset 3 pixels from its border. The outer two hold a single space,
    // so they still count as controls.
    for (int32_t i = 0; i < 5; ++i) {
        Text(list, {5 + 85 * i, 260, 35 + 85 * i, 275}, " ", HAlign::Center);
        Text(list, {5 + 85 * i, 275, 35 + 85 * i, 290}, hint[i], HAlign::Center);
        Text(list, {5 + 85 * i, 290, 35 + 85 * i, 305}, " ", HAlign::Center);
    }
    for (int32_t c = 0; c < 13; ++c) {
        Rect b = category_frame(c);
        // The 24 columns right of a button fill the gap to the next one exactly: 96 to 119, where
        // the second column starts at 120.
        Text(list, {b.right + 1, b.top, b.right + 24, b.bottom}, "0", HAlign::Right);
    }
    return list;
}

}  // namespace kit::render
