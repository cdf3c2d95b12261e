#include "HistoryPage.h"

#include <Button.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <string>

#include "DecisionText.h"
#include "LocalDate.h"
#include "LossView.h"
#include "TrainerPages.h"
#include "Translate.h"
#include "TrendChart.h"

using namespace panel;
using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::analysis::DecisionText;
using pentova::analysis::GameHistory;
using pentova::analysis::GameRating;
using pentova::analysis::PlayedGame;

namespace {
constexpr float kTrendBottom = 224;
constexpr float kGameRowsTop = kTrendBottom + 4;
constexpr float kFootTop = kGameRowsTop + kLine * (HistoryFacts::kRows + 1) + 2;
// The game rows' columns: date, score, loss, luck, rating.
constexpr float kDateRight = 108, kScoreRight = 146, kLossRight = 190, kLuckRight = 236;
constexpr float kRatingLeft = 242;
}  // namespace

HistoryPage::HistoryPage(BRect frame) : BView(frame, "history", kResizing, 0) {}

void HistoryPage::AttachedToWindow() {
    head_.build(this);
    trend_ = new TrendChart(BRect(kLeft, kTableTop, kRight, kTrendBottom));
    trend_->SetViewColor(kChartColor);
    AddChild(trend_);
    trend_->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
    trend_->SetAccessibleName(tr("Progress chart: score and decision loss over the games"));
    losses_ = new LossView(trend_->Frame());
    losses_->SetViewColor(kChartColor);
    AddChild(losses_);
    losses_->Hide();
    for (int r = 0; r <= HistoryFacts::kRows; ++r) {
        const float top = kGameRowsTop + kLine * r;
        GameRow& g = gameRows_[r];
        g.date = textView(row(top, kLeft, kDateRight), "");
        g.score = textView(row(top, kDateRight + 2, kScoreRight), "", B_ALIGN_RIGHT);
        g.loss = textView(row(top, kScoreRight + 2, kLossRight), "", B_ALIGN_RIGHT);
        g.luck = textView(row(top, kLossRight + 2, kLuckRight), "", B_ALIGN_RIGHT);
        g.rating = textView(row(top, kRatingLeft, kRight), "");
        for (BStringView* v : {g.date, g.score, g.loss, g.luck, g.rating}) AddChild(v);
        // Read as one line a row, from the date; the columns are for the eye.
        for (BStringView* v : {g.score, g.loss, g.luck, g.rating}) v->SetAccessibleHidden(true);
    }
    gameRows_[0].date->SetAccessibleHidden(true);
    foot_.build(this, {});
    lossesButton_ = addButton(this, buttonFrame(kFirstButtonRow, false), "losses",
                              tr("Loss by category (K)"), new BMessage(kToggleLosses),
                              tr("Shortcut: the K key shows the loss by category, or the chart"));
    addButton(this, buttonFrame(kSecondButtonRow, false), "close", tr("Close history (Esc)"),
              new BMessage(kToggleHistory), tr("Shortcut: the Escape key or the H key"));
    addButton(this, buttonFrame(kSecondButtonRow, true), "records", tr("Kept games (L)"),
              new BMessage(kToggleRecords),
              tr("Shortcut: the L key lists the games kept, to review any"));
}

