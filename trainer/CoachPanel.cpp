#include "CoachPanel.h"

#include <Button.h>
#include <Font.h>
#include <Message.h>
#include <StringView.h>
#include <Window.h>

#include <algorithm>
#include <utility>

#include "AdviceText.h"
#include "ChoiceTable.h"
#include "DecisionText.h"
#include "ErrorClass.h"
#include "GameLedger.h"
#include "GameReview.h"
#include "RankedChoices.h"
#include "ReviewTour.h"
#include "ScoreChart.h"
#include "TextWrap.h"
#include "TrainerStats.h"
#include "categorytable.h"

namespace {

constexpr uint32 kResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr float kLeft = 8;
constexpr float kRight = 292;
constexpr float kModeLeft = 200;
constexpr float kLine = 14;  // one text row
constexpr float kFootLine = 13;
constexpr float kTableTop = 52;
constexpr float kFootTop = kTableTop + ChoiceTable::kHeight + 4;
constexpr float kChartBottom = 286;
constexpr float kGameOverFootTop = kChartBottom + 4;
constexpr float kFootBottom = 355;  // the last foot line ends above the buttons
constexpr float kButtonHeight = 18;
constexpr float kFirstButtonRow = 358, kSecondButtonRow = 380;
constexpr float kButtonSplit = 150;
constexpr int kCostliestShown = 5;
constexpr int kCostliestFirstRow = 2;
const rgb_color kChartColor = {236, 236, 236, 255};
const char kReviewHint[] = "Review: \u2190 \u2192 a decision, \u2191 \u2193 a turn, Esc to close";

BStringView* textView(BRect frame, const char* text, alignment align = B_ALIGN_LEFT) {
    auto* view = new BStringView(frame, "coach", text, kResizing, B_WILL_DRAW);
    view->SetAlignment(align);
    return view;
}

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

BRect row(float top, float left = kLeft, float right = kRight) {
    return BRect(left, top, right, top + kLine - 1);
}

BRect buttonFrame(float top, bool right) {
    return right ? BRect(kButtonSplit + 2, top, kRight, top + kButtonHeight)
                 : BRect(kLeft, top, kButtonSplit - 2, top + kButtonHeight);
}

void setShown(BView* view, bool shown) {
    if (shown && view->IsHidden()) view->Show();
    if (!shown && !view->IsHidden()) view->Hide();
}

std::string costAndClass(double cost) {
    using pentova::analysis::ErrorClass;
    const ErrorClass::Kind kind = ErrorClass::of(cost);
    if (kind == ErrorClass::Best) return "the best move";
    return AdviceText::loss(cost) + ", " + std::string(ErrorClass::name(kind));
}

}  // namespace

