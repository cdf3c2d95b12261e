#include "ReviewPage.h"

#include <Button.h>
#include <Message.h>
#include <Window.h>

#include "ChoiceTable.h"
#include "DecisionText.h"
#include "ReviewTour.h"
#include "TextWrap.h"
#include "TrainerPages.h"
#include "Translate.h"

using namespace panel;
using pentova::format;
using pentova::tr;
using pentova::analysis::DecisionText;

namespace {
constexpr float kFootTop = kTableTop + ChoiceTable::kHeight + 4;
// The second row holds three: closing, with its longer label, then the errors back and on.
constexpr float kCloseRight = 118, kPreviousErrorRight = 204;
constexpr const char* kReviewHint =
    pentova::noop("Review: \u2190 \u2192 a decision, \u2191 \u2193 a turn, Esc to close");
}  // namespace

ReviewPage::ReviewPage(BRect frame) : BView(frame, "review", kResizing, 0) {}

void ReviewPage::AttachedToWindow() {
    head_.build(this);
    choices_ = new ChoiceTable(BPoint(kLeft, kTableTop), kRight - kLeft);
    AddChild(choices_);
    hint_ = textView(row(kFootTop), "");
    std::vector<BStringView*> own{hint_};
    for (auto& line : positionLines_) own.push_back(line = textView(row(kFootTop), ""));
    foot_.build(this, own);
    auto button = [this](BRect frame, const char* name, const char* label, BMessage* message,
                         const char* key) {
        return addButton(this, frame, name, label, message, key);
    };
    auto step = [](int by) {
        auto* m = new BMessage(kReviewStep);
        m->AddInt32("by", by);
        return m;
    };
    previousButton_ = button(buttonFrame(kFirstButtonRow, false), "previous", tr("\u2190 Previous"),
                             step(-1), tr("Shortcut: the Left key; Up goes a turn back"));
    nextButton_ = button(buttonFrame(kFirstButtonRow, true), "next", tr("Next \u2192"), step(1),
                         tr("Shortcut: the Right key; Down goes a turn on"));
    const BRect second = buttonFrame(kSecondButtonRow, false);
    button(BRect(kLeft, second.top, kCloseRight, second.bottom), "close", tr("Close review (Esc)"),
           new BMessage(kOpenReview), tr("Shortcut: the Escape key"));
    auto error = [](int by) {
        auto* m = new BMessage(kReviewError);
        m->AddInt32("by", by);
        return m;
    };
    previousErrorButton_ =
        button(BRect(kCloseRight + 2, second.top, kPreviousErrorRight, second.bottom),
               "previous error", tr("\u2190 Error (B)"), error(-1),
               tr("Shortcut: the B key goes back to the mistake or blunder before"));
    nextErrorButton_ = button(BRect(kPreviousErrorRight + 2, second.top, kRight, second.bottom),
                              "next error", tr("Error (N) \u2192"), error(1),
                              tr("Shortcut: the N key goes on to the next mistake or blunder"));
}

void ReviewPage::show(const ReviewTour& tour, bool judging) {
    previousButton_->SetEnabled(tour.at() > 0);
    nextButton_->SetEnabled(tour.at() + 1 < tour.size());
    previousErrorButton_->SetEnabled(tour.hasError(-1));
    nextErrorButton_->SetEnabled(tour.hasError(1));
    for (BStringView* line : positionLines_) line->SetText("");
    if (tour.empty()) {
        head_.set(judging ? tr("Review: judging the game...") : tr("Review: no decisions"), "", "",
                  "");
        choices_->show({}, "");
        hint_->SetText("");
        foot_.layout(kFootTop);
        return;
    }
    const ReviewTour::Step& s = tour.current();
    const std::string head[] = {
        format(tr("Decision %1$d of %2$d"), static_cast<int>(tour.at() + 1),
               static_cast<int>(tour.size())),
        DecisionText::when(s.chosen, s.before),
        format(tr("You %1$s: %2$s"), DecisionText::done(s.chosen, s.before).c_str(),
               DecisionText::costAndClass(s.cost).c_str()),
        format(tr("Best: %s"), DecisionText::advice(s.best, s.before).c_str())};
    head_.set(head[0], head[1], head[2], head[3]);
    // Each step, heard as it comes, wherever the focus is.
    // TRANSLATORS: the review's step for screen readers, its four lines as sentences.
    const std::string step = format(tr("%1$s. %2$s. %3$s. %4$s"), head[0].c_str(), head[1].c_str(),
                                    head[2].c_str(), head[3].c_str());
    if (step != spoken_ && Window() != nullptr) Window()->AnnounceAccessible(step.c_str());
    spoken_ = step;
    choices_->show(tour.choices(ChoiceTable::kRows), tr("Choices, best first; yours marked"));
    hint_->SetText(tr(kReviewHint));
    std::vector<std::string> lines = positionText(s.before);
    for (int i = 0; i < kPositionLines; ++i)
        positionLines_[i]->SetText(i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
    foot_.layout(kFootTop);
}

void ReviewPage::sayAgain() {
    if (Window() != nullptr && !spoken_.empty()) Window()->AnnounceAccessible(spoken_.c_str());
}

std::vector<std::string> ReviewPage::positionText(const BoardState& s) const {
    std::string faces;
    for (int face : s.faces) faces += (faces.empty() ? "" : " ") + std::to_string(face);
    // TRANSLATORS: the dice of a position under review: "Dice 1 4 4 6 2, after roll 1 of 3".
    const std::string dice = s.rolls == 0
                                 ? format(tr("Dice %s, before the first roll"), faces.c_str())
                                 : format(tr("Dice %1$s, after roll %2$d of %3$d"), faces.c_str(),
                                          s.rolls, kRollsPerTurn);
    // The board's own names for its sums.
    std::vector<std::string> lines{
        dice, format(tr("%1$s %2$d of %3$d, %4$s %5$d"), tr("Top Score"), s.upper_sum,
                     kUpperBonusThreshold, tr("Grand Total"), s.total())};
    std::string open;
    for (int c = 0; c < kCategoryCount; ++c)
        if (!s.used[c])
            open = open.empty() ? format(tr("Open: %s"), DecisionText::label(c))
                                : format(tr("%1$s, %2$s"), open.c_str(), DecisionText::label(c));
    for (const std::string& l : TextWrap::lines(*positionLines_[0], open, kRight - kLeft))
        lines.push_back(l);
    return lines;
}
