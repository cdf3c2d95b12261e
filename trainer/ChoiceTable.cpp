#include "ChoiceTable.h"

#include <Font.h>
#include <StringView.h>

#include <algorithm>
#include <cmath>

#include "ChoiceRow.h"
#include "ClassColor.h"
#include "DecisionText.h"
#include "PanelParts.h"
#include "Translate.h"

using pentova::format;
using pentova::tr;
using pentova::analysis::DecisionText;

namespace {

using pentova::analysis::ErrorClass;

constexpr uint32 kResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr float kMarkWidth = 12;
constexpr float kGap = 4;
constexpr float kKeyGap = 6;  // between two entries of the key
// Room beyond a text's width at 1:1: at a fractional scale the font's
// hinting makes a text a little wider than its width times the scale.
constexpr float kSlack = 4;
const char kMark[] = "\u25B8";  // the player's own choice

// Makes an empty cell; the caller has to add it to the table.
BStringView* cell(BRect frame, alignment align = B_ALIGN_LEFT) {
    auto* view = new BStringView(frame, "choice", "", kResizing, B_WILL_DRAW);
    view->SetAlignment(align);
    return view;
}

void setColor(BStringView* view, rgb_color color) {
    if (view->HighColor() == color) return;
    view->SetHighColor(color);
    view->Invalidate();
}

// A class's name where a column is narrow: the table's and its key's.
std::string shortName(ErrorClass::Kind kind) { return std::string(ErrorClass::narrowName(kind)); }

// The figures' columns: as wide as their widest figure or their heading.
float columnWidth(const char* widest, const char* heading) {
    return std::ceil(
               std::max(be_plain_font->StringWidth(widest), be_plain_font->StringWidth(heading))) +
           kSlack;
}

// The cost a class starts at, as the table shows costs.
double classFrom(ErrorClass::Kind kind) {
    switch (kind) {
        case ErrorClass::Inaccuracy:
            return ErrorClass::kBestBelow;
        case ErrorClass::Mistake:
            return ErrorClass::kMistakeFrom;
        case ErrorClass::Blunder:
            return ErrorClass::kBlunderFrom;
        case ErrorClass::Best:
            break;
    }
    return 0.0;
}

}  // namespace

ChoiceTable::ChoiceTable(BPoint leftTop, float width)
    : BView(BRect(leftTop.x, leftTop.y, leftTop.x + width, leftTop.y + kHeight - 1), "choices",
            kResizing, B_WILL_DRAW) {
    SetViewColor(B_TRANSPARENT_COLOR);
}

void ChoiceTable::AttachedToWindow() {
    // The class column takes the longest class name of the language shown,
    // the figures theirs; the moves the rest.
    float kindWidth = 0;
    for (int k = 0; k < ErrorClass::kCount; ++k)
        kindWidth =
            std::max(kindWidth, be_plain_font->StringWidth(shortName(ErrorClass::Kind(k)).c_str()));
    const float right = Bounds().right;
    const float kindLeft = right - std::ceil(kindWidth) - kSlack;
    const float behindRight = kindLeft - kGap - 1;
    const float behindLeft = behindRight - columnWidth("\u221288.8", tr("Cost"));
    const float finalRight = behindLeft - kGap - 1;
    const float finalLeft = finalRight - columnWidth("888.8", tr("Final"));
    const float moveRight = finalLeft - kGap - 1;
    auto line = [](float top, float left, float r) {
        return BRect(left, top, r, top + kRowHeight - 1);
    };
    heading = cell(line(0, kMarkWidth, moveRight));
    finalHeading = cell(line(0, finalLeft, finalRight), B_ALIGN_RIGHT);
    behindHeading = cell(line(0, behindLeft, behindRight), B_ALIGN_RIGHT);
    for (BView* v : {static_cast<BView*>(heading), static_cast<BView*>(finalHeading),
                     static_cast<BView*>(behindHeading)})
        AddChild(v);
    // Read as one line a row, from the move; the columns are for the eye.
    for (BStringView* v : {heading, finalHeading, behindHeading}) v->SetAccessibleHidden(true);
    for (int r = 0; r < kRows; ++r) {
        const float top = kRowHeight * (r + 1);
        Row& row = rows[r];
        row.mark = cell(line(top, 0, kMarkWidth - 1));
        row.move = new ChoiceRow(line(top, kMarkWidth, moveRight));
        row.final = cell(line(top, finalLeft, finalRight), B_ALIGN_RIGHT);
        row.behind = cell(line(top, behindLeft, behindRight), B_ALIGN_RIGHT);
        row.kind = cell(line(top, kindLeft, right));
        for (BStringView* v : {row.mark, row.move, row.final, row.behind, row.kind}) AddChild(v);
        for (BStringView* v : {row.mark, row.final, row.behind, row.kind})
            v->SetAccessibleHidden(true);
        row.move->SetAccessibleRole(B_ACCESSIBLE_ROLE_LIST_ITEM);
    }
    const float keyTop = kRowHeight * (kRows + 1);
    keyCaption = cell(line(keyTop, 0, right));
    AddChild(keyCaption);
    for (size_t i = 0; i < key.size(); ++i) {
        const auto kind = ErrorClass::Kind(i + 1);
        key[i] = cell(line(keyTop, 0, right));
        // TRANSLATORS: an entry of the key under the choices, a class and the
        // cost it starts at: "mistake −1.0".
        key[i]->SetText(pentova::format(tr("%1$s %2$s"), shortName(kind).c_str(),
                                        DecisionText::cost(classFrom(kind)).c_str())
                            .c_str());
        key[i]->SetHighColor(ClassColor::of(kind));
        key[i]->SetAccessibleHidden(true);
        AddChild(key[i]);
    }
    layOutKey();
    SetAccessibleRole(B_ACCESSIBLE_ROLE_LIST);
}

