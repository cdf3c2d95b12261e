#include "TrainerCoach.h"

#include <cstdio>

#include "CoachPanel.h"
#include "scorerules.h"

TrainerCoach::TrainerCoach(std::unique_ptr<AdviceSource> advisor, std::optional<StatsStore> store,
                           std::function<void()> news, std::function<void()> statsLost)
    : engine_(std::make_unique<CoachEngine>(std::move(advisor), std::move(news))),
      store_(std::move(store)),
      statsLost_(std::move(statsLost)) {}

TrainerCoach::~TrainerCoach() { Stop(); }

void TrainerCoach::Attach(TrainerBoard* board, CoachPanel* panel) {
    board_ = board;
    panel_ = panel;
}

void TrainerCoach::Start() {
    if (store_) {
        const StatsStore::Result r = store_->load();
        stats_ = r.stats;
        note_ = r.ok ? r.note : r.error;
        if (!note_.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", note_.c_str());
    }
    ledger_.newGame();
    state_ = board_->State();
    engine_->start();
    engine_->judge(ledger_.turnStarted(state_), state_, Move{});
    engine_->advise(++adviceId_, state_);
    panel_->ShowStats(stats_, note_);
    Refresh();
}

void TrainerCoach::Stop() { engine_->stop(); }

void TrainerCoach::BoardChanged(uint32 what, const BoardState& now, const BoardState& before,
                                const std::optional<Move>& decision) {
    if (what == ID_NEW) {
        ledger_.newGame();
        counted_ = false;
        engine_->judge(ledger_.turnStarted(now), now, Move{});
    }
    if (decision) {
        engine_->judge(ledger_.decided(before, *decision), before, *decision);
        if (decision->kind == Move::Kind::Enter) {
            if (now.game_over)
                ledger_.finished(now.total());
            else
                engine_->judge(ledger_.turnStarted(now), now, Move{});
        }
    }
    if (!(now == state_)) {
        state_ = now;
        shown_.reset();
        engine_->advise(++adviceId_, state_);
    }
    Refresh();
}

void TrainerCoach::EngineNews() {
    for (const CoachEngine::Result& r : engine_->take()) {
        if (r.kind == CoachEngine::Result::Kind::Judged)
            ledger_.judged(r.id, r.advice);
        else if (r.id == adviceId_)
            Shown(r.advice);
    }
    if (ledger_.isSettled() && !counted_) CountGame();
    Refresh();
}

void TrainerCoach::Shown(const PanelAdvice& advice) {
    shown_ = advice;
    // The player will most likely enter what the coach advises: the state
    // after that entry is worked out now, while the player moves the mouse.
    if (!advice.valid || advice.best.kind != Move::Kind::Enter) return;
    BoardState next = state_;
    score_rules::enter(next, advice.best.category);
    engine_->prefetch(next);
}

void TrainerCoach::ToggleAdvice() {
    hidden_ = !hidden_;
    Refresh();
}

void TrainerCoach::CountGame() {
    counted_ = true;
    if (!store_) return;
    const StatsStore::Result r = store_->record(ledger_.summary());
    if (r.ok) {
        stats_ = r.stats;
        note_ = r.note;
    } else {
        statsFailed_ = true;
        note_ = r.error;
        if (statsLost_) statsLost_();
    }
    if (!note_.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", note_.c_str());
    panel_->ShowStats(stats_, note_);
}

std::string TrainerCoach::StatusText() const {
    const CoachEngine::Status s = engine_->status();
    if (!s.error.empty()) return "No advice: " + s.error;
    if (!s.ready) {
        if (s.progress < 0) return "Preparing the coach...";
        return "Preparing the coach... " + std::to_string(static_cast<int>(s.progress * 100)) + "%";
    }
    return "Computing...";
}

void TrainerCoach::Refresh() {
    if (!panel_) return;
    panel_->ShowAdvice(state_, shown_ ? &*shown_ : nullptr, hidden_, StatusText());
    panel_->ShowLedger(ledger_);
}
