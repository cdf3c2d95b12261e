#ifndef PENTOVA_TRAINER_TRAINERWINDOW_H
#define PENTOVA_TRAINER_TRAINERWINDOW_H

#include <Window.h>

#include <memory>

#include "TrainerBoard.h"

class BoardOverlay;
class CoachPanel;
class TrainerCoach;

constexpr uint32 kEngineNews = 0x746e6577;  // 'tnew': the engine has results or progress
constexpr uint32 kStartCoach = 0x74737472;  // 'tstr': after the first frame
// The trainer's keys; letters either case, without Control or Alt.
constexpr char kAdviceKey = 'a';    // hide or show the advice
constexpr char kFollowKey = 'f';    // play the advised move
constexpr char kPracticeKey = 'p';  // practice mode on or off
constexpr char kReviewKey = 'r';    // review the last game, or close the review
constexpr char kHistoryKey = 'h';   // the progress over every game, or back

// One window: the game's board at its own size on the left, the coach panel
// beside it, and over the board the coach's marks. The board keeps its frame,
// so its coordinates are the game's. The window hands the board's news to
// the coach and the coach's view of the game to the panel; the coach holds
// nothing of the window's.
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
    bool started_ = false;
};

#endif
