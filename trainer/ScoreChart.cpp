#include "ScoreChart.h"

#include <Font.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "ChartLook.h"
#include "ClassColor.h"
#include "DecisionText.h"
#include "ErrorClass.h"
#include "Translate.h"

using pentova::analysis::DecisionText;

namespace {

// Margins for the labels: the score axis on the left, the title above, the
// turn ticks and the two rows of the key below.
constexpr float kLeft = 30, kRight = 8, kTop = 16, kBottom = 42;
constexpr float kTick = 3;
constexpr float kInset = 6;    // the first and last points clear of the frame
constexpr float kKeyRow = 13;  // from one key row's baseline to the next
constexpr float kKeyGap = 10;  // between two entries of the key
constexpr float kDotRadius = 2, kFinalHalf = 3, kMarkSize = 6;
constexpr float kMarkLift = 4;      // from the point to the mark
constexpr float kPickDistance = 9;  // how near a click must be to a point's turn
constexpr float kStartSample = 12;  // the start line's length in the key
// Each at least 4.5:1 against the chart's grey.
const rgb_color kLineColor = {20, 70, 170, 255};
const rgb_color kStartColor = {0, 95, 95, 255};
const rgb_color kFinalColor = {20, 20, 20, 255};
constexpr const char* kMarksCaption = pentova::noop("Worst of a turn:");
constexpr float kEdge = 2;  // from the chart's edge to its texts
using pentova::analysis::ErrorClass;

// A class's name in the key, or where the key is too narrow for it the
// name the choice table's narrow column uses.
std::string keyName(int kind, bool narrow) {
    const auto k = static_cast<ErrorClass::Kind>(kind);
    return std::string(narrow ? ErrorClass::narrowName(k) : ErrorClass::name(k));
}

}  // namespace

