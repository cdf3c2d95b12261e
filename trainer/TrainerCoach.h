#ifndef PENTOVA_TRAINER_TRAINERCOACH_H
#define PENTOVA_TRAINER_TRAINERCOACH_H

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "CoachEngine.h"
#include "GameLedger.h"
#include "StatsKeeper.h"
#include "StatsStore.h"
#include "TrainerBoard.h"

class CoachPanel;

// Between the board and the panel: sends each state to the engine, keeps
// the game's ledger, fills the panel in as results come back and counts
// finished games in the statistics. Runs on the window's thread, except the
// engine and the statistics' file work, which run on threads of their own.
class TrainerCoach : public BoardListener {
public:
    // `news` is called on the engine's thread (and the statistics'); it must
    // get EngineNews() called on the window's thread.
    // `statsLost` is called when a finished game could not be saved.
    TrainerCoach(std::unique_ptr<AdviceSource> advisor, std::optional<StatsStore> store,
                 std::function<void()> news, std::function<void()> statsLost = {});
    ~TrainerCoach() override;

    void Attach(TrainerBoard* board, CoachPanel* panel);
    void Start();
    void Stop();

    void BoardChanged(uint32 what, const TableState& now, const TableState& before,
                      const std::optional<Move>& decision) override;
    void EngineNews();
    void ToggleAdvice();

    bool AdviceHidden() const { return hidden_; }
    const GameLedger& Ledger() const { return ledger_; }
    CoachEngine& Engine() { return *engine_; }
    StatsKeeper* Keeper() { return keeper_.get(); }  // null without statistics
    // Statistics could not be saved at some point of this run.
    bool StatsFailed() const { return statsFailed_; }
    const std::optional<PanelAdvice>& ShownAdvice() const { return shown_; }

private:
    void Refresh();
    void Shown(const PanelAdvice& advice);
    void CountGame();
    void StatsArrived();
    std::string StatusText() const;

    std::unique_ptr<CoachEngine> engine_;
    std::unique_ptr<StatsKeeper> keeper_;
    std::function<void()> statsLost_;
    TrainerBoard* board_ = nullptr;
    CoachPanel* panel_ = nullptr;
    GameLedger ledger_;
    TableState state_;
    int64_t adviceId_ = 0;
    std::optional<PanelAdvice> shown_;  // advice for state_, once it came
    bool hidden_ = false;
    bool counted_ = false;
    bool statsFailed_ = false;
    std::string note_;
    TrainerStats stats_;
};

#endif
