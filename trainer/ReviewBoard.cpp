#include "ReviewBoard.h"

#include "BoardOverlay.h"
#include "Replay.h"
#include "TrainerBoard.h"

void ReviewBoard::show(const ReviewTour::Step* step) {
    if (!step) {
        if (showing_ && board_.showingPosition()) board_.showGame();
        yield();
        return;
    }
    // Written again only for another position, or after the drill had the board.
    if (!showing_ || !board_.showingPosition() || !(shown_ == step->before))
        board_.showPosition(step->before, false);
    showing_ = true;
    shown_ = step->before;
    overlay_.mark(board_.framesFor(step->best));
    const bool best = pentova::analysis::Replay::sameMove(step->chosen, step->best);
    overlay_.markChosen(best ? std::vector<BRect>{} : board_.framesFor(step->chosen));
}

void ReviewBoard::yield() {
    showing_ = false;
    overlay_.markChosen({});
}
