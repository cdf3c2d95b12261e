#include "BoardReading.h"

#include <Box.h>
#include <Button.h>
#include <StringView.h>

#include "BoardMembers.h"
#include "PentovaView.h"
#include "Translate.h"
#include "categorytable.h"
#include "dicegamecore.h"
#include "scorerules.h"

namespace board {

using pentova::format;
using pentova::noop;
using pentova::noopc;
using pentova::tr;
using pentova::trc;
using pentova::trn;

namespace {

// Shown through trc("face", ...).
constexpr const char* kFaceWords[] = {"",
                                      noopc("face", "one"),
                                      noopc("face", "two"),
                                      noopc("face", "three"),
                                      noopc("face", "four"),
                                      noopc("face", "five"),
                                      noopc("face", "six")};

// The captions beside the totals, and what each total is called.
struct TotalEntry {
    const char* caption;  // the caption view's name
    BStringView* PentovaView::*value;
    const char* label;
};

const TotalEntry kTotals[] = {
    {"str1", &PentovaView::ID_TOPSUB_TOTAL, noop("Top Score")},
    {"str2", &PentovaView::ID_BONUS_TOTAL, noop("Bonus")},
    {"str3", &PentovaView::ID_TOP_TOTAL, noop("Top Total")},
    {"str4", &PentovaView::ID_BOTTOM_TOTAL, noop("Bottom Total")},
    {"str5", &PentovaView::ID_GRAND_TOTAL, noop("Grand Total")},
    {"str6", &PentovaView::ID_SUB_TOTAL, noop("Current Roll")},
};

const char* FaceWord(int face) {
    return face >= 1 && face <= kFaceCount ? trc("face", kFaceWords[face]) : trc("face", "blank");
}

}  // namespace

std::string BoardReading::Die(int die, int face, bool held, bool faces_shown) {
    // TRANSLATORS: a die's name for screen readers; %2$s is its state ("not
    // rolled", a face such as "four", or "four, held").
    const char* pattern = tr("Die %1$d: %2$s");
    if (!faces_shown) return format(pattern, die + 1, tr("not rolled"));
    if (!held) return format(pattern, die + 1, FaceWord(face));
    return format(pattern, die + 1, format(tr("%s, held"), FaceWord(face)).c_str());
}

std::string BoardReading::Category(const char* label, bool scored, bool rolled, int points) {
    if (scored) return format(tr("%1$s: scored %2$d, used"), label, points);
    if (rolled) return format(tr("%1$s: would score %2$d"), label, points);
    return label;
}

namespace {

std::string RollsLeft(const game_state& state) {
    const int32_t left = kRollsPerTurn - state.rolls;
    if (left <= 0) return tr("no rolls left");
    return format(trn("%d roll left", "%d rolls left", left), left);
}

std::string Faces(const game_state& state) {
    std::string faces;
    for (int32_t die = 0; die < kDiceCount; ++die) {
        // TRANSLATORS: between the faces in "Rolled one, two, ...".
        if (die > 0) faces += tr(", ");
        faces += FaceWord(state.faces[die]);
    }
    return faces;
}

std::string TotalReading(const PentovaView& board, BStringView* PentovaView::*value,
                         const char* label) {
    return format(tr("%1$s: %2$s"), tr(label), (board.*value)->Text());
}

}  // namespace

std::string BoardReading::Roll(const game_state& state) {
    if (state.rolls == 0 || state.game_over) return tr("Roll");
    // TRANSLATORS: the Roll button for screen readers: "Roll, 2 rolls left".
    return format(tr("Roll, %s"), RollsLeft(state).c_str());
}

std::string BoardReading::Rolled(const game_state& state) {
    // TRANSLATORS: told after a roll: "Rolled one, four, four, six, two; 2 rolls left".
    return format(tr("Rolled %1$s; %2$s"), Faces(state).c_str(), RollsLeft(state).c_str());
}

std::string BoardReading::Entered(const PentovaView& board, int category) {
    const game_state state = board.game->state();
    // TRANSLATORS: told after an entry, before the totals: "Chance: scored 23.".
    std::string text =
        format(tr("%1$s: scored %2$d."), trc("category", category_table::at(category).label),
               state.scores[category]);
    bool first = true;
    for (const TotalEntry& total : kTotals) {
        // The totals a card shows after an entry; the roll's running sum is gone.
        if (total.value == &PentovaView::ID_SUB_TOTAL ||
            total.value == &PentovaView::ID_TOPSUB_TOTAL ||
            total.value == &PentovaView::ID_BONUS_TOTAL)
            continue;
        text = format(first ? tr("%1$s %2$s") : tr("%1$s, %2$s"), text.c_str(),
                      TotalReading(board, total.value, total.label).c_str());
        first = false;
    }
    return text;
}

std::string BoardReading::GameOver(const PentovaView& board) {
    return format(tr("Game over. Final score: %s"), board.ID_GRAND_TOTAL->Text());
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
        (board.*hold)
            ->SetAccessibleDescription(tr("Holds the die for the next roll, or lets it go"));
    board.Box_totals->SetAccessibleName(tr("Totals"));
    // A used category is disabled, yet a blind player still tabs to it to
    // hear what it scored; it takes no more input than before.
    for (auto button : kCategoryButtons) (board.*button)->SetAccessibleFocusable(true);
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
            ->SetAccessibleName(Category(trc("category", category_table::at(c).label), used,
                                         state.can_enter(c), points)
                                    .c_str());
    }
    for (const TotalEntry& total : kTotals) {
        BStringView* value = board.*total.value;
        value->SetAccessibleName(TotalReading(board, total.value, total.label).c_str());
    }
    board.Button_roll->SetAccessibleName(Roll(state).c_str());
}

}  // namespace board
