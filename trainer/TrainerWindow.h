#ifndef PENTOVA_TRAINER_TRAINERWINDOW_H
#define PENTOVA_TRAINER_TRAINERWINDOW_H

#include <Window.h>

#include <memory>

#include "TrainerBoard.h"

class BoardOverlay;
class ReviewBoard;
class PageStack;
class TrainerCoach;

constexpr uint32 kStartCoach = 0x74737472;  // 'tstr': after the first frame

// One window: the game's board at its own size on the left, the coach's
// pages beside it, and over the board the coach's marks. The board keeps its
// frame, so its coordinates are the game's. The window hands the board's
// news, the pages' messages and the keys to the controller, which has the
// pages show the game; it holds nothing of the window's.
class TrainerWindow : public BWindow, private BoardListener {
public:
    static BRect defaultFrame();

    // Takes the coach; the window's thread then runs it.
    TrainerWindow(BRect frame, std::unique_ptr<TrainerCoach> coach);
    ~TrainerWindow() override;

    void Show() override;
    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    bool QuitRequested() override;

    TrainerBoard* board;
    PageStack* pages;
    BoardOverlay* overlay;
    TrainerCoach& coach() { return *coach_; }

private:
    void boardChanged(uint32 what, const BoardState& now, const BoardState& before,
                      const std::optional<Action>& decision) override;
    void positionPressed(uint32 what, const std::optional<Action>& move,
                         const BoardState& at) override;
    // A key of the trainer's own; false for every other key.
    bool trainerKey(int8 byte);
    void followAdvice();
    void refresh();

    std::unique_ptr<TrainerCoach> coach_;
    std::unique_ptr<ReviewBoard> reviewBoard_;  // the reviewed decision on the board
    bool started_ = false;
    int drillShown_ = -1;  // the drill's question the board shows; -1 for none
};

#endif
