#include "ScoreChart.h"

#include <algorithm>
#include <cstdio>

#include "dicegamecore.h"

namespace {

constexpr float kLeft = 30, kRight = 6, kTop = 14, kBottom = 14;  // margins for the labels
constexpr double kHeadroom = 5;              // points above and below the values
constexpr int kPoints = kCategoryCount + 1;  // each turn's start, then the end
constexpr float kLinePen = 2, kDotRadius = 2;
const rgb_color kFrameColor = {120, 120, 120, 255};
const rgb_color kLineColor = {30, 90, 200, 255};
const rgb_color kStartColor = {200, 120, 40, 255};
const rgb_color kTextColor = {0, 0, 0, 255};

}  // namespace

ScoreChart::ScoreChart(BRect frame)
    : BView(frame, "chart", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {}

void ScoreChart::setSeries(std::vector<double> series) {
    series_ = std::move(series);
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
    return BPoint(x, y);
}

void ScoreChart::Draw(BRect /*updateRect*/) {
    const BRect b = Bounds();
    SetHighColor(kFrameColor);
    SetPenSize(1);
    StrokeRect(BRect(kLeft, kTop, b.right - kRight, b.bottom - kBottom));
    SetHighColor(kTextColor);
    DrawString("Expected final score, turn by turn", BPoint(kLeft, kTop - 3));
    if (series_.empty() || series_.front() < 0) return;

    double low = 0, high = 0;
    range(low, high);
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", high);
    DrawString(text, BPoint(2, kTop + 8));
    std::snprintf(text, sizeof text, "%.0f", low);
    DrawString(text, BPoint(2, b.bottom - kBottom));
    DrawString("1", BPoint(kLeft - 2, b.bottom - 2));
    DrawString("end", BPoint(b.right - kRight - 16, b.bottom - 2));

    // The game's start: what the best play was expected to make of it.
    SetHighColor(kStartColor);
    const float start = pointFor(0, series_.front()).y;
    StrokeLine(BPoint(kLeft, start), BPoint(b.right - kRight, start), B_MIXED_COLORS);

    SetHighColor(kLineColor);
    SetPenSize(kLinePen);
    int previous = -1;
    for (int i = 0; i < static_cast<int>(series_.size()); ++i) {
        if (series_[i] < 0) continue;
        if (previous >= 0)
            StrokeLine(pointFor(previous, series_[previous]), pointFor(i, series_[i]));
        previous = i;
    }
    for (int i = 0; i < static_cast<int>(series_.size()); ++i)
        if (series_[i] >= 0) FillEllipse(pointFor(i, series_[i]), kDotRadius, kDotRadius);
}
