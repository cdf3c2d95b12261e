#include "TrainerWindow.h"

#include <AppDefs.h>
#include <Application.h>
#include <Button.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Messenger.h>

#include "BoardOverlay.h"
#include "ChoiceRow.h"
#include "PageStack.h"
#include "ReviewBoard.h"
#include "TrainerBoard.h"
#include "TrainerCoach.h"
#include "Translate.h"

namespace {
constexpr const char* kTitle = pentova::noop("Pentova Trainer");
const rgb_color kBoardColor = {219, 219, 219, 255};
// The game's window: its board fills 0, 0, 382, 400.
constexpr float kBoardRight = 382, kBoardBottom = 400;
constexpr float kLeft = 200, kTop = 200;
}  // namespace

BRect TrainerWindow::defaultFrame() {
    return BRect(kLeft, kTop, kLeft + kBoardRight + 1 + PageStack::kWidth, kTop + kBoardBottom);
}

TrainerWindow::TrainerWindow(BRect frame, std::unique_ptr<TrainerCoach> coach)
    : BWindow(frame, pentova::tr(kTitle), B_TITLED_WINDOW, B_NOT_RESIZABLE | B_NOT_ZOOMABLE,
              B_CURRENT_WORKSPACE),
      coach_(std::move(coach)) {
    // The panel follows the board in the direction the language is read.
    const bool rtl = ui_right_to_left();
    const float boardLeft = rtl ? PageStack::kWidth + 1 : 0;
    const float panelLeft = rtl ? 0 : kBoardRight + 1;
    const BRect boardFrame(boardLeft, 0, boardLeft + kBoardRight, kBoardBottom);
    board = new TrainerBoard(boardFrame, this);
    board->setGate(&coach_->tutor());
    board->SetViewColor(kBoardColor);
    AddChild(board, NULL);  // builds the board
    overlay = new BoardOverlay(boardFrame, board);
    AddChild(overlay, NULL);  // above the board
    reviewBoard_ = std::make_unique<ReviewBoard>(*board, *overlay);
    pages = new PageStack(BRect(panelLeft, 0, panelLeft + PageStack::kWidth, kBoardBottom));
    pages->SetViewColor(kBoardColor);
    AddChild(pages, NULL);
}

// After a normal quit this is a repeated stop(); it also covers a window deleted without passing
// through QuitRequested().
TrainerWindow::~TrainerWindow() { coach_->stop(); }

void TrainerWindow::Show() {
    // Show() can be called again after a Hide(), but the coach must start only once.
    if (!started_) {
        started_ = true;
        // Handled once the loop has built the first frame: loading the
        // engine's tables must not hold up the window's first appearance.
        PostMessage(kStartCoach);
    }
    BWindow::Show();
}

void TrainerWindow::MessageReceived(BMessage* message) {
    switch (message->what) {
        case kStartCoach:
            coach_->start(board->state(), BMessenger(this));
            break;
        case kEngineNews:
            coach_->engineNews();
            break;
        case kFollowAdvice:
            followAdvice();
            return;
        default:
            if (!coach_->command(*message)) {
                BWindow::MessageReceived(message);
                return;
            }
    }
    refresh();
}

void TrainerWindow::refresh() {
    coach_->show(*pages);
    const std::optional<Action> move = coach_->advisedMove();
    overlay->mark(move ? board->framesFor(*move) : std::vector<BRect>{});
    // The drill's position on the board in the game's place, afresh for each question.
    const std::optional<BoardState>& drill = coach_->drillQuestion();
    if (drill) reviewBoard_->yield();  // the drill goes over the review
    if (drill && (!board->showingPosition() || drillShown_ != coach_->drillShown())) {
        drillShown_ = coach_->drillShown();
        board->showPosition(*drill, true);
    } else if (!drill && drillShown_ >= 0) {
        drillShown_ = -1;
        board->showGame();
    }
    // The reviewed decision, else the live game: after the drill, which may have put it back.
    if (!drill) reviewBoard_->show(coach_->reviewed());
    overlay->markHeld(board->heldFrames());
}

void TrainerWindow::followAdvice() {
    // A copy, so it stays valid when followed() clears the coach's advice below.
    const std::optional<Action> move = coach_->advisedMove();
    if (!move) return;
    coach_->followed();  // a second press before the board has moved plays nothing
    // Each button posts its message: the board then handles them in order,
    // exactly as the player's own presses.
    for (BButton* button : board->buttonsFor(*move))
        if (button->IsEnabled()) button->Invoke();
}

void TrainerWindow::boardChanged(uint32 what, const BoardState& now, const BoardState& before,
                                 const std::optional<Action>& decision) {
    coach_->boardChanged(what == ID_NEW, now, before, decision);
    refresh();
}

void TrainerWindow::positionPressed(uint32 /*what*/, const std::optional<Action>& move,
                                    const BoardState& at) {
    if (move) coach_->drillAnswer(*move, at);
    refresh();
}

bool TrainerWindow::trainerKey(int8 byte) {
    if ((byte | 0x20) == kSayAgainKey) {
        pages->sayAgain();
        return true;
    }
    if ((byte | 0x20) != kFollowKey) return coach_->key(byte);
    followAdvice();
    return true;
}

void TrainerWindow::DispatchMessage(BMessage* message, BHandler* handler) {
    if (message->what == B_KEY_DOWN) {
        int8 byte = 0;
        int32 modifiers = 0;
        message->FindInt32("modifiers", &modifiers);
        const bool found = message->FindInt8("byte", &byte) == B_OK;
        // A reader's row of the choices takes Up and Down, also in the review.
        const bool rowKey = (byte == B_UP_ARROW || byte == B_DOWN_ARROW) &&
                            dynamic_cast<ChoiceRow*>(CurrentFocus()) != nullptr;
        if (found && !rowKey && (modifiers & (B_CONTROL_KEY | B_OPTION_KEY | B_COMMAND_KEY)) == 0 &&
            trainerKey(byte)) {
            refresh();
            return;
        }
    }
    BWindow::DispatchMessage(message, handler);
}

// Closing this window also asks the whole application to quit; returning true lets the window
// itself close.
bool TrainerWindow::QuitRequested() {
    coach_->stop();  // no more news for a window that is going away
    be_app->PostMessage(B_QUIT_REQUESTED);
    return true;
}
