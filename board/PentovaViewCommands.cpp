// PentovaView's command handling: every message ends with the same refresh.
#include <Alert.h>
#include <Box.h>
#include <Button.h>
#include <Message.h>
#include <StringView.h>

#include <cstdlib>
#include <ctime>

#include "BoardMembers.h"
#include "BoardReading.h"
#include "PentovaView.h"
#include "Translate.h"
#include "categorytable.h"
#include "dicegamecore.h"

using namespace board;

namespace {

// Matches the buffer in MySetItemInt, which has room for three digits and the terminator.
constexpr int kMaxShown = 999;  // three digits; the rules never exceed 375

}  // namespace

void PentovaView::MessageReceived(BMessage* message) {
    const uint32 what = message->what;
    const game_state before = game->state();
    if (what >= ID_HOLD1 && what <= ID_HOLD5) {
        game->hold(static_cast<int32_t>(what - ID_HOLD1));
    } else if (what == ID_ROLL) {
        bool over = true;
        for (int32_t c = 0; c < kCategoryCount; ++c) {  // all thirteen, no early stop
            if (!game->is_scored(c)) over = false;
        }
        if (over) {
            BAlert* alert =
                new BAlert("", pentova::tr("Game Over!\n\nTo play again hit 'New Game'."),
                           pentova::tr("Okie Doke"), NULL, NULL, B_WIDTH_AS_USUAL, B_INFO_ALERT);
            alert->AnnounceAccessible(BoardReading::GameOver(*this).c_str());
            alert->Go();  // disposes of the alert
        }
        game->roll();
        faces_shown_ = true;
        for (int32_t i = 0; i < kDiceCount; ++i) {
            game->get_image(i, diceimg);
            MySetItemText(this->*kFaceRows[i][0], diceimg[0]);
            MySetItemText(this->*kFaceRows[i][1], diceimg[1]);
            MySetItemText(this->*kFaceRows[i][2], diceimg[2]);
        }
        MySetItemInt(ID_SUB_TOTAL, game->get_sub_score());
    } else if (what == ID_NEW) {
        sys_init();
    } else if (what >= ID_ONES && what <= ID_FIVEKIND) {
        const int32_t category = static_cast<int32_t>(what - ID_ONES);
        const category_entry& rule = category_table::at(category);
        (game->*rule.set)();
        // From the model, not the result: a second click queued before the
        // first entry is refused, and must not enable the used category again.
        MyEnable(this->*kCategoryButtons[category], !game->is_scored(category));
        MySetItemInt(this->*kScoreLabels[category], (game->*rule.get)());
    } else {
        BView::MessageReceived(message);
    }
    Refresh();
    Announce(what, before);
}

void PentovaView::Announce(uint32 what, const game_state& before) {
    BWindow* window = Window();
    if (window == nullptr) return;
    const game_state now = game->state();
    std::string news;
    if (what == ID_ROLL && now.rolls != before.rolls) {
        news = BoardReading::Rolled(now);
    } else if (what == ID_NEW) {
        // TRANSLATORS: told to screen readers when a new game starts.
        news = pentova::tr("New game");
    } else if (what >= ID_ONES && what <= ID_FIVEKIND) {
        const int32_t category = static_cast<int32_t>(what - ID_ONES);
        if (now.used[category] && !before.used[category])
            news = BoardReading::Entered(*this, category);
        // The card's last entry ends the game: say so now, not only at the next roll.
        if (!news.empty() && now.used_count() == kCategoryCount)
            news += ". " + BoardReading::GameOver(*this);
    }
    if (!news.empty()) window->AnnounceAccessible(news.c_str());
}

// The order matters: BoardReading::Update speaks the text it finds in the total views, so calling
// it before they are set would announce the previous totals.
void PentovaView::Refresh() {
    for (int32_t i = 0; i < kDiceCount; ++i) set_hold(this->*kDieBoxes[i], game->is_held(i));
    MySetItemInt(ID_TOPSUB_TOTAL, game->get_top_score());
    MySetItemInt(ID_BONUS_TOTAL, game->get_bonus_score());
    // Added up here from the two parts shown above it.
    MySetItemInt(ID_TOP_TOTAL, game->get_top_score() + game->get_bonus_score());
    MySetItemInt(ID_BOTTOM_TOTAL, game->get_bottom_score());
    MySetItemInt(ID_GRAND_TOTAL, game->get_score());
    BoardReading::Update(*this, faces_shown_);
}

void PentovaView::sys_init() {
    srand(time(NULL));
    game->init();
    // Scoring a category disables its button, so a new game has to enable them all again.
    for (auto hold : kHoldButtons) (this->*hold)->SetEnabled(true);
    for (auto button : kCategoryButtons) (this->*button)->SetEnabled(true);
    for (auto label : kScoreLabels) MySetItemInt(this->*label, 0);
}

void PentovaView::MySetItemInt(BStringView* item, int value) {
    // Values outside the three-digit range never arise; clamp rather than
    // write characters that are no digits.
    if (value < 0) value = 0;
    if (value > kMaxShown) value = kMaxShown;
    // Filled with zeros, so the text is terminated however many digits are written.
    char buffer[4] = {0, 0, 0, 0};
    // For 247 this gives hundreds 2 and rest 47, which splits into tens 4 and units 7. The
    // branches below drop leading zeros, so 7 is shown as "7".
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

// The layout creates the boxes with a border; the first Refresh removes it from dice that aren't
// held.
void PentovaView::set_hold(BBox* box, bool held) {
    box->SetBorder(held ? B_FANCY_BORDER : B_NO_BORDER);
}
