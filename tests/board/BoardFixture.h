/*
 * Drives the dice board through a headless session and copies what it shows into plain values that
 * a test can compare. A test may first queue faces in ScriptedRand, then calls Start(), which
 * fills the app, window and view that the click helpers and Read() depend on. Clicks go to fixed
 * rectangles and return after waiting for the session to go idle, so a following Read() sees their
 * effect. TearDown() ends the run before the application is destroyed.
 */
#ifndef PENTOVA_TESTS_BOARD_BOARDFIXTURE_H
#define PENTOVA_TESTS_BOARD_BOARDFIXTURE_H

// Runs the real application on the headless driver and presses the board's
// buttons by clicking at their real coordinates.
#include <Box.h>
#include <Button.h>
#include <StringView.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "HeadlessTest.h"
#include "Pentova.h"
#include "PentovaView.h"
#include "PentovaWindow.h"
#include "ScriptedRand.h"
#include "dicegamecore.h"

// The application the tests drive: the game's own, or another that shows
// the same board (the trainer runs these tests); each test program links one.
struct BoardHost {
    static std::unique_ptr<BApplication> Make();
    static BWindow* WindowOf(BApplication& app);
    static PentovaView* BoardOf(BApplication& app);
};

// Where each button sits, in board (= window) coordinates.
struct Place {
    static BRect Roll() { return BRect(285, 360, 375, 390); }
    static BRect NewGame() { return BRect(5, 360, 95, 390); }
    // The five buttons stand 85 apart: die 0 spans x 5 to 35 and die 4 spans x 345 to 375.
    static BRect Hold(int die) { return BRect(5 + 85 * die, 320, 35 + 85 * die, 340); }
    static BRect Category(int c) {
        // Tested first because this button stands apart from the two columns that the rule below
        // lays out.
        if (c == FIVEKIND) return BRect(235, 180, 325, 210);
        const int column = c < THREEKIND ? 0 : 1;
        const int row = c < THREEKIND ? c : c - THREEKIND;
        const float left = column == 0 ? 5 : 120;
        // Rows are 35 apart and 30 high. For THREEKIND + 2 the column is 1 and the row 2, giving
        // left 120, top 75, right 210, bottom 105.
        return BRect(left, 5 + 35 * row, left + 90, 35 + 35 * row);
    }
};

