#include "LossView.h"

#include <StringView.h>

#include "DecisionText.h"
#include "PanelParts.h"
#include "Translate.h"

using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::analysis::DecisionText;
using pentova::analysis::LossBreakdown;

namespace {
constexpr float kInset = 4;
constexpr float kColumnGap = 12;
constexpr int kLeftColumnRows = 7;  // the upper six and 3 of a Kind; the rest on the right
constexpr float kFigureWidth = 36;  // "−12.3"
}  // namespace

LossView::LossView(BRect frame) : BView(frame, "losses", panel::kResizing, B_WILL_DRAW) {}

void LossView::AttachedToWindow() {
    const float width = Bounds().Width();
    const float column = (width - 2 * kInset - kColumnGap) / 2;
    auto line = [](float top, float left, float right) {
        return BRect(left, top, right, top + kRowHeight - 1);
    };
    auto build = [this, &line](Line& l, float top, float left, float right) {
        l.label = panel::textView(line(top, left, right - kFigureWidth - 1), "");
        l.figure = panel::textView(line(top, right - kFigureWidth, right), "", B_ALIGN_RIGHT);
        l.figure->SetAccessibleHidden(true);
        AddChild(l.label);
        AddChild(l.figure);
    };
    heading_ = panel::textView(line(1, kInset, width - kInset), "");
    AddChild(heading_);
    for (int c = 0; c < kCategoryCount; ++c) {
        const bool left = c < kLeftColumnRows;
        const float top = 1 + kRowHeight * (1 + (left ? c : c - kLeftColumnRows));
        const float from = left ? kInset : kInset + column + kColumnGap;
        build(categories_[c], top, from, from + column);
    }
    for (int p = 0; p < LossBreakdown::kPhases; ++p)
        build(phases_[p], 1 + kRowHeight * (1 + kLeftColumnRows + p), kInset, width - kInset);
}

std::string LossView::heading(const LossSurvey::Facts& f) {
    if (f.records == 0) return tr("No finished game kept yet");
    if (f.judged < f.records)
        // TRANSLATORS: the kept games are judged one by one before their loss is shown.
        return format(tr("Judging the kept games: %1$d of %2$d..."), f.judged, f.records);
    // TRANSLATORS: the heading of the loss by category and by phase of the game.
    return format(
        trn("Loss a game, mean of %d kept game", "Loss a game, mean of %d kept games", f.records),
        f.records);
}

void LossView::showLine(const Line& l, const char* label, const std::string& figure) {
    l.label->SetText(figure.empty() ? "" : label);
    l.figure->SetText(figure.c_str());
    // TRANSLATORS: a line of the loss by category for screen readers: "Full House: −1.2".
    l.label->SetAccessibleName(
        figure.empty() ? "" : format(tr("%1$s: %2$s"), label, figure.c_str()).c_str());
}

void LossView::show(const LossSurvey::Facts& f) {
    heading_->SetText(heading(f).c_str());
    const bool done = f.records > 0 && f.judged == f.records && f.losses.games() > 0;
    const double games = done ? f.losses.games() : 1;
    for (int c = 0; c < kCategoryCount; ++c)
        showLine(categories_[c], DecisionText::label(c),
                 done ? DecisionText::loss(f.losses.byCategory(c) / games) : "");
    for (int p = 0; p < LossBreakdown::kPhases; ++p) {
        const auto phase = LossBreakdown::Phase(p);
        showLine(phases_[p], std::string(LossBreakdown::name(phase)).c_str(),
                 done ? DecisionText::loss(f.losses.byPhase(phase) / games) : "");
    }
}
