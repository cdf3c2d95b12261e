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
    if (scored) return text + ": scored " + std::to_string(points) + ", used";
    if (rolled) return text + ": would score " + std::to_string(points);
    return text;
}

namespace {

std::string RollsLeft(const game_state& state) {
    const int32_t left = kRollsPerTurn - state.rolls;
    if (left <= 0) return "no rolls left";
    return std::to_string(left) + (left == 1 ? " roll left" : " rolls left");
}

std::string Faces(const game_state& state) {
    std::string faces;
    for (int32_t die = 0; die < kDiceCount; ++die) {
        if (die > 0) faces += ", ";
        faces += FaceWord(state.faces[die]);
    }
    return faces;
}

std::string TotalReading(const PentovaView& board, BStringView* PentovaView::*value,
                         const char* label) {
    return std::string(label) + ": " + (board.*value)->Text();
}

}  // namespace

std::string BoardReading::Roll(const game_state& state) {
    if (state.rolls == 0 || state.game_over) return "Roll";
    return "Roll, " + RollsLeft(state);
}

std::string BoardReading::Rolled(const game_state& state) {
    return "Rolled " + Faces(state) + "; " + RollsLeft(state);
}

std::string BoardReading::Entered(const PentovaView& board, int category) {
    const game_state state = board.game->state();
    std::string text = std::string(category_table::at(category).label) + ": scored " +
                       std::to_string(state.scores[category]) + ".";
    const char* separator = " ";
    for (const TotalEntry& total : kTotals) {
        // The totals a card shows after an entry; the roll's running sum is gone.
        if (total.value == &PentovaView::ID_SUB_TOTAL ||
            total.value == &PentovaView::ID_TOPSUB_TOTAL ||
            total.value == &PentovaView::ID_BONUS_TOTAL)
            continue;
        text += separator + TotalReading(board, total.value, total.label);
        separator = ", ";
    }
    return text;
}

std::string BoardReading::GameOver(const PentovaView& board) {
    return "Game over. Final score: " + std::string(board.ID_GRAND_TOTAL->Text());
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
    Update(board, board.game->state(), faces_shown);
}

void BoardReading::Update(PentovaView& board, const game_state& state, bool faces_shown) {
    for (int32_t die = 0; die < kDiceCount; ++die) {
        const int32_t face = state.faces[die];
        (board.*kHoldButtons[die])
            ->SetAccessibleName(Die(die, face, state.held[die], faces_shown).c_str());
    }
    const face_counts counts = score_rules::tally(state.faces);
    for (int32_t c = 0; c < kCategoryCount; ++c) {
        const bool used = state.used[c];
        const int points = used ? state.scores[c] : score_rules::score(c, counts);
        (board.*kCategoryButtons[c])
            ->SetAccessibleName(
                Category(category_table::at(c).label, used, state.can_enter(c), points).c_str());
    }
    for (const TotalEntry& total : kTotals) {
        BStringView* value = board.*total.value;
        value->SetAccessibleName(TotalReading(board, total.value, total.label).c_str());
    }
    board.Button_roll->SetAccessibleName(Roll(state).c_str());
}

}  // namespace board
