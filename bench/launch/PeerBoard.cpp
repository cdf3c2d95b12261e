/*
 * Describes a dice board as a flat list of controls and plays it by command number.
 * BoardControls() gives the layout; Press() passes a command on to the game and returns the texts
 * and enabled states to apply. Controls are addressed by their position in the list, so adding,
 * removing or moving one shifts the indices of those after it, and the constants have to follow.
 */
#include "PeerBoard.h"

#include <cstdlib>
#include <ctime>

#include "dicegamecore.h"

namespace peer {

namespace {

// Holds take 1001 to 1005 and entries 1030 to 1042, so neither range touches the roll or new game
// command.
constexpr uint32_t kHold1 = 1001, kRoll = 1010, kNew = 1011, kOnes = 1030;
constexpr int kCategories = 13, kDice = 5, kDieStep = 85;
constexpr float kGrandSize = 30;
// Child indices in the board's order.
constexpr int kTopSub = 9, kBonus = 10, kTop = 11, kBottom = 12, kSub = 13, kGrand = 14;
// Two buttons, a box, twelve labels and five hold buttons come first, which makes 20. Thirteen
// category buttons and five boxes lead to 38, and fifteen face labels to 53.
constexpr int kFirstCategory = 20, kFirstFace = 38, kFirstScore = 53;

// Pairs the call that enters a category with the one that reads its score.
struct Rule {
    bool (dicegame::*enter)();
    int32_t (dicegame::*read)() const;
};
// Row k serves command kOnes + k, and so must keep the order of the button labels in
// BoardControls().
const Rule kRules[kCategories] = {
    {&dicegame::set_ones, &dicegame::get_ones},
    {&dicegame::set_twos, &dicegame::get_twos},
    {&dicegame::set_threes, &dicegame::get_threes},
    {&dicegame::set_fours, &dicegame::get_fours},
    {&dicegame::set_fives, &dicegame::get_fives},
    {&dicegame::set_sixes, &dicegame::get_sixes},
    {&dicegame::set_threekind, &dicegame::get_threekind},
    {&dicegame::set_fourkind, &dicegame::get_fourkind},
    {&dicegame::set_fullhouse, &dicegame::get_fullhouse},
    {&dicegame::set_smstraight, &dicegame::get_smstraight},
    {&dicegame::set_lgstraight, &dicegame::get_lgstraight},
    {&dicegame::set_chance, &dicegame::get_chance},
    {&dicegame::set_fivekind, &dicegame::get_fivekind},
};

}  // namespace

std::vector<Control> BoardControls() {
    std::vector<Control> c;
    auto button = [&](int l, int t, int r, int b, const char* label, uint32_t what) {
        c.push_back({Kind::Button, l, t, r, b, label, what});
    };
    auto label = [&](int l, int t, int r, int b, const char* text, Align a) {
        c.push_back({Kind::Label, l, t, r, b, text, 0, a});
    };
    auto box = [&](int l, int t, int r, int b) { c.push_back({Kind::Box, l, t, r, b, ""}); };
    button(285, 360, 375, 390, "Roll", kRoll);
    button(5, 360, 95, 390, "New Game", kNew);
    box(237, 5, 378, 175);
    const char* names[] = {"Top Score",    "Bonus",       "Top Total",
                           "Bottom Total", "Grand Total", "Current Roll"};
    const int rows[] = {10, 20, 30, 50, 70, 150};
    for (int i = 0; i < 6; ++i) label(242, rows[i], 320, rows[i] + 12, names[i], Align::Left);
    for (int top : {10, 20, 30, 50, 150}) label(340, top, 373, top + 12, "0", Align::Right);
    label(300, 85, 373, 125, "0", Align::Right);
    // back() is the label just added, so nothing may be pushed in between.
    c.back().size = kGrandSize;
    c.back().bold = true;
    std::swap(c[13], c[14]);  // the grand total comes before the current roll's sum
    for (int i = 0; i < kDice; ++i)
        button(5 + kDieStep * i, 320, 35 + kDieStep * i, 340, "hold", kHold1 + i);
    const char* labels[kCategories] = {"1's",        "2's",          "3's",          "4's",
                                       "5's",        "6's",          "3 of a Kind",  "4 of a Kind",
                                       "Full House", "Sm. Straight", "Lg. Straight", "Chance",
                                       "Pentova"};
    for (int k = 0; k < kCategories; ++k) {
        // Six categories go in each of two columns, and the last stands alone at the bottom of a
        // third. For k = 8 the row is 2, so the button spans 120 to 210 across and 75 to 105 down.
        const int left = k == 12 ? 235 : k < 6 ? 5 : 120, row = k == 12 ? 5 : k % 6;
        button(left, 5 + 35 * row, left + 90, 35 + 35 * row, labels[k], kOnes + k);
    }
    for (int i = 0; i < kDice; ++i) box(2 + kDieStep * i, 257, 38 + kDieStep * i, 308);
    const char* hint[kDice] = {"press", "Roll", "to", "start", "game"};
    // The labels are added die by die, three rows each, as Press() counts them: row 1 of die 2 is
    // at 38 + 3 * 2 + 1 = 45.
    for (int i = 0; i < kDice; ++i) {
        const int l = 5 + kDieStep * i, r = 35 + kDieStep * i;
        label(l, 260, r, 275, " ", Align::Center);
        label(l, 275, r, 290, hint[i], Align::Center);
        label(l, 290, r, 305, " ", Align::Center);
    }
    for (int k = 0; k < kCategories; ++k) {
        // Each score starts one pixel right of its button: 5 + 90 + 1 = 96 in the first column.
        const int left = k == 12 ? 326 : k < 6 ? 96 : 211, row = k == 12 ? 5 : k % 6;
        label(left, 5 + 35 * row, left + 23, 35 + 35 * row, "0", Align::Right);
    }
    return c;
}

PeerBoard::PeerBoard() {
    // Seeding comes before the game is built, so that any std::rand draw in its constructor would
    // already use the new seed.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    game_ = std::make_unique<dicegame>();
}

// Defined here, where dicegame is a complete type, which deleting it requires.
PeerBoard::~PeerBoard() = default;

Changes PeerBoard::Press(uint32_t command) {
    Changes out;
    if (command >= kHold1 && command < kHold1 + kDice) {
        game_->hold(static_cast<int32_t>(command - kHold1));
    } else if (command == kRoll) {
        game_->roll();
        for (int i = 0; i < kDice; ++i) {
            const char* rows[3];
            game_->get_image(i, rows);
            for (int r = 0; r < 3; ++r) out.texts.push_back({kFirstFace + 3 * i + r, rows[r]});
        }
        out.texts.push_back({kSub, std::to_string(game_->get_sub_score())});
    } else if (command == kNew) {
        game_->init();
        // Every category is opened again and its score label reset, whichever had been entered.
        for (int k = 0; k < kCategories; ++k) {
            out.enabled.push_back({kFirstCategory + k, true});
            out.texts.push_back({kFirstScore + k, "0"});
        }
    } else if (command >= kOnes && command < kOnes + kCategories) {
        const int32_t k = static_cast<int32_t>(command - kOnes);
        // The entry comes first, so the score read below is the one after it. The button is
        // disabled only if the game reports the entry as made.
        const bool entered = (game_.get()->*kRules[k].enter)();
        out.enabled.push_back({kFirstCategory + k, !entered});
        out.texts.push_back({kFirstScore + k, std::to_string((game_.get()->*kRules[k].read)())});
    }
    // The totals go out after every command, even a hold, so the caller need not work out which of
    // them changed. The top total is not read from the game but added up here from the top score
    // and the bonus.
    out.texts.push_back({kTopSub, std::to_string(game_->get_top_score())});
    out.texts.push_back({kBonus, std::to_string(game_->get_bonus_score())});
    out.texts.push_back({kTop, std::to_string(game_->get_top_score() + game_->get_bonus_score())});
    out.texts.push_back({kBottom, std::to_string(game_->get_bottom_score())});
    out.texts.push_back({kGrand, std::to_string(game_->get_score())});
    return out;
}

}  // namespace peer