// What the board shows.
struct Shown {
    // Five dice per text row: die d has its top row at d, its middle row at 5 + d and its bottom
    // row at 10 + d.
    std::array<std::string, 15> faces;  // ID_DICE1..15
    std::array<std::string, 13> scores;
    std::array<bool, 13> enabled;
    std::array<border_style, 5> borders;
    std::string topsub, bonus, top, bottom, grand, sub;
};

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override { ScriptedRand::Reset(); }

    void TearDown() override {
        if (app) {
            // A test may already have ended the run itself, so a stop is requested only while it
            // is still going; the join happens either way and must precede app.reset().
            if (!session.RunReturned()) session.Stop();
            EXPECT_TRUE(session.JoinRun(10000));
            app.reset();
        }
    }

    // Queue the start-up faces first: the dice draw them as the board is built.
    void Start() {
        app = BoardHost::Make();
        window = BoardHost::WindowOf(*app);
        view = BoardHost::BoardOf(*app);
        session.StartRun(app.get());
        // A failed assertion here leaves only Start(); the calling test carries on unless it
        // checks for a fatal failure.
        ASSERT_TRUE(session.WaitIdle());
    }

    bool Click(BRect frame) {
        const BPoint centre((frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
        const bool delivered = session.Click(window, centre);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(session.WaitIdle());
        return delivered;
    }
    bool Roll() { return Click(Place::Roll()); }
    bool NewGame() { return Click(Place::NewGame()); }
    bool Hold(int die) { return Click(Place::Hold(die)); }
    bool Enter(int category) { return Click(Place::Category(category)); }

    // Rolls the given faces (for the dice that are free) and enters them.
    void RollAndEnter(std::initializer_list<int> faces, int category) {
        // The faces must be queued before the click that rolls. With two dice held, pass three
        // faces.
        ScriptedRand::PushFaces(faces);
        Roll();
        Enter(category);
    }

    Shown Read() const {
        Shown s;
        BStringView* const faces[15] = {
            view->ID_DICE1,  view->ID_DICE2,  view->ID_DICE3,  view->ID_DICE4,  view->ID_DICE5,
            view->ID_DICE6,  view->ID_DICE7,  view->ID_DICE8,  view->ID_DICE9,  view->ID_DICE10,
            view->ID_DICE11, view->ID_DICE12, view->ID_DICE13, view->ID_DICE14, view->ID_DICE15};
        for (int i = 0; i < 15; ++i) s.faces[i] = faces[i]->Text();
        BStringView* const scores[13] = {
            view->ID_ONES_TOTAL,       view->ID_TWOS_TOTAL,       view->ID_THREES_TOTAL,
            view->ID_FOURS_TOTAL,      view->ID_FIVES_TOTAL,      view->ID_SIXES_TOTAL,
            view->ID_THREEKIND_TOTAL,  view->ID_FOURKIND_TOTAL,   view->ID_FULLHOUSE_TOTAL,
            view->ID_SMSTRAIGHT_TOTAL, view->ID_LGSTRAIGHT_TOTAL, view->ID_CHANCE_TOTAL,
            view->ID_FIVEKIND_TOTAL};
        // Must keep the same category order as the scores above, because one index reads both.
        BButton* const buttons[13] = {
            view->Button_ones,       view->Button_twos,       view->Button_threes,
            view->Button_fours,      view->Button_fives,      view->Button_sixes,
            view->Button_threekind,  view->Button_fourkind,   view->Button_fullhouse,
            view->Button_smstraight, view->Button_lgstraight, view->Button_chance,
            view->Button_fivekind};
        for (int c = 0; c < 13; ++c) {
            s.scores[c] = scores[c]->Text();
            s.enabled[c] = buttons[c]->IsEnabled();
        }
        BBox* const boxes[5] = {view->Box_dice1, view->Box_dice2, view->Box_dice3, view->Box_dice4,
                                view->Box_dice5};
        for (int i = 0; i < 5; ++i) s.borders[i] = boxes[i]->Border();
        s.topsub = view->ID_TOPSUB_TOTAL->Text();
        s.bonus = view->ID_BONUS_TOTAL->Text();
        s.top = view->ID_TOP_TOTAL->Text();
        s.bottom = view->ID_BOTTOM_TOTAL->Text();
        s.grand = view->ID_GRAND_TOTAL->Text();
        s.sub = view->ID_SUB_TOTAL->Text();
        return s;
    }

    // The middle row texts of a face, as the board shows them.
    static std::array<std::string, 3> FaceRows(int face) {
        static const char* const rows[7][3] = {
            {"       ", "       ", "       "}, {"       ", "   o   ", "       "},
            {"o      ", "       ", "      o"}, {"o      ", "   o   ", "      o"},
            {"o     o", "       ", "o     o"}, {"o     o", "   o   ", "o     o"},
            {"o     o", "o     o", "o     o"}};
        // Valid for faces 0 to 6, where 0 is the blank die; there is no range check.
        return {rows[face][0], rows[face][1], rows[face][2]};
    }
    std::array<int, 5> ShownFaces() const {
        const Shown s = Read();
        std::array<int, 5> faces{};
        for (int die = 0; die < 5; ++die) {
            faces[die] = 0;
            for (int f = 1; f <= 6; ++f) {
                const auto rows = FaceRows(f);
                // All three rows are needed: 2 and 3 differ only in the middle one. Die 2 is
                // matched on texts 2, 7 and 12, and stays 0 if no face fits.
                if (s.faces[die] == rows[0] && s.faces[5 + die] == rows[1] &&
                    s.faces[10 + die] == rows[2])
                    faces[die] = f;
            }
        }
        return faces;
    }

    // Declared before app, so it is destroyed after it.
    kit::testing::HeadlessSession session;
    std::unique_ptr<BApplication> app;
    BWindow* window = nullptr;
    PentovaView* view = nullptr;
};

#endif
