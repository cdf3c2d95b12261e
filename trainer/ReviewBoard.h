#ifndef PENTOVA_TRAINER_REVIEWBOARD_H
#define PENTOVA_TRAINER_REVIEWBOARD_H

#include "AdviceSource.h"
#include "ReviewTour.h"

class BoardOverlay;
class TrainerBoard;

// The reviewed decision on the board in the live game's place: its dice,
// holds, card and totals, read-only (the board ignores every press while it
// shows them), with the best move ringed and the player's own, when it was
// another, ringed inside it. Without a decision the live game shows again,
// exactly as it was.
class ReviewBoard {
public:
    ReviewBoard(TrainerBoard& board, BoardOverlay& overlay) : board_(board), overlay_(overlay) {}

    // The decision the review shows now; null when none (no review page).
    void show(const ReviewTour::Step* step);
    // Another position took the board over (the drill's): forgets its own
    // without putting the game back, and shows again on the next show().
    void yield();
    bool showing() const { return showing_; }

private:
    TrainerBoard& board_;
    BoardOverlay& overlay_;
    bool showing_ = false;
    BoardState shown_;  // the position on the board while showing_
};

#endif
