#include "PageFacts.h"

#include <algorithm>

#include "ChoiceTable.h"
#include "GameStory.h"
#include "TrainerStats.h"
#include "TrendChart.h"

using pentova::analysis::ErrorClass;
using pentova::analysis::GameHistory;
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

PlayFacts PlayFacts::of(const BoardState& state, const Advice* advice, const std::string& status,
                        bool hidden, bool practice, const GameStory& story, bool canReview) {
    PlayFacts f;
    f.state = state;
    if (advice) f.advice = *advice;
    f.status = status;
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
    // The games drawn and the few before them, for the first ones' means.
    const size_t shown = std::min<size_t>(all.size(), TrendChart::kMaxGames);
    const size_t from = all.size() - shown;
    const size_t lead = std::min<size_t>(from, GameHistory::kTrendWindow - 1);
    GameHistory tail;
    for (size_t i = from - lead; i < all.size(); ++i) tail.add(all[i]);
    f.points = tail.trend();
    f.points.erase(f.points.begin(), f.points.begin() + static_cast<std::ptrdiff_t>(lead));
    for (auto& p : f.points) p.game += static_cast<int>(from - lead);
    f.drawn.assign(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
    for (size_t r = 1; r <= std::min<size_t>(kRows, all.size()); ++r)
        f.newest.push_back(all[all.size() - r]);
    return f;
}
