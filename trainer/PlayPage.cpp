#include "PlayPage.h"

#include <Button.h>
#include <Message.h>
#include <Window.h>

#include <algorithm>
#include <utility>

#include "ChoiceTable.h"
#include "DecisionText.h"
#include "ScoreChart.h"
#include "TextWrap.h"
#include "TrainerPages.h"
#include "Translate.h"

using namespace panel;
using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;
using pentova::analysis::GameRating;

namespace {

constexpr float kFootTop = kTableTop + ChoiceTable::kHeight + 4;
constexpr float kChartBottom = 286;
constexpr float kGameOverFootTop = kChartBottom + 4;
// The second row holds three: practice, with its longer label, then review and history.
constexpr float kPracticeRight = 118, kReviewRight = 204;
constexpr int kCostliestFirstRow = 2;
// Room left at a line's end: at scale 2 a line's ink runs a little wider
// than its measure at scale 1.
constexpr float kWrapSlack = 10;
constexpr const char* kExpectedMeaning = pentova::noop(
    "Expected final score: the points on the card plus what the best play from here adds on "
    "average, in points.");

// A summary line that opens the review at its decision when clicked.
class DecisionLine : public BStringView {
public:
    explicit DecisionLine(BRect frame)
        : BStringView(frame, "decision", "", kResizing, B_WILL_DRAW) {}
    void MouseDown(BPoint /*where*/) override {
        if (step < 0 || !Window()) return;
        BMessage open(kReviewDecision);
        open.AddInt32("step", step);
        Window()->PostMessage(&open);
    }
    int step = -1;  // in the game's record
};

}  // namespace

PlayPage::PlayPage(BRect frame) : BView(frame, "play", kResizing, 0) {}

void PlayPage::AttachedToWindow() {
    head_.build(this);
    choices_ = new ChoiceTable(BPoint(kLeft, kTableTop), kRight - kLeft);
    AddChild(choices_);
    for (int i = 0; i < kSummaryLines; ++i) {
        summary_[i] = new DecisionLine(row(kTableTop + kLine * i));
        AddChild(summary_[i]);
        summary_[i]->Hide();
    }
    for (int i = 0; i < kWhyLines; ++i) {
        why_[i] = textView(row(kTableTop + kLine * i), "");
        AddChild(why_[i]);
        why_[i]->Hide();
    }
    chart_ = new ScoreChart(BRect(kLeft, kTableTop, kRight, kChartBottom));
    chart_->SetViewColor(kChartColor);
    AddChild(chart_);
    chart_->Hide();
    tableNote_ = textView(row(kFootTop), "");
    for (auto& line : ruleLines_) line = textView(row(kFootTop), "");
    lastLine_ = textView(row(kFootTop), "");
    gameLine_ = textView(row(kFootTop), "");
    foot_.build(this, {tableNote_, ruleLines_[0], ruleLines_[1], lastLine_, gameLine_});

    auto button = [this](BRect frame, const char* label, uint32 what, const char* key) {
        return addButton(this, frame, "coach", label, new BMessage(what), key);
    };
    // TRANSLATORS: the letter in brackets is the button's key, which stays.
    hideButton_ = button(buttonFrame(kFirstButtonRow, false), tr("Hide advice (A)"), kToggleAdvice,
                         tr("Shortcut: the A key hides or shows the advice"));
    followButton_ = button(buttonFrame(kFirstButtonRow, true), tr("Play the best (F)"),
                           kFollowAdvice, tr("Shortcut: the F key plays the advised move"));
    const BRect second = buttonFrame(kSecondButtonRow, false);
    practiceButton_ =
        button(BRect(kLeft, second.top, kPracticeRight, second.bottom), tr("Practice (P)"),
               kTogglePractice, tr("Shortcut: the P key turns practice on or off"));
    reviewButton_ =
        button(BRect(kPracticeRight + 2, second.top, kReviewRight, second.bottom), tr("Review (R)"),
               kOpenReview, tr("Shortcut: the R key opens or closes the review of the last game"));
    historyButton_ = button(
        BRect(kReviewRight + 2, second.top, kRight, second.bottom), tr("History (H)"),
        kToggleHistory, tr("Shortcut: the H key shows the progress over every game, or goes back"));
    // The chart is an image with a summary; the table's rows read as one line each.
    chart_->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
    chart_->SetAccessibleName(tr("Expected final score chart"));
}

