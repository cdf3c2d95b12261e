// In a language written right to left the panel comes first, from the left,
// and reads from the right; the board keeps its geometry.
#include <Button.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

// A data directory with a space and Japanese in its name: the note names the
// file alone, the whole of it, however the path reads.
class PanelNoteTest : public TrainerTest {
protected:
    void TearDown() override {
        TrainerTest::TearDown();
        std::filesystem::remove_all(root_);
    }
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("pentova-note-" + std::to_string(::getpid()));
};

TEST_F(PanelNoteTest, APathWithSpacesAndKanjiIsShortenedToItsFileName) {
    const std::filesystem::path data = root_ / "\u7530\u4e2d Jo" / "my data";
    std::filesystem::create_directories(data / "pentova");
    for (const auto& file : {data / "trainer-stats", data / "pentova" / "trainer-stats"})
        std::ofstream(file) << "not statistics at all\n";
    gTrainerStatsDir = data.string();
    Start();
    Settle();
    const std::string note = Note();
    EXPECT_NE(note.find("trainer-stats"), std::string::npos) << note;
    EXPECT_EQ(note.find("Jo"), std::string::npos) << "no piece of the path: " << note;
    EXPECT_EQ(note.find("data/"), std::string::npos) << note;
}

}  // namespace
