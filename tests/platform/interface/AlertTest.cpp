// BAlert::Go(): the caller waits, the rest of the application keeps going,
// and only the alert takes input.

#include <Alert.h>
#include <AppDefs.h>
#include <Button.h>
#include <StringView.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "DisplayServer.h"
#include "EnvSetting.h"
#include "HeadlessTest.h"
#include "TestApp.h"

namespace {

constexpr uint32 kAsk = 0x41534b31;      // shows an alert and waits in Go()
constexpr uint32 kRelabel = 0x524c424c;  // changes the label

// What the last Go() returned, kept outside the window, which may be gone.
std::atomic<int32> g_last_result{-2};

// A window that blocks its own thread in Go() when told to ask, and keeps the outcome in atomics
// that the test thread can read while the window still waits. Both windows of the fixture have
// this type, so the one that was not asked can show that it still handles messages.
class AskingWindow : public TestWindow {
public:
    AskingWindow(BRect frame, const char* title) : TestWindow(frame, title) {
        label = new BStringView(BRect(5, 5, 150, 20), "label", "before");
        AddChild(label);
    }
    void MessageReceived(BMessage* message) override {
        if (message->what == kAsk) {
            // The labels are read here, not when the window is built, so a test can change them
            // between alerts. With the initial labels the two nulls add no button and the alert
            // has one. Go() deletes the alert before it returns, so the pointer must not be used
            // after that call.
            auto* alert = new BAlert("", "Game Over!\n\nTo play again hit 'New Game'.", labels[0],
                                     labels[1], labels[2], B_WIDTH_AS_USUAL, B_INFO_ALERT);
            // Raised before Go() and lowered after it, so a true value read by the test thread
            // means this handler has not come back yet.
            in_go = true;
            result = alert->Go();
            g_last_result = result.load();
            in_go = false;
            // Counted after the result is stored, so a test that sees the new count also sees the
            // answer that belongs to it.
            ++answers;
            return;
        }
        if (message->what == kRelabel) {
            label->SetText("after");
            return;
        }
        TestWindow::MessageReceived(message);
    }

    // Pointers, not copies: whatever is put here must still exist when the next kAsk is handled.
    // The tests use literals.
    const char* labels[3] = {"Okie Doke", nullptr, nullptr};
    BStringView* label = nullptr;
    std::atomic<bool> in_go{false};
    // Starts at -2, which can be told apart from a button index (0 and up) and from the -1 of an
    // alert that was given up.
    std::atomic<int32> result{-2};
    std::atomic<int> answers{0};
};

class AlertTest : public testing::Test {
protected:
    void Start() {
        app = std::make_unique<TestApp>();
        asking = new AskingWindow(BRect(100, 100, 599, 299), "asking");
        other = new AskingWindow(BRect(700, 100, 899, 199), "other");
        asking->Show();
        other->Show();
        session.StartRun(app.get());
        ASSERT_TRUE(session.WaitIdle());
    }
    void TearDown() override {
        // A test that never called Start() has no run to stop.
        if (!app) return;
        // An open alert keeps its window from answering the quit: answer it first.
        for (int i = 0; i < 3 && session.ModalWindow() != nullptr; ++i) {
            session.KeyDown(session.ModalWindow(), B_ENTER);
            session.WaitIdle();
        }
        // The order matters: the run works on the object behind app, so it has to be stopped and
        // joined before app is destroyed.
        session.Stop();
        EXPECT_TRUE(session.JoinRun());
        app.reset();
    }

    // Has the asking window open its alert and returns it, or null when no modal window is up or
    // it is not a BAlert. The checks are EXPECTs because a fatal assertion cannot be used in a
    // function that returns a value, so the callers assert on the pointer. It is good until the
    // alert is answered.
    BAlert* OpenAlert() {
        EXPECT_EQ(asking->PostMessage(kAsk), B_OK);
        // The waiting window counts as idle, so this returns with the alert up.
        EXPECT_TRUE(session.WaitIdle());
        EXPECT_TRUE(asking->in_go);
        return dynamic_cast<BAlert*>(session.ModalWindow());
    }

