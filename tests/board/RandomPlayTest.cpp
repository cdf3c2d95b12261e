// Random presses of every button (and stray messages): after each one the
// board must show exactly what the model holds.
#include <Alert.h>
#include <Message.h>

#include <random>

#include "BoardFixture.h"
#include "categorytable.h"

namespace {

constexpr int kPresses = 3000;

// Covers the hold and category ranges as well as the two single commands, so that the random run
// can tell a stray number from a real press.
bool IsCommand(uint32 what) {
    return (what >= ID_HOLD1 && what <= ID_HOLD5) || what == ID_ROLL || what == ID_NEW ||
           (what >= ID_ONES && what <= ID_FIVEKIND);
}

class RandomPlayTest : public BoardTest {
protected:
    // Recomputes the totals from the model's thirteen scores and compares them with the displayed
    // texts. Until the first Roll the dice rows show the start hint and not the model's faces, so
    // with rolled_once false the check stops before faces and sum.
    void ExpectBoardShowsModel(bool rolled_once, int step) {
        SCOPED_TRACE("press " + std::to_string(step));
        const Shown s = Read();
        dicegame* g = view->game;
        int upper = 0, lower = 0;
        for (int c = 0; c < 13; ++c) {
            // Calls the category's getter through the member pointer in the table. Scores before
            // THREEKIND then go into the upper sum and the others into the lower.
            const int score = (g->*category_table::at(c).get)();
            (c < THREEKIND ? upper : lower) += score;
            ASSERT_EQ(s.scores[c], std::to_string(score)) << "category " << c;
            ASSERT_EQ(s.enabled[c], !g->is_scored(c)) << "category " << c;
        }
        for (int die = 0; die < 5; ++die)
            ASSERT_EQ(s.borders[die], g->is_held(die) ? B_FANCY_BORDER : B_NO_BORDER);
        const int bonus = g->get_bonus_score();
        // The bonus is worked out again from the summed scores, so a wrong bonus in the model
        // fails here even if the board shows it faithfully.
        ASSERT_EQ(bonus, upper >= 63 ? 35 : 0);
        ASSERT_EQ(s.topsub, std::to_string(upper));
        ASSERT_EQ(s.bonus, std::to_string(bonus));
        ASSERT_EQ(s.top, std::to_string(upper + bonus));
        ASSERT_EQ(s.bottom, std::to_string(lower));
        ASSERT_EQ(s.grand, std::to_string(upper + bonus + lower));
        if (!rolled_once) return;
        for (int die = 0; die < 5; ++die) {
            const char* rows[3];
            // The model returns three rows for one die, while Read lists all top rows first: die 2
            // is at 2, 7 and 12.
            g->get_image(die, rows);
            ASSERT_EQ(s.faces[die], rows[0]);
            ASSERT_EQ(s.faces[5 + die], rows[1]);
            ASSERT_EQ(s.faces[10 + die], rows[2]);
        }
        ASSERT_EQ(s.sub, std::to_string(g->get_sub_score()));
    }

    void DismissAlert() {
        auto* alert = dynamic_cast<BAlert*>(session.ModalWindow());
        ASSERT_NE(alert, nullptr);
        BButton* button = alert->ButtonAt(0);
        const BRect f = button->ConvertToWindow(button->Bounds());
        ASSERT_TRUE(session.Click(alert, BPoint((f.left + f.right) / 2, (f.top + f.bottom) / 2)));
        ASSERT_TRUE(session.WaitIdle());
    }
};

TEST_F(RandomPlayTest, BoardAlwaysShowsTheModel) {
    Start();
    // The seed is fixed, so the sequence of choices is the same in each run and the step number in
    // a failure can be reached again.
    std::mt19937 pick(20261222);
    bool rolled_once = false;
    int alerts = 0, entries = 0;
    for (int step = 0; step < kPresses; ++step) {
        // Out of 24 choices, 5 hold, 5 roll, 12 enter a category and 1 sends a stray message. The
        // remaining one starts a new game just one time in eight, which leaves most games room to
        // finish.
        const int choice = static_cast<int>(pick() % 24);
        if (choice < 5) {
            Hold(choice);
        } else if (choice < 10) {  // Roll weighs more, so games get played through
            Roll();
            rolled_once = true;
            if (session.ModalWindow()) {
                ++alerts;
                DismissAlert();
            }
        } else if (choice == 10) {
            if (pick() % 8 == 0) NewGame();
        } else if (choice < 23) {
            const int category = static_cast<int>(pick() % 13);
            if (Enter(category) && view->game->is_scored(category)) ++entries;
        } else {
            uint32 what = static_cast<uint32>(pick() % 2000);
            // Moves a number that hit a command out of both ranges, for example 1030 to 1130.
            if (IsCommand(what)) what += 100;  // strays are no command
            BMessage stray(what);
            window->PostMessage(&stray, view, NULL);
            ASSERT_TRUE(session.WaitIdle());
        }
        // A failed assertion inside the helper only leaves the helper. This wrapper ends the test
        // as well, so the first wrong step is not buried under thousands of later failures.
        ASSERT_NO_FATAL_FAILURE(ExpectBoardShowsModel(rolled_once, step));
    }
    EXPECT_GT(alerts, 0) << "the run should reach the end of some games";
    EXPECT_GT(entries, 0);
}

}  // namespace