void HistoryPage::show(const HistoryFacts& f) {
    setShown(trend_, !f.lossesShown);
    setShown(losses_, f.lossesShown);
    if (f.lossesShown) losses_->show(f.losses);
    const char* toggle = f.lossesShown ? tr("Progress chart (K)") : tr("Loss by category (K)");
    if (std::string(lossesButton_->Label()) != toggle) lossesButton_->SetLabel(toggle);
    trend_->setTrend(f.drawn, f.points);
    trend_->SetAccessibleDescription(trendSummary(f.points).c_str());
    const int games = static_cast<int>(f.games);
    std::string heading = format(trn("History: %d game", "History: %d games", games), games);
    if (f.abandoned > 0)
        // TRANSLATORS: after "History: 12 games": ", 2 abandoned".
        heading = format(trn("%1$s, %2$d abandoned", "%1$s, %2$d abandoned", f.abandoned),
                         heading.c_str(), static_cast<int>(f.abandoned));
    if (f.games == 0) {
        head_.set(heading, "", tr("No games in the history yet"),
                  tr("Each finished game is kept here"));
    } else if (f.points.empty()) {
        head_.set(heading, "", tr("No finished game yet"), tr("Abandoned games count in no mean"));
    } else {
        const auto& last = f.points.back();
        // The means leave the abandoned games out, and say so.
        const int window =
            static_cast<int>(std::min<size_t>(f.games - f.abandoned, GameHistory::kTrendWindow));
        // TRANSLATORS: the means over the last games: "Last 10: mean score 241.5, luck +3.2".
        const char* over = f.abandoned > 0
                               ? trn("Last %1$d finished: mean score %2$s, luck %3$s",
                                     "Last %1$d finished: mean score %2$s, luck %3$s", window)
                               : trn("Last %1$d: mean score %2$s, luck %3$s",
                                     "Last %1$d: mean score %2$s, luck %3$s", window);
        head_.set(
            heading, "",
            format(over, window, DecisionText::figure(last.meanScore).c_str(),
                   DecisionText::luck(last.meanLuck).c_str()),
            format(tr("Decision loss a game %1$s: %2$s"), DecisionText::cost(last.meanLoss).c_str(),
                   std::string(GameRating::name(GameRating::of(last.meanLoss))).c_str()));
    }
    const GameRow& head = gameRows_[0];
    const bool any = f.games > 0;
    head.date->SetText(any ? tr("Last games") : "");
    head.score->SetText(any ? tr("Score") : "");
    head.loss->SetText(any ? tr("Loss") : "");
    head.luck->SetText(any ? tr("Luck") : "");
    head.rating->SetText(any ? tr("Rating") : "");
    for (int r = 1; r <= HistoryFacts::kRows; ++r)
        showRow(gameRows_[r],
                static_cast<size_t>(r) <= f.newest.size() ? &f.newest[r - 1] : nullptr);
    foot_.layout(kFootTop);
}

void HistoryPage::showRow(const GameRow& g, const PlayedGame* game) {
    const std::string date = game ? pentova::analysis::LocalDate::shown(game->date) : "";
    const std::string rating = !game             ? ""
                               : game->abandoned ? tr("abandoned")
                                                 : std::string(GameRating::name(game->rating()));
    g.date->SetText(date.c_str());
    g.score->SetText(game ? std::to_string(game->score).c_str() : "");
    g.loss->SetText(game ? DecisionText::cost(game->loss).c_str() : "");
    g.luck->SetText(game ? DecisionText::luck(game->luck()).c_str() : "");
    g.rating->SetText(rating.c_str());
    // TRANSLATORS: a row of the history for screen readers.
    g.date->SetAccessibleName(
        game ? format(tr("%1$s: score %2$d, decision loss %3$s, luck %4$s, %5$s"), date.c_str(),
                      game->score, DecisionText::cost(game->loss).c_str(),
                      DecisionText::luck(game->luck()).c_str(), rating.c_str())
                   .c_str()
             : "");
}

std::string HistoryPage::trendSummary(const std::vector<pentova::analysis::TrendPoint>& points) {
    if (points.empty()) return tr("No games yet");
    auto loss = [](double value) {
        return format(tr("%1$s (%2$s)"), DecisionText::loss(value).c_str(),
                      std::string(GameRating::name(GameRating::of(value))).c_str());
    };
    const auto& first = points.front();
    const auto& last = points.back();
    if (points.size() == 1)
        return format(tr("1 game: score %1$d, decision loss %2$s"), last.score,
                      loss(last.meanLoss).c_str());
    // TRANSLATORS: the progress chart for screen readers.
    return format(tr("%1$d games, %2$d to %3$d: the mean score of the last %4$d went from %5$s to "
                     "%6$s, the mean decision loss from %7$s to %8$s"),
                  static_cast<int>(points.size()), first.game, last.game,
                  static_cast<int>(GameHistory::kTrendWindow),
                  DecisionText::figure(first.meanScore).c_str(),
                  DecisionText::figure(last.meanScore).c_str(), loss(first.meanLoss).c_str(),
                  loss(last.meanLoss).c_str());
}
