#include "ReviewPage.h"

#include <Button.h>
#include <Message.h>
#include <Window.h>

#include "ChoiceTable.h"
#include "DecisionText.h"
#include "ReviewTour.h"
#include "TextWrap.h"
#include "TrainerPages.h"

using namespace panel;
using pentova::analysis::DecisionText;

namespace {
constexpr float kFootTop = kTableTop + ChoiceTable::kHeight + 4;
// The second row holds three: closing, with its longer label, then the errors back and on.
constexpr float kCloseRight = 118, kPreviousErrorRight = 204;
const char kReviewHint[] = "Review: \u2190 \u2192 a decision, \u2191 \u2193 a turn, Esc to close";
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
    previousButton_ = button(buttonFrame(kFirstButtonRow, false), "previous", "\u2190 Previous",
                             step(-1), "Shortcut: the Left key; Up goes a turn back");
    nextButton_ = button(buttonFrame(kFirstButtonRow, true), "next", "Next \u2192", step(1),
                         "Shortcut: the Right key; Down goes a turn on");
    const BRect second = buttonFrame(kSecondButtonRow, false);
    button(BRect(kLeft, second.top, kCloseRight, second.bottom), "close", "Close review (Esc)",
           new BMessage(kOpenReview), "Shortcut: the Escape key");
    auto error = [](int by) {
        auto* m = new BMessage(kReviewError);
        m->AddInt32("by", by);
        return m;
    };
    previousErrorButton_ =
        button(BRect(kCloseRight + 2, second.top, kPreviousErrorRight, second.bottom),
               "previous error", "\u2190 Error (B)", error(-1),
               "Shortcut: the B key goes back to the mistake or blunder before");
    nextErrorButton_ = button(BRect(kPreviousErrorRight + 2, second.top, kRight, second.bottom),
                              "next error", "Error (N) \u2192", error(1),
                              "Shortcut: the N key goes on to the next mistake or blunder");
}

void ReviewPage::show(const ReviewTour& tour, bool judging) {
    previousButton_->SetEnabled(tour.at() > 0);
    nextButton_->SetEnabled(tour.at() + 1 < tour.size());
    previousErrorButton_->SetEnabled(tour.hasError(-1));
    nextErrorButton_->SetEnabled(tour.hasError(1));
    for (BStringView* line : positionLines_) line->SetText("");
    if (tour.empty()) {
        head_.set(judging ? "Review: judging the game..." : "Review: no decisions", "", "", "");
        choices_->show({}, "");
        hint_->SetText("");
        foot_.layout(kFootTop);
        return;
    }
    const ReviewTour::Step& s = tour.current();
    const std::string head[] = {
        "Decision " + std::to_string(tour.at() + 1) + " of " + std::to_string(tour.size()),
        DecisionText::when(s.chosen, s.before),
        "You " + DecisionText::done(s.chosen, s.before) + ": " + DecisionText::costAndClass(s.cost),
        "Best: " + DecisionText::advice(s.best, s.before)};
    head_.set(head[0], head[1], head[2], head[3]);
    // Each step, heard as it comes, wherever the focus is.
    const std::string step = head[0] + ". " + head[1] + ". " + head[2] + ". " + head[3];
    if (step != spoken_ && Window() != nullptr) Window()->AnnounceAccessible(step.c_str());
    spoken_ = step;
    choices_->show(tour.choices(ChoiceTable::kRows), "Choices, best first; yours marked");
    hint_->SetText(kReviewHint);
    std::vector<std::string> lines = positionText(s.before);
    for (int i = 0; i < kPositionLines; ++i)
        positionLines_[i]->SetText(i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
    foot_.layout(kFootTop);
}

std::vector<std::string> ReviewPage::positionText(const BoardState& s) const {
    std::string dice = "Dice";
    for (int face : s.faces) dice += " " + std::to_string(face);
    dice += s.rolls == 0 ? ", before the first roll"
                         : ", after roll " + std::to_string(s.rolls) + " of " +
                               std::to_string(kRollsPerTurn);
    // The board's own names for its sums.
    std::vector<std::string> lines{dice, "Top Score " + std::to_string(s.upper_sum) +
                                             " of 63, Grand Total " + std::to_string(s.total())};
    std::string open;
    for (int c = 0; c < kCategoryCount; ++c)
        if (!s.used[c])
            open += std::string(open.empty() ? "Open: " : ", ") + DecisionText::label(c);
    for (const std::string& l : TextWrap::lines(*positionLines_[0], open, kRight - kLeft))
        lines.push_back(l);
    return lines;
}
