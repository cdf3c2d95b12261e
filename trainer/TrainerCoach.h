#ifndef PENTOVA_TRAINER_TRAINERCOACH_H
#define PENTOVA_TRAINER_TRAINERCOACH_H

#include <Message.h>
#include <Messenger.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CoachEngine.h"
#include "DrillSession.h"
#include "GameReview.h"
#include "GameStory.h"
#include "KeptGames.h"
#include "LossSurvey.h"
#include "OpenedRecord.h"
#include "RecordShelf.h"
#include "ReviewTour.h"
#include "StatsStore.h"
#include "TrainerKeys.h"
#include "TrainerMode.h"
#include "TrainerPages.h"
#include "Tutor.h"

constexpr uint32 kEngineNews = 0x746e6577;  // 'tnew': the engine has results or progress

// The trainer's controller, between the board and the pages: sends each
// state to the engine, keeps the game's one history and the mode, takes the
// results as they come back, counts finished games in the statistics and
// has the pages show what it knows. Runs on the window's thread, except the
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

    // What the board did: a New Game, or a move from `before` to `now`.
    void boardChanged(bool newGame, const BoardState& now, const BoardState& before,
                      const std::optional<Action>& decision);
    void engineNews();
    // A page's message (TrainerPages.h) or the chart's; false for any other.
    bool command(const BMessage& message);
    // A key of the trainer's own but F, which the window plays; false for every other.
    bool key(int8 byte);
    // The move the pages advise now (New Game too, once nothing else is
    // left), where the board should mark it; none while the advice is
    // hidden, in practice, in the review or the history, or not ready.
    std::optional<Action> advisedMove() const;
    // The advised move is being played: it is not advised again.
    void followed() { shown_.reset(); }
    // Has the page of the mode show what the coach knows.
    void show(TrainerPages& pages);

    const TrainerMode& mode() const { return mode_; }
    // The drill's position for the board, while the drill asks one.
    const std::optional<BoardState>& drillQuestion() const;
    // Counts up whenever the board is to show the drill's position afresh.
    int drillShown() const { return drill_.asked(); }
    // A move pressed on the drill's position.
    void drillAnswer(const Action& move, const BoardState& at);
    // The board's gate: asks before a costly move while the tutor is on.
    Tutor& tutor() { return tutor_; }
    // The judged game being stepped through, as the review page shows it.
    const ReviewTour& tour() const { return tour_; }
    // The decision the review page shows, for the board; null on every other page.
    const ReviewTour::Step* reviewed() const;
    // The game as played so far, and the last one finished before it.
    const GameStory& story() const { return story_; }
    // The record opened for review, judged as far as the engine got.
    const std::optional<pentova::analysis::GameReview>& openedReview() const {
        return opened_.review();
    }
    // The records kept, newest first, as last read.
    const RecordShelf::Shelf& records() const { return records_; }
    const TrainerStats& stats() const { return kept_.stats(); }
    // A game to review: the last one finished, the record opened, or a kept one.
    bool canReview() const;
    const std::optional<Advice>& shownAdvice() const { return shown_; }
    CoachEngine& engine() { return *engine_; }
    // Statistics could not be saved at some point of this run.
    bool statsFailed() const { return kept_.statsFailed(); }
    // Waits until every finished game is written (its news then come as kEngineNews).
    void flushKept() { kept_.flush(); }

private:
    void shown(const Advice& advice);
    void newGame(const BoardState& state);
    void judge(const std::optional<GameStory::Question>& question);
    // Asks the engine why, for what the live page shows: the last decision
    // set beside the best when it was not the best, else the state's best.
    void askWhy();
    // Has the engine judge a record's every position; its review opens once
    // it is judged, or at once, saying so, when asked for (reviewRecord).
    void openRecord(const pentova::analysis::GameRecord& record);
    void reviewRecord(const pentova::analysis::GameRecord& record);
    // A judged game to review, and what it is of: a game's number, or the opened record.
    const pentova::analysis::GameReview* reviewable(int64_t* of = nullptr) const;
    bool toggleReview();
    // In the review: moves `by` decisions, or to a turn or a record's step.
    void reviewStep(int by);
    void reviewTurn(int turn);
    void reviewRecordStep(int step);

    std::unique_ptr<CoachEngine> engine_;
    BMessenger news_;
    bool statsChanged_ = true;  // the pages' statistics line is out of date
    GameStory story_;
    BoardState state_;
    int64_t adviceId_ = 0;
    std::optional<Advice> shown_;  // advice for state_, once it came
    bool why_ = false;             // the reason shows in place of the table
    Tutor tutor_;
    int64_t drillId_ = 0;  // the drill's answer being explained
    DrillSession drill_;
    bool drillKey(int8 byte);
    int64_t reasonId_ = 0;
    std::string reason_;  // the newest reason asked for, once it came
    TrainerMode mode_;
    ReviewTour tour_;
    int64_t toured_ = 0;  // what tour_ is of, as reviewable() says
    bool counted_ = false;
    std::optional<pentova::analysis::GameRecord> toOpen_;  // given to open, until started
    OpenedRecord opened_;
    std::unique_ptr<RecordShelf> shelf_;  // none when nothing is kept
    RecordShelf::Shelf records_;
    int chosenRecord_ = 0;  // in the list of records_
    // Once the history was opened, the kept records' loss by category, judged in the background.
    void surveyLosses();
    bool surveying_ = false;
    bool lossesShown_ = false;  // in the history, in place of the trend
    LossSurvey survey_;
    // Last: its keeper stopped first, while what its thread reports to is still there.
    KeptGames kept_;
};

#endif
