// In a language written right to left the panel comes first, from the left,
// and reads from the right; the board keeps its geometry.
#include <Button.h>
#include <gtest/gtest.h>

#include <string>

#include "EnvSetting.h"
#include "PageStack.h"
#include "TrainerFixture.h"
#include "TrainerWindow.h"

namespace {

// The shown button with this label under the view, or null.
BButton* ShownButton(BView* view, const char* label) {
    for (int32 i = 0; i < view->CountChildren(); ++i) {
        BView* child = view->ChildAt(i);
        if (child->IsHidden()) continue;
        if (auto* button = dynamic_cast<BButton*>(child);
            button != nullptr && std::string(button->Label()) == label)
            return button;
        if (BButton* found = ShownButton(child, label)) return found;
    }
    return nullptr;
}

class PanelDirectionTest : public TrainerTest {
protected:
    EnvSetting lang_{"LANG", "ar_EG.UTF-8"};
    EnvSetting all_{"LC_ALL", nullptr};
    EnvSetting messages_{"LC_MESSAGES", nullptr};
    EnvSetting language_{"LANGUAGE", nullptr};
};

TEST_F(PanelDirectionTest, ThePanelComesFirstAndItsControlsAreMirrored) {
    Start();
    ASSERT_TRUE(window->Lock());
    const BRect board = Trainer()->board->Frame();
    const BRect panel = Trainer()->pages->Frame();
    BButton* practiceButton = ShownButton(Trainer()->pages, "Practice (P)");
    BButton* historyButton = ShownButton(Trainer()->pages, "History (H)");
    ASSERT_TRUE(practiceButton != nullptr && historyButton != nullptr);
    const BRect practice = practiceButton->ConvertToParent(practiceButton->Bounds());
    const BRect history = historyButton->ConvertToParent(historyButton->Bounds());
    const BRect boardRoll = view->Button_roll->Frame();
    window->Unlock();
    EXPECT_EQ(panel.left, 0);
    EXPECT_EQ(board.left, panel.right + 1);
    EXPECT_EQ(board.Width(), 382) << "the board keeps its size";
    // Practice, the first of its row from the left in English, is now at the right.
    EXPECT_GT(practice.left, history.right);
    EXPECT_NEAR(practice.right, PageStack::kWidth - 8, 1);
    // The board's own controls stay where they are in its coordinates.
    EXPECT_EQ(boardRoll, Place::Roll());
    // Clicks reach the board where it now is.
    ASSERT_TRUE(session.Click(window, BPoint(board.left + (boardRoll.left + boardRoll.right) / 2,
                                             (boardRoll.top + boardRoll.bottom) / 2)));
    Settle();
    EXPECT_STRNE(view->ID_DICE6->Text(), "press") << "Roll was pressed";
}

}  // namespace
