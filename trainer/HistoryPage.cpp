#include "HistoryPage.h"

#include <Button.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>

#include "DecisionText.h"
#include "TrainerPages.h"
#include "TrendChart.h"

using namespace panel;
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
constexpr size_t kMinute = 16;  // 2026-12-25T18:47 of a date
}  // namespace

HistoryPage::HistoryPage(BRect frame) : BView(frame, "history", kResizing, 0) {}

void HistoryPage::AttachedToWindow() {
    head_.build(this);
    trend_ = new TrendChart(BRect(kLeft, kTableTop, kRight, kTrendBottom));
    trend_->SetViewColor(kChartColor);
    AddChild(trend_);
    trend_->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
    trend_->SetAccessibleName("Progress chart: score and decision loss over the games");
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
    addButton(this, buttonFrame(kSecondButtonRow, false), "close", "Close history (Esc)",
              new BMessage(kToggleHistory), "Shortcut: the Escape key or the H key");
    addButton(this, buttonFrame(kSecondButtonRow, true), "records", "Kept games (L)",
              new BMessage(kToggleRecords),
              "Shortcut: the L key lists the games kept, to review any");
}

void HistoryPage::show(const HistoryFacts& f) {
    trend_->setTrend(f.drawn, f.points);
    trend_->SetAccessibleDescription(trendSummary(f.points).c_str());
    std::string heading = "History: " + DecisionText::count(static_cast<int>(f.games), "game");
    if (f.abandoned > 0) heading += ", " + std::to_string(f.abandoned) + " abandoned";
    if (f.games == 0) {
        head_.set(heading, "", "No games in the history yet", "Each finished game is kept here");
    } else if (f.points.empty()) {
        head_.set(heading, "", "No finished game yet", "Abandoned games count in no mean");
    } else {
        const auto& last = f.points.back();
        // The means leave the abandoned games out, and say so.
        const std::string over =
            "Last " +
            std::to_string(std::min<size_t>(f.games - f.abandoned, GameHistory::kTrendWindow)) +
            (f.abandoned > 0 ? " finished: " : ": ");
        head_.set(heading, "",
                  over + "mean score " + DecisionText::figure(last.meanScore) + ", luck " +
                      DecisionText::luck(last.meanLuck),
                  "Decision loss a game " + DecisionText::cost(last.meanLoss) + ": " +
                      std::string(GameRating::name(GameRating::of(last.meanLoss))));
    }
    const GameRow& head = gameRows_[0];
    const bool any = f.games > 0;
    head.date->SetText(any ? "Last games" : "");
    head.score->SetText(any ? "Score" : "");
    head.loss->SetText(any ? "Loss" : "");
    head.luck->SetText(any ? "Luck" : "");
    head.rating->SetText(any ? "Rating" : "");
    for (int r = 1; r <= HistoryFacts::kRows; ++r)
        showRow(gameRows_[r],
                static_cast<size_t>(r) <= f.newest.size() ? &f.newest[r - 1] : nullptr);
    foot_.layout(kFootTop);
}

void HistoryPage::showRow(const GameRow& g, const PlayedGame* game) {
    std::string date = game ? game->date : "";
    if (date.size() >= kMinute) date = date.substr(0, 10) + " " + date.substr(11, 5);
    const std::string rating = !game             ? ""
                               : game->abandoned ? "abandoned"
                                                 : std::string(GameRating::name(game->rating()));
    g.date->SetText(date.c_str());
    g.score->SetText(game ? std::to_string(game->score).c_str() : "");
    g.loss->SetText(game ? DecisionText::cost(game->loss).c_str() : "");
    g.luck->SetText(game ? DecisionText::luck(game->luck()).c_str() : "");
    g.rating->SetText(rating.c_str());
    g.date->SetAccessibleName(game ? (date + ": score " + std::to_string(game->score) +
                                      ", decision loss " + DecisionText::cost(game->loss) +
                                      ", luck " + DecisionText::luck(game->luck()) + ", " + rating)
                                         .c_str()
                                   : "");
}

std::string HistoryPage::trendSummary(const std::vector<pentova::analysis::TrendPoint>& points) {
    if (points.empty()) return "No games yet";
    auto loss = [](double value) {
        return DecisionText::figure(value) + " (" +
               std::string(GameRating::name(GameRating::of(value))) + ")";
    };
    const auto& first = points.front();
    const auto& last = points.back();
    if (points.size() == 1)
        return "1 game: score " + std::to_string(last.score) + ", decision loss " +
               loss(last.meanLoss);
    return std::to_string(points.size()) + " games, " + std::to_string(first.game) + " to " +
           std::to_string(last.game) + ": the mean score of the last " +
           std::to_string(GameHistory::kTrendWindow) + " went from " +
           DecisionText::figure(first.meanScore) + " to " + DecisionText::figure(last.meanScore) +
           ", the mean decision loss from " + loss(first.meanLoss) + " to " + loss(last.meanLoss);
}
