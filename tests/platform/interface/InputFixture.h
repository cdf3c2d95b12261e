/*
 * Builds a window with three buttons in a row, a box holding a fourth and a label, and runs the
 * application so that tests can send it mouse and key input. Input goes through the session to the
 * window's thread, and the message of an invoked button ends up in target, where Invoked() counts
 * it. As this happens in another thread, a test calls Settle() after sending input and before
 * checking its effect.
 */
#ifndef KIT_TESTS_PLATFORM_INPUTFIXTURE_H
#define KIT_TESTS_PLATFORM_INPUTFIXTURE_H

// A running application with one window of controls, driven through the
// headless session as a user would.

#include <Box.h>
#include <Button.h>
#include <StringView.h>
#include <gtest/gtest.h>

#include "HeadlessTest.h"
#include "TestApp.h"

// Command codes of the fixture's buttons.
constexpr uint32 kFirst = 1;
constexpr uint32 kSecond = 2;
constexpr uint32 kDisabled = 3;
constexpr uint32 kNested = 4;

class InputTest : public testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<TestApp>();
        window = new TestWindow(BRect(100, 100, 299, 199), "input");
        // A handler has to belong to a looper to receive messages. Commands sent to target are
        // therefore handled in this window's thread.
        window->AddHandler(&target);
        auto* panel = new BView(BRect(0, 0, 199, 99), "panel", B_FOLLOW_ALL, B_WILL_DRAW);
        window->AddChild(panel);
        first = Button(BRect(10, 10, 69, 34), "first", kFirst);
        second = Button(BRect(80, 10, 139, 34), "second", kSecond);
        disabled = Button(BRect(150, 10, 189, 34), "disabled", kDisabled);
        disabled->SetEnabled(false);
        panel->AddChild(first);
        panel->AddChild(second);
        panel->AddChild(disabled);
        group = new BBox(BRect(10, 45, 109, 94));
        panel->AddChild(group);
        nested = Button(BRect(10, 10, 69, 34), "nested", kNested);  // at 20, 55 in the window
        group->AddChild(nested);
        label = new BStringView(BRect(120, 50, 189, 64), "label", "text");
        panel->AddChild(label);
        window->Show();
        session.StartRun(app.get());
        ASSERT_TRUE(session.WaitIdle());
    }
    void TearDown() override {
        session.Stop();
        EXPECT_TRUE(session.JoinRun());
        app.reset();
    }

    // The name doubles as the label, so a test can recognise a button in a drawn frame. The button
    // takes over the message.
    BButton* Button(BRect frame, const char* name, uint32 what) {
        auto* button = new BButton(frame, name, name, new BMessage(what));
        button->SetTarget(&target);
        return button;
    }

    // For the first button, 10 to 69 across and 10 to 34 down, this gives 39.5, 22.
    static BPoint Centre(const BView* view) {
        const BRect frame = view->ConvertToWindow(view->Bounds());
        return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    }

    void Settle() { ASSERT_TRUE(session.WaitIdle()); }

    // A running total that is never reset, so a test with several steps compares it with an
    // earlier count.
    size_t Invoked() const { return target.Snapshot().size(); }

    kit::testing::HeadlessSession session;
    std::unique_ptr<TestApp> app;
    TestWindow* window = nullptr;
    Recorder target{"target"};
    BButton* first = nullptr;
    BButton* second = nullptr;
    BButton* disabled = nullptr;
    BButton* nested = nullptr;
    BBox* group = nullptr;
    BStringView* label = nullptr;
};

#endif
