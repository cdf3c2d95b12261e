#include "ShownPosition.h"

#include <Box.h>
#include <Button.h>
#include <StringView.h>

#include "BoardMembers.h"
#include "BoardReading.h"
#include "dice.h"

namespace {

using namespace board;

// Every label the board writes a game into, and every button it enables.
std::vector<BStringView*> labels(PentovaView& b) {
    std::vector<BStringView*> out;
    for (const auto& rows : kFaceRows)
        for (auto row : rows) out.push_back(b.*row);
    for (auto label : kScoreLabels) out.push_back(b.*label);
    for (BStringView* total : {b.ID_TOPSUB_TOTAL, b.ID_BONUS_TOTAL, b.ID_TOP_TOTAL,
                               b.ID_BOTTOM_TOTAL, b.ID_SUB_TOTAL, b.ID_GRAND_TOTAL})
        out.push_back(total);
    return out;
}

std::vector<BButton*> buttons(PentovaView& b) {
    std::vector<BButton*> out;
    for (auto hold : kHoldButtons) out.push_back(b.*hold);
    for (auto category : kCategoryButtons) out.push_back(b.*category);
    return out;
}

}  // namespace

ShownPosition::Kept ShownPosition::keep(PentovaView& board) {
    Kept k;
    for (BStringView* label : labels(board)) k.texts.push_back(label->Text());
    for (BButton* button : buttons(board)) k.enabled.push_back(button->IsEnabled());
    for (int d = 0; d < kDiceCount; ++d) k.borders[d] = (board.*kDieBoxes[d])->Border();
    return k;
}

void ShownPosition::show(PentovaView& board, const game_state& s) {
    if (!kept_) kept_ = keep(board);
    state_ = s;
    int sum = 0;
    for (int d = 0; d < kDiceCount; ++d) {
        const char* rows[3];
        face_image(s.faces[d], rows);
        for (int r = 0; r < 3; ++r) board.MySetItemText(board.*kFaceRows[d][r], rows[r]);
        board.set_hold(board.*kDieBoxes[d], s.held[d]);
        board.MyEnable(board.*kHoldButtons[d], true);
        sum += s.faces[d];
    }
    for (int c = 0; c < kCategoryCount; ++c) {
        board.MySetItemInt(board.*kScoreLabels[c], s.used[c] ? s.scores[c] : 0);
        board.MyEnable(board.*kCategoryButtons[c], !s.used[c]);
    }
    board.MySetItemInt(board.ID_TOPSUB_TOTAL, s.upper_sum);
    board.MySetItemInt(board.ID_BONUS_TOTAL, s.bonus);
    board.MySetItemInt(board.ID_TOP_TOTAL, s.upper_sum + s.bonus);
    board.MySetItemInt(board.ID_BOTTOM_TOTAL, s.lower_sum);
    board.MySetItemInt(board.ID_SUB_TOTAL, sum);
    board.MySetItemInt(board.ID_GRAND_TOTAL, s.total());
    BoardReading::Update(board, s, true);
}

void ShownPosition::restore(PentovaView& board, bool facesShown) {
    if (!kept_) return;
    const std::vector<BStringView*> l = labels(board);
    for (size_t i = 0; i < l.size(); ++i) board.MySetItemText(l[i], kept_->texts[i].c_str());
    const std::vector<BButton*> b = buttons(board);
    for (size_t i = 0; i < b.size(); ++i) board.MyEnable(b[i], kept_->enabled[i]);
    for (int d = 0; d < kDiceCount; ++d) (board.*kDieBoxes[d])->SetBorder(kept_->borders[d]);
    kept_.reset();
    BoardReading::Update(board, facesShown);
}
