#include "TrainerCoach.h"

#include <cstdio>

#include "CoachPanel.h"
#include "scorerules.h"

TrainerCoach::TrainerCoach(std::unique_ptr<AdviceSource> advisor, std::optional<StatsStore> store,
                           std::function<void()> statsLost)
    // news_ is set before the engine's thread starts and never changes after.
    : engine_(std::make_unique<CoachEngine>(std::move(advisor),
                                            [this] { news_.SendMessage(kEngineNews); })),
      store_(std::move(store)),
      statsLost_(std::move(statsLost)) {}

TrainerCoach::~TrainerCoach() { stop(); }

void TrainerCoach::start(const BoardState& state, BMessenger news) {
    news_ = news;
    if (store_) {
        const StatsStore::Result r = store_->load();
        stats_ = r.stats;
        note_ = r.ok ? r.note : r.error;
        if (!note_.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", note_.c_str());
    }
    ledger_.newGame();
    state_ = state;
    engine_->start();
    engine_->judge(ledger_.turnStarted(state_), state_);
    engine_->advise(++adviceId_, state_);
    statsChanged_ = true;
}

void TrainerCoach::stop() { engine_->stop(); }

void TrainerCoach::boardChanged(uint32 what, const BoardState& now, const BoardState& before,
                                const std::optional<Action>& decision) {
    if (what == ID_NEW) {
        ledger_.newGame();
        counted_ = false;
        engine_->judge(ledger_.turnStarted(now), now);
    }
    if (decision) {
        engine_->judge(ledger_.decided(before, *decision), before);
        if (decision->kind == Action::Kind::Score) {
            if (now.game_over)
                ledger_.finished(now.total());
            else
                engine_->judge(ledger_.turnStarted(now), now);
        }
    }
    if (!(now == state_)) {
        state_ = now;
        shown_.reset();
        engine_->advise(++adviceId_, state_);
    }
}

void TrainerCoach::engineNews() {
    for (const CoachEngine::Result& r : engine_->take()) {
        if (!r.advice) continue;  // a state no board shows: nothing to judge or show
        if (r.kind == CoachEngine::Result::Kind::Judged)
            ledger_.judged(r.id, *r.advice);
        else if (r.id == adviceId_)
            shown(*r.advice);
    }
    if (ledger_.isSettled() && !counted_) countGame();
}

void TrainerCoach::shown(const Advice& advice) {
    shown_ = advice;
    // The player will most likely enter what the coach advises: the state
    // after that entry is worked out now, while the player moves the mouse.
    if (advice.best.kind != Action::Kind::Score) return;
    BoardState next = state_;
    score_rules::enter(next, advice.best.category);
    engine_->prefetch(next);
}

void TrainerCoach::toggleAdvice() { hidden_ = !hidden_; }

void TrainerCoach::countGame() {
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
    statsChanged_ = true;
}

std::string TrainerCoach::statusText() const {
    const CoachEngine::Status s = engine_->status();
    if (!s.error.empty()) return "No advice: " + s.error;
    if (!s.ready) {
        if (s.progress < 0) return "Preparing the coach...";
        return "Preparing the coach... " + std::to_string(static_cast<int>(s.progress * 100)) + "%";
    }
    return "Computing...";
}

void TrainerCoach::show(CoachPanel& panel) {
    if (statsChanged_) panel.showStats(stats_, note_);
    statsChanged_ = false;
    panel.showAdvice(state_, shown_ ? &*shown_ : nullptr, hidden_, statusText());
    panel.showLedger(ledger_);
}
