// What a window hands the display server: one op per drawn view, in tree
// order, in window coordinates, clipped by every ancestor.

#include <Box.h>
#include <Button.h>
#include <Message.h>
#include <StringView.h>
#include <Window.h>
#include <gtest/gtest.h>

#include "DisplayServer.h"
#include "HeadlessTest.h"

namespace {

using kit::render::DrawList;
using kit::render::Rect;

class DrawListTest : public testing::Test {
protected:
    void SetUp() override {
        window = new BWindow(BRect(50, 50, 249, 149), "frame", B_TITLED_WINDOW, 0);
        board = new BView(BRect(0, 0, 199, 99), "board", B_FOLLOW_ALL, B_WILL_DRAW);
        board->SetViewColor(219, 219, 219);
        window->AddChild(board);
    }
    void TearDown() override {
        if (window->Lock()) window->Quit();
    }
    DrawList Frame() {
        window->UpdateIfNeeded();
        kit::server::WindowState state;
        EXPECT_TRUE(kit::server::DisplayServer::Get().Window(
            kit::testing::HeadlessSession::IdOf(window), &state));
        return state.frame ? *state.frame : DrawList();
    }
    BWindow* window = nullptr;
    BView* board = nullptr;
};

TEST_F(DrawListTest, ViewsBecomeOpsInTreeOrder) {
    auto* box = new BBox(BRect(10, 10, 99, 59), nullptr);
    auto* label = new BStringView(BRect(20, 20, 89, 31), "label", "Top Score");
    label->SetAlignment(B_ALIGN_RIGHT);
    auto* button = new BButton(BRect(110, 10, 189, 39), "roll", "Roll", new BMessage(1));
    board->AddChild(box);
    board->AddChild(label);
    board->AddChild(button);
    button->MakeDefault(true);

    const DrawList list = Frame();
    EXPECT_EQ(list.width, 200);
    EXPECT_EQ(list.height, 100);
    ASSERT_EQ(list.ops.size(), 4u);
    const auto& fill = std::get<kit::render::FillOp>(list.ops[0]);
    EXPECT_EQ(fill.rect, (Rect{0, 0, 199, 99}));
    EXPECT_EQ(fill.color, (kit::render::Color{219, 219, 219, 255}));
    const auto& border = std::get<kit::render::BoxOp>(list.ops[1]);
    EXPECT_EQ(border.frame, (Rect{10, 10, 99, 59}));
    EXPECT_EQ(border.border, kit::render::Border::Fancy);
    EXPECT_EQ(border.background, fill.color);
    const auto& text = std::get<kit::render::TextOp>(list.ops[2]);
    EXPECT_EQ(text.text, "Top Score");
    EXPECT_EQ(text.align, kit::render::HAlign::Right);
    EXPECT_EQ(text.font.size, 10.0f);
    EXPECT_FALSE(text.multiline);
    const auto& roll = std::get<kit::render::ButtonOp>(list.ops[3]);
    EXPECT_EQ(roll.label, "Roll");
    EXPECT_TRUE(roll.enabled);
    EXPECT_TRUE(roll.is_default);
    EXPECT_FALSE(roll.pressed);
    EXPECT_EQ(roll.background, fill.color);
}

TEST_F(DrawListTest, ChangesShowInTheNextFrame) {
    auto* box = new BBox(BRect(10, 10, 99, 59), nullptr);
    auto* label = new BStringView(BRect(20, 20, 89, 31), "label", "0");
    auto* button = new BButton(BRect(110, 10, 189, 39), "ones", "1's", new BMessage(1));
    board->AddChild(box);
    board->AddChild(label);
    board->AddChild(button);
    Frame();

    box->SetBorder(B_NO_BORDER);
    label->SetText("35");
    BFont big(be_bold_font);
    big.SetSize(30);
    label->SetFont(&big, B_FONT_ALL);
    button->SetEnabled(false);
    const DrawList list = Frame();
    ASSERT_EQ(list.ops.size(), 4u);
    EXPECT_EQ(std::get<kit::render::BoxOp>(list.ops[1]).border, kit::render::Border::None);
    const auto& text = std::get<kit::render::TextOp>(list.ops[2]);
    EXPECT_EQ(text.text, "35");
    EXPECT_EQ(text.font.face, kit::render::FontFace::Bold);
    EXPECT_EQ(text.font.size, 30.0f);
    EXPECT_FALSE(std::get<kit::render::ButtonOp>(list.ops[3]).enabled);
}

TEST_F(DrawListTest, ClipsAreFramesCutByEveryAncestor) {
    auto* panel = new BView(BRect(150, 60, 249, 159), "panel", B_FOLLOW_NONE, B_WILL_DRAW);
    board->AddChild(panel);  // reaches past the window's right and bottom
    auto* label = new BStringView(BRect(-20, 5, 79, 16), "label", "clipped");
    panel->AddChild(label);
    auto* outside = new BStringView(BRect(120, 5, 130, 16), "outside", "gone");
    panel->AddChild(outside);  // wholly outside the panel: no op at all

    const DrawList list = Frame();
    ASSERT_EQ(list.ops.size(), 3u);
    const auto& fill = std::get<kit::render::FillOp>(list.ops[1]);
    EXPECT_EQ(fill.rect, (Rect{150, 60, 249, 159}));
    EXPECT_EQ(fill.clip, (Rect{150, 60, 199, 99}));
    const auto& text = std::get<kit::render::TextOp>(list.ops[2]);
    EXPECT_EQ(text.frame, (Rect{130, 65, 229, 76}));
    EXPECT_EQ(text.clip, (Rect{150, 65, 199, 76}));
}

TEST_F(DrawListTest, HiddenAndTransparentViewsDrawNothing) {
    auto* hidden = new BStringView(BRect(0, 0, 50, 10), "hidden", "hidden");
    hidden->Hide();
    auto* glass = new BView(BRect(0, 20, 50, 30), "glass", B_FOLLOW_NONE, B_WILL_DRAW);
    glass->SetViewColor(B_TRANSPARENT_COLOR);
    auto* quiet = new BView(BRect(0, 40, 50, 50), "quiet", B_FOLLOW_NONE, 0);
    board->AddChild(hidden);
    board->AddChild(glass);
    board->AddChild(quiet);
    EXPECT_EQ(Frame().ops.size(), 1u);  // the board's own fill
}

}  // namespace
