#ifndef PENTOVA_BOARD_PENTOVAVIEW_H
#define PENTOVA_BOARD_PENTOVAVIEW_H

#include <SupportDefs.h>
#include <View.h>

class BBox;
class BButton;
class BMessage;
class BStringView;
class dicegame;
struct game_state;

// Command codes: the `what` of each board button's message.
constexpr uint32 ID_HOLD1 = 1001;  // hold codes are 1000 + the die counted from 1
constexpr uint32 ID_HOLD2 = 1002;
constexpr uint32 ID_HOLD3 = 1003;
constexpr uint32 ID_HOLD4 = 1004;
// Upper end of the hold range that MessageReceived tests, so the five codes must stay consecutive.
constexpr uint32 ID_HOLD5 = 1005;
// Roll and New Game are matched exactly and have to stay outside both the hold and the score
// ranges.
constexpr uint32 ID_ROLL = 1010;
constexpr uint32 ID_NEW = 1011;
constexpr uint32 ID_ONES = 1030;  // score codes are 1030 + the category index
constexpr uint32 ID_TWOS = 1031;
constexpr uint32 ID_THREES = 1032;
constexpr uint32 ID_FOURS = 1033;
constexpr uint32 ID_FIVES = 1034;
constexpr uint32 ID_SIXES = 1035;
constexpr uint32 ID_THREEKIND = 1036;
constexpr uint32 ID_FOURKIND = 1037;
constexpr uint32 ID_FULLHOUSE = 1038;
constexpr uint32 ID_SMSTRAIGHT = 1039;
constexpr uint32 ID_LGSTRAIGHT = 1040;
constexpr uint32 ID_CHANCE = 1041;
// Upper end of the score range: 1042 - 1030 gives 12, the last category index.
constexpr uint32 ID_FIVEKIND = 1042;

// The board: every control of the game and its command handling.
class PentovaView : public BView {
public:
    explicit PentovaView(BRect frame);
    ~PentovaView() override;

    void MessageReceived(BMessage* message) override;
    void AttachedToWindow() override;

    // Resets the model, the buttons and the score labels for a new game; the totals follow in the
    // Refresh that ends the command.
    void sys_init();
    // Shows the value in decimal without leading zeros, clamped to 0..999.
    void MySetItemInt(BStringView* item, int value);
    void MySetItemText(BStringView* item, const char* text);
    void MyEnable(BButton* button, bool enabled);
    // Changes only the frame around a die; whether it is held is decided by the model.
    void set_hold(BBox* box, bool held);

    // These pointers are null before AttachedToWindow. The views belong to the view tree once
    // added, so nothing here deletes them.
    BButton* Button_roll = nullptr;
    BButton* Button_hold1 = nullptr;
    BButton* Button_hold2 = nullptr;
    BButton* Button_hold3 = nullptr;
    BButton* Button_hold4 = nullptr;
    BButton* Button_hold5 = nullptr;
    BButton* Button_ones = nullptr;
    BButton* Button_twos = nullptr;
    BButton* Button_threes = nullptr;
    BButton* Button_fours = nullptr;
    BButton* Button_fives = nullptr;
    BButton* Button_sixes = nullptr;
    BButton* Button_threekind = nullptr;
    BButton* Button_fourkind = nullptr;
    BButton* Button_fullhouse = nullptr;
    BButton* Button_smstraight = nullptr;
    BButton* Button_lgstraight = nullptr;
    BButton* Button_chance = nullptr;
    BButton* Button_fivekind = nullptr;
    BBox* Box_dice1 = nullptr;
    BBox* Box_dice2 = nullptr;
    BBox* Box_dice3 = nullptr;
    BBox* Box_dice4 = nullptr;
    BBox* Box_dice5 = nullptr;
    BBox* Box_totals = nullptr;
    // The numbering runs across the dice row by row: die 3 uses ID_DICE3, ID_DICE8 and ID_DICE13
    // from top to bottom.
    BStringView* ID_DICE1 = nullptr;  // top rows of dice 1..5
    BStringView* ID_DICE2 = nullptr;
    BStringView* ID_DICE3 = nullptr;
    BStringView* ID_DICE4 = nullptr;
    BStringView* ID_DICE5 = nullptr;
    BStringView* ID_DICE6 = nullptr;  // middle rows
    BStringView* ID_DICE7 = nullptr;
    BStringView* ID_DICE8 = nullptr;
    BStringView* ID_DICE9 = nullptr;
    BStringView* ID_DICE10 = nullptr;
    BStringView* ID_DICE11 = nullptr;  // bottom rows
    BStringView* ID_DICE12 = nullptr;
    BStringView* ID_DICE13 = nullptr;
    BStringView* ID_DICE14 = nullptr;
    BStringView* ID_DICE15 = nullptr;
    // Despite the suffix, the labels up to ID_FIVEKIND_TOTAL each show the points of a single
    // category; the sums start at ID_TOPSUB_TOTAL.
    BStringView* ID_ONES_TOTAL = nullptr;
    BStringView* ID_TWOS_TOTAL = nullptr;
    BStringView* ID_THREES_TOTAL = nullptr;
    BStringView* ID_FOURS_TOTAL = nullptr;
    BStringView* ID_FIVES_TOTAL = nullptr;
    BStringView* ID_SIXES_TOTAL = nullptr;
    BStringView* ID_THREEKIND_TOTAL = nullptr;
    BStringView* ID_FOURKIND_TOTAL = nullptr;
    BStringView* ID_FULLHOUSE_TOTAL = nullptr;
    BStringView* ID_SMSTRAIGHT_TOTAL = nullptr;
    BStringView* ID_LGSTRAIGHT_TOTAL = nullptr;
    BStringView* ID_CHANCE_TOTAL = nullptr;
    BStringView* ID_FIVEKIND_TOTAL = nullptr;
    BStringView* ID_TOPSUB_TOTAL = nullptr;
    BStringView* ID_BONUS_TOTAL = nullptr;
    BStringView* ID_TOP_TOTAL = nullptr;
    BStringView* ID_BOTTOM_TOTAL = nullptr;
    BStringView* ID_SUB_TOTAL = nullptr;
    BStringView* ID_GRAND_TOTAL = nullptr;
    dicegame* game = nullptr;     // created when attached; lives until the process ends
    const char* diceimg[3] = {};  // one die's face rows, pointing at the model's constant texts

private:
    void Refresh();
    // Tells a screen reader what the command just did.
    void Announce(uint32 what, const game_state& before);
    bool faces_shown_ = false;  // the dice show a roll, not the start hint
};

#endif
