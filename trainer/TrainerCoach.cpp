#include "TrainerCoach.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "PageFacts.h"
#include "Translate.h"
#include "scorerules.h"

namespace {

using pentova::analysis::GameRecord;
using pentova::analysis::GameReview;

// What a review is of when nothing is: no game's number and no opened record's key.
constexpr int64_t kNoTour = std::numeric_limits<int64_t>::min();

std::unique_ptr<RecordShelf> shelfOf(const std::optional<StatsStore>& store,
                                     std::function<void()> news) {
    if (!store || !store->usable()) return nullptr;
    return std::make_unique<RecordShelf>(
        pentova::analysis::RecordStore(store->directory()).directory(), std::move(news));
}

}  // namespace

TrainerCoach::TrainerCoach(std::unique_ptr<AdviceSource> advisor, std::optional<StatsStore> store,
                           std::function<void()> statsLost, std::optional<GameRecord> opened)
    // news_ is set before the engine's and the keeper's threads report and never changes after.
    : engine_(std::make_unique<CoachEngine>(std::move(advisor),
                                            [this] { news_.SendMessage(kEngineNews); })),
      // The tutor judges a move by the advice shown for the board's state, never waiting for it.
      tutor_([this](const BoardState& s) { return s == state_ ? shown_ : std::nullopt; }),
      drill_(store ? std::optional<DrillStore>(DrillStore(store->directory())) : std::nullopt,
             [this] { news_.SendMessage(kEngineNews); }),
      toOpen_(std::move(opened)),
      shelf_(shelfOf(store, [this] { news_.SendMessage(kEngineNews); })),
      kept_(std::move(store), std::move(statsLost), [this] { news_.SendMessage(kEngineNews); }) {}

TrainerCoach::~TrainerCoach() { stop(); }

void TrainerCoach::start(const BoardState& state, BMessenger news) {
    news_ = news;
    kept_.load();
    state_ = state;
    newGame(state_);
    engine_->start();
    engine_->advise(++adviceId_, state_);
    // After the board's own first advice: the player may start at once.
    if (toOpen_) openRecord(*toOpen_);
    toOpen_.reset();
    if (shelf_) shelf_->read();
    statsChanged_ = true;
}

void TrainerCoach::stop() { engine_->stop(); }

void TrainerCoach::boardChanged(bool newGameBegun, const BoardState& now, const BoardState& before,
                                const std::optional<Action>& decision) {
    if (newGameBegun) {
        // A game left before its end is kept as abandoned, so that leaving
        // bad games does not flatter the history.
        if (story_.leftUnfinished()) kept_.keep(story_.finished(), story_.kept());
        mode_.newGame();
        newGame(now);
    }
    // Every decision the board reports is a step of the game's story.
    if (decision) judge(story_.decided(before, *decision, now));
    if (!(now == state_)) {
        state_ = now;
        shown_.reset();
        engine_->advise(++adviceId_, state_);
        askWhy();
    }
}

void TrainerCoach::askWhy() {
    reason_.clear();
    if (!why_) return;
    const pentova::analysis::ReviewedDecision* last = story_.lastJudged();
    if (last && last->kind != pentova::analysis::ErrorClass::Best && !state_.game_over)
        engine_->explain(++reasonId_, last->before, last->chosen);
    else
        engine_->explain(++reasonId_, state_, std::nullopt);
}

void TrainerCoach::newGame(const BoardState& state) {
    story_.begin(state);
    counted_ = false;
}

void TrainerCoach::judge(const std::optional<GameStory::Question>& question) {
    if (question) {
        engine_->judge(question->id, question->position);
        return;
    }
    // Said once, where every note is.
    if (kept_.say(story_.refusal())) statsChanged_ = true;
}