    // Input is given in window coordinates, so the view's own bounds are converted first. That
    // also works for a button nested inside other views.
    static BPoint Centre(const BView* view) {
        const BRect frame = view->ConvertToWindow(view->Bounds());
        return BPoint((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    }

    kit::testing::HeadlessSession session;
    std::unique_ptr<TestApp> app;
    // Not owned here: a BWindow deletes itself when it quits, so both pointers dangle once the run
    // has ended.
    AskingWindow* asking = nullptr;
    AskingWindow* other = nullptr;
};

TEST_F(AlertTest, GoWaitsForTheButtonThenTheAlertIsGone) {
    Start();
    BAlert* alert = OpenAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->CountButtons(), 1);
    EXPECT_STREQ(alert->ButtonAt(0)->Label(), "Okie Doke");
    EXPECT_TRUE(alert->ButtonAt(0)->IsDefault());
    // The two windows of the fixture plus the alert. The 2 further down shows that the alert's
    // window went away.
    EXPECT_EQ(session.Windows().size(), 3u);

    ASSERT_TRUE(session.Click(alert, Centre(alert->ButtonAt(0))));
    // Click() reports delivery. The wait lets the asking window's thread return from Go() and
    // store its result before the checks below read it.
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_FALSE(asking->in_go);
    EXPECT_EQ(asking->result.load(), 0);
    EXPECT_EQ(session.ModalWindow(), nullptr);
    EXPECT_EQ(session.Windows().size(), 2u);
}

TEST_F(AlertTest, OtherWindowsKeepWorkingAndDrawingDuringTheWait) {
    Start();
    ASSERT_NE(OpenAlert(), nullptr);
    kit::server::DisplayServer& server = kit::server::DisplayServer::Get();
    kit::server::WindowState before;
    ASSERT_TRUE(server.Window(session.IdOf(other), &before));

    ASSERT_EQ(other->PostMessage(kRelabel), B_OK);
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_STREQ(other->label->Text(), "after");
    kit::server::WindowState after;
    ASSERT_TRUE(server.Window(session.IdOf(other), &after));
    EXPECT_GT(after.generation, before.generation) << "a new frame was submitted";

    // The waiting window's lock is free: another thread may take it.
    ASSERT_TRUE(asking->Lock());
    // kRelabel went to the other window, so this label still has its first text.
    EXPECT_STREQ(asking->label->Text(), "before");
    asking->Unlock();
    // Taking and releasing the lock from outside must not end the wait.
    EXPECT_TRUE(asking->in_go);
}

TEST_F(AlertTest, InputToOtherWindowsIsDroppedWhileTheAlertIsOpen) {
    Start();
    BAlert* alert = OpenAlert();
    ASSERT_NE(alert, nullptr);
    // False means the input was not delivered. The calls cover the window that asked as well as
    // the unrelated one.
    EXPECT_FALSE(session.Click(asking, BPoint(10, 10)));
    EXPECT_FALSE(session.KeyDown(other, B_ENTER));
    EXPECT_FALSE(session.Close(other));
    EXPECT_FALSE(session.Drop(asking, {"/"}));
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_EQ(other->received.Snapshot().size(), 0u);
    EXPECT_EQ(other->quit_asked.load(), 0);

    ASSERT_TRUE(session.KeyDown(alert, B_ENTER));
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_EQ(asking->result.load(), 0);
    EXPECT_TRUE(session.Close(other));  // delivered again once the alert is gone
}

TEST_F(AlertTest, ACloseRequestLeavesTheAlertOpen) {
    Start();
    BAlert* alert = OpenAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_FALSE(session.Close(alert)) << "the alert has no close box";
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_TRUE(asking->in_go);
    // Still the same alert, and Go() has not returned: answers is counted right after it does.
    EXPECT_EQ(session.ModalWindow(), alert);
    EXPECT_EQ(asking->answers.load(), 0);
}

TEST_F(AlertTest, KeysAndClicksPickTheButton) {
    struct Case {
        const char* name;
        enum { Enter, Escape, ClickFirst, ClickMiddle } input;
        int32 expected;
    };
    // The expected value is the button's index from the left. With three buttons the default is
    // also the last, so Enter and Escape both give 2.
    const Case cases[] = {
        {"Enter: the default, rightmost button", Case::Enter, 2},
        {"Escape: the last button", Case::Escape, 2},
        {"click on the first", Case::ClickFirst, 0},
        {"click on the middle", Case::ClickMiddle, 1},
    };
    Start();
    // Set without the lock: Start() has waited for idle, and the window's thread reads the labels
    // when it handles kAsk, which is posted later.
    asking->labels[0] = "Quit";
    asking->labels[1] = "Later";
    asking->labels[2] = "Play";
    // Each case must bring exactly one more answer. Without the count, the 2 left over from Enter
    // would let the Escape case pass even if Escape did nothing.
    int answers = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BAlert* alert = OpenAlert();
        ASSERT_NE(alert, nullptr);
        ASSERT_EQ(alert->CountButtons(), 3);
        EXPECT_TRUE(alert->ButtonAt(2)->IsDefault());
        EXPECT_LT(alert->ButtonAt(0)->Frame().left, alert->ButtonAt(1)->Frame().left);
        EXPECT_LT(alert->ButtonAt(1)->Frame().right, alert->ButtonAt(2)->Frame().left);
        switch (c.input) {
            case Case::Enter:
                ASSERT_TRUE(session.KeyDown(alert, B_ENTER));
                break;
            case Case::Escape:
                ASSERT_TRUE(session.KeyDown(alert, B_ESCAPE));
                break;
            case Case::ClickFirst:
                ASSERT_TRUE(session.Click(alert, Centre(alert->ButtonAt(0))));
                break;
            case Case::ClickMiddle:
                ASSERT_TRUE(session.Click(alert, Centre(alert->ButtonAt(1))));
                break;
        }
        ASSERT_TRUE(session.WaitIdle());
        EXPECT_EQ(asking->answers.load(), ++answers);
        EXPECT_EQ(asking->result.load(), c.expected);
    }
}

TEST_F(AlertTest, TheAlertIsDrawnWithIconTextAndButton) {
    Start();
    BAlert* alert = OpenAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Type(), B_INFO_ALERT);
    EXPECT_STREQ(alert->Text(), "Game Over!\n\nTo play again hit 'New Game'.");
    // Centred over the window that asked.
    const BRect frame = alert->Frame();
    // The asking window spans 100 to 599, so its middle is 349.5. The tolerance of 1 leaves room
    // for an alert placed on whole pixels.
    EXPECT_NEAR((frame.left + frame.right) / 2, (asking->Frame().left + asking->Frame().right) / 2,
                1);
    EXPECT_GT(frame.top, asking->Frame().top);
    EXPECT_GE(frame.Width(), 300);

