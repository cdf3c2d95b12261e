// The desktop's keys on the game's window, and the help and about windows they open.
#include <AppDefs.h>
#include <Button.h>
#include <InterfaceDefs.h>
#include <StringView.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommandLine.h"
#include "EnvSetting.h"
#include "HeadlessTest.h"
#include "Pentova.h"
#include "PentovaView.h"
#include "PentovaWindow.h"

namespace {

class DesktopShortcutsTest : public testing::Test {
protected:
    void SetUp() override {
        session.StartRun(&app);
        ASSERT_TRUE(session.WaitIdle());
        board = app.window->view;
    }
    void TearDown() override {
        session.Stop();
        EXPECT_TRUE(session.JoinRun());
    }

    BWindow* WindowTitled(const std::string& title) const {
        for (BWindow* window : session.Windows())
            if (title == window->Title()) return window;
        return nullptr;
    }

    // Every label's text inside its frame, and no two views of the panel overlapping.
    static void ExpectLaidOut(BWindow* window) {
        ASSERT_TRUE(window->Lock());
        BView* panel = window->ChildAt(0);
        ASSERT_NE(panel, nullptr);
        std::vector<BRect> frames;
        for (int32 i = 0; i < panel->CountChildren(); ++i) {
            BView* child = panel->ChildAt(i);
            EXPECT_TRUE(window->Bounds().Contains(child->Frame())) << child->Name();
            if (auto* label = dynamic_cast<BStringView*>(child)) {
                EXPECT_LE(be_plain_font->StringWidth(label->Text()), child->Frame().Width() + 1)
                    << label->Text();
            }
            for (const BRect& other : frames)
                EXPECT_FALSE(other.Intersects(child->Frame())) << child->Name();
            frames.push_back(child->Frame());
        }
        window->Unlock();
    }

    static bool Shows(BWindow* window, const std::string& text) {
        bool found = false;
        if (!window->Lock()) return false;
        BView* panel = window->ChildAt(0);
        for (int32 i = 0; panel != nullptr && i < panel->CountChildren(); ++i)
            if (auto* label = dynamic_cast<BStringView*>(panel->ChildAt(i)))
                found = found || std::string(label->Text()).find(text) != std::string::npos;
        window->Unlock();
        return found;
    }

    kit::testing::HeadlessSession session;
    PentovaApplication app;
    PentovaView* board = nullptr;
};

TEST_F(DesktopShortcutsTest, CtrlNStartsANewGame) {
    ASSERT_TRUE(session.Click(
        app.window, board->ConvertToWindow(board->Button_roll->Frame().LeftTop()) + BPoint(5, 5)));
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_TRUE(session.Click(
        app.window,
        board->ConvertToWindow(board->Button_chance->Frame().LeftTop()) + BPoint(5, 5)));
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_FALSE(board->Button_chance->IsEnabled());
    ASSERT_TRUE(session.KeyDown(app.window, 'n', B_CONTROL_KEY));
    ASSERT_TRUE(session.WaitIdle());
    EXPECT_TRUE(board->Button_chance->IsEnabled()) << "the card starts over";
    EXPECT_STREQ(board->ID_GRAND_TOTAL->Text(), "0");
}

TEST_F(DesktopShortcutsTest, F1OpensOneHelpWindowWhoseAboutTellsTheVersion) {
    ASSERT_TRUE(session.KeyDown(app.window, B_F1_KEY));
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_TRUE(session.KeyDown(app.window, B_F1_KEY));
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_EQ(session.Windows().size(), 2u) << "a second F1 opens no second help";
    BWindow* help = WindowTitled("Pentova Help");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Shows(help, "Full House: 25"));
    EXPECT_TRUE(Shows(help, "Ctrl+N: New Game"));
    EXPECT_TRUE(Shows(help, "H: your progress"));
    ExpectLaidOut(help);

    auto* about = dynamic_cast<BButton*>(help->FindView("About"));
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(session.Click(help, about->Frame().LeftTop() + BPoint(5, 5)));
    ASSERT_TRUE(session.WaitIdle());
    BWindow* aboutWindow = WindowTitled("About Pentova");
    ASSERT_NE(aboutWindow, nullptr);
    EXPECT_TRUE(
        Shows(aboutWindow, std::string("Pentova ") + pentova::shell::CommandLine::version()));
    EXPECT_TRUE(Shows(aboutWindow, "MIT"));
    EXPECT_TRUE(Shows(aboutWindow, "keeps no files"));
    ExpectLaidOut(aboutWindow);

    ASSERT_TRUE(session.KeyDown(aboutWindow, B_ESCAPE));
    ASSERT_TRUE(session.KeyDown(help, 'w', B_CONTROL_KEY));
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_EQ(session.Windows().size(), 1u) << "Escape and Ctrl+W close them";
    EXPECT_FALSE(session.RunReturned()) << "the game goes on";
}

TEST_F(DesktopShortcutsTest, CtrlQInTheHelpEndsTheProgram) {
    ASSERT_TRUE(session.KeyDown(app.window, B_F1_KEY));
    ASSERT_TRUE(session.WaitIdle());
    BWindow* help = WindowTitled("Pentova Help");
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(session.KeyDown(help, 'q', B_CONTROL_KEY));
    EXPECT_TRUE(session.JoinRun()) << "Ctrl+Q in the help quits the whole program";
}

TEST_F(DesktopShortcutsTest, CtrlWOnTheBoardClosesItAndEndsTheProgram) {
    ASSERT_TRUE(session.KeyDown(app.window, 'w', B_CONTROL_KEY));
    EXPECT_TRUE(session.JoinRun());
}

TEST(RightToLeftHelp, TheHelpReadsFromTheRight) {
    EnvSetting lang("LANG", "ar_EG.UTF-8"), all("LC_ALL", nullptr),
        messages("LC_MESSAGES", nullptr), language("LANGUAGE", nullptr);
    kit::testing::HeadlessSession session;
    PentovaApplication app;
    session.StartRun(&app);
    ASSERT_TRUE(session.WaitIdle());
    ASSERT_TRUE(session.KeyDown(app.window, B_F1_KEY));
    ASSERT_TRUE(session.WaitIdle());
    BWindow* help = nullptr;
    for (BWindow* window : session.Windows())
        if (std::string(window->Title()) == "Pentova Help") help = window;
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->Lock());
    BView* about = help->FindView("About");
    BView* close = help->FindView("Close");
    const bool found = about != nullptr && close != nullptr;
    const BRect aboutFrame = found ? about->Frame() : BRect();
    const BRect closeFrame = found ? close->Frame() : BRect();
    const float width = help->Bounds().Width();
    help->Unlock();
    ASSERT_TRUE(found);
    EXPECT_LT(closeFrame.right, aboutFrame.left) << "Close, the default button, leftmost";
    EXPECT_LT(closeFrame.left, width / 2);
    session.Stop();
    EXPECT_TRUE(session.JoinRun());
}

}  // namespace
