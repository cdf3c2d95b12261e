// What a window hands the display server: one op per drawn view, in tree
// order, in window coordinates, clipped by every ancestor.

#include <Box.h>
#include <Button.h>
#include <Message.h>
#include <StringView.h>
#include <Window.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplayServer.h"
#include "HeadlessTest.h"

namespace {

using kit::render::DrawList;
using kit::render::Rect;

// Gives each test a window that is never shown, with one gray view covering it, and no running
// application. Tests add views under board and read the result with Frame(). The board's own fill
// is op 0, so the first view added to it starts at op 1.
class DrawListTest : public testing::Test {
protected:
    void SetUp() override {
        // Edges are inclusive: 50 to 249 is 200 pixels across, which makes 0 to 199 in the
        // window's own coordinates.
        window = new BWindow(BRect(50, 50, 249, 149), "frame", B_TITLED_WINDOW, 0);
        board = new BView(BRect(0, 0, 199, 99), "board", B_FOLLOW_ALL, B_WILL_DRAW);
        board->SetViewColor(219, 219, 219);
        window->AddChild(board);
    }
    void TearDown() override {
        // Quit() needs the lock and deletes the window together with its views, so the tests
        // delete nothing they have added.
        if (window->Lock()) window->Quit();
    }
    // Has pending changes drawn and submitted, then returns a copy of the frame the server holds,
    // so a list stays valid after later updates. A window without a frame gives an empty list,
    // which the size checks in the tests then catch.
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
    // The label lies on top of the box but is its sibling, not its child. The order of the
    // AddChild() calls puts the box op first and so keeps it beneath the text.
    auto* box = new BBox(BRect(10, 10, 99, 59), nullptr);
    auto* label = new BStringView(BRect(20, 20, 89, 31), "label", "Top Score");
    label->SetAlignment(B_ALIGN_RIGHT);
    auto* button = new BButton(BRect(110, 10, 189, 39), "roll", "Roll", new BMessage(1));
    board->AddChild(box);
    board->AddChild(label);
    board->AddChild(button);
    button->MakeDefault(true);

    const DrawList list = Frame();
    // Sizes count pixels while rectangles name their last pixel: a width of 200 goes with a right
    // edge of 199.
    EXPECT_EQ(list.width, 200);
    EXPECT_EQ(list.height, 100);
    ASSERT_EQ(list.ops.size(), 4u);
    // std::get throws when the op is of another kind, so these lines check the order of the ops as
    // well as their contents.
    const auto& fill = std::get<kit::render::FillOp>(list.ops[0]);
    EXPECT_EQ(fill.rect, (Rect{0, 0, 199, 99}));
    EXPECT_EQ(fill.color, (kit::render::Color{219, 219, 219, 255}));
    const auto& border = std::get<kit::render::BoxOp>(list.ops[1]);
    EXPECT_EQ(border.frame, (Rect{10, 10, 99, 59}));
    EXPECT_EQ(border.border, kit::render::Border::Fancy);
    // No colour was set on the box, yet its op carries the board's colour as its background. The
    // button below does the same.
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
    // Uses up the updates caused by building the tree. Without this frame the changes below would
    // simply be part of the first one, and the test would not show that they lead to a new one.
    Frame();