    kit::server::WindowState state;
    ASSERT_TRUE(kit::server::DisplayServer::Get().Window(session.IdOf(alert), &state));
    EXPECT_TRUE(state.info.modal);
    EXPECT_EQ(state.info.parent, session.IdOf(asking));
    ASSERT_TRUE(state.frame);
    // Ops of other kinds, such as a background fill, are passed over. The totals then require
    // exactly one icon, one text and one button.
    int icons = 0, texts = 0, buttons = 0;
    for (const auto& op : state.frame->ops) {
        if (const auto* icon = std::get_if<kit::render::IconOp>(&op)) {
            ++icons;
            EXPECT_EQ(icon->kind, kit::render::IconKind::Info);
        } else if (const auto* text = std::get_if<kit::render::TextOp>(&op)) {
            ++texts;
            EXPECT_TRUE(text->multiline);
            EXPECT_EQ(text->text, alert->Text());
        } else if (const auto* button = std::get_if<kit::render::ButtonOp>(&op)) {
            ++buttons;
            EXPECT_TRUE(button->is_default);
            // The text block ends above the button.
            EXPECT_GT(button->frame.top, 0);
        }
    }
    EXPECT_EQ(icons, 1);
    EXPECT_EQ(texts, 1);
    EXPECT_EQ(buttons, 1);
    ASSERT_TRUE(session.KeyDown(alert, B_ENTER));
    ASSERT_TRUE(session.WaitIdle());
}

