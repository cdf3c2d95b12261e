#include "CoachPanel.h"

#include <Box.h>
#include <Button.h>
#include <Font.h>
#include <Message.h>
#include <StringView.h>
#include <Window.h>

#include <algorithm>
#include <vector>

#include "AdviceText.h"
#include "DecisionText.h"
#include "GameLedger.h"
#include "GameReview.h"
#include "ScoreChart.h"
#include "TrainerStats.h"

namespace {

constexpr uint32 kResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr float kLeft = 8;
constexpr float kRight = 292;
constexpr float kLine = 14;  // one text row
constexpr float kFootLine = 13;
constexpr float kTableTop = 78;
constexpr float kNowLeft = 130, kNowRight = 170;
constexpr float kFinalLeft = 180, kFinalRight = 240;
// The dice row sits level with the board's dice.
constexpr float kDiceTop = 257, kDiceBottom = 308;
constexpr float kDieWidth = 36, kDieStep = 44;
constexpr float kMarkTop = 310;
constexpr float kLastTop = 327;
constexpr float kButtonTop = 380, kButtonBottom = 398, kButtonRight = 150;
constexpr int kCostliestShown = 3;
constexpr int kFirstDecisionRow = 2;  // below the score and the luck
const char kContinued[] = "    ";     // a decision's second line
constexpr float kChartTop = kTableTop + CoachPanel::kSummaryLines * kLine + 2;  // below the summary
const rgb_color kChartColor = {236, 236, 236, 255};
const char kHidden[] = "-";

BStringView* textView(BRect frame, const char* text, alignment align = B_ALIGN_LEFT) {
    auto* view = new BStringView(frame, "coach", text, kResizing, B_WILL_DRAW);
    view->SetAlignment(align);
    return view;
}

BRect row(float top, float left = kLeft, float right = kRight) {
    return BRect(left, top, right, top + kLine - 1);
}

// Around a category's row of the table.
BRect rowFrame(int category) {
    const float top = kTableTop + kLine * category;
    return BRect(kLeft - 4, top - 1, kFinalRight + 4, top + kLine);
}

}  // namespace

