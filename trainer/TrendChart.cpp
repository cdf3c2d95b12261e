#include "TrendChart.h"

#include <Font.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ChartLook.h"
#include "GameRating.h"
#include "Translate.h"

namespace {

using pentova::analysis::GameRating;

// Margins for the labels: the axes' figures on the left, the level names on
// the right, each plot's title above it, the game numbers below.
constexpr float kLeft = 30, kRight = 50;
// From the plot to a level name, between two columns of names, and from a
// name to the chart's edge.
constexpr float kNameGap = 3, kColumnGap = 4, kEdge = 2;
// The names' margin grows up to this share of the chart; longer names are cut.
constexpr float kMostRight = 1.0f / 3;
constexpr float kScoreTop = 14, kScoreBottom = 70;
constexpr float kLossTitle = 84, kLossTop = 88;
constexpr float kBand = 11;  // one rating level
constexpr float kLossBottom = kLossTop + kBand * GameRating::kCount;
constexpr float kTick = 3, kNumberBaseline = kLossBottom + kTick + 10;
constexpr float kDotRadius = 2.5f;
// Points stay this far inside their frame, so none sits on it.
constexpr float kInset = kDotRadius + 2;
constexpr int kMaxTicks = 5;
// Each at least 4.5:1 against the chart's greys; a game is a ring, a mean a line.
const rgb_color kScoreDotColor = {20, 70, 170, 255};
const rgb_color kScoreMeanColor = {0, 40, 110, 255};
const rgb_color kLossDotColor = {175, 0, 0, 255};
const rgb_color kLossMeanColor = {110, 0, 0, 255};
const rgb_color kEvenBand = {236, 236, 236, 255};
const rgb_color kOddBand = {222, 222, 222, 255};

// Rounds to a whole number for a label; snprintf cuts the text at 15 characters rather than
// overrun the buffer.
std::string number(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

}  // namespace

TrendChart::TrendChart(BRect frame)
    : BView(frame, "trend", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW), right_(kRight) {
    ChartLook::useLabelFont(*this);
}

void TrendChart::setTrend(std::vector<pentova::analysis::PlayedGame> games,
                          std::vector<pentova::analysis::TrendPoint> trend) {
    games_ = std::move(games);
    trend_ = std::move(trend);
    low_ = high_ = -1;
    for (const auto& p : trend_) {
        const double top = std::max<double>(p.score, p.meanScore);
        const double bottom = std::min<double>(p.score, p.meanScore);
        low_ = low_ < 0 ? bottom : std::min(low_, bottom);
        high_ = std::max(high_, top);
    }
    ChartLook::widen(low_, high_);
    Invalidate();
}

double TrendChart::lossLevel(double loss) {
    const GameRating::Level level = GameRating::of(loss);
    // A level starts at the bound of the level under it. The last level has no upper bound of its
    // own, so kLossCeiling closes it.
    const double from = level == 0 ? 0.0 : GameRating::kBelow[level - 1];
    const double to = level + 1 < GameRating::kCount ? GameRating::kBelow[level] : kLossCeiling;
    // If level 2 ran from 10 to 20, a loss of 15 would give 2.5. The clamp holds a loss past the
    // ceiling at the top of the last band.
    return static_cast<double>(level) + std::clamp((loss - from) / (to - from), 0.0, 1.0);
}

// Steps are tried in rising order, so the first fit is the smallest: 6 games fail 5 * 1 but pass 5
// * 2, giving 2; 100 games give 20.
int TrendChart::tickStep(int count) {
    // 1, 2, 5, 10, 20, 50 ...: the first that numbers no more than kMaxTicks games.
    for (int step = 1;; step *= 10)
        for (int m : {1, 2, 5})
            if (count <= kMaxTicks * step * m) return step * m;
}

float TrendChart::xFor(int index) const {
    const float left = kLeft + kInset, right = Bounds().right - right_ - kInset;
    const int n = static_cast<int>(trend_.size());
    if (n <= 1) return std::round((left + right) / 2);
    return std::round(left + (right - left) * static_cast<float>(index) / (n - 1));
}

float TrendChart::scoreY(double score) const {
    const float top = kScoreTop + kInset, bottom = kScoreBottom - kInset;
    return std::round(top + (bottom - top) * static_cast<float>((high_ - score) / (high_ - low_)));
}

float TrendChart::lossY(double loss) const {
    // The bands' ends lie on the frame: the points there are drawn just inside.
    return std::clamp(std::round(kLossBottom - kBand * static_cast<float>(lossLevel(loss))),
                      kLossTop + kInset, kLossBottom - kInset);
}

void TrendChart::drawScores() {
    const float right = Bounds().right - right_;
    SetHighColor(ChartLook::kTextColor);
    const float title = Bounds().Width() - 2 * kEdge;
    DrawString(ChartLook::fitted(
                   *this, pentova::tr("Score, points (rings: games, line: mean of 10)"), title)
                   .c_str(),
               BPoint(kEdge, kScoreTop - 4));
    SetHighColor(ChartLook::kFrameColor);
    SetPenSize(1);
    StrokeRect(BRect(kLeft, kScoreTop, right, kScoreBottom));
    if (trend_.empty()) {
        SetHighColor(ChartLook::kTextColor);
        const char* empty = pentova::tr("No games yet");
        DrawString(empty, BPoint((kLeft + right - StringWidth(empty)) / 2,
                                 (kScoreTop + kScoreBottom) / 2 + 3));
        return;
    }
    SetHighColor(ChartLook::kTextColor);
    for (double value : {high_, low_}) {
        const std::string text = number(value);
        const float y = value == high_ ? kScoreTop + 6 : kScoreBottom;
        DrawString(text.c_str(), BPoint(kLeft - 3 - StringWidth(text.c_str()), y));
    }
    SetHighColor(kScoreDotColor);
    for (size_t i = 0; i < trend_.size(); ++i)
        StrokeEllipse(BPoint(xFor(static_cast<int>(i)), scoreY(trend_[i].score)), kDotRadius,
                      kDotRadius);
    SetHighColor(kScoreMeanColor);
    SetPenSize(ChartLook::kLinePen);
    for (size_t i = 1; i < trend_.size(); ++i)
        StrokeLine(BPoint(xFor(static_cast<int>(i - 1)), scoreY(trend_[i - 1].meanScore)),
                   BPoint(xFor(static_cast<int>(i)), scoreY(trend_[i].meanScore)));
    SetPenSize(1);
}

void TrendChart::drawLosses() {
    const float right = Bounds().right - right_;
    SetHighColor(ChartLook::kTextColor);
    DrawString(
        ChartLook::fitted(*this, pentova::tr("Decision loss, points (line: mean of 10), rating"),
                          Bounds().Width() - 2 * kEdge)
            .c_str(),
        BPoint(kEdge, kLossTitle));
    // A band a level, the best at the bottom; each bound on the left, each name on the right.
    for (int level = 0; level < GameRating::kCount; ++level) {
        const float bottom = kLossBottom - kBand * level;
        SetHighColor(level % 2 ? kOddBand : kEvenBand);
        FillRect(BRect(kLeft, bottom - kBand, right, bottom));
        SetHighColor(ChartLook::kTextColor);
        DrawString(names_[level].c_str(), BPoint(right + nameX_[level], bottom - kBand / 2 + 3));
        if (level == 0) continue;
        const std::string bound = number(GameRating::kBelow[level - 1]);
        DrawString(bound.c_str(), BPoint(kLeft - 3 - StringWidth(bound.c_str()), bottom + 3));
    }
    SetHighColor(ChartLook::kFrameColor);
    StrokeRect(BRect(kLeft, kLossTop, right, kLossBottom));
    SetHighColor(kLossDotColor);
    for (size_t i = 0; i < games_.size() && i < trend_.size(); ++i)
        StrokeEllipse(BPoint(xFor(static_cast<int>(i)), lossY(games_[i].loss)), kDotRadius,
                      kDotRadius);
    SetHighColor(kLossMeanColor);
    SetPenSize(ChartLook::kLinePen);
    for (size_t i = 1; i < trend_.size(); ++i)
        StrokeLine(BPoint(xFor(static_cast<int>(i - 1)), lossY(trend_[i - 1].meanLoss)),
                   BPoint(xFor(static_cast<int>(i)), lossY(trend_[i].meanLoss)));
    SetPenSize(1);
}

void TrendChart::drawGameAxis() {
    const BRect b = Bounds();
    // TRANSLATORS: the chart's axis of games.
    const char* caption = pentova::trc("chart axis", "games");
    SetHighColor(ChartLook::kTextColor);
    DrawString(caption, BPoint(b.right - 2 - StringWidth(caption), kNumberBaseline));
    if (trend_.empty()) return;
    // Numbered ticks at the multiples of a round step; each game number is
    // the game's place in the whole history.
    const int step = tickStep(static_cast<int>(trend_.size()));
    for (size_t i = 0; i < trend_.size(); ++i) {
        if (trend_[i].game % step != 0 && trend_.size() > 1) continue;
        const float x = xFor(static_cast<int>(i));
        SetHighColor(ChartLook::kFrameColor);
        StrokeLine(BPoint(x, kLossBottom + 1), BPoint(x, kLossBottom + kTick));
        const std::string label = std::to_string(trend_[i].game);
        SetHighColor(ChartLook::kTextColor);
        DrawString(label.c_str(), BPoint(x - StringWidth(label.c_str()) / 2, kNumberBaseline));
    }
}

void TrendChart::layOutNames() {
    std::vector<std::string> names;
    float widest[2] = {0, 0};  // of the even levels, of the odd ones
    font_height ink[GameRating::kCount];
    BFont font;
    GetFont(&font);
    for (int level = 0; level < GameRating::kCount; ++level) {
        names.emplace_back(GameRating::name(static_cast<GameRating::Level>(level)));
        font.GetInkHeight(names.back().c_str(), &ink[level]);
        widest[level % 2] = std::max(widest[level % 2], StringWidth(names.back().c_str()));
    }
    // A script drawn taller than a band would touch its neighbours' names:
    // then every other name stands in a second column.
    bool columns = false;
    for (int level = 0; level + 1 < GameRating::kCount; ++level)
        columns |= ink[level].ascent + ink[level + 1].descent + 1 > kBand;
    const float most = std::floor(Bounds().Width() * kMostRight);
    const float first = columns ? widest[0] : std::max(widest[0], widest[1]);
    const float need = kNameGap + first + (columns ? kColumnGap + widest[1] : 0) + kEdge;
    right_ = std::clamp(std::ceil(need), kRight, std::max(kRight, most));
    // Where the names do not fit even so, each column gets its share.
    const float room = right_ - kNameGap - kEdge - (columns ? kColumnGap : 0);
    const float share = columns ? room * widest[0] / std::max(1.0f, widest[0] + widest[1]) : room;
    names_.clear();
    nameX_.clear();
    for (int level = 0; level < GameRating::kCount; ++level) {
        const bool second = columns && level % 2 == 1;
        names_.push_back(ChartLook::fitted(*this, names[level], second ? room - share : share));
        nameX_.push_back(kNameGap + (second ? std::min(widest[0], share) + kColumnGap : 0));
    }
}

void TrendChart::Draw(BRect /*updateRect*/) {
    layOutNames();
    drawScores();
    drawLosses();
    drawGameAxis();
}
