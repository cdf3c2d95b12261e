// PentovaView's command handling: every message ends with the same refresh.
#include <Alert.h>
#include <Box.h>
#include <Button.h>
#include <Message.h>
#include <StringView.h>

#include <cstdlib>
#include <ctime>

#include "PentovaView.h"
#include "dicegamecore.h"

namespace {

const char kGameOverText[] = "Game Over!\n\nTo play again hit 'New Game'.";
const char kGameOverButton[] = "Okie Doke";

// One row per category: its scoring, its reader, its button and its label.
struct ScoreRow {
    bool (dicegame::*enter)();
    int32_t (dicegame::*read)() const;
    BButton* PentovaView::*button;
    BStringView* PentovaView::*label;
};

const ScoreRow kScoreRows[kCategoryCount] = {
    {&dicegame::set_ones, &dicegame::get_ones, &PentovaView::Button_ones,
     &PentovaView::ID_ONES_TOTAL},
    {&dicegame::set_twos, &dicegame::get_twos, &PentovaView::Button_twos,
     &PentovaView::ID_TWOS_TOTAL},
    {&dicegame::set_threes, &dicegame::get_threes, &PentovaView::Button_threes,
     &PentovaView::ID_THREES_TOTAL},
    {&dicegame::set_fours, &dicegame::get_fours, &PentovaView::Button_fours,
     &PentovaView::ID_FOURS_TOTAL},
    {&dicegame::set_fives, &dicegame::get_fives, &PentovaView::Button_fives,
     &PentovaView::ID_FIVES_TOTAL},
    {&dicegame::set_sixes, &dicegame::get_sixes, &PentovaView::Button_sixes,
     &PentovaView::ID_SIXES_TOTAL},
    {&dicegame::set_threekind, &dicegame::get_threekind, &PentovaView::Button_threekind,
     &PentovaView::ID_THREEKIND_TOTAL},
    {&dicegame::set_fourkind, &dicegame::get_fourkind, &PentovaView::Button_fourkind,
     &PentovaView::ID_FOURKIND_TOTAL},
    {&dicegame::set_fullhouse, &dicegame::get_fullhouse, &PentovaView::Button_fullhouse,
     &PentovaView::ID_FULLHOUSE_TOTAL},
    {&dicegame::set_smstraight, &dicegame::get_smstraight, &PentovaView::Button_smstraight,
     &PentovaView::ID_SMSTRAIGHT_TOTAL},
    {&dicegame::set_lgstraight, &dicegame::get_lgstraight, &PentovaView::Button_lgstraight,
     &PentovaView::ID_LGSTRAIGHT_TOTAL},
    {&dicegame::set_chance, &dicegame::get_chance, &PentovaView::Button_chance,
     &PentovaView::ID_CHANCE_TOTAL},
    {&dicegame::set_fivekind, &dicegame::get_fivekind, &PentovaView::Button_fivekind,
     &PentovaView::ID_FIVEKIND_TOTAL},
};

constexpr int kMaxShown = 999;  // three digits; the rules never exceed 375

}  // namespace

void PentovaView::MessageReceived(BMessage* message) {
    const uint32 what = message->what;
    if (what >= ID_HOLD1 && what <= ID_HOLD5) {
        game->hold(static_cast<int32_t>(what - ID_HOLD1));
    } else if (what == ID_ROLL) {
        bool over = true;
        for (int32_t c = 0; c < kCategoryCount; ++c) {  // all thirteen, no early stop
            if (!game->is_scored(c)) over = false;
        }
        if (over) {
            BAlert* alert = new BAlert("", kGameOverText, kGameOverButton, NULL, NULL,
                                       B_WIDTH_AS_USUAL, B_INFO_ALERT);
            alert->Go();  // disposes of the alert
        }
        game->roll();
        BStringView* const rows[kDiceCount][3] = {
            {ID_DICE1, ID_DICE6, ID_DICE11}, {ID_DICE2, ID_DICE7, ID_DICE12},
            {ID_DICE3, ID_DICE8, ID_DICE13}, {ID_DICE4, ID_DICE9, ID_DICE14},
            {ID_DICE5, ID_DICE10, ID_DICE15}};
        for (int32_t i = 0; i < kDiceCount; ++i) {
            game->get_image(i, diceimg);
            MySetItemText(rows[i][0], diceimg[0]);
            MySetItemText(rows[i][1], diceimg[1]);
            MySetItemText(rows[i][2], diceimg[2]);
        }
        MySetItemInt(ID_SUB_TOTAL, game->get_sub_score());
    } else if (what == ID_NEW) {
        sys_init();
    } else if (what >= ID_ONES && what <= ID_FIVEKIND) {
        const ScoreRow& row = kScoreRows[what - ID_ONES];
        const bool entered = (game->*row.enter)();
        MyEnable(this->*row.button, !entered);
        MySetItemInt(this->*row.label, (game->*row.read)());
    } else {
        BView::MessageReceived(message);
    }
    Refresh();
}

void PentovaView::Refresh() {
    BBox* const boxes[kDiceCount] = {Box_dice1, Box_dice2, Box_dice3, Box_dice4, Box_dice5};
    for (int32_t i = 0; i < kDiceCount; ++i) set_hold(boxes[i], game->is_held(i));
    MySetItemInt(ID_TOPSUB_TOTAL, game->get_top_score());
    MySetItemInt(ID_BONUS_TOTAL, game->get_bonus_score());
    MySetItemInt(ID_TOP_TOTAL, game->get_top_score() + game->get_bonus_score());
    MySetItemInt(ID_BOTTOM_TOTAL, game->get_bottom_score());
    MySetItemInt(ID_GRAND_TOTAL, game->get_score());
}

void PentovaView::sys_init() {
    srand(time(NULL));
    game->init();
    for (BButton* hold : {Button_hold1, Button_hold2, Button_hold3, Button_hold4, Button_hold5})
        hold->SetEnabled(true);
    for (const ScoreRow& row : kScoreRows) (this->*row.button)->SetEnabled(true);
    for (const ScoreRow& row : kScoreRows) MySetItemInt(this->*row.label, 0);
}

void PentovaView::MySetItemInt(BStringView* item, int value) {
    // Values outside the three-digit range never arise; clamp rather than
    // write characters that are no digits.
    if (value < 0) value = 0;
    if (value > kMaxShown) value = kMaxShown;
    char buffer[4] = {0, 0, 0, 0};
    const int hundreds = value / 100;
    const int rest = value % 100;
    const int tens = rest / 10;
    const int units = rest % 10;
    if (value <= 9) {
        buffer[0] = static_cast<char>('0' + units);
    } else if (value <= 99) {
        buffer[0] = static_cast<char>('0' + tens);
        buffer[1] = static_cast<char>('0' + units);
    } else {
        buffer[0] = static_cast<char>('0' + hundreds);
        buffer[1] = static_cast<char>('0' + tens);
        buffer[2] = static_cast<char>('0' + units);
    }
    item->SetText(buffer);
}

void PentovaView::MySetItemText(BStringView* item, const char* text) { item->SetText(text); }

void PentovaView::MyEnable(BButton* button, bool enabled) { button->SetEnabled(enabled); }

void PentovaView::set_hold(BBox* box, bool held) {
    box->SetBorder(held ? B_FANCY_BORDER : B_NO_BORDER);
}