void ChoiceTable::layOutKey() {
    // Each entry as wide as its text, in a row; the caption goes where the
    // row has no room for it. A reader hears the whole key from the caption.
    std::string spoken = tr("Classes by the cost they start at:");
    float width = 0;
    for (BStringView* entry : key) {
        width += be_plain_font->StringWidth(entry->Text()) + kSlack + kKeyGap;
        spoken += std::string(" ") + entry->Text();
    }
    const char* caption = tr("Classes:");
    const float captionWidth = be_plain_font->StringWidth(caption) + kSlack + kKeyGap;
    const bool roomForCaption = captionWidth + width - kKeyGap <= Bounds().Width();
    keyCaption->SetText(roomForCaption ? caption : "");
    keyCaption->SetAccessibleName(spoken.c_str());
    // Every part as wide as its text, so that a mirrored row keeps them apart.
    keyCaption->ResizeTo(std::ceil(captionWidth - kKeyGap), kRowHeight - 1);
    float x = roomForCaption ? std::ceil(captionWidth) : 0;
    for (BStringView* entry : key) {
        const float w = std::ceil(be_plain_font->StringWidth(entry->Text())) + kSlack;
        entry->MoveTo(x, entry->Frame().top);
        entry->ResizeTo(w, kRowHeight - 1);
        x += w + kKeyGap;
    }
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
        const auto kind = ErrorClass::of(c ? c->behind : 0.0);
        const std::string kindName(ErrorClass::name(kind));  // for a reader, in full
        rows[r].mark->SetText(c && c->chosen ? kMark : "");
        rows[r].move->SetText(c ? c->text.c_str() : "");
        std::string line;
        if (c) {
            // TRANSLATORS: a row of the choice table for screen readers, its class last.
            line = format(tr("%1$s: expected final %2$s, cost %3$s, %4$s"), c->text.c_str(),
                          DecisionText::figure(c->expected).c_str(),
                          DecisionText::cost(c->behind).c_str(), kindName.c_str());
            if (c->chosen) line = format(tr("%s, your choice"), line.c_str());
        }
        rows[r].move->SetAccessibleName(line.c_str());
        rows[r].move->SetAccessibleFocusable(false);
        rows[r].final->SetText(c ? DecisionText::figure(c->expected).c_str() : "");
        rows[r].behind->SetText(c ? DecisionText::cost(c->behind).c_str() : "");
        rows[r].kind->SetText(c ? shortName(kind).c_str() : "");
        // What a choice would cost and its class, in the class's colour.
        setColor(rows[r].behind, ClassColor::of(kind));
        setColor(rows[r].kind, ClassColor::of(kind));
    }
    for (BStringView* v : key) panel::setShown(v, any);
    panel::setShown(keyCaption, any);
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