void PlayPage::showWhy(const std::string& why) {
    std::vector<std::string> lines = TextWrap::lines(*why_[0], why, kRight - kLeft - kWrapSlack);
    lines.insert(lines.begin(), tr("Why (W goes back to the choices):"));
    // What every figure here is, once.
    const std::vector<std::string> meaning =
        TextWrap::lines(*why_[0], tr(kExpectedMeaning), kRight - kLeft - kWrapSlack);
    if (lines.size() + 1 + meaning.size() <= kWhyLines) {  // the reason itself comes first
        lines.push_back("");
        lines.insert(lines.end(), meaning.begin(), meaning.end());
    }
    for (int i = 0; i < kWhyLines; ++i)
        why_[i]->SetText(i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
}

void PlayPage::show(const PlayFacts& f) {
    const bool over = f.state.game_over;
    head_.turn->SetText(DecisionText::turn(f.state).c_str());
    head_.mode->SetText(modeText(f));
    hideButton_->SetLabel(f.hidden ? tr("Show advice (A)") : tr("Hide advice (A)"));
    practiceButton_->SetLabel(practice() ? tr("Stop practice (P)") : tr("Practice (P)"));
    reviewButton_->SetEnabled(f.canReview);
    followButton_->SetEnabled(!practice() && !f.hidden && f.advice);
    tableNote_->SetText("");
    for (BStringView* line : ruleLines_) line->SetText("");
    const bool why = f.why && !over;
    setShown(choices_, !over && !why);
    for (BStringView* line : why_) setShown(line, why);
    if (why) showWhy(*f.why);
    for (BStringView* line : summary_) setShown(line, over);
    setShown(chart_, over);
    showAdvice(f);
    if (why) tableNote_->SetText("");  // of the table, which the reason covers
    showGameLines(f);
    if (over) showSummary(f);
    foot_.layout(over ? kGameOverFootTop : kFootTop);
    speak(f);
}

void PlayPage::speak(const PlayFacts& f) {
    BWindow* window = Window();
    if (window == nullptr) return;
    // What the lines say, once each time it changes; nothing while the
    // advice is hidden or still being worked out.
    const std::string decision = lastLine_->Text();
    if (decision != spokenDecision_) {
        spokenDecision_ = decision;
        if (!decision.empty()) window->AnnounceAccessible(decision.c_str());
    }
    std::string advice;
    if (!f.hidden && f.advice) {
        advice = head_.best->Text();
        if (head_.final->Text()[0] != '\0') advice += ". " + std::string(head_.final->Text());
    }
    if (advice != spokenAdvice_) {
        spokenAdvice_ = advice;
        if (!advice.empty()) window->AnnounceAccessible(advice.c_str());
    }
}

void PlayPage::sayAgain() {
    BWindow* window = Window();
    if (window == nullptr) return;
    if (spokenDecision_.empty() && spokenAdvice_.empty()) {
        // TRANSLATORS: said to a screen reader's user who asks for the advice
        // again (the S key) while there is none (hidden, or still worked out).
        window->AnnounceAccessible(tr("No advice to repeat"));
        return;
    }
    std::string text = spokenDecision_;
    if (!spokenAdvice_.empty()) text += (text.empty() ? "" : ". ") + spokenAdvice_;
    window->AnnounceAccessible(text.c_str());
}

bool PlayPage::fits(const std::string& line) const {
    return summary_[0]->StringWidth(line.c_str()) <= summary_[0]->Bounds().Width() - kWrapSlack;
}

void PlayPage::listEveryBlunder(const std::vector<pentova::analysis::ReviewedDecision>& costliest,
                                size_t first,
                                std::vector<std::pair<std::string, int>>& rows) const {
    std::vector<const pentova::analysis::ReviewedDecision*> blunders;
    for (const auto& d : costliest)
        if (d.kind == ErrorClass::Blunder) blunders.push_back(&d);
    size_t listed = 0;
    for (size_t i = first; i < rows.size(); ++i)
        if (i == first || rows[i].second != rows[i - 1].second) listed += rows[i].second >= 0;
    if (listed >= blunders.size()) return;
    // Not all fit in full: every blunder a short line, the last line naming the rest.
    rows.resize(first);
    const size_t room = kSummaryLines - first;
    for (size_t i = 0; i < blunders.size() && rows.size() < kSummaryLines; ++i) {
        const auto& d = *blunders[i];
        if (i + 1 == room && blunders.size() > room) {
            const int more = static_cast<int>(blunders.size() - i);
            const std::string rest =
                format(trn("and %d more blunder", "and %d more blunders", more), more);
            std::string turns;
            for (size_t j = i; j < blunders.size(); ++j)
                turns += (j == i ? "" : " ") + std::to_string(blunders[j]->before.turn());
            // TRANSLATORS: "and 2 more blunders, turns 7 11".
            const std::string both = format(tr("%1$s, turns %2$s"), rest.c_str(), turns.c_str());
            rows.push_back({fits(both) ? both : rest, d.step});
            break;
        }
        const std::string cost = ": " + DecisionText::cost(d.cost);
        const std::string full = DecisionText::what(d) + cost;
        rows.push_back({fits(full) ? full : DecisionText::when(d.chosen, d.before) + cost, d.step});
    }
}

void PlayPage::showSummary(const PlayFacts& f) {
    std::vector<std::pair<std::string, int>> rows;  // each line, and the record step it opens
    const GameOverFacts* o = f.over ? &*f.over : nullptr;
    if (!o) {
        rows = {{format(tr("Final score %d"), f.state.total()), -1},
                {tr("Judging the game..."), -1}};
    } else {
        // TRANSLATORS: "Final score 231 against 254.6 expected".
        rows.push_back({format(tr("Final score %1$d against %2$s expected"), o->finalScore,
                               DecisionText::figure(o->start).c_str()),
                        -1});
    }
    if (o && f.hidden) rows.push_back({tr("Advice hidden: press A to see the decisions"), -1});
    if (o && !f.hidden) {
        // TRANSLATORS: the decisions' total cost, the luck and the game's rating:
        // "Decisions −12.3, luck +4.1: Strong".
        rows.push_back(
            {format(tr("Decisions %1$s, luck %2$s: %3$s"), DecisionText::cost(o->loss).c_str(),
                    DecisionText::luck(o->luck).c_str(),
                    std::string(GameRating::name(o->rating)).c_str()),
             -1});
        // The costliest decisions, each on one line where it fits, else on two.
        const size_t first = rows.size();
        for (const auto& d : o->costliest) {
            std::vector<std::string> mine{DecisionText::summary(d)};
            if (!fits(mine[0]))
                mine = {format(tr("%s;"), DecisionText::what(d).c_str()),
                        "    " + DecisionText::better(d)};
            if (rows.size() + mine.size() > kSummaryLines) break;
            for (const std::string& line : mine) rows.push_back({line, d.step});
        }
        listEveryBlunder(o->costliest, first, rows);
        if (rows.size() == kCostliestFirstRow)
            rows.push_back({tr("Every decision was the best"), -1});
    }
    for (int i = 0; i < kSummaryLines; ++i) {
        auto* line = static_cast<DecisionLine*>(summary_[i]);
        const bool used = i < static_cast<int>(rows.size());
        line->SetText(used ? rows[i].first.c_str() : "");
        line->step = used ? rows[i].second : -1;
    }
    chart_->setSeries(o ? o->series : std::vector<double>{},
                      o ? o->classes : std::vector<int>(kCategoryCount, 0));
    chart_->SetAccessibleDescription(chartSummary(chart_->series()).c_str());
    placeChart();
}

void PlayPage::placeChart() {
    // Right below the summary's last line, down to the foot.
    int used = 0;
    for (int i = 0; i < kSummaryLines; ++i)
        if (summary_[i]->Text()[0] != '\0') used = i + 1;
    const float top = kTableTop + used * kLine + 4;
    chart_->MoveTo(kLeft, top);
    chart_->ResizeTo(kRight - kLeft, kChartBottom - top);
}

std::string PlayPage::chartSummary(const std::vector<double>& series) {
    // The turns' expectations, then the final score: where it started, its
    // lowest and highest, and where it ended.
    std::vector<double> known;
    for (double value : series)
        if (value >= 0) known.push_back(value);
    if (known.empty()) return tr("No turns");
    const auto [low, high] = std::minmax_element(known.begin(), known.end());
    // TRANSLATORS: the chart for screen readers, in points.
    return format(tr("Expected final score from %1$s at the start, between %2$s and %3$s, final "
                     "score %4$s"),
                  DecisionText::figure(known.front()).c_str(), DecisionText::figure(*low).c_str(),
                  DecisionText::figure(*high).c_str(), DecisionText::figure(known.back()).c_str());
}