    box->SetBorder(B_NO_BORDER);
    label->SetText("35");
    // A copy is resized, so the shared bold font stays as it is. B_FONT_ALL then applies face and
    // size together.
    BFont big(be_bold_font);
    big.SetSize(30);
    label->SetFont(&big, B_FONT_ALL);
    button->SetEnabled(false);
    const DrawList list = Frame();
    ASSERT_EQ(list.ops.size(), 4u);
    // A box without a border still hands over an op, which is why the count stays at 4.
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
    // The rect keeps the full frame while the clip is cut to the window: right is the smaller of
    // 249 and 199, bottom the smaller of 159 and 99.
    EXPECT_EQ(fill.clip, (Rect{150, 60, 199, 99}));
    const auto& text = std::get<kit::render::TextOp>(list.ops[2]);
    // The panel starts at 150, 60, so left is 150 - 20 = 130 and right is 150 + 79 = 229. The clip
    // keeps what also lies inside the panel's own clip, which leaves 150 to 199.
    EXPECT_EQ(text.frame, (Rect{130, 65, 229, 76}));
    EXPECT_EQ(text.clip, (Rect{150, 65, 199, 76}));
}

TEST_F(DrawListTest, HiddenAndTransparentViewsDrawNothing) {
    auto* hidden = new BStringView(BRect(0, 0, 50, 10), "hidden", "hidden");
    hidden->Hide();
    auto* glass = new BView(BRect(0, 20, 50, 30), "glass", B_FOLLOW_NONE, B_WILL_DRAW);
    glass->SetViewColor(B_TRANSPARENT_COLOR);
    // Without B_WILL_DRAW a view gets no fill, even though its view colour was not made
    // transparent.
    auto* quiet = new BView(BRect(0, 40, 50, 50), "quiet", B_FOLLOW_NONE, 0);
    board->AddChild(hidden);
    board->AddChild(glass);
    board->AddChild(quiet);
    EXPECT_EQ(Frame().ops.size(), 1u);  // the board's own fill
}

// Logs its Draw() calls and draws one line in its own coordinates.
class LoggingView : public BView {
public:
    LoggingView(BRect frame, const char* name, uint32 flags, std::vector<std::string>* log)
        : BView(frame, name, B_FOLLOW_NONE, flags), log_(log) {}
    void Draw(BRect update) override {
        // The update rectangle is expected in the view's own coordinates and to cover all of it.
        // Anything else adds a suffix, which makes the comparison of the log fail.
        log_->push_back(std::string(Name()) + (update == Bounds() ? "" : " (not its bounds)"));
        SetHighColor(10, 20, 30);
        SetLowColor(40, 50, 60);
        SetPenSize(2);
        StrokeLine(BPoint(1, 2), BPoint(3, 4), B_MIXED_COLORS);
    }

private:
    // Not owned. The test's vector is gone before TearDown() deletes the views, so a destructor or
    // detach hook added here must not write to it.
    std::vector<std::string>* log_;
};

TEST_F(DrawListTest, DrawComesAfterTheViewColourAndBeforeTheChildren) {
    std::vector<std::string> log;
    auto* parent = new LoggingView(BRect(10, 10, 109, 59), "parent", B_WILL_DRAW, &log);
    auto* child = new LoggingView(BRect(5, 5, 24, 24), "child", B_WILL_DRAW, &log);
    // Has a Draw() that would log, but flags of 0, so its name must be missing from the log and
    // its ops from the list.
    auto* quiet = new LoggingView(BRect(30, 5, 49, 24), "quiet", 0, &log);
    board->AddChild(parent);
    parent->AddChild(child);
    parent->AddChild(quiet);

    const DrawList list = Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
    // board fill, parent fill, parent line, child fill, child line
    ASSERT_EQ(list.ops.size(), 5u);
    EXPECT_EQ(std::get<kit::render::FillOp>(list.ops[1]).rect, (Rect{10, 10, 109, 59}));
    const auto& line = std::get<kit::render::ShapeOp>(list.ops[2]);
    EXPECT_EQ(std::get<kit::render::FillOp>(list.ops[3]).rect, (Rect{15, 15, 34, 34}));
    const auto& inner = std::get<kit::render::ShapeOp>(list.ops[4]);

    EXPECT_EQ(line.shape, kit::render::Shape::Line);
    // The point 1, 2 moved by the parent's corner at 10, 10. The child's corner is at 10 + 5 = 15,
    // so the same point becomes 16, 17 there.
    EXPECT_EQ(line.a, (kit::render::PointF{11, 12}));  // in window coordinates
    EXPECT_EQ(line.b, (kit::render::PointF{13, 14}));
    EXPECT_EQ(line.pen, 2.0f);
    EXPECT_EQ(line.high, (kit::render::Color{10, 20, 30, 255}));
    EXPECT_EQ(line.low, (kit::render::Color{40, 50, 60, 255}));
    // 0xaa is 10101010 and 0x55 is 01010101 in binary: each row is shifted by one pixel against
    // the next, which mixes the two colours like a checkerboard.
    EXPECT_EQ(line.pattern.rows[0], 0xaa);
    EXPECT_EQ(line.pattern.rows[1], 0x55);
    EXPECT_EQ(line.clip, (Rect{10, 10, 109, 59}));
    EXPECT_EQ(inner.a, (kit::render::PointF{16, 17}));
    EXPECT_EQ(inner.clip, (Rect{15, 15, 34, 34}));
}

TEST_F(DrawListTest, DrawingOutsideDrawMovesThePenButRecordsNothing) {
    auto* view = new BView(BRect(0, 0, 49, 49), "view", B_FOLLOW_NONE, B_WILL_DRAW);
    board->AddChild(view);
    ASSERT_EQ(Frame().ops.size(), 2u);
    ASSERT_TRUE(window->Lock());
    view->MovePenTo(3, 4);
    view->StrokeLine(BPoint(7, 8));
    view->FillRect(BRect(0, 0, 9, 9));
    view->DrawString("x");
    // The pen went from 3, 4 to the end of the line at 7, 8. FillRect() leaves it alone, and the
    // string moves it right by its own width on the same baseline.
    EXPECT_EQ(view->PenLocation(), BPoint(7 + view->StringWidth("x"), 8));
    window->Unlock();
    EXPECT_EQ(Frame().ops.size(), 2u);
}

}  // namespace