TEST(LayoutDirection, ComesFromTheMessagesLocaleAsGettextReadsIt) {
    struct Case {
        const char *lc_all, *lc_messages, *lang, *language;
        bool rtl;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ar_EG.UTF-8", nullptr, true},
        {nullptr, nullptr, "he_IL.UTF-8", nullptr, true},
        {nullptr, nullptr, "fa_IR", nullptr, true},
        {nullptr, nullptr, "de_DE.UTF-8", nullptr, false},
        {nullptr, nullptr, "en_US.UTF-8", "ar", true},  // LANGUAGE's first language
        {nullptr, nullptr, "ar_EG.UTF-8", "de:ar", false},
        {nullptr, nullptr, "C", "ar", false},  // gettext takes no LANGUAGE under C
        {"C.UTF-8", nullptr, "ar_EG.UTF-8", nullptr, false},
        {"C.UTF-8", nullptr, nullptr, "he", true},  // only C itself sets LANGUAGE aside
        {nullptr, "ar_EG.UTF-8", "en_US.UTF-8", nullptr, true},
        {"en_GB.UTF-8", "ar_EG.UTF-8", nullptr, nullptr, false},
        {nullptr, nullptr, "arn_CL", nullptr, false},  // Mapudungun is not Arabic
        {nullptr, nullptr, nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang ? c.lang : "-") + " / " + (c.language ? c.language : "-"));
        EnvSetting all("LC_ALL", c.lc_all), messages("LC_MESSAGES", c.lc_messages),
            lang("LANG", c.lang), language("LANGUAGE", c.language);
        EXPECT_EQ(ui_right_to_left(), c.rtl);
    }
}

TEST_F(AlertTest, InARightToLeftLanguageTheAlertReadsFromTheRight) {
    EnvSetting lang("LANG", "ar_EG.UTF-8"), all("LC_ALL", nullptr),
        messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
    Start();
    asking->labels[1] = "Cancel";
    BAlert* alert = OpenAlert();
    ASSERT_NE(alert, nullptr);
    kit::server::WindowState state;
    ASSERT_TRUE(kit::server::DisplayServer::Get().Window(session.IdOf(alert), &state));
    ASSERT_TRUE(state.frame);
    const float width = alert->Bounds().Width();
    float icon_left = -1, text_left = -1;
    std::vector<kit::render::ButtonOp> buttons;
    for (const auto& op : state.frame->ops) {
        if (const auto* icon = std::get_if<kit::render::IconOp>(&op)) icon_left = icon->frame.left;
        if (const auto* text = std::get_if<kit::render::TextOp>(&op)) text_left = text->frame.left;
        if (const auto* button = std::get_if<kit::render::ButtonOp>(&op))
            buttons.push_back(*button);
    }
    EXPECT_GT(icon_left, width / 2) << "the icon at the right";
    EXPECT_LT(text_left, icon_left) << "the text left of it";
    ASSERT_EQ(buttons.size(), 2u);
    const auto& last = buttons[0].is_default ? buttons[0] : buttons[1];
    const auto& first = buttons[0].is_default ? buttons[1] : buttons[0];
    EXPECT_LT(last.frame.left, first.frame.left) << "the default button leftmost";
    EXPECT_LT(last.frame.left, width / 2);
    ASSERT_TRUE(session.KeyDown(alert, B_ENTER));
    ASSERT_TRUE(session.WaitIdle());
}

TEST_F(AlertTest, ShuttingDownEndsAWaitingAlert) {
    Start();
    ASSERT_NE(OpenAlert(), nullptr);
    // The global is shared by the tests of this process and may still hold an earlier answer.
    g_last_result = -2;
    // Quit() without asking, as on a signal: Go() gives up and returns -1.
    app->Quit();
    // After the join the windows are gone, so the result is read from the global and not through
    // asking. TearDown() will stop and join once more, so both calls have to accept a run that is
    // already over.
    ASSERT_TRUE(session.JoinRun());
    EXPECT_EQ(g_last_result.load(), -1);
    EXPECT_EQ(session.Windows().size(), 0u);
}

}  // namespace
