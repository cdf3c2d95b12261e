#include "BoardReading.h"

#include <Box.h>
#include <Button.h>
#include <StringView.h>

#include "BoardMembers.h"
#include "PentovaView.h"
#include "categorytable.h"
#include "dicegamecore.h"
#include "scorerules.h"

namespace board {

namespace {

constexpr const char* kFaceWords[] = {"", "one", "two", "three", "four", "five", "six"};

// The captions beside the totals, and what each total is called.
struct TotalEntry {
    const char* caption;  // the caption view's name
    BStringView* PentovaView::*value;
    const char* label;
};

const TotalEntry kTotals[] = {
    {"str1", &PentovaView::ID_TOPSUB_TOTAL, "Top Score"},
    {"str2", &PentovaView::ID_BONUS_TOTAL, "Bonus"},
    {"str3", &PentovaView::ID_TOP_TOTAL, "Top Total"},
    {"str4", &PentovaView::ID_BOTTOM_TOTAL, "Bottom Total"},
    {"str5", &PentovaView::ID_GRAND_TOTAL, "Grand Total"},
    {"str6", &PentovaView::ID_SUB_TOTAL, "Current Roll"},
};

const char* FaceWord(int face) {
    return face >= 1 && face <= kFaceCount ? kFaceWords[face] : "blank";
}

face_counts Tally(const dicegame& game) {
    face_counts counts{};
    for (int32_t die = 0; die < kDiceCount; ++die) {
        const int32_t face = category_table::face_of(game, die);
        if (face >= 1 && face <= kFaceCount) ++counts[face - 1];
    }
    return counts;
}

}  // namespace

std::string BoardReading::Die(int die, int face, bool held, bool faces_shown) {
    std::string text = "Die " + std::to_string(die + 1) + ": ";
    if (!faces_shown) return text + "not rolled";
    text += FaceWord(face);
    if (held) text += ", held";
    return text;
}

std::string BoardReading::Category(const char* label, bool scored, bool rolled, int points) {
    std::string text = label;
    if (scored) return text + ": scored " + std::to_string(points);
    if (rolled) return text + ": would score " + std::to_string(points);
    return text;
}

void BoardReading::Prepare(PentovaView& board) {
    for (const auto& die : kFaceRows)
        for (auto row : die) (board.*row)->SetAccessibleHidden(true);
    for (auto label : kScoreLabels) (board.*label)->SetAccessibleHidden(true);
    for (const TotalEntry& total : kTotals) {
        if (BView* caption = board.FindView(total.caption)) caption->SetAccessibleHidden(true);
    }
    // The boxes only frame the dice; the hold buttons speak for them.
    for (auto box : kDieBoxes) (board.*box)->SetAccessibleHidden(true);
    for (auto hold : kHoldButtons)
        (board.*hold)->SetAccessibleDescription("Holds the die for the next roll, or lets it go");
    board.Box_totals->SetAccessibleName("Totals");
}

void BoardReading::Update(PentovaView& board, bool faces_shown) {
    const dicegame& game = *board.game;
    std::string faces;
    for (int32_t die = 0; die < kDiceCount; ++die) {
        const int32_t face = category_table::face_of(game, die);
        (board.*kHoldButtons[die])
            ->SetAccessibleName(Die(die, face, game.is_held(die), faces_shown).c_str());
        if (die > 0) faces += ", ";
        faces += FaceWord(face);
    }
    const face_counts counts = Tally(game);
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        const category_entry& entry = category_table::at(c);
        const bool scored = game.is_scored(c);
        const int points = scored ? (game.*entry.get)() : score_rules::score(c, counts);
        (board.*kCategoryButtons[c])
            ->SetAccessibleName(Category(entry.label, scored, game.has_rolled(), points).c_str());
    }
    for (const TotalEntry& total : kTotals) {
        BStringView* value = board.*total.value;
        value->SetAccessibleName((std::string(total.label) + ": " + value->Text()).c_str());
    }
    const int32_t rolls = game.get_roll_count();
    std::string roll = "Roll";
    if (rolls > 0) {
        roll += " (roll " + std::to_string(rolls) + " of " + std::to_string(kRollsPerTurn) + ": " +
                faces + ")";
    }
    board.Button_roll->SetAccessibleName(roll.c_str());
}

}  // namespace board
