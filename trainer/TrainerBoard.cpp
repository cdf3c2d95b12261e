#include "TrainerBoard.h"

#include <Box.h>
#include <Button.h>
#include <Message.h>

#include "BoardMembers.h"
#include "dicegamecore.h"

TrainerBoard::TrainerBoard(BRect frame, BoardListener* listener)
    : PentovaView(frame), listener_(listener) {}

void TrainerBoard::MessageReceived(BMessage* message) {
    if (shown_.active()) {
        positionCommand(message);
        return;
    }
    const uint32 what = message->what;
    const BoardState before = state();
    if (gate_) {
        const std::optional<Action> move = moveOf(what, before);
        if (move && !gate_->allows(*move, before)) return;
    }
    PentovaView::MessageReceived(message);
    if (what == ID_ROLL) seen_ = true;  // the board shows the faces on any roll command
    const std::optional<Action> decision = decisionOf(what, before);
    if (listener_) listener_->boardChanged(what, state(), before, decision);
}

BoardState TrainerBoard::state() const { return BoardState::of(game->state(), seen_); }

std::optional<Action> TrainerBoard::moveOf(uint32 what, const BoardState& s) {
    // A roll after the game's end only sets the next game's faces.
    if (what == ID_ROLL && !s.game_over && s.can_roll())
        return Action{Action::Kind::Roll, s.held, -1, 0.0};
    if (what >= ID_ONES && what <= ID_FIVEKIND && s.can_enter(static_cast<int>(what - ID_ONES)))
        return Action{Action::Kind::Score, {}, static_cast<int>(what - ID_ONES), 0.0};
    return std::nullopt;
}

std::optional<Action> TrainerBoard::decisionOf(uint32 what, const BoardState& before) const {
    const game_state now = game->state();
    // A roll after the game's end only sets the next game's faces.
    if (what == ID_ROLL && !before.game_over && now.rolls > before.rolls)
        return Action{Action::Kind::Roll, before.held, -1, 0.0};
    if (what >= ID_ONES && what <= ID_FIVEKIND) {
        const int c = static_cast<int>(what - ID_ONES);
        if (!before.used[c] && now.used[c]) return Action{Action::Kind::Score, {}, c, 0.0};
    }
    return std::nullopt;
}

std::vector<BButton*> TrainerBoard::buttonsFor(const Action& move) const {
    std::vector<BButton*> out;
    switch (move.kind) {
        case Action::Kind::Roll: {
            // The dice whose hold must flip: with dice 0 and 1 held and 1 and 2 wanted, 00011 ^
            // 00110 = 00101, so buttons 0 and 2.
            const int change = maskOf(state().held) ^ maskOf(move.hold);
            for (int d = 0; d < kDiceCount; ++d)
                if ((change >> d) & 1) out.push_back(this->*board::kHoldButtons[d]);
            // Goes last, as framesFor() takes the final button for the one that completes the
            // move.
            out.push_back(Button_roll);
            break;
        }
        case Action::Kind::Score:
            out.push_back(this->*board::kCategoryButtons[move.category]);
            break;
        case Action::Kind::NewGame:
            out.push_back(dynamic_cast<BButton*>(FindView("New")));
            break;
    }
    return out;
}

namespace {

BRect frameOf(const BView* view) { return view->ConvertToWindow(view->Bounds()); }

}  // namespace

void TrainerBoard::showPosition(const BoardState& position, bool question) {
    shownAt_ = position;
    question_ = question;
    shown_.show(*this, position);
}

void TrainerBoard::showGame() { shown_.restore(*this, seen_); }

void TrainerBoard::positionCommand(BMessage* message) {
    const uint32 what = message->what;
    if (what >= ID_HOLD1 && what <= ID_HOLD5) {
        if (!question_) return;
        bool& held = shownAt_.held[what - ID_HOLD1];
        held = !held;
        shown_.show(*this, shownAt_);
        if (listener_) listener_->positionPressed(what, std::nullopt, shownAt_);
    } else if (what == ID_ROLL || what == ID_NEW || (what >= ID_ONES && what <= ID_FIVEKIND)) {
        const std::optional<Action> move = moveOf(what, shownAt_);
        if (question_ && move && listener_) listener_->positionPressed(what, move, shownAt_);
    } else {
        BView::MessageReceived(message);  // not the board's: nothing of the game to redraw
    }
}

std::vector<BRect> TrainerBoard::heldFrames() const {
    std::vector<BRect> out;
    const BoardState now = shown_.active() ? shownAt_ : state();
    for (int d = 0; d < kDiceCount; ++d)
        if (now.held[d]) out.push_back(frameOf(this->*board::kDieBoxes[d]));
    return out;
}

std::vector<BRect> TrainerBoard::framesFor(const Action& move) const {
    std::vector<BRect> out;
    if (move.kind == Action::Kind::Roll)
        for (int d = 0; d < kDiceCount; ++d)
            if (move.hold[d]) out.push_back(frameOf(this->*board::kDieBoxes[d]));
    std::vector<BButton*> buttons = buttonsFor(move);
    if (!buttons.empty()) out.push_back(frameOf(buttons.back()));
    return out;
}
