#include "ChoiceTable.h"

#include <StringView.h>

#include <algorithm>

#include "ChoiceRow.h"
#include "ClassColor.h"
#include "DecisionText.h"
#include "Translate.h"

using pentova::format;
using pentova::tr;
using pentova::analysis::DecisionText;

namespace {

constexpr uint32 kResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr float kMarkWidth = 12;
constexpr float kFigureWidth = 44;
constexpr float kGap = 4;
const char kMark[] = "\u25B8";  // the player's own choice

BStringView* cell(BRect frame, alignment align = B_ALIGN_LEFT) {
    auto* view = new BStringView(frame, "choice", "", kResizing, B_WILL_DRAW);
    view->SetAlignment(align);
    return view;
}

}  // namespace

ChoiceTable::ChoiceTable(BPoint leftTop, float width)
    : BView(BRect(leftTop.x, leftTop.y, leftTop.x + width, leftTop.y + kHeight - 1), "choices",
            kResizing, B_WILL_DRAW) {
    SetViewColor(B_TRANSPARENT_COLOR);
}

void ChoiceTable::AttachedToWindow() {
    const float right = Bounds().right;
    const float behindLeft = right - kFigureWidth + 1;
    const float finalRight = behindLeft - kGap - 1;
    const float finalLeft = finalRight - kFigureWidth + 1;
    const float moveRight = finalLeft - kGap - 1;
    auto line = [](float top, float left, float r) {
        return BRect(left, top, r, top + kRowHeight - 1);
    };
    heading = cell(line(0, kMarkWidth, moveRight));
    finalHeading = cell(line(0, finalLeft, finalRight), B_ALIGN_RIGHT);
    behindHeading = cell(line(0, behindLeft, right), B_ALIGN_RIGHT);
    for (BView* v : {static_cast<BView*>(heading), static_cast<BView*>(finalHeading),
                     static_cast<BView*>(behindHeading)})
        AddChild(v);
    // Read as one line a row, from the move; the columns are for the eye.
    for (BStringView* v : {heading, finalHeading, behindHeading}) v->SetAccessibleHidden(true);
    for (int r = 0; r < kRows; ++r) {
        const float top = kRowHeight * (r + 1);
        rows[r].mark = cell(line(top, 0, kMarkWidth - 1));
        rows[r].move = new ChoiceRow(line(top, kMarkWidth, moveRight));
        rows[r].final = cell(line(top, finalLeft, finalRight), B_ALIGN_RIGHT);
        rows[r].behind = cell(line(top, behindLeft, right), B_ALIGN_RIGHT);
        for (BStringView* v : {rows[r].mark, rows[r].move, rows[r].final, rows[r].behind})
            AddChild(v);
        for (BStringView* v : {rows[r].mark, rows[r].final, rows[r].behind})
            v->SetAccessibleHidden(true);
        rows[r].move->SetAccessibleRole(B_ACCESSIBLE_ROLE_LIST_ITEM);
    }
    SetAccessibleRole(B_ACCESSIBLE_ROLE_LIST);
}

void ChoiceTable::show(const std::vector<Choice>& choices, const std::string& header) {
    const bool any = !choices.empty();
    heading->SetText(header.c_str());
    SetAccessibleName(header.c_str());
    // TRANSLATORS: the choice table's columns: the expected final score, and the cost.
    finalHeading->SetText(any ? tr("Final") : "");
    behindHeading->SetText(any ? tr("Cost") : "");
    for (int r = 0; r < kRows; ++r) {
        const Choice* c = r < static_cast<int>(choices.size()) ? &choices[r] : nullptr;
        rows[r].mark->SetText(c && c->chosen ? kMark : "");
        rows[r].move->SetText(c ? c->text.c_str() : "");
        std::string line;
        if (c) {
            // TRANSLATORS: a row of the choice table for screen readers.
            line = format(tr("%1$s: expected final %2$s, cost %3$s"), c->text.c_str(),
                          DecisionText::figure(c->expected).c_str(),
                          DecisionText::cost(c->behind).c_str());
            if (c->chosen) line = format(tr("%s, your choice"), line.c_str());
        }
        rows[r].move->SetAccessibleName(line.c_str());
        rows[r].move->SetAccessibleFocusable(false);
        rows[r].final->SetText(c ? DecisionText::figure(c->expected).c_str() : "");
        rows[r].behind->SetText(c ? DecisionText::cost(c->behind).c_str() : "");
        // What a choice would cost, in its class's colour.
        const auto kind = pentova::analysis::ErrorClass::of(c ? c->behind : 0.0);
        if (rows[r].behind->HighColor() != ClassColor::of(kind)) {
            rows[r].behind->SetHighColor(ClassColor::of(kind));
            rows[r].behind->Invalidate();
        }
    }
    shown_ = static_cast<int>(std::min(choices.size(), static_cast<size_t>(kRows)));
    keepForReader(reader_ < shown_ ? reader_ : 0);
}

void ChoiceTable::keepForReader(int row) {
    // One stop of the Tab order for the list; a row gone takes the focus with it.
    reader_ = row;
    for (int r = 0; r < kRows; ++r) rows[r].move->SetAccessibleFocusable(r == row && r < shown_);
}

void ChoiceTable::step(BView* from, int by) {
    for (int r = 0; r < shown_; ++r) {
        if (rows[r].move != from) continue;
        const int to = std::clamp(r + by, 0, shown_ - 1);
        keepForReader(to);
        rows[to].move->MakeFocus(true);
        return;
    }
}
