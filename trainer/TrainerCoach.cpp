#include "TrainerCoach.h"

#include <algorithm>
#include <cstdio>

#include "CoachPanel.h"
#include "UtcDate.h"
#include "scorerules.h"

namespace {

using pentova::analysis::GameRecord;
using pentova::analysis::GameReview;

// Judged positions of an opened record are asked under ids of their own,
// below every id the ledger hands out.
constexpr int64_t kOpenedIds = -1;
int64_t openedId(size_t step) { return kOpenedIds - static_cast<int64_t>(step); }

}  // namespace

TrainerCoach::TrainerCoach(std::unique_ptr<AdviceSource> advisor, std::optional<StatsStore> store,
                           std::function<void()> statsLost, std::optional<GameRecord> opened)
    // news_ is set before the engine's thread starts and never changes after.
    : engine_(std::make_unique<CoachEngine>(std::move(advisor),
                                            [this] { news_.SendMessage(kEngineNews); })),
      store_(std::move(store)),
      statsLost_(std::move(statsLost)) {
    if (opened) opened_.emplace(*opened);
    // Without a usable directory nothing is kept; start() says so once.
    if (!store_ || !store_->usable()) return;
    auto kept = [this](const GameKeeper::Kept& k) {
        // On the keeper's thread: the exit status must know even when the
        // window has gone.
        if (!k.loaded && !k.stats.ok && statsLost_) statsLost_();
        {
            std::lock_guard<std::mutex> lock(keptMutex_);
            kept_.push_back(k);
        }
        news_.SendMessage(kEngineNews);
    };
    keeper_ = std::make_unique<GameKeeper>(
        *store_, pentova::analysis::RecordStore(store_->directory()), kept);
}

TrainerCoach::~TrainerCoach() { stop(); }

