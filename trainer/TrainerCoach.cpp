#include "TrainerCoach.h"

#include <cstdio>

#include "CoachPanel.h"

TrainerCoach::TrainerCoach(std::unique_ptr<AdviceSource> advisor, std::optional<StatsStore> store,
                           std::function<void()> news, std::function<void()> statsLost)
    : engine_(std::make_unique<CoachEngine>(std::move(advisor), news)),
      statsLost_(std::move(statsLost)) {
    if (store) keeper_ = std::make_unique<StatsKeeper>(std::move(*store), std::move(news));
}

TrainerCoach::~TrainerCoach() {
    Stop();
    if (!keeper_) return;
    // A game recorded as the window closed still counts, and so does its failure.
    keeper_->finish();
    for (const StatsKeeper::Outcome& o : keeper_->take()) {
        if (!o.recorded || o.result.ok) continue;
        statsFailed_ = true;
        std::fprintf(stderr, "pentova-trainer: %s\n", o.result.error.c_str());
        if (statsLost_) statsLost_();
    }
}

void TrainerCoach::Attach(TrainerBoard* board, CoachPanel* panel) {
    board_ = board;
    panel_ = panel;
}

void TrainerCoach::Start() {
    if (keeper_) keeper_->load();
    ledger_.newGame();
    state_ = board_->State();
    engine_->start();
    engine_->judge(ledger_.turnStarted(state_), state_, Move{});
    engine_->advise(++adviceId_, state_);
    panel_->ShowStats(stats_, note_);
    Refresh();
}

void TrainerCoach::Stop() {
    engine_->stop();
    if (keeper_) keeper_->silence();
}

void TrainerCoach::BoardChanged(uint32 what, const TableState& now, const TableState& before,
                                const std::optional<Move>& decision) {
    if (what == ID_NEW) {
        ledger_.newGame();
        counted_ = false;
        engine_->judge(ledger_.turnStarted(now), now, Move{});
    }
    if (decision) {
        engine_->judge(ledger_.decided(before, *decision), before, *decision);
        if (decision->kind == Move::Kind::Enter) {
            if (now.gameOver())
                ledger_.finished(now.points);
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
    StatsArrived();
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
    const int c = advice.best.category;
    TableState next = state_;
    next.used |= 1 << c;
    next.scores[c] = advice.points[c];
    const int upperBefore = next.upper;
    if (c <= SIXES) next.upper += advice.points[c];
    const bool bonus = upperBefore < kUpperBonusThreshold && next.upper >= kUpperBonusThreshold;
    next.points += advice.points[c] + (bonus ? kUpperBonus : 0);
    next.heldMask = 0;  // an entry clears the holds
    next.rolls = 0;
    engine_->prefetch(next);
}

void TrainerCoach::ToggleAdvice() {
    hidden_ = !hidden_;
    Refresh();
}

void TrainerCoach::CountGame() {
    counted_ = true;
    if (keeper_) keeper_->record(ledger_.summary());
}

void TrainerCoach::StatsArrived() {
    if (!keeper_) return;
    for (const StatsKeeper::Outcome& o : keeper_->take()) {
        const StatsStore::Result& r = o.result;
        if (r.ok) {
            stats_ = r.stats;
            note_ = r.note;
        } else {
            note_ = r.error;
            if (o.recorded) {
                statsFailed_ = true;
                if (statsLost_) statsLost_();
            }
        }
        if (!note_.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", note_.c_str());
        panel_->ShowStats(stats_, note_);
    }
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
