#ifndef PENTOVA_TRAINER_TRAINERBOARD_H
#define PENTOVA_TRAINER_TRAINERBOARD_H

#include <optional>
#include <vector>

#include "AdviceSource.h"
#include "PentovaView.h"
#include "ShownPosition.h"

// Told after each message the board handled.
class BoardListener {
public:
    virtual ~BoardListener() = default;
    virtual void boardChanged(uint32 what, const BoardState& now, const BoardState& before,
                              const std::optional<Action>& decision) = 0;
    // A press on a position shown as a question (showPosition): a hold, with
    // no move and `at` showing it, or a roll or an entry, the move answered.
    virtual void positionPressed(uint32 /*what*/, const std::optional<Action>& /*move*/,
                                 const BoardState& /*at*/) {}
};

// Asked before the board plays a move the player pressed for; false keeps
// the board as it was, as if the button had not been pressed.
class MoveGate {
public:
    virtual ~MoveGate() = default;
    virtual bool allows(const Action& move, const BoardState& before) = 0;
};

// The game's own board; it only lets the trainer watch each command after
// the board has handled it exactly as in the game, and (with a gate) ask
// before a roll or an entry is played.
class BButton;

class TrainerBoard : public PentovaView {
public:
    TrainerBoard(BRect frame, BoardListener* listener);

    void MessageReceived(BMessage* message) override;
    BoardState state() const;
    void setGate(MoveGate* gate) { gate_ = gate; }
    // The move the command `what` plays in `state`, if the game takes it:
    // a roll within a game or an entry.
    static std::optional<Action> moveOf(uint32 what, const BoardState& state);
    // The buttons that carry out a move, in order: the holds to change,
    // then Roll, a category or New Game.
    std::vector<BButton*> buttonsFor(const Action& move) const;
    // Where a move is carried out, in the window's coordinates: the dice to
    // hold and Roll, a category or New Game.
    std::vector<BRect> framesFor(const Action& move) const;
    // The boxes of the held dice as the board shows them, in the window's coordinates.
    std::vector<BRect> heldFrames() const;

    // A position in place of the game's (a review's, the drill's), the game
    // itself untouched: read-only, or as a `question`, whose holds toggle on
    // the position and whose roll or entry goes to the listener instead of
    // being played. Again for another position; showGame() goes back.
    void showPosition(const BoardState& position, bool question);
    void showGame();
    bool showingPosition() const { return shown_.active(); }

private:
    // The player's decision in the command `what` that led from `before` to now.
    std::optional<Action> decisionOf(uint32 what, const BoardState& before) const;
    // A command while a position is shown.
    void positionCommand(BMessage* message);

    BoardListener* listener_;
    MoveGate* gate_ = nullptr;
    bool seen_ = false;  // the start hint hides the faces until the first roll
    ShownPosition shown_;
    BoardState shownAt_;  // the position shown, with its holds as toggled
    bool question_ = false;
};

#endif
