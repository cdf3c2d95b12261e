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
    if (scored) return format(tr("%1$s: scored %2$d"), label, points);
    if (rolled) return format(tr("%1$s: would score %2$d"), label, points);
    return label;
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
}

void BoardReading::Update(PentovaView& board, bool faces_shown) {
    const game_state state = board.game->state();
    std::string faces;
    for (int32_t die = 0; die < kDiceCount; ++die) {
        const int32_t face = state.faces[die];
        (board.*kHoldButtons[die])
            ->SetAccessibleName(Die(die, face, state.held[die], faces_shown).c_str());
        // TRANSLATORS: between the faces in "Roll (roll 1 of 3: one, two, ...)".
        if (die > 0) faces += tr(", ");
        faces += FaceWord(face);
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
        value->SetAccessibleName(format(tr("%1$s: %2$s"), tr(total.label), value->Text()).c_str());
    }
    std::string roll = tr("Roll");
    if (state.rolls > 0 && !state.game_over) {
        // TRANSLATORS: the Roll button for screen readers after a roll:
        // "Roll (roll 2 of 3: one, four, four, six, two)".
        roll =
            format(tr("Roll (roll %1$d of %2$d: %3$s)"), state.rolls, kRollsPerTurn, faces.c_str());
    }
    board.Button_roll->SetAccessibleName(roll.c_str());
}

}  // namespace board
