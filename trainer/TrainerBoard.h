#ifndef PENTOVA_TRAINER_TRAINERBOARD_H
#define PENTOVA_TRAINER_TRAINERBOARD_H

#include <optional>

#include "AdviceSource.h"
#include "GameWatch.h"
#include "PentovaView.h"

// Told after each message the board handled.
class BoardListener {
public:
    virtual ~BoardListener() = default;
    virtual void BoardChanged(uint32 what, const TableState& now, const TableState& before,
                              const std::optional<Move>& decision) = 0;
};

// The game's own board; it only lets the trainer watch each command after
// the board has handled it exactly as in the game.
class TrainerBoard : public PentovaView {
public:
    TrainerBoard(BRect frame, BoardListener* listener);

    void MessageReceived(BMessage* message) override;
    TableState State() const;

private:
    BoardListener* listener_;
    GameWatch watch_;
};

#endif