ScoreChart::ScoreChart(BRect frame)
    : BView(frame, "chart", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {
    ChartLook::useLabelFont(*this);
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
    ChartLook::widen(low, high);
}

BPoint ScoreChart::pointFor(int index, double value) const {
    double low = 0, high = 0;
    range(low, high);
    const BRect b = Bounds();
    const float width = b.Width() - kLeft - kRight - 2 * kInset;
    const float height = b.Height() - kTop - kBottom;
    const float x = kLeft + kInset + width * static_cast<float>(index) / (kPoints - 1);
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
    SetHighColor(ChartLook::kTextColor);
    DrawString(
        ChartLook::fitted(*this, pentova::tr("Expected final score at each turn's start, points"),
                          b.Width() - 2 * kEdge)
            .c_str(),
        BPoint(kEdge, kTop - 5));
    SetHighColor(ChartLook::kFrameColor);
    SetPenSize(1);
    StrokeRect(BRect(kLeft, kTop, b.right - kRight, bottom));
    SetHighColor(ChartLook::kTextColor);
    char text[16];
    for (double value : {high, low}) {
        std::snprintf(text, sizeof text, "%.0f", value);
        const float y = value == high ? kTop + 6 : bottom;
        DrawString(text, BPoint(kLeft - 3 - StringWidth(text), y));
    }
    // A tick a turn, numbered; the last tick is the game's end.
    for (int i = 0; i < kPoints; ++i) {
        const float x = pointFor(i, low).x;
        SetHighColor(ChartLook::kFrameColor);
        StrokeLine(BPoint(x, bottom + 1), BPoint(x, bottom + kTick));
        if (i == kPoints - 1) continue;
        const std::string label = std::to_string(i + 1);
        SetHighColor(ChartLook::kTextColor);
        DrawString(label.c_str(), BPoint(x - StringWidth(label.c_str()) / 2, bottom + kTick + 9));
    }
    // TRANSLATORS: the chart's axis of turns.
    DrawString(pentova::trc("chart axis", "turn"), BPoint(2, bottom + kTick + 9));
}

BRect ScoreChart::markFor(int turn) const {
    const int index = turn - 1;
    if (index < 0 || index >= static_cast<int>(classes_.size()) || index + 1 >= kPoints ||
        index >= static_cast<int>(series_.size()) || series_[index] < 0)
        return BRect();
    const int k = classes_[index];
    if (k <= ErrorClass::Best || k >= ErrorClass::kCount) return BRect();
    // Above the turn's point, or below it where the frame is near.
    const BPoint p = pointFor(index, series_[index]);
    float top = p.y - kMarkLift - kMarkSize;
    if (top <= kTop) top = p.y + kMarkLift;
    return BRect(p.x - kMarkSize / 2, top, p.x + kMarkSize / 2, top + kMarkSize);
}

// A shape a class, so that colour is not the only cue: a hollow square, a
// disc, a filled square.
void ScoreChart::drawMark(int kind, BRect where) {
    SetHighColor(ClassColor::of(static_cast<ErrorClass::Kind>(kind)));
    SetPenSize(1);
    switch (kind) {
        case ErrorClass::Inaccuracy:
            StrokeRect(where);
            break;
        case ErrorClass::Mistake:
            FillEllipse(where);
            break;
        default:
            FillRect(where);
            break;
    }
}

void ScoreChart::drawKey() {
    const BRect b = Bounds();
    const float first = b.bottom - 3 - kKeyRow, second = b.bottom - 3;
    // The classes' row as wide as its names make it: the narrow names where
    // the full ones do not fit, and the caption cut where even those do not.
    auto width = [this](bool narrow) {
        float w = 0;
        for (int k = ErrorClass::Inaccuracy; k < ErrorClass::kCount; ++k)
            w += kMarkSize + 3 + StringWidth(keyName(k, narrow).c_str()) + kKeyGap;
        return w - kKeyGap;
    };
    const float room = b.Width() - 2 * kEdge;
    const std::string caption = pentova::tr(kMarksCaption);
    const bool narrow = StringWidth(caption.c_str()) + 4 + width(false) > room;
    const std::string shown = ChartLook::fitted(*this, caption, room - 4 - width(narrow));
    float x = 2;
    SetHighColor(ChartLook::kTextColor);
    DrawString(shown.c_str(), BPoint(x, first));
    x += StringWidth(shown.c_str()) + 4;
    for (int k = ErrorClass::Inaccuracy; k < ErrorClass::kCount; ++k) {
        drawMark(k, BRect(x, first - kMarkSize - 1, x + kMarkSize, first - 1));
        SetHighColor(ChartLook::kTextColor);
        const std::string name = keyName(k, narrow);
        DrawString(name.c_str(), BPoint(x + kMarkSize + 3, first));
        x += kMarkSize + 3 + StringWidth(name.c_str()) + kKeyGap;
    }
    if (series_.empty() || series_.front() < 0) return;
    x = 2;
    SetHighColor(kStartColor);
    SetPenSize(1);
    StrokeLine(BPoint(x, second - 3), BPoint(x + kStartSample, second - 3));
    const std::string start = pentova::format(pentova::tr("start %s expected"),
                                              DecisionText::figure(series_.front()).c_str());
    DrawString(start.c_str(), BPoint(x + kStartSample + 3, second));
    x += kStartSample + 3 + StringWidth(start.c_str()) + kKeyGap;
    if (static_cast<int>(series_.size()) == kPoints && series_.back() >= 0) {
        SetHighColor(kFinalColor);
        FillRect(BRect(x, second - 2 * kFinalHalf - 1, x + 2 * kFinalHalf, second - 1));
        const std::string score =
            pentova::format(pentova::tr("final %d"), static_cast<int>(series_.back()));
        DrawString(score.c_str(), BPoint(x + 2 * kFinalHalf + 3, second));
    }
}

void ScoreChart::drawMarks() {
    for (int turn = 1; turn < kPoints; ++turn) {
        const BRect where = markFor(turn);
        if (where.IsValid()) drawMark(classes_[turn - 1], where);
    }
}

void ScoreChart::Draw(BRect /*updateRect*/) {
    double low = 0, high = 0;
    range(low, high);
    drawAxes(low, high);
    drawKey();
    if (series_.empty() || series_.front() < 0) return;
    const BRect b = Bounds();

    // The game's start: what the best play was expected to make of it.
    SetHighColor(kStartColor);
    const float start = pointFor(0, series_.front()).y;
    StrokeLine(BPoint(kLeft, start), BPoint(b.right - kRight, start), B_MIXED_COLORS);

    SetHighColor(kLineColor);
    SetPenSize(ChartLook::kLinePen);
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
        // The final score: a square of its own, named in the key.
        const BPoint p = pointFor(kPoints - 1, series_.back());
        SetHighColor(kFinalColor);
        FillRect(BRect(p.x - kFinalHalf, p.y - kFinalHalf, p.x + kFinalHalf, p.y + kFinalHalf));
    }
    drawMarks();
}
