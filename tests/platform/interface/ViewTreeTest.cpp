// The view tree: when views join a window, who their parent is, and who
// deletes them.

#include <Button.h>
#include <Rect.h>
#include <StringView.h>
#include <View.h>
#include <Window.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the hooks of every view in one log, with what each view saw.
struct Log {
    // Kept in the order the hooks ran, which is what the tests compare.
    std::vector<std::string> events;
    int deleted = 0;
};

// Writes to a log it does not own, even from its destructor, so the log must outlive the view. The
// fixture holds it as a member, which still exists when TearDown() deletes the window.
class LoggingView : public BView {
public:
    LoggingView(const char* name, Log* log, BRect frame = BRect(0, 0, 9, 9))
        : BView(frame, name, B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), log_(log) {}
    ~LoggingView() override { ++log_->deleted; }

    void AttachedToWindow() override {
        // The window and the looper must both be set by the time the hook runs. If not, the entry
        // gets a suffix that no expected list contains.
        const bool ready = Window() != nullptr && Looper() == Window();
        log_->events.push_back(std::string("attached ") + Name() + (ready ? "" : " (no window)"));
        // Adds children while the AddChild() call for this view is still running. The new views
        // have an empty list of their own, so this goes one level deep.
        for (const std::string& name : add_when_attached) {
            AddChild(new LoggingView(name.c_str(), log_));  // the name is copied
        }
    }
    void DetachedFromWindow() override {
        log_->events.push_back(std::string("detached ") + Name());
    }

    std::vector<std::string> add_when_attached;

private:
    Log* log_;
};

class ViewTree : public testing::Test {
protected:
    void TearDown() override {
        // A test that has quit the window itself sets the pointer to null, so a deleted window is
        // not touched here.
        if (window != nullptr && window->Lock()) window->Quit();
    }
    BWindow* window = new BWindow(BRect(0, 0, 99, 99), "tree", B_TITLED_WINDOW, 0);
    Log log;
};

TEST_F(ViewTree, AttachedToWindowRunsDuringAddChildForTheWholeSubtree) {
    auto* board = new LoggingView("board", &log, BRect(0, 0, 99, 99));
    // Like a board that builds its controls when attached.
    board->add_when_attached = {"c1", "c2"};
    auto* prebuilt = new LoggingView("pre", &log);
    prebuilt->AddChild(new LoggingView("pre.child", &log));
    board->AddChild(prebuilt);  // not in a window yet: no hook
    EXPECT_TRUE(log.events.empty());

    window->AddChild(board);
    const std::vector<std::string> expected = {"attached board", "attached c1", "attached c2",
                                               "attached pre", "attached pre.child"};
    // c1 and c2 come before pre although pre was added first: they are attached from inside the
    // board's hook, before the walk gets to the children it already had. The exact list also shows
    // that they are not attached a second time by that walk.
    EXPECT_EQ(log.events, expected);
    EXPECT_EQ(board->CountChildren(), 3);
    for (int32 i = 0; i < board->CountChildren(); ++i) {
        EXPECT_EQ(board->ChildAt(i)->Window(), window);
        EXPECT_EQ(board->ChildAt(i)->Parent(), board);
    }
    EXPECT_EQ(window->ChildAt(0), board);
    EXPECT_EQ(window->CountChildren(), 1);
    EXPECT_EQ(board->Parent(), nullptr);  // a window's own child has no parent view
    // The lookup by name goes down the whole tree, not just through the window's own children.
    EXPECT_EQ(window->FindView("pre.child"), prebuilt->ChildAt(0));
}

TEST_F(ViewTree, TheWindowDeletesItsViewsWhenItQuits) {
    auto* board = new LoggingView("board", &log);
    board->add_when_attached = {"a", "b", "c"};
    window->AddChild(board);
    ASSERT_TRUE(window->Lock());
    // The window and its views are deleted by the time this returns, so the log can be read at
    // once.
    window->Quit();
    window = nullptr;
    // The board and the three children it added when attached.
    EXPECT_EQ(log.deleted, 4);
    EXPECT_EQ(log.events.back(), "detached board");  // children leave first
}

TEST_F(ViewTree, ARemovedViewLeavesTheWindowAndItsLooper) {
    auto* board = new LoggingView("board", &log);
    auto* child = new LoggingView("child", &log);
    window->AddChild(board);
    board->AddChild(child);
    ASSERT_TRUE(board->RemoveChild(child));
    EXPECT_EQ(child->Window(), nullptr);
    EXPECT_EQ(child->Looper(), nullptr);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(board->CountChildren(), 0);
    EXPECT_EQ(log.events.back(), "detached child");
    // The view is no longer a child, so a second removal is refused and changes nothing.
    EXPECT_FALSE(board->RemoveChild(child));
    // Removal hands the view back to the caller. The window will not delete it any more.
    delete child;
    EXPECT_EQ(log.deleted, 1);
}

