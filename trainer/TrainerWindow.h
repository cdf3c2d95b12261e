#ifndef PENTOVA_TRAINER_TRAINERWINDOW_H
#define PENTOVA_TRAINER_TRAINERWINDOW_H

#include <Window.h>

#include <memory>

#include "TrainerBoard.h"

class CoachPanel;
class TrainerCoach;

constexpr uint32 kEngineNews = 0x746e6577;  // 'tnew': the engine has results or progress
constexpr uint32 kStartCoach = 0x74737472;  // 'tstr': after the first frame
constexpr char kAdviceKey = 'a';

// One window: the game's board at its own size on the left, the coach panel
// beside it. The board keeps its frame, so its coordinates are the game's.
// The window hands the board's news to the coach and the coach's view of
// the game to the panel; the coach holds nothing of the window's.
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
    CoachPanel* panel;
    TrainerCoach& coach() { return *coach_; }

private:
    void boardChanged(uint32 what, const BoardState& now, const BoardState& before,
                      const std::optional<Action>& decision) override;

    std::unique_ptr<TrainerCoach> coach_;
    bool started_ = false;
};

#endif
