// Mouse and keyboard input at window coordinates, through the same path the
// desktop driver uses.

#include <AppDefs.h>
#include <Window.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "DisplayServer.h"
#include "InputFixture.h"

namespace {

TEST_F(InputTest, AClickInvokesExactlyTheControlUnderIt) {
    struct Case {
        const char* name;
        BPoint where;
        uint32 expected;  // 0: nothing is invoked
    };
    // Right and bottom edges belong to a button: the first covers 10 to 69, so 69, 34 hits it and
    // 70, 22 does not. The nested one sits at 10, 10 in a box at 10, 45, so in the window it
    // covers 20, 55 to 79, 79 and contains 40, 67.
    const Case cases[] = {
        {"first, centre", BPoint(40, 22), kFirst},
        {"first, top left corner", BPoint(10, 10), kFirst},
        {"first, bottom right corner", BPoint(69, 34), kFirst},
        {"just right of first", BPoint(70, 22), 0},
        {"second", BPoint(110, 22), kSecond},
        {"disabled", BPoint(170, 22), 0},
        {"button inside a box", BPoint(40, 67), kNested},
        {"the box around it", BPoint(100, 90), 0},
        {"a label", BPoint(150, 57), 0},
        {"bare panel", BPoint(5, 40), 0},
    };
    size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // True for every row, also where nothing is invoked: it tells that the window got the
        // click, not that a control was hit.
        ASSERT_TRUE(session.Click(window, c.where));
        Settle();
        const std::vector<Recorder::Received> received = target.Snapshot();
        // An exact count, so a control that fires twice fails here just like one that stays
        // silent.
        ASSERT_EQ(received.size(), before + (c.expected != 0 ? 1 : 0));
        if (c.expected != 0) {
            EXPECT_EQ(received.back().what, c.expected);
            // The target was added to the window as a handler, so the command must arrive in the
            // window's thread.
            EXPECT_EQ(received.back().thread, window->Thread());
        }
        before = received.size();
    }
    EXPECT_EQ(window->received.Snapshot().size(), 0u) << "commands go to the target only";
}

TEST_F(InputTest, OnlyAReleaseInsideThePressedButtonInvokesIt) {
    struct Step {
        enum Kind { Down, Move, Up } kind;
        BPoint where;
        // Whether the first button looks pressed once this step has been handled.
        bool pressed_after;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        size_t invoked;
    };
    // The outside point misses the first button but falls on the nested one, which starts at 20,
    // 55. A release there must not invoke that button either, and a press there must not carry
    // over to the first.
    const BPoint inside(40, 22), outside(40, 60), other(110, 22);
    const Case cases[] = {
        {"press and release inside", {{Step::Down, inside, true}, {Step::Up, inside, false}}, 1},
        {"release outside", {{Step::Down, inside, true}, {Step::Up, outside, false}}, 0},
        {"release over another button", {{Step::Down, inside, true}, {Step::Up, other, false}}, 0},
        {"out and back in",
         {{Step::Down, inside, true},
          {Step::Move, outside, false},
          {Step::Move, inside, true},
          {Step::Up, inside, false}},
         1},
        {"press elsewhere, release inside",
         {{Step::Down, outside, false}, {Step::Up, inside, false}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Invoked();
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case Step::Down:
                    ASSERT_TRUE(session.MouseDown(window, step.where));
                    break;
                case Step::Move:
                    ASSERT_TRUE(session.MouseMoved(window, step.where, 1));
                    break;
                case Step::Up:
                    ASSERT_TRUE(session.MouseUp(window, step.where));
                    break;
            }
            // Waiting after each step lets the check below see the state that this step led to,
            // not one from halfway through.
            Settle();
            EXPECT_EQ(first->IsPressed(), step.pressed_after);
        }
        // Counts commands from all the buttons, so a wrong one being invoked would show as well.
        EXPECT_EQ(Invoked() - before, c.invoked);
        EXPECT_EQ(second->IsPressed(), false);
    }
}

TEST_F(InputTest, ThePressedLookReachesTheServer) {
    // Pressed and not yet released, so the frame read below has to show the button held down.
    ASSERT_TRUE(session.MouseDown(window, Centre(first)));
    Settle();
    kit::server::WindowState state;
    ASSERT_TRUE(kit::server::DisplayServer::Get().Window(session.IdOf(window), &state));
    ASSERT_TRUE(state.frame);
    int pressed = 0;
    for (const auto& op : state.frame->ops) {
        if (const auto* button = std::get_if<kit::render::ButtonOp>(&op)) {
            if (button->pressed) {
                ++pressed;
                EXPECT_EQ(button->label, "first");
            }
        }
    }
    EXPECT_EQ(pressed, 1);
    ASSERT_TRUE(session.MouseUp(window, Centre(first)));
    Settle();
}