void TrainerCoach::engineNews() {
    if (kept_.take()) {
        statsChanged_ = true;
        if (shelf_) shelf_->read();  // a game just kept is among them now
    }
    if (shelf_ && shelf_->take(records_) && surveying_) surveyLosses();
    for (const CoachEngine::Result& r : engine_->take()) {
        if (!r.advice) continue;  // a state no board shows: nothing to judge or show
        if (r.kind == CoachEngine::Result::Kind::Judged && LossSurvey::owns(r.id)) {
            for (const LossSurvey::Question& q : survey_.answer(r.id, *r.advice))
                engine_->judge(q.id, q.position);
        } else if (r.kind == CoachEngine::Result::Kind::Judged && DrillSession::seeds(r.id)) {
            drill_.seedAnswer(r.id, *r.advice);
        } else if (r.kind == CoachEngine::Result::Kind::Judged && OpenedRecord::owns(r.id)) {
            opened_.answer(r.id, *r.advice);
        } else if (r.kind == CoachEngine::Result::Kind::Judged) {
            // A decision judged now may be the one to say why about.
            if (story_.judged(r.id, *r.advice) && why_) askWhy();
        } else if (r.kind == CoachEngine::Result::Kind::Reason) {
            if (r.id == reasonId_) reason_ = r.reason;
            if (r.id == drillId_ && r.chosen) drill_.answer(*r.chosen, *r.advice, r.reason);
        } else if (r.id == adviceId_) {
            shown(*r.advice);
        }
        shown(*r.advice);
    }
    drill_.take();
    if (story_.settled() && !counted_) {
        counted_ = true;
        kept_.keep(story_.finished(), story_.kept());
        drill_.offer(DrillStore::offersFrom(story_.review()));
    }
    // A record given to open: its review shows as soon as it is judged.
    if (opened_.takeJudged() && (!mode_.reviewing() || toured_ == opened_.key())) {
        tour_ = ReviewTour(*opened_.review());
        toured_ = opened_.key();
        mode_.openReview();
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

const GameReview* TrainerCoach::reviewable(int64_t* of) const {
    int64_t none = 0;
    int64_t& what = of ? *of : none;
    what = kNoTour;
    if (story_.settled()) {
        what = story_.game();
        return &story_.review();
    }
    if (story_.previous()) {
        what = story_.previousGame();
        return &*story_.previous();
    }
    if (opened_.judged()) {
        what = opened_.key();
        return &*opened_.review();
    }
    return nullptr;
}

bool TrainerCoach::canReview() const {
    return reviewable() || opened_.judging() || !records_.entries.empty();
}

void TrainerCoach::openRecord(const GameRecord& record) {
    for (const OpenedRecord::Question& q : opened_.open(record)) engine_->judge(q.id, q.position);
}

void TrainerCoach::reviewRecord(const GameRecord& record) {
    openRecord(record);
    tour_ = ReviewTour();
    toured_ = opened_.key();
    mode_.closeHistory();
    mode_.openReview();
}

bool TrainerCoach::toggleReview() {
    if (mode_.historyShown()) {
        // Out of the history, to the review: the one under it, else a new one.
        mode_.closeHistory();
        if (mode_.reviewing()) return true;
    }
    if (mode_.reviewing()) {
        mode_.closeReview();
        return true;
    }
    int64_t of = kNoTour;
    const GameReview* review = reviewable(&of);
    if (!review && (opened_.judging() || !records_.entries.empty())) {
        // No game of this run: the newest kept one, shown once it is judged.
        if (opened_.judging()) {
            toured_ = opened_.key();
            mode_.openReview();
        } else {
            reviewRecord(records_.entries.front().record);
        }
        return true;
    }
    if (!review) return false;
    // Reopened where it was left, unless it is of another game now.
    if (toured_ != of) tour_ = ReviewTour(*review);
    toured_ = of;
    mode_.openReview();
    return true;
}

void TrainerCoach::reviewStep(int by) {
    if (mode_.reviewing()) tour_.go(std::clamp(tour_.at() + by, 0, std::max(0, tour_.size() - 1)));
}

void TrainerCoach::reviewTurn(int turn) {
    if (mode_.reviewing() || toggleReview()) tour_.goToTurn(turn);
}

void TrainerCoach::reviewRecordStep(int step) {
    if (mode_.reviewing() || toggleReview()) tour_.goToRecordStep(step);
}

bool TrainerCoach::command(const BMessage& message) {
    int32 value = 0;
    switch (message.what) {
        case kToggleAdvice:
            mode_.toggleAdvice();
            return true;
        case kTogglePractice:
            mode_.togglePractice();
            return true;
        case kOpenReview:
            toggleReview();
            return true;
        case kToggleHistory:
            mode_.toggleHistory();
            if (mode_.historyShown()) surveyLosses();
            return true;
        case kToggleLosses:
            lossesShown_ = !lossesShown_;
            return true;
        case kReviewStep:
            if (message.FindInt32("by", &value) == B_OK) reviewStep(value);
            return true;
        case kReviewTurn:
            if (message.FindInt32("turn", &value) == B_OK) reviewTurn(value);
            return true;
        case kReviewDecision:
            if (message.FindInt32("step", &value) == B_OK) reviewRecordStep(value);
            return true;
        case kReviewTurnStep:
            if (mode_.reviewing() && !tour_.empty() && message.FindInt32("by", &value) == B_OK)
                reviewTurn(tour_.turn() + value);
            return true;
        case kToggleRecords:
            mode_.toggleRecords();
            return true;
        case kRecordStep:
            if (message.FindInt32("by", &value) == B_OK)
                chosenRecord_ = std::clamp(chosenRecord_ + value, 0,
                                           std::max(0, int(records_.entries.size()) - 1));
            return true;
        case kOpenRecord:
            if (message.FindInt32("index", &value) != B_OK) value = chosenRecord_;
            if (value >= 0 && value < int(records_.entries.size())) {
                chosenRecord_ = value;
                reviewRecord(records_.entries[size_t(value)].record);
            }
            return true;
        case kReviewError:
            if (mode_.reviewing() && message.FindInt32("by", &value) == B_OK)
                tour_.goToError(value);
            return true;
        default:
            return false;
    }
}

bool TrainerCoach::drillKey(int8 byte) {
    const int8 letter = byte | 0x20;
    if (byte == B_ESCAPE || letter == kDrillKey) {
        mode_.toggleDrill();
    } else if (letter == kDrillNextKey) {
        drill_.next();
    } else if (letter == kDrillAgainKey) {
        drill_.again();
    }
    return true;  // the other keys wait until the drill is left
}

void TrainerCoach::surveyLosses() {
    surveying_ = true;
    for (const LossSurvey::Question& q : survey_.survey(records_.entries))
        engine_->judge(q.id, q.position);
}

const std::optional<BoardState>& TrainerCoach::drillQuestion() const {
    static const std::optional<BoardState> none;
    return mode_.drilling() ? drill_.question() : none;
}

void TrainerCoach::drillAnswer(const Action& move, const BoardState& at) {
    if (!mode_.drilling() || drill_.answered()) return;
    engine_->explain(drillId_ = ++reasonId_, at, move);
}

bool TrainerCoach::key(int8 byte) {
    if (mode_.drilling()) return drillKey(byte);
    switch (byte | 0x20) {
        case kDrillKey: {
            mode_.toggleDrill();
            drill_.open();
            // The kept games' errors too, once the engine has judged them.
            std::vector<pentova::analysis::GameRecord> kept;
            for (const auto& e : records_.entries) kept.push_back(e.record);
            for (const DrillSession::Question& q : drill_.seed(kept))
                engine_->judge(q.id, q.position);
            return true;
        }
        case kWhyKey:
            why_ = !why_;
            askWhy();
            return true;
        case kTutorKey:
            tutor_.setting().step();
            return true;
        default:
            break;
    }
    const std::optional<BMessage> message = TrainerKeys::messageFor(byte, mode_.page());
    return message && command(*message);
}

const ReviewTour::Step* TrainerCoach::reviewed() const {
    if (mode_.page() != TrainerMode::Page::Review || tour_.empty()) return nullptr;
    return &tour_.current();
}

std::optional<Action> TrainerCoach::advisedMove() const {
    if (mode_.page() != TrainerMode::Page::Live || mode_.play() != TrainerMode::Play::Advice ||
        !shown_)
        return std::nullopt;
    return shown_->best;
}

void TrainerCoach::show(TrainerPages& pages) {
    if (statsChanged_) pages.showStatus(kept_.stats(), kept_.note());
    statsChanged_ = false;
    const TrainerMode::Page page = mode_.page();
    if (page == TrainerMode::Page::Drill) {
        pages.showDrill(drill_.facts());
    } else if (page == TrainerMode::Page::Records) {
        pages.showRecords(RecordsFacts::of(records_, kept_.stats(), chosenRecord_));
    } else if (page == TrainerMode::Page::History) {
        HistoryFacts facts = HistoryFacts::of(kept_.stats());
        facts.losses = survey_.facts();
        facts.lossesShown = lossesShown_;
        pages.showHistory(facts);
    } else if (page == TrainerMode::Page::Review) {
        pages.showReview(tour_, toured_ == opened_.key() && opened_.judging());
    } else {
        const bool practice = page == TrainerMode::Page::Practice;
        PlayFacts facts =
            PlayFacts::of(state_, shown_ ? &*shown_ : nullptr, engine_->status(),
                          mode_.play() == TrainerMode::Play::Hidden, practice, story_, canReview());
        if (why_) facts.why = reason_.empty() ? pentova::tr("Working out why...") : reason_;
        facts.tutor = tutor_.setting().shortName();
        if (practice)
            pages.showPractice(facts);
        else
            pages.showLive(facts);
    }
}
