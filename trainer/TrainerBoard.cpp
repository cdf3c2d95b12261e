#include "TrainerBoard.h"

#include <Message.h>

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
