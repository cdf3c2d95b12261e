#include "ScoreChart.h"

#include <Font.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ClassColor.h"
#include "DecisionText.h"
#include "ErrorClass.h"
#include "Translate.h"

using pentova::analysis::DecisionText;

namespace {

// Margins for the labels: the score axis on the left, the title above, the
// turn ticks and the key below.
constexpr float kLeft = 30, kRight = 8, kTop = 16, kBottom = 30;
constexpr float kTick = 3;
constexpr float kLabelSize = 9;
constexpr double kHeadroom = 5;  // points above and below the values
constexpr float kLinePen = 2, kDotRadius = 2, kFinalHalf = 3, kMarkSize = 4;
constexpr float kPickDistance = 9;  // how near a click must be to a point's turn
const rgb_color kFrameColor = {120, 120, 120, 255};
const rgb_color kLineColor = {30, 90, 200, 255};
const rgb_color kStartColor = {200, 120, 40, 255};
const rgb_color kFinalColor = {20, 20, 20, 255};
const rgb_color kTextColor = {0, 0, 0, 255};
using pentova::analysis::ErrorClass;

}  // namespace

ScoreChart::ScoreChart(BRect frame)
    : BView(frame, "chart", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {
    BFont small(be_plain_font);
    small.SetSize(kLabelSize);
    SetFont(&small, B_FONT_ALL);
}

void ScoreChart::setSeries(std::vector<double> series, std::vector<int> classes) {
    series_ = std::move(series);
    classes_ = std::move(classes);
    Invalidate();
}

void ScoreChart::range(double& low, double& high) const {
    low = high = -1;
    for (double v : series_) {
        if (v < 0) continue;
        low = low < 0 ? v : std::min(low, v);
        high = std::max(high, v);
    }
    low = std::max(0.0, low - kHeadroom);
    high += kHeadroom;
}

BPoint ScoreChart::pointFor(int index, double value) const {
    double low = 0, high = 0;
    range(low, high);
    const BRect b = Bounds();
    const float width = b.Width() - kLeft - kRight;
    const float height = b.Height() - kTop - kBottom;
    const float x = kLeft + width * static_cast<float>(index) / (kPoints - 1);
    const float y = kTop + height * static_cast<float>((high - value) / (high - low));
    return BPoint(std::round(x), std::round(y));
}

int ScoreChart::turnAt(BPoint where) const {
    if (series_.empty()) return 0;
    for (int i = 0; i < kPoints; ++i) {
        if (std::fabs(pointFor(i, 0).x - where.x) > kPickDistance) continue;
        // A turn's start point is that turn; the end point, the last turn.
        return std::min(i + 1, kPoints - 1);
    }
    return 0;
}

void ScoreChart::MouseDown(BPoint where) {
    const int turn = turnAt(where);
    if (turn == 0 || !Window()) return;
    BMessage review(kReviewTurn);
    review.AddInt32("turn", turn);
    Window()->PostMessage(&review);
}

void ScoreChart::drawAxes(double low, double high) {
    const BRect b = Bounds();
    const float bottom = b.bottom - kBottom;
    SetHighColor(kTextColor);
    DrawString(pentova::tr("Expected final score, points"), BPoint(kLeft, kTop - 5));
    SetHighColor(kFrameColor);
    SetPenSize(1);
    StrokeRect(BRect(kLeft, kTop, b.right - kRight, bottom));
    SetHighColor(kTextColor);
    char text[16];
    for (double value : {high, low}) {
        std::snprintf(text, sizeof text, "%.0f", value);
        const float y = value == high ? kTop + 6 : bottom;
        DrawString(text, BPoint(kLeft - 3 - StringWidth(text), y));
    }
    // A tick a turn, numbered; the last tick is the game's end.
    for (int i = 0; i < kPoints; ++i) {
        const float x = pointFor(i, low).x;
        SetHighColor(kFrameColor);
        StrokeLine(BPoint(x, bottom + 1), BPoint(x, bottom + kTick));
        if (i == kPoints - 1) continue;
        const std::string label = std::to_string(i + 1);
        SetHighColor(kTextColor);
        DrawString(label.c_str(), BPoint(x - StringWidth(label.c_str()) / 2, bottom + kTick + 9));
    }
    // TRANSLATORS: the chart's axis of turns.
    DrawString(pentova::trc("chart axis", "turn"), BPoint(2, bottom + kTick + 9));
}

void ScoreChart::drawMarks() {
    const BRect b = Bounds();
    // The key: one triangle a class, on the bottom line.
    float x = kLeft;
    const float y = b.bottom - 3;
    for (int k = ErrorClass::Inaccuracy; k < ErrorClass::kCount; ++k) {
        SetHighColor(ClassColor::of(static_cast<ErrorClass::Kind>(k)));
        FillRect(BRect(x, y - kMarkSize - 2, x + kMarkSize, y - 2));
        SetHighColor(kTextColor);
        const std::string name(ErrorClass::name(static_cast<ErrorClass::Kind>(k)));
        DrawString(name.c_str(), BPoint(x + kMarkSize + 3, y));
        x += kMarkSize + 3 + StringWidth(name.c_str()) + 10;
    }
    for (int t = 0; t < static_cast<int>(classes_.size()) && t + 1 < kPoints; ++t) {
        const int k = classes_[t];
        if (k <= ErrorClass::Best || k >= ErrorClass::kCount) continue;
        // Over the end of the turn, where its cost shows in the line.
        const int index = t + 1;
        if (index >= static_cast<int>(series_.size()) || series_[index] < 0) continue;
        const BPoint p = pointFor(index, series_[index]);
        SetHighColor(ClassColor::of(static_cast<ErrorClass::Kind>(k)));
        FillRect(BRect(p.x - kMarkSize / 2, p.y - kMarkSize - 4, p.x + kMarkSize / 2, p.y - 4));
    }
}

void ScoreChart::Draw(BRect /*updateRect*/) {
    double low = 0, high = 0;
    range(low, high);
    drawAxes(low, high);
    if (series_.empty() || series_.front() < 0) return;
    const BRect b = Bounds();

    // The game's start: what the best play was expected to make of it.
    SetHighColor(kStartColor);
    const float start = pointFor(0, series_.front()).y;
    StrokeLine(BPoint(kLeft, start), BPoint(b.right - kRight, start), B_MIXED_COLORS);
    const std::string label =
        pentova::format(pentova::tr("start %s"), DecisionText::figure(series_.front()).c_str());
    // Above its line, or below where the title is near.
    const float labelY = start - 3 - kLabelSize < kTop ? start + kLabelSize + 2 : start - 3;
    DrawString(label.c_str(), BPoint(b.right - kRight - StringWidth(label.c_str()) - 2, labelY));

    SetHighColor(kLineColor);
    SetPenSize(kLinePen);
    int previous = -1;
    for (int i = 0; i < static_cast<int>(series_.size()); ++i) {
        if (series_[i] < 0) continue;
        if (previous >= 0)
            StrokeLine(pointFor(previous, series_[previous]), pointFor(i, series_[i]));
        previous = i;
    }
    SetPenSize(1);
    for (int i = 0; i + 1 < static_cast<int>(series_.size()) && i + 1 < kPoints; ++i)
        if (series_[i] >= 0) FillEllipse(pointFor(i, series_[i]), kDotRadius, kDotRadius);
    if (static_cast<int>(series_.size()) == kPoints && series_.back() >= 0) {
        // The final score: a square of its own, with its figure.
        const BPoint p = pointFor(kPoints - 1, series_.back());
        SetHighColor(kFinalColor);
        FillRect(BRect(p.x - kFinalHalf, p.y - kFinalHalf, p.x + kFinalHalf, p.y + kFinalHalf));
        const std::string score =
            pentova::format(pentova::tr("final %d"), static_cast<int>(series_.back()));
        // Beside the square, on the side away from the turn numbers.
        const bool low = p.y > (kTop + b.bottom - kBottom) / 2;
        DrawString(score.c_str(),
                   BPoint(p.x - StringWidth(score.c_str()) - 6, low ? p.y - 5 : p.y + 12));
    }
    drawMarks();
}
