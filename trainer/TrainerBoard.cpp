#include "TrainerBoard.h"

#include <Button.h>
#include <Message.h>

#include "BoardMembers.h"

TrainerBoard::TrainerBoard(BRect frame, BoardListener* listener)
    : PentovaView(frame), listener_(listener) {}

void TrainerBoard::MessageReceived(BMessage* message) {
    const uint32 what = message->what;
    const TableState before = State();
    PentovaView::MessageReceived(message);
    const std::optional<Move> decision = watch_.follow(what, before, *game);
    if (listener_) listener_->BoardChanged(what, State(), before, decision);
}

TableState TrainerBoard::State() const { return watch_.read(*game); }

std::vector<BButton*> TrainerBoard::ButtonsFor(const Move& move) const {
    std::vector<BButton*> out;
    switch (move.kind) {
        case Move::Kind::Roll: {
            const int change = State().heldMask ^ move.heldMask;
            for (int d = 0; d < kDiceCount; ++d)
                if ((change >> d) & 1) out.push_back(this->*board::kHoldButtons[d]);
            out.push_back(Button_roll);
            break;
        }
        case Move::Kind::Enter:
            out.push_back(this->*board::kCategoryButtons[move.category]);
            break;
        case Move::Kind::NewGame:
            out.push_back(dynamic_cast<BButton*>(FindView("New")));
            break;
        case Move::Kind::None:
            break;
    }
    return out;
}
