#include "PageFacts.h"

#include <algorithm>

#include "ChoiceTable.h"
#include "GameStory.h"
#include "TrainerStats.h"
#include "TrendChart.h"

using pentova::analysis::ErrorClass;
using pentova::analysis::GameHistory;
using pentova::analysis::GameRating;
using pentova::analysis::GameReview;
using pentova::analysis::PlayedGame;

namespace {
constexpr int kCostliestKept = 64;  // every error a game has, or near: the summary picks
}

GameOverFacts GameOverFacts::of(const GameReview& review, bool hidden) {
    GameOverFacts f;
    f.finalScore = review.finalScore();
    f.start = review.startExpectation();
    f.loss = review.decisionLoss();
    f.luck = review.luck();
    f.rating = review.rating();
    f.series = review.series();
    f.classes.assign(kCategoryCount, ErrorClass::Best);
    if (hidden) return f;
    f.costliest = review.costliest(kCostliestKept);
    for (const auto& d : review.decisions()) {
        const int turn = d.before.used_count();  // 0..12
        if (turn < kCategoryCount) f.classes[turn] = std::max(f.classes[turn], int(d.kind));
    }
    return f;
}

PlayFacts PlayFacts::of(const BoardState& state, const Advice* advice, CoachEngine::Status engine,
                        bool hidden, bool practice, const GameStory& story, bool canReview) {
    PlayFacts f;
    f.state = state;
    if (advice) f.advice = *advice;
    f.engine = std::move(engine);
    f.hidden = hidden;
    f.canReview = canReview;
    f.judging = story.judging();
    if (const auto* d = story.lastJudged()) f.last = *d;
    f.decisions = static_cast<int>(story.review().decisions().size());
    f.loss = story.review().decisionLoss();
    if (story.settled()) f.over = GameOverFacts::of(story.review(), hidden);
    if (practice && f.last)
        f.choices =
            RankedChoices::of(f.last->advice, f.last->before, f.last->chosen, ChoiceTable::kRows);
    else if (!practice && advice && !hidden && !state.game_over) {
        f.choices = RankedChoices::of(*advice, state, std::nullopt, ChoiceTable::kRows);
        f.more = RankedChoices::available(*advice) - ChoiceTable::kRows;
    }
    return f;
}

HistoryFacts HistoryFacts::of(const TrainerStats& stats) {
    HistoryFacts f;
    const std::vector<PlayedGame>& all = stats.history().games();
    f.games = all.size();
    std::vector<size_t> finished;  // the games the chart and the means are of
    for (size_t i = 0; i < all.size(); ++i)
        if (!all[i].abandoned) finished.push_back(i);
    f.abandoned = all.size() - finished.size();
    // The games drawn and the few before them, for the first ones' means.
    const size_t shown = std::min<size_t>(finished.size(), TrendChart::kMaxGames);
    const size_t from = finished.size() - shown;
    const size_t lead = std::min<size_t>(from, GameHistory::kTrendWindow - 1);
    GameHistory tail;
    for (size_t k = from - lead; k < finished.size(); ++k) tail.add(all[finished[k]]);
    f.points = tail.trend();
    f.points.erase(f.points.begin(), f.points.begin() + static_cast<std::ptrdiff_t>(lead));
    for (size_t k = 0; k < f.points.size(); ++k) {
        f.points[k].game = static_cast<int>(finished[from + k]) + 1;  // in the whole history
        f.drawn.push_back(all[finished[from + k]]);
    }
    for (size_t r = 1; r <= std::min<size_t>(kRows, all.size()); ++r)
        f.newest.push_back(all[all.size() - r]);
    return f;
}

RecordsFacts RecordsFacts::of(const RecordShelf::Shelf& shelf, const TrainerStats& stats,
                              int chosen) {
    RecordsFacts f;
    f.total = static_cast<int>(shelf.entries.size());
    f.unreadable = shelf.unreadable;
    f.chosen = chosen;
    // The rows shown keep the one chosen in view.
    const int first = std::clamp(chosen - kRows / 2, 0, std::max(0, f.total - kRows));
    for (int i = first; i < f.total && i < first + kRows; ++i) {
        const auto& record = shelf.entries[static_cast<size_t>(i)].record;
        Row row{i, record.date(), record.finalScore(), "", record.finished()};
        for (const PlayedGame& g : stats.history().games())
            if (g.date == record.date() && !g.abandoned)
                row.rating = std::string(GameRating::name(g.rating()));
        f.rows.push_back(row);
    }
    return f;
}