TEST_F(InputTest, EnterInvokesTheDefaultButtonWhileItIsEnabled) {
    ASSERT_TRUE(session.KeyDown(window, B_ENTER));
    Settle();
    EXPECT_EQ(Invoked(), 0u) << "no default button yet";

    // The window runs in its own thread, so the test takes its lock before changing a view.
    ASSERT_TRUE(window->Lock());
    second->MakeDefault(true);
    window->Unlock();
    EXPECT_TRUE(second->IsDefault());
    EXPECT_EQ(window->DefaultButton(), second);
    ASSERT_TRUE(session.KeyDown(window, B_ENTER));
    Settle();
    ASSERT_EQ(Invoked(), 1u);
    EXPECT_EQ(target.Snapshot().back().what, kSecond);

    ASSERT_TRUE(window->Lock());
    second->SetEnabled(false);
    window->Unlock();
    ASSERT_TRUE(session.KeyDown(window, B_ENTER));
    Settle();
    // The key is still delivered, but the count stays at the 1 from before: a disabled default
    // button does not answer.
    EXPECT_EQ(Invoked(), 1u);
}

TEST_F(InputTest, TabWalksTheEnabledControlsInReadingOrderAndSpaceInvokes) {
    // Sends one key, waits until it is handled and returns the view that then has the focus. Its
    // checks are EXPECTs because a fatal assertion cannot be used in a lambda that returns a
    // value.
    auto press = [this](uint32 key, uint32 modifiers = 0) {
        EXPECT_TRUE(session.KeyDown(window, key, modifiers));
        EXPECT_TRUE(session.WaitIdle());
        return window->CurrentFocus();
    };
    // Last in the tree, first on the screen: the order is the reading order.
    ASSERT_TRUE(window->Lock());
    BView* panel = first->Parent();
    // Removing a view does not delete it, so the same button can be added again and is then the
    // last child.
    ASSERT_TRUE(panel->RemoveChild(first));
    panel->AddChild(first);
    window->Unlock();
    // The disabled button is skipped; the box's button comes on the next row.
    EXPECT_EQ(press(B_TAB), first);
    EXPECT_TRUE(first->IsFocus());
    EXPECT_EQ(press(B_TAB), second);
    EXPECT_FALSE(first->IsFocus());
    EXPECT_EQ(press(B_TAB), nested);
    EXPECT_EQ(press(B_TAB), first);  // around again
    // Going backwards from the first control wraps around to the last. The next step leaves the
    // focus on the second button, which the space below then invokes.
    EXPECT_EQ(press(B_TAB, B_SHIFT_KEY), nested);
    EXPECT_EQ(press(B_TAB, B_SHIFT_KEY), second);

    press(B_SPACE);
    ASSERT_EQ(Invoked(), 1u);
    EXPECT_EQ(target.Snapshot().back().what, kSecond);
}

TEST_F(InputTest, DroppedFilesBecomeOneRefsMessageForTheApplication) {
    const std::string dir = testing::TempDir();
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        // The process id and the index keep the names apart when several test processes share the
        // directory.
        paths.push_back(dir + "kit-drop-" + std::to_string(getpid()) + "-" + std::to_string(i));
        FILE* file = fopen(paths.back().c_str(), "w");
        ASSERT_NE(file, nullptr);
        fclose(file);
    }
    std::vector<std::string> with_missing = paths;
    // Placed second, between files that exist: the drop must skip it and still pass on the files
    // after it, in their order.
    with_missing.insert(with_missing.begin() + 1, dir + "kit-drop-missing");

    ASSERT_TRUE(session.Drop(window, with_missing));
    // With nothing usable to pass on the drop is refused. The message count of 1 below confirms
    // that neither call sent anything.
    EXPECT_FALSE(session.Drop(window, {}));
    EXPECT_FALSE(session.Drop(window, {dir + "kit-drop-missing"}));
    Settle();
    // Deleted after the wait, so the files exist for as long as the drop is being handled.
    for (const std::string& path : paths) unlink(path.c_str());

    ASSERT_EQ(app->refs_count.load(), 1);
    const BMessage& refs = app->refs[0];
    EXPECT_EQ(refs.what, B_REFS_RECEIVED);
    int32 count = 0;
    ASSERT_EQ(refs.GetInfo("refs", nullptr, &count), B_OK);
    ASSERT_EQ(count, 3);
    for (int32 i = 0; i < count; ++i) {
        entry_ref ref;
        ASSERT_EQ(refs.FindRef("refs", i, &ref), B_OK);
        // An entry_ref holds just the last part of a path in its name, so the directory is cut off
        // before comparing.
        const std::string leaf = paths[i].substr(paths[i].rfind('/') + 1);
        EXPECT_STREQ(ref.name, leaf.c_str());
    }
}

