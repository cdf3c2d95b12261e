#ifndef PENTOVA_TRAINER_TRAINERWINDOW_H
#define PENTOVA_TRAINER_TRAINERWINDOW_H

#include <Window.h>

#include <memory>

class CoachPanel;
class TrainerBoard;
class TrainerCoach;

constexpr uint32 kEngineNews = 0x746e6577;  // 'tnew': the engine has results or progress
constexpr uint32 kStartCoach = 0x74737472;  // 'tstr': after the first frame
constexpr char kAdviceKey = 'a';

// One window: the game's board at its own size on the left, the coach panel
// beside it. The board keeps its frame, so its coordinates are the game's.
class TrainerWindow : public BWindow {
public:
    static BRect DefaultFrame();

    // Takes the coach; the window's thread then runs it.
    TrainerWindow(BRect frame, std::unique_ptr<TrainerCoach> coach);
    ~TrainerWindow() override;

    void Show() override;
    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    bool QuitRequested() override;

    TrainerBoard* board;
    CoachPanel* panel;
    TrainerCoach& Coach() { return *coach_; }

private:
    std::unique_ptr<TrainerCoach> coach_;
    bool started_ = false;
};

#endif