CoachPanel::CoachPanel(BRect frame)
    : BView(frame, "coach", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {}

void CoachPanel::AttachedToWindow() {
    turnLine = textView(row(6), "Starting");
    BFont bold(be_bold_font);
    turnLine->SetFont(&bold, B_FONT_ALL);
    bestLine = textView(row(24), "");
    finalLine = textView(row(40), "");
    header = textView(row(60), "Category");
    AddChild(turnLine);
    AddChild(bestLine);
    AddChild(finalLine);
    AddChild(header);
    nowHeader = textView(row(60, kNowLeft, kNowRight), "Now", B_ALIGN_RIGHT);
    finalHeader = textView(row(60, kFinalLeft, kFinalRight), "Final", B_ALIGN_RIGHT);
    AddChild(nowHeader);
    AddChild(finalHeader);
    for (int c = 0; c < kCategoryCount; ++c) {
        const float top = kTableTop + kLine * c;
        names[c] = textView(row(top, kLeft, kNowLeft - 1), AdviceText::label(c));
        nowCells[c] = textView(row(top, kNowLeft, kNowRight), "", B_ALIGN_RIGHT);
        finalCells[c] = textView(row(top, kFinalLeft, kFinalRight), "", B_ALIGN_RIGHT);
        AddChild(names[c]);
        AddChild(nowCells[c]);
        AddChild(finalCells[c]);
    }
    bestRow = new BBox(rowFrame(0), nullptr, kResizing, B_WILL_DRAW, B_FANCY_BORDER);
    AddChild(bestRow, names[0]);  // behind the texts
    bestRow->Hide();
    for (int i = 0; i < kSummaryLines; ++i) {
        summary[i] = textView(row(kTableTop + kLine * i), "");
        AddChild(summary[i]);
        summary[i]->Hide();
    }
    chart = new ScoreChart(BRect(kLeft, kChartTop, kRight, kDiceTop - 4));
    chart->SetViewColor(kChartColor);
    AddChild(chart);
    chart->Hide();
    for (int d = 0; d < kDiceCount; ++d) {
        const float left = kLeft + kDieStep * d;
        dieBoxes[d] = new BBox(BRect(left, kDiceTop, left + kDieWidth, kDiceBottom), nullptr,
                               kResizing, B_WILL_DRAW, B_NO_BORDER);
        dieFaces[d] = textView(BRect(left + 3, kDiceTop + 18, left + kDieWidth - 3, kDiceTop + 32),
                               "", B_ALIGN_CENTER);
        dieMarks[d] = textView(row(kMarkTop, left, left + kDieWidth), "", B_ALIGN_CENTER);
        AddChild(dieBoxes[d]);
        AddChild(dieFaces[d]);
        AddChild(dieMarks[d]);
    }
    lastLine = textView(row(kLastTop), "");
    gameLine = textView(row(kLastTop + kFootLine), "");
    statsLine = textView(row(kLastTop + 2 * kFootLine), "");
    scoresLine = textView(row(kLastTop + 3 * kFootLine), "");
    noteLine = textView(row(kButtonTop + 3, kButtonRight + 8, kRight), "");
    hideButton = new BButton(BRect(kLeft, kButtonTop, kButtonRight, kButtonBottom), "hide",
                             "Hide advice (A)", new BMessage(kToggleAdvice), kResizing,
                             B_WILL_DRAW | B_NAVIGABLE);
    AddChild(lastLine);
    AddChild(gameLine);
    AddChild(statsLine);
    AddChild(scoresLine);
    AddChild(noteLine);
    AddChild(hideButton);
    hideButton->SetTarget(Window());
    prepareReading();
}

void CoachPanel::prepareReading() {
    // Each category row reads as one line from its name; the columns beside
    // it, the headers and the dice row (the best move says it) are for the eye.
    for (BStringView* view : {nowHeader, finalHeader}) view->SetAccessibleHidden(true);
    header->SetAccessibleHidden(true);
    for (int c = 0; c < kCategoryCount; ++c) {
        nowCells[c]->SetAccessibleHidden(true);
        finalCells[c]->SetAccessibleHidden(true);
    }
    for (int d = 0; d < kDiceCount; ++d) {
        dieBoxes[d]->SetAccessibleHidden(true);
        dieFaces[d]->SetAccessibleHidden(true);
        dieMarks[d]->SetAccessibleHidden(true);
    }
    bestRow->SetAccessibleHidden(true);
    chart->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
    chart->SetAccessibleName("Expected final score chart");
    hideButton->SetAccessibleDescription("Shortcut: the A key hides or shows the advice");
}

void CoachPanel::readRows(const BoardState& state, const Advice* advice, bool hidden) {
    for (int c = 0; c < kCategoryCount; ++c) {
        std::string line = AdviceText::label(c);
        const pentova::strategy::CategoryOption* option =
            advice ? advice->categoryOption(c) : nullptr;
        if (state.used[c]) {
            line += ": used";
        } else if (state.rolls > 0 && option) {
            line += ": " + std::to_string(option->points) + " now";
            if (!hidden) line += ", expected final " + AdviceText::figure(option->expected);
            if (advice && !hidden && advice->best.kind == Action::Kind::Score &&
                advice->best.category == c)
                line += ", best";
        }
        names[c]->SetAccessibleName(line.c_str());
    }
}

void CoachPanel::showCategories(bool shown) {
    auto show = [shown](BView* v) {
        if (shown && v->IsHidden()) v->Show();
        if (!shown && !v->IsHidden()) v->Hide();
    };
    for (BStringView* view : {header, nowHeader, finalHeader}) show(view);
    for (int c = 0; c < kCategoryCount; ++c) {
        show(names[c]);
        show(nowCells[c]);
        show(finalCells[c]);
    }
    std::vector<BView*> views(summary.begin(), summary.end());
    views.push_back(chart);
    for (BView* view : views) {
        if (shown && !view->IsHidden()) view->Hide();
        if (!shown && view->IsHidden()) view->Show();
    }
}

void CoachPanel::showAdvice(const BoardState& state, const Advice* advice, bool hidden,
                            const std::string& status) {
    turnLine->SetText(AdviceText::turn(state).c_str());
    hideButton->SetLabel(hidden ? "Show advice (A)" : "Hide advice (A)");
    showCategories(!state.game_over);
    if (state.game_over && !hidden && advice && advice->best.kind == Action::Kind::Roll) {
        // Rolls after the last entry set the faces the next game starts with.
        bestLine->SetText(("Before New Game: " + AdviceText::move(advice->best, state)).c_str());
        finalLine->SetText(
            ("Next game's expected final score " + AdviceText::figure(advice->best.expected))
                .c_str());
    } else if (state.game_over) {
        bestLine->SetText("Best: New Game");
        finalLine->SetText("");
    } else if (hidden) {
        bestLine->SetText("Advice hidden: press A to show it");
        finalLine->SetText("");
    } else if (!advice) {
        bestLine->SetText(status.c_str());
        finalLine->SetText("");
    } else {
        bestLine->SetText(("Best: " + AdviceText::move(advice->best, state)).c_str());
        finalLine->SetText(
            ("Expected final score " + AdviceText::figure(advice->best.expected)).c_str());
    }
    for (int c = 0; c < kCategoryCount; ++c) {
        const bool open = !state.used[c];
        const pentova::strategy::CategoryOption* option =
            advice ? advice->categoryOption(c) : nullptr;
        const bool scores = open && state.rolls > 0 && option;
        nowCells[c]->SetText(scores ? std::to_string(option->points).c_str() : "");
        if (!scores)
            finalCells[c]->SetText("");
        else
            finalCells[c]->SetText(hidden ? kHidden : AdviceText::figure(option->expected).c_str());
    }
    showDice(state, advice, hidden);
    readRows(state, advice, hidden);
    const bool enter =
        advice && !hidden && !state.game_over && advice->best.kind == Action::Kind::Score;
    if (enter) {
        const BRect frame = rowFrame(advice->best.category);
        bestRow->MoveTo(frame.left, frame.top);
    }
    if (enter && bestRow->IsHidden()) bestRow->Show();
    if (!enter && !bestRow->IsHidden()) bestRow->Hide();
}

void CoachPanel::showDice(const BoardState& state, const Advice* advice, bool hidden) {
    const bool marks =
        advice && !hidden && advice->best.kind == Action::Kind::Roll && !state.game_over;
    for (int d = 0; d < kDiceCount; ++d) {
        const bool seen = state.facesVisible && !state.game_over;
        dieFaces[d]->SetText(seen ? std::to_string(state.faces[d]).c_str() : "");
        const bool hold = marks && advice->best.hold[d];
        dieBoxes[d]->SetBorder(hold ? B_FANCY_BORDER : B_NO_BORDER);
        dieMarks[d]->SetText(!marks || !seen ? "" : hold ? "hold" : "roll");
    }
}

void CoachPanel::showLedger(const GameLedger& ledger) {
    if (const GameLedger::Decision* d = ledger.lastJudged()) {
        std::string text = "Last decision: " + AdviceText::loss(d->loss);
        if (d->loss >= 0.05) text += " (best: " + AdviceText::move(d->best, d->before) + ")";
        lastLine->SetText(text.c_str());
    } else {
        lastLine->SetText("");
    }
    gameLine->SetText(("This game: " + AdviceText::loss(ledger.totalLoss()) + " over " +
                       std::to_string(ledger.decisions().size()) + " decisions")
                          .c_str());
}

void CoachPanel::showSummary(const pentova::analysis::GameReview& review) {
    using pentova::analysis::DecisionText;
    using pentova::analysis::GameRating;
    summary[0]->SetText(("Final score " + std::to_string(review.finalScore()) + " against " +
                         AdviceText::figure(review.startExpectation()) + " expected")
                            .c_str());
    summary[1]->SetText(("Decisions " + DecisionText::cost(review.decisionLoss()) + ", luck " +
                         DecisionText::luck(review.luck()) + ": " +
                         std::string(GameRating::name(review.rating())))
                            .c_str());
    // The costliest decisions, each on one line where it fits, else on two.
    std::vector<std::string> rows;
    for (const auto& d : review.costliest(kCostliestShown)) {
        std::vector<std::string> mine{DecisionText::summary(d)};
        if (summary[kFirstDecisionRow]->StringWidth(mine[0].c_str()) >
            summary[kFirstDecisionRow]->Bounds().Width())
            mine = {DecisionText::what(d) + ";", kContinued + DecisionText::better(d)};
        if (rows.size() + mine.size() > kSummaryLines - kFirstDecisionRow) break;
        rows.insert(rows.end(), mine.begin(), mine.end());
    }
    if (rows.empty()) rows.push_back("Every decision was the best");
    for (int i = kFirstDecisionRow; i < kSummaryLines; ++i) {
        const size_t at = static_cast<size_t>(i - kFirstDecisionRow);
        summary[i]->SetText(at < rows.size() ? rows[at].c_str() : "");
    }
    chart->setSeries(review.series());
    chart->SetAccessibleDescription(chartSummary(review.series()).c_str());
}

std::string CoachPanel::chartSummary(const std::vector<double>& series) {
    // The turns' expectations, then the final score: where it started, its
    // lowest and highest, and where it ended.
    std::vector<double> known;
    for (double value : series) {
        if (value >= 0) known.push_back(value);
    }
    if (known.empty()) return "No turns";
    double low = known.front();
    double high = known.front();
    for (double value : known) {
        low = std::min(low, value);
        high = std::max(high, value);
    }
    return "Expected final score from " + AdviceText::figure(known.front()) + " at the start, " +
           "between " + AdviceText::figure(low) + " and " + AdviceText::figure(high) +
           ", final score " + AdviceText::figure(known.back());
}

void CoachPanel::showStats(const TrainerStats& stats, const std::string& message) {
    std::string text = "Games " + std::to_string(stats.games());
    if (stats.games() > 0) {
        text += ", best " + std::to_string(stats.best()) + ", mean " +
                AdviceText::figure(stats.meanScore()) + ", loss " +
                AdviceText::figure(stats.meanDecisionLoss()) + "/decision";
    }
    statsLine->SetText(text.c_str());
    std::string last = stats.lastScores().empty() ? "" : "Last scores:";
    for (auto it = stats.lastScores().rbegin(); it != stats.lastScores().rend(); ++it)
        last += " " + std::to_string(*it);  // newest first
    scoresLine->SetText(last.c_str());
    noteLine->SetText(message.c_str());
}