TEST_F(InputTest, InputForAWindowThatIsGoneIsNotDelivered) {
    // Sent to the server directly, since the session takes a window object and here there is just
    // an id.
    EXPECT_FALSE(kit::server::DisplayServer::Get().MouseDown(9999, 1, 1));
    EXPECT_FALSE(kit::server::DisplayServer::Get().KeyDown(kit::server::kNoWindow, B_ENTER));
}

// Records the keys that reach it, in order.
class KeyLog : public BView {
public:
    // Flags of 0 leave out keyboard navigation, so the test has to give this view the focus
    // itself.
    KeyLog() : BView(BRect(0, 0, 9, 9), "keys", B_FOLLOW_NONE, 0) {}
    // The bytes are read as a null-terminated string and the length is ignored. The base class is
    // not called, so a key ends here once it is recorded.
    void KeyDown(const char* bytes, int32) override { Note("down ", bytes); }
    void KeyUp(const char* bytes, int32) override { Note("up ", bytes); }
    // The hooks run in the window's thread while the test reads from its own, so the list is
    // copied under the lock.
    std::vector<std::string> Snapshot() {
        std::lock_guard lock(mutex_);
        return keys_;
    }

private:
    void Note(const char* kind, const char* bytes) {
        std::lock_guard lock(mutex_);
        keys_.push_back(kind + std::string(bytes));
    }
    std::mutex mutex_;
    std::vector<std::string> keys_;
};

TEST_F(InputTest, TheFocusedViewHearsEachKeyPressedAndLetGo) {
    auto* log = new KeyLog();
    ASSERT_TRUE(window->Lock());
    window->ChildAt(0)->AddChild(log);
    // The view must already be in the window to take the focus, so this follows AddChild().
    log->MakeFocus(true);
    // Gives Enter a button to invoke. Otherwise the zero at the end would hold even if a release
    // did act.
    second->MakeDefault(true);
    window->Unlock();
    ASSERT_TRUE(session.KeyDown(window, 'a'));
    ASSERT_TRUE(session.KeyUp(window, 'a'));
    ASSERT_TRUE(session.KeyDown(window, '7'));
    ASSERT_TRUE(session.KeyUp(window, '7'));
    // Releases move no focus and invoke nothing: those act on the press.
    ASSERT_TRUE(session.KeyUp(window, B_TAB));
    ASSERT_TRUE(session.KeyUp(window, B_ENTER));
    Settle();
    EXPECT_EQ(log->Snapshot(),
              (std::vector<std::string>{"down a", "up a", "down 7", "up 7", "up \t", "up \n"}));
    EXPECT_EQ(window->CurrentFocus(), log);
    EXPECT_EQ(Invoked(), 0u);
}

TEST_F(InputTest, AShortcutSendsItsMessageAndKeepsTheKeyFromTheFocus) {
    constexpr uint32 kShortcut = 77;
    constexpr uint32 kHelp = 78;
    auto* log = new KeyLog();
    ASSERT_TRUE(window->Lock());
    window->ChildAt(0)->AddChild(log);
    log->MakeFocus(true);
    window->AddShortcut('n', B_CONTROL_KEY, new BMessage(kShortcut), &target);
    window->AddShortcut(B_F1_KEY, 0, new BMessage(kHelp), &target);
    window->Unlock();
    struct Case {
        const char* name;
        uint32 key;
        uint32 modifiers;
        uint32 sent;  // 0: none, the focused view hears the key
    };
    const Case cases[] = {
        {"Ctrl+N", 'n', B_CONTROL_KEY, kShortcut},
        {"Ctrl+Shift+N, a capital", 'N', B_CONTROL_KEY | B_SHIFT_KEY, kShortcut},
        {"N alone", 'n', 0, 0},
        {"Alt+N", 'n', B_OPTION_KEY, 0},
        {"Ctrl+M", 'm', B_CONTROL_KEY, 0},
        {"F1", B_F1_KEY, 0, kHelp},
        {"Ctrl+F1", B_F1_KEY, B_CONTROL_KEY, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t sent = Invoked();
        const size_t heard = log->Snapshot().size();
        ASSERT_TRUE(session.KeyDown(window, c.key, c.modifiers));
        Settle();
        if (c.sent != 0) {
            ASSERT_EQ(Invoked(), sent + 1);
            EXPECT_EQ(target.Snapshot().back().what, c.sent);
            EXPECT_EQ(log->Snapshot().size(), heard);
        } else {
            EXPECT_EQ(Invoked(), sent);
            EXPECT_EQ(log->Snapshot().size(), heard + 1);
        }
    }
    ASSERT_TRUE(window->Lock());
    window->RemoveShortcut('N', B_CONTROL_KEY);
    EXPECT_FALSE(window->HasShortcut('n', B_CONTROL_KEY));
    EXPECT_TRUE(window->HasShortcut(B_F1_KEY, 0));
    window->Unlock();
}

}  // namespace