TEST_F(ViewTree, ViewsAreInsertedBeforeTheGivenSibling) {
    auto* a = new LoggingView("a", &log);
    auto* b = new LoggingView("b", &log);
    auto* c = new LoggingView("c", &log);
    window->AddChild(a);
    window->AddChild(c);
    // Added last but placed before c, so the order becomes a, b, c.
    window->AddChild(b, c);
    ASSERT_EQ(window->CountChildren(), 3);
    EXPECT_EQ(window->ChildAt(1), b);
    // Valid indexes are 0 to 2; one past the end gives null.
    EXPECT_EQ(window->ChildAt(3), nullptr);
    EXPECT_EQ(a->NextSibling(), b);
    EXPECT_EQ(c->PreviousSibling(), b);
}

TEST_F(ViewTree, CoordinatesConvertThroughEveryParent) {
    auto* outer = new LoggingView("outer", &log, BRect(10, 20, 89, 79));
    auto* inner = new LoggingView("inner", &log, BRect(5, 6, 24, 25));
    outer->AddChild(inner);
    window->AddChild(outer);
    // Each parent adds its corner: 1 + 5 + 10 = 16 and 1 + 6 + 20 = 27.
    EXPECT_EQ(inner->ConvertToWindow(BPoint(1, 1)), BPoint(16, 27));
    EXPECT_EQ(inner->ConvertFromWindow(BPoint(16, 27)), BPoint(1, 1));
    EXPECT_EQ(inner->Bounds(), BRect(0, 0, 19, 19));
    EXPECT_EQ(window->FindView(BPoint(16, 27)), inner);
    // In the window the inner view starts at 15, 26, so this point hits just the outer one. The
    // next point lies beyond the outer view's last pixel at 89, 79.
    EXPECT_EQ(window->FindView(BPoint(12, 22)), outer);
    EXPECT_EQ(window->FindView(BPoint(95, 95)), nullptr);
}

TEST(Rect, EdgesAreInclusive) {
    const BRect board(0, 0, 382, 400);
    // Width is right minus left, one less than the 383 columns the rectangle covers.
    EXPECT_EQ(board.Width(), 382);
    EXPECT_EQ(board.Height(), 400);
    EXPECT_EQ(board.IntegerWidth(), 382);
    struct Case {
        BPoint point;
        bool inside;
    };
    // Both corners count as inside. There is no rounding, so 382.5 is already past the right edge.
    const Case cases[] = {
        {BPoint(0, 0), true},      {BPoint(382, 400), true}, {BPoint(382.5f, 0), false},
        {BPoint(383, 200), false}, {BPoint(-1, 0), false},   {BPoint(100, 401), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(board.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    EXPECT_TRUE(board.IsValid());
    EXPECT_FALSE(BRect().IsValid());
    // Moves the left top corner to 10, 10 and keeps the size: 1 to 3 across becomes 10 to 12.
    EXPECT_EQ(BRect(1, 2, 3, 4).OffsetToCopy(10, 10), BRect(10, 10, 12, 12));
    EXPECT_EQ(BRect(0, 0, 10, 10).InsetByCopy(2, 3), BRect(2, 3, 8, 7));
    EXPECT_EQ(BRect(0, 0, 10, 10) & BRect(5, 5, 20, 20), BRect(5, 5, 10, 10));
    // 10 and 11 are neighbouring pixels, so the two rectangles touch but share no point.
    EXPECT_FALSE(BRect(0, 0, 10, 10).Intersects(BRect(11, 0, 20, 10)));
}

TEST(Window, KeepsWhatItWasGiven) {
    auto* window = new BWindow(BRect(200, 200, 582, 600), "Pentova", B_TITLED_WINDOW,
                               B_NOT_RESIZABLE | B_NOT_ZOOMABLE, B_CURRENT_WORKSPACE);
    EXPECT_STREQ(window->Title(), "Pentova");
    EXPECT_EQ(window->Frame(), BRect(200, 200, 582, 600));
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 382, 400));
    EXPECT_EQ(window->Type(), B_TITLED_WINDOW);
    // Compared with a plain number, so the test pins the values of the two flag constants as well
    // as their storage.
    EXPECT_EQ(window->Flags(), 0x42u);
    EXPECT_EQ(window->Workspaces(), 0u);
    EXPECT_TRUE(window->IsHidden());
    // There is no fixture to clean up here, so the test locks and quits the window itself.
    ASSERT_TRUE(window->Lock());
    window->Quit();
}

}  // namespace