CoachPanel::CoachPanel(BRect frame)
    : BView(frame, "coach", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {}

void CoachPanel::AttachedToWindow() {
    turnLine = textView(row(4, kLeft, kModeLeft - 1), "Starting");
    BFont bold(be_bold_font);
    turnLine->SetFont(&bold, B_FONT_ALL);
    modeLine = textView(row(4, kModeLeft, kRight), "", B_ALIGN_RIGHT);
    bestLine = textView(row(20), "");
    finalLine = textView(row(34), "");
    for (BView* v : std::initializer_list<BView*>{turnLine, modeLine, bestLine, finalLine})
        AddChild(v);
    choices = new ChoiceTable(BPoint(kLeft, kTableTop), kRight - kLeft);
    AddChild(choices);
    for (int i = 0; i < kSummaryLines; ++i) {
        summary[i] = new DecisionLine(row(kTableTop + kLine * i));
        AddChild(summary[i]);
        summary[i]->Hide();
    }
    chart = new ScoreChart(BRect(kLeft, kTableTop, kRight, kChartBottom));
    chart->SetViewColor(kChartColor);
    AddChild(chart);
    chart->Hide();

    for (BStringView** line : {&tableNote, &lastLine, &gameLine, &statsLine, &scoresLine})
        *line = textView(row(kFootTop), "");
    for (auto& line : noteLines) line = textView(row(kFootTop), "");
    for (auto& line : positionLines) line = textView(row(kFootTop), "");
    foot_ = {tableNote};
    foot_.insert(foot_.end(), positionLines.begin(), positionLines.end());
    foot_.insert(foot_.end(), {lastLine, gameLine, statsLine, scoresLine});
    for (BStringView* line : foot_) AddChild(line);
    for (BStringView* line : noteLines) AddChild(line);

    auto button = [this](BRect frame, const char* label, uint32 what) {
        auto* b = new BButton(frame, "coach", label, new BMessage(what), kResizing,
                              B_WILL_DRAW | B_NAVIGABLE);
        AddChild(b);
        b->SetTarget(Window());
        return b;
    };
    hideButton = button(buttonFrame(kFirstButtonRow, false), "Hide advice (A)", kToggleAdvice);
    followButton = button(buttonFrame(kFirstButtonRow, true), "Play the best (F)", kFollowAdvice);
    practiceButton = button(buttonFrame(kSecondButtonRow, false), "Practice (P)", kTogglePractice);
    reviewButton = button(buttonFrame(kSecondButtonRow, true), "Review (R)", kOpenReview);
    auto step = [](int by) {
        auto* m = new BMessage(kReviewStep);
        m->AddInt32("by", by);
        return m;
    };
    previousButton = new BButton(buttonFrame(kFirstButtonRow, false), "previous", "\u2190 Previous",
                                 step(-1), kResizing, B_WILL_DRAW | B_NAVIGABLE);
    nextButton = new BButton(buttonFrame(kFirstButtonRow, true), "next", "Next \u2192", step(1),
                             kResizing, B_WILL_DRAW | B_NAVIGABLE);
    closeButton = new BButton(buttonFrame(kSecondButtonRow, false), "close", "Close review (Esc)",
                              new BMessage(kOpenReview), kResizing, B_WILL_DRAW | B_NAVIGABLE);
    for (BButton* b : {previousButton, nextButton, closeButton}) {
        AddChild(b);
        b->SetTarget(Window());
        b->Hide();
    }
    prepareReading();
}

void CoachPanel::prepareReading() {
    // The table's rows read as one line each (ChoiceTable); the chart is an
    // image with a summary; each button names its key.
    chart->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
    chart->SetAccessibleName("Expected final score chart");
    const std::pair<BButton*, const char*> keys[] = {
        {hideButton, "Shortcut: the A key hides or shows the advice"},
        {followButton, "Shortcut: the F key plays the advised move"},
        {practiceButton, "Shortcut: the P key turns practice on or off"},
        {reviewButton, "Shortcut: the R key opens or closes the review of the last game"},
        {previousButton, "Shortcut: the Left key; Up goes a turn back"},
        {nextButton, "Shortcut: the Right key; Down goes a turn on"},
        {closeButton, "Shortcut: the Escape key"},
    };
    for (const auto& [button, text] : keys) button->SetAccessibleDescription(text);
}

std::string CoachPanel::chartSummary(const std::vector<double>& series) {
    // The turns' expectations, then the final score: where it started, its
    // lowest and highest, and where it ended.
    std::vector<double> known;
    for (double value : series)
        if (value >= 0) known.push_back(value);
    if (known.empty()) return "No turns";
    const auto [low, high] = std::minmax_element(known.begin(), known.end());
    return "Expected final score from " + AdviceText::figure(known.front()) + " at the start, " +
           "between " + AdviceText::figure(*low) + " and " + AdviceText::figure(*high) +
           ", final score " + AdviceText::figure(known.back());
}

void CoachPanel::showSection(bool table, bool summaryShown) {
    setShown(choices, table);
    for (BStringView* line : summary) setShown(line, summaryShown);
    setShown(chart, summaryShown);
}

void CoachPanel::showButtons(bool review, bool canReview) {
    for (BButton* b : {hideButton, followButton, practiceButton, reviewButton})
        setShown(b, !review);
    for (BButton* b : {previousButton, nextButton, closeButton}) setShown(b, review);
    reviewButton->SetEnabled(canReview);
}

void CoachPanel::layoutFoot(float top) {
    // Every line sits below the last; the note, wrapped, takes the room left.
    float y = top;
    auto place = [&y](BStringView* line) {
        const bool used =
            line->Text() && line->Text()[0] != '\0' && y + kFootLine <= kFootBottom + 1;
        setShown(line, used);
        if (!used) return;
        line->MoveTo(kLeft, y);
        y += kFootLine;
    };
    for (BStringView* line : foot_) place(line);
    const int room = std::min(kNoteLines, static_cast<int>((kFootBottom + 1 - y) / kFootLine));
    std::vector<std::string> note = TextWrap::lines(*noteLines[0], shortNote(), kRight - kLeft);
    if (static_cast<int>(note.size()) > room && room > 0) {
        // Longer than the room: the last line says where the whole note is.
        note.resize(room);
        note.back() = "(the whole note is on standard error)";
    }
    for (int i = 0; i < kNoteLines; ++i) {
        noteLines[i]->SetText(i < static_cast<int>(note.size()) ? note[i].c_str() : "");
        place(noteLines[i]);
    }
}

std::string CoachPanel::shortNote() const {
    // A file by its name alone: the whole path is on standard error.
    std::string out;
    size_t at = 0;
    while (at < note_.size()) {
        size_t end = note_.find(' ', at);
        if (end == std::string::npos) end = note_.size();
        std::string word = note_.substr(at, end - at);
        const size_t slash = word.rfind('/');
        if (!word.empty() && word[0] == '/' && slash != std::string::npos) word.erase(0, slash + 1);
        out += (out.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return out;
}

void CoachPanel::showPlay(const BoardState& state, const Advice* advice, CoachMode mode,
                          const std::string& status, const GameLedger& ledger, bool canReview,
                          const pentova::analysis::GameReview* review) {
    const bool hidden = mode == CoachMode::Hidden;
    const bool practice = mode == CoachMode::Practice;
    turnLine->SetText(AdviceText::turn(state).c_str());
    modeLine->SetText(hidden ? "Advice hidden" : practice ? "Practice" : "");
    hideButton->SetLabel(hidden ? "Show advice (A)" : "Hide advice (A)");
    practiceButton->SetLabel(practice ? "Stop practice (P)" : "Practice (P)");
    showButtons(false, canReview);
    followButton->SetEnabled(mode == CoachMode::Advice && advice &&
                             advice->best.kind != Action::Kind::NewGame);
    for (BStringView* line : positionLines) line->SetText("");
    tableNote->SetText("");
    showSection(!state.game_over, state.game_over);

    if (practice) {
        showFeedback(ledger);
    } else if (hidden) {
        bestLine->SetText("Advice hidden: press A to show it");
        finalLine->SetText("");
        choices->show({}, "");
    } else if (!advice) {
        bestLine->SetText(status.c_str());
        finalLine->SetText("");
        choices->show({}, "");
    } else if (state.game_over && advice->best.kind == Action::Kind::Roll) {
        // Rolls after the last entry set the faces the next game starts with.
        bestLine->SetText(("Before New Game: " + AdviceText::move(advice->best, state)).c_str());
        finalLine->SetText(
            ("Next game's expected final score " + AdviceText::figure(advice->best.expected))
                .c_str());
    } else if (state.game_over) {
        bestLine->SetText("Best: New Game");
        finalLine->SetText("");
    } else {
        bestLine->SetText(("Best: " + AdviceText::move(advice->best, state)).c_str());
        finalLine->SetText(
            ("Expected final score " + AdviceText::figure(advice->best.expected)).c_str());
        const bool firstRoll = state.rolls == 0;
        choices->show(RankedChoices::of(*advice, state, std::nullopt, ChoiceTable::kRows),
                      firstRoll ? "Roll first: the holds, best first" : "Choices, best first");
        const int more = RankedChoices::available(*advice) - ChoiceTable::kRows;
        if (firstRoll && state.facesVisible)
            tableNote->SetText("A category can be entered after the first roll");
        else if (more > 0)
            tableNote->SetText(("and " + AdviceText::count(more, "poorer choice")).c_str());
    }
    showLedgerLines(ledger, mode);
    if (state.game_over) showSummary(state, review, hidden);
    layoutFoot(state.game_over ? kGameOverFootTop : kFootTop);
}

void CoachPanel::showFeedback(const GameLedger& ledger) {
    const GameLedger::Decision* d = ledger.lastJudged();
    const bool pending = !ledger.decisions().empty() && ledger.decisions().back().choice &&
                         !ledger.decisions().back().judged;
    if (pending) {
        bestLine->SetText("Judging your move...");
        finalLine->SetText("");
        choices->show({}, "");
        return;
    }
    if (!d) {
        bestLine->SetText("Practice: make your move, then see how it compares");
        finalLine->SetText("");
        choices->show({}, "");
        return;
    }
    bestLine->SetText(
        ("You " + AdviceText::done(d->chosen, d->before) + ": " + costAndClass(d->loss)).c_str());
    finalLine->SetText(("Best: " + AdviceText::move(d->best, d->before)).c_str());
    choices->show(RankedChoices::of(d->advice, d->before, d->chosen, ChoiceTable::kRows),
                  "Your choices at " + AdviceText::when(d->chosen, d->before));
}

void CoachPanel::showLedgerLines(const GameLedger& ledger, CoachMode mode) {
    const int decisions = ledger.decisionCount();
    const GameLedger::Decision* d = ledger.lastJudged();
    if (mode == CoachMode::Advice && d && !ledger.isOver()) {
        std::string text = "Last decision: " + costAndClass(d->loss);
        if (d->loss >= 0.05) text += "; best " + AdviceText::move(d->best, d->before);
        lastLine->SetText(text.c_str());
    } else {
        lastLine->SetText("");
    }
    if (ledger.isOver()) {
        gameLine->SetText("");
    } else if (mode == CoachMode::Hidden) {
        gameLine->SetText(("This game: " + AdviceText::count(decisions, "decision")).c_str());
    } else {
        gameLine->SetText(("This game: " + AdviceText::loss(ledger.totalLoss()) + " over " +
                           AdviceText::count(decisions, "decision"))
                              .c_str());
    }
}

void CoachPanel::showSummary(const BoardState& state, const pentova::analysis::GameReview* review,
                             bool hidden) {
    using pentova::analysis::DecisionText;
    using pentova::analysis::ErrorClass;
    using pentova::analysis::GameRating;
    std::vector<std::pair<std::string, int>> rows;  // each line, and the record step it opens
    if (!review) {
        rows = {{"Final score " + std::to_string(state.total()), -1}, {"Judging the game...", -1}};
    } else {
        rows.push_back({"Final score " + std::to_string(review->finalScore()) + " against " +
                            AdviceText::figure(review->startExpectation()) + " expected",
                        -1});
    }
    if (review && hidden) rows.push_back({"Advice hidden: press A to see the decisions", -1});
    if (review && !hidden) {
        rows.push_back({"Decisions " + DecisionText::cost(review->decisionLoss()) + ", luck " +
                            DecisionText::luck(review->luck()) + ": " +
                            std::string(GameRating::name(review->rating())),
                        -1});
        // The costliest decisions, each on one line where it fits, else on two.
        const size_t room = kSummaryLines;
        for (const auto& d : review->costliest(kCostliestShown)) {
            std::vector<std::string> mine{DecisionText::summary(d)};
            if (summary[0]->StringWidth(mine[0].c_str()) > summary[0]->Bounds().Width())
                mine = {DecisionText::what(d) + ";", "    " + DecisionText::better(d)};
            if (rows.size() + mine.size() > room) break;
            for (const std::string& line : mine) rows.push_back({line, d.step});
        }
        if (rows.size() == kCostliestFirstRow) rows.push_back({"Every decision was the best", -1});
    }
    for (int i = 0; i < kSummaryLines; ++i) {
        auto* line = static_cast<DecisionLine*>(summary[i]);
        const bool used = i < static_cast<int>(rows.size());
        line->SetText(used ? rows[i].first.c_str() : "");
        line->step = used ? rows[i].second : -1;
    }
    std::vector<int> classes(kCategoryCount, ErrorClass::Best);
    if (review && !hidden)
        for (const auto& d : review->decisions()) {
            const int turn = d.before.used_count();  // 0..12
            if (turn < kCategoryCount)
                classes[turn] = std::max(classes[turn], static_cast<int>(d.kind));
        }
    chart->setSeries(review ? review->series() : std::vector<double>{}, classes);
    chart->SetAccessibleDescription(chartSummary(chart->series()).c_str());
    placeChart();
}

void CoachPanel::placeChart() {
    // Right below the summary's last line, down to the foot.
    int used = 0;
    for (int i = 0; i < kSummaryLines; ++i)
        if (summary[i]->Text()[0] != '\0') used = i + 1;
    const float top = kTableTop + used * kLine + 4;
    chart->MoveTo(kLeft, top);
    chart->ResizeTo(kRight - kLeft, kChartBottom - top);
}

void CoachPanel::showReview(const ReviewTour& tour) {
    showButtons(true, true);
    showSection(true, false);
    lastLine->SetText("");
    gameLine->SetText("");
    previousButton->SetEnabled(tour.at() > 0);
    nextButton->SetEnabled(tour.at() + 1 < tour.size());
    for (BStringView* line : positionLines) line->SetText("");
    if (tour.empty()) {
        turnLine->SetText("Review: no decisions");
        modeLine->SetText("");
        bestLine->SetText("");
        finalLine->SetText("");
        choices->show({}, "");
        tableNote->SetText("");
        layoutFoot(kFootTop);
        return;
    }
    const ReviewTour::Step& s = tour.current();
    turnLine->SetText(
        ("Decision " + std::to_string(tour.at() + 1) + " of " + std::to_string(tour.size()))
            .c_str());
    modeLine->SetText(AdviceText::when(s.chosen, s.before).c_str());
    bestLine->SetText(
        ("You " + AdviceText::done(s.chosen, s.before) + ": " + costAndClass(s.cost)).c_str());
    finalLine->SetText(("Best: " + AdviceText::move(s.best, s.before)).c_str());
    choices->show(RankedChoices::of(s.advice, s.before, s.chosen, ChoiceTable::kRows),
                  "Choices, best first; yours marked");
    tableNote->SetText(kReviewHint);
    std::vector<std::string> lines = positionText(s.before);
    for (int i = 0; i < kPositionLines; ++i)
        positionLines[i]->SetText(i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
    layoutFoot(kFootTop);
}

std::vector<std::string> CoachPanel::positionText(const BoardState& s) const {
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
        if (!s.used[c]) open += std::string(open.empty() ? "Open: " : ", ") + AdviceText::label(c);
    for (const std::string& l : TextWrap::lines(*positionLines[0], open, kRight - kLeft))
        lines.push_back(l);
    return lines;
}

void CoachPanel::showStats(const TrainerStats& stats, const std::string& message) {
    std::string text = "Games " + std::to_string(stats.games());
    if (stats.games() > 0) {
        text += ", best " + std::to_string(stats.best()) + ", mean " +
                AdviceText::figure(stats.meanScore()) + ", " +
                AdviceText::loss(stats.meanDecisionLoss()) + " a decision";
    }
    statsLine->SetText(text.c_str());
    std::string last = stats.lastScores().empty() ? "" : "Last scores:";
    for (auto it = stats.lastScores().rbegin(); it != stats.lastScores().rend(); ++it)
        last += " " + std::to_string(*it);  // newest first
    scoresLine->SetText(last.c_str());
    note_ = message;
}