void TrainerCoach::start(const BoardState& state, BMessenger news) {
    news_ = news;
    if (keeper_) {
        keeper_->load();  // the file and its lock are the keeper's, off this thread
    } else if (store_) {
        note_ = store_->load().error;  // no usable directory: touches no file
        if (!note_.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", note_.c_str());
    }
    ledger_.newGame();
    state_ = state;
    newRecord(state_);
    engine_->start();
    engine_->judge(ledger_.turnStarted(state_), state_);
    engine_->advise(++adviceId_, state_);
    // After the board's own first advice: the player may start at once.
    if (opened_)
        for (size_t i = 0; i < opened_->questions().size(); ++i)
            engine_->judge(openedId(i), opened_->questions()[i]);
    statsChanged_ = true;
}

void TrainerCoach::stop() { engine_->stop(); }

void TrainerCoach::boardChanged(uint32 what, const BoardState& now, const BoardState& before,
                                const std::optional<Action>& decision) {
    if (what == ID_NEW) {
        reviewing_ = false;  // the review was of the game just left
        ledger_.newGame();
        counted_ = false;
        newRecord(now);
        engine_->judge(ledger_.turnStarted(now), now);
    }
    if (decision) {
        // Every decision the board reports is a step of the game's record.
        if (decision->kind == Action::Kind::Roll)
            record_.roll(decision->hold, now.faces);
        else
            record_.enter(decision->category);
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

void TrainerCoach::newRecord(const BoardState& state) {
    record_ = GameRecord(pentova::analysis::UtcDate::now(), state.faces, state.facesVisible);
}

void TrainerCoach::engineNews() {
    takeKept();
    for (const CoachEngine::Result& r : engine_->take()) {
        if (!r.advice) continue;  // a state no board shows: nothing to judge or show
        if (r.kind == CoachEngine::Result::Kind::Judged && r.id <= kOpenedIds && opened_)
            opened_->answer(static_cast<size_t>(kOpenedIds - r.id), *r.advice);
        else if (r.kind == CoachEngine::Result::Kind::Judged)
            ledger_.judged(r.id, *r.advice);
        else if (r.id == adviceId_)
            shown(*r.advice);
    }
    if (ledger_.isSettled() && !counted_) countGame();
    if (opened_ && opened_->complete() && !openedShown_) {
        // A record given to open: its review shows as soon as it is judged.
        openedShown_ = true;
        if (!reviewing_) openReview(*opened_);
    }
}

void TrainerCoach::shown(const Advice& advice) {
    shown_ = advice;
    // The player will most likely enter what the coach advises: the state
    // after that entry is worked out now, while the player moves the mouse.
    if (advice.best.kind != Action::Kind::Score) return;
    BoardState next = state_;
    score_rules::apply(next, game_move::enter(advice.best.category));
    engine_->prefetch(next);
}

void TrainerCoach::toggleAdvice() {
    mode_ = mode_ == CoachMode::Hidden ? CoachMode::Advice : CoachMode::Hidden;
}

void TrainerCoach::togglePractice() {
    mode_ = mode_ == CoachMode::Practice ? CoachMode::Advice : CoachMode::Practice;
}

const GameReview* TrainerCoach::reviewable() const {
    if (review_ && review_->complete()) return &*review_;
    if (opened_ && opened_->complete()) return &*opened_;
    return nullptr;
}

void TrainerCoach::openReview(const GameReview& review) {
    // Reopened where it was left, unless it is of another game now.
    if (toured_ != &review || tourGeneration_ != reviews_) tour_ = ReviewTour(review);
    toured_ = &review;
    tourGeneration_ = reviews_;
    reviewing_ = true;
}

bool TrainerCoach::toggleReview() {
    if (history_) {
        // Out of the history, to the review: the one under it, else a new one.
        history_ = false;
        if (reviewing_) return true;
    }
    if (reviewing_) {
        reviewing_ = false;
        return true;
    }
    const GameReview* review = reviewable();
    if (!review) return false;
    openReview(*review);
    return true;
}

bool TrainerCoach::reviewStep(int by) {
    if (!reviewing_) return false;
    return tour_.go(std::clamp(tour_.at() + by, 0, std::max(0, tour_.size() - 1)));
}

bool TrainerCoach::reviewTurn(int turn) {
    if (!reviewing_ && !toggleReview()) return false;
    tour_.goToTurn(turn);
    return true;
}

bool TrainerCoach::reviewRecordStep(int step) {
    if (!reviewing_ && !toggleReview()) return false;
    tour_.goToRecordStep(step);
    return true;
}

std::optional<Action> TrainerCoach::advisedMove() const {
    if (reviewing_ || history_ || mode_ != CoachMode::Advice || !shown_) return std::nullopt;
    if (shown_->best.kind == Action::Kind::NewGame) return std::nullopt;
    return shown_->best;
}

void TrainerCoach::countGame() {
    counted_ = true;
    // The ledger's advice for each decision is the record's, step by step:
    // the review's figures are the panel's.
    review_.emplace(record_);
    ++reviews_;
    const auto& decisions = ledger_.decisions();
    for (size_t i = 0; i < decisions.size() && i < review_->questions().size(); ++i)
        review_->answer(i, decisions[i].advice);
    if (!keeper_) return;
    FinishedGame game = ledger_.summary();
    std::optional<GameRecord> record;
    if (review_->complete() && record_.finished()) {
        // Only decisions with a choice count; their costs are the ledger's.
        game.decisions = static_cast<int>(review_->decisions().size());
        game.loss = review_->decisionLoss();
        game.start = review_->startExpectation();
        game.date = record_.date();
        record = record_;
    }
    keeper_->keep(game, record);
}

void TrainerCoach::takeKept() {
    std::vector<GameKeeper::Kept> kept;
    {
        std::lock_guard<std::mutex> lock(keptMutex_);
        kept.swap(kept_);
    }
    for (const GameKeeper::Kept& k : kept) {
        if (k.stats.ok) {
            stats_ = k.stats.stats;
            note_ = k.stats.note;
        } else {
            if (!k.loaded) statsFailed_ = true;
            note_ = k.stats.error;
        }
        if (!k.record.ok && !k.record.error.empty() && note_.empty()) note_ = k.record.error;
        for (const std::string& line : {k.stats.ok ? k.stats.note : k.stats.error, k.record.error})
            if (!line.empty()) std::fprintf(stderr, "pentova-trainer: %s\n", line.c_str());
        statsChanged_ = true;
    }
}

void TrainerCoach::flushKept() {
    if (keeper_) keeper_->flush();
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
    if (history_)
        panel.showHistory(stats_);
    else if (reviewing_)
        panel.showReview(tour_);
    else
        panel.showPlay(state_, shown_ ? &*shown_ : nullptr, mode_, statusText(), ledger_,
                       canReview(), ledger_.isOver() && review_ ? &*review_ : nullptr);
}
