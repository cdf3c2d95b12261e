#ifndef PENTOVA_TRAINER_TRAINERCOACH_H
#define PENTOVA_TRAINER_TRAINERCOACH_H

#include <Messenger.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "CoachEngine.h"
#include "CoachPanel.h"
#include "GameKeeper.h"
#include "GameReview.h"
#include "GameStory.h"
#include "ReviewTour.h"
#include "StatsStore.h"
#include "TrainerBoard.h"
#include "TrainerWindow.h"

class CoachPanel;

// Between the board and the panel: sends each state to the engine, keeps
// the game's one history, takes the results as they come back and counts
// finished games in the statistics. Runs on the window's thread, except the
// engine, which runs on its own; it holds nothing of the window's.
class TrainerCoach {
public:
    // `statsLost` is called when a finished game could not be saved.
    // `opened`: a game record to review, judged once the engine is ready.
    TrainerCoach(std::unique_ptr<AdviceSource> advisor, std::optional<StatsStore> store,
                 std::function<void()> statsLost = {},
                 std::optional<pentova::analysis::GameRecord> opened = {});
    ~TrainerCoach();

    // Starts the engine on `state`; its news go to `news` as kEngineNews,
    // which must get engineNews() called on the window's thread.
    void start(const BoardState& state, BMessenger news);
    void stop();

    void boardChanged(uint32 what, const BoardState& now, const BoardState& before,
                      const std::optional<Action>& decision);
    void engineNews();
    void toggleAdvice();
    void togglePractice();
    // Opens the review of the last finished game, or closes it; false when
    // there is none to open.
    bool toggleReview();
    // In the review: moves `by` decisions, or to a turn or a decision.
    bool reviewStep(int by);
    bool reviewTurn(int turn);
    // Opens the review at a step of the game's record.
    bool reviewRecordStep(int step);
    bool reviewing() const { return reviewing_; }
    // The progress over every game, shown over play or the review, or closed.
    void toggleHistory() { history_ = !history_; }
    bool historyShown() const { return history_; }
    const TrainerStats& stats() const { return stats_; }
    // A judged game to review: the last one finished, else the record opened.
    bool canReview() const { return reviewable() != nullptr; }
    const ReviewTour& review() const { return tour_; }
    // The move the panel advises now, where the board should mark it; none
    // while the advice is hidden, in practice, in the review or the history, or not ready.
    std::optional<Action> advisedMove() const;
    // The advised move is being played: it is not advised again.
    void followed() { shown_.reset(); }
    // Brings the panel up to date with what the coach knows.
    void show(CoachPanel& panel);

    bool adviceHidden() const { return mode_ == CoachMode::Hidden; }
    CoachMode mode() const { return mode_; }
    // The game as played so far, and the last one finished before it.
    const GameStory& story() const { return story_; }
    CoachEngine& engine() { return *engine_; }
    // Statistics could not be saved at some point of this run.
    bool statsFailed() const { return statsFailed_; }
    const std::optional<Advice>& shownAdvice() const { return shown_; }
    // The record opened for review, judged as far as the engine got.
    const std::optional<pentova::analysis::GameReview>& openedReview() const { return opened_; }
    // Waits until every finished game is written (its news then come as kEngineNews).
    void flushKept();

private:
    void shown(const Advice& advice);
    void countGame();
    void takeKept();
    void newGame(const BoardState& state);
    void judge(const std::optional<GameStory::Question>& question);
    // A judged game to review, and what it is of: a game's number, or the opened record.
    const pentova::analysis::GameReview* reviewable(int64_t* of = nullptr) const;
    void openReview(const pentova::analysis::GameReview& review, int64_t of);
    std::string statusText() const;

    std::unique_ptr<CoachEngine> engine_;
    std::optional<StatsStore> store_;
    std::function<void()> statsLost_;
    BMessenger news_;
    bool statsChanged_ = true;  // the panel's statistics line is out of date
    GameStory story_;
    BoardState state_;
    int64_t adviceId_ = 0;
    std::optional<Advice> shown_;  // advice for state_, once it came
    CoachMode mode_ = CoachMode::Advice;
    bool reviewing_ = false;
    bool history_ = false;
    ReviewTour tour_;
    int64_t toured_ = 0;        // what tour_ is of, as reviewable() says
    bool openedShown_ = false;  // the opened record's review was opened once it was judged
    bool counted_ = false;
    bool statsFailed_ = false;
    std::string note_;
    TrainerStats stats_;
    std::optional<pentova::analysis::GameReview> opened_;
    std::mutex keptMutex_;
    std::vector<GameKeeper::Kept> kept_;  // written by the keeper, not yet taken
    // Last: stopped first, while what its thread reports to is still there.
    std::unique_ptr<GameKeeper> keeper_;
};

#endif
