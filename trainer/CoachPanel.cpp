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
#include "TrendChart.h"
#include "categorytable.h"

namespace {

// The layout is made of fixed pixel positions, so children keep to the left and top edges and
// never stretch.
constexpr uint32 kResizing = B_FOLLOW_LEFT | B_FOLLOW_TOP;
constexpr float kLeft = 8;
constexpr float kRight = 292;
constexpr float kModeLeft = 200;
constexpr float kLine = 14;  // one text row
constexpr float kFootLine = 13;
constexpr float kHeadingExtra = 2;
constexpr float kTableTop = 52;
// The play and review foot starts 4 below the choice table, so it moves with ChoiceTable::kHeight.
constexpr float kFootTop = kTableTop + ChoiceTable::kHeight + 4;
constexpr float kChartBottom = 286;
// Works out at 290. From there to the limit at kFootBottom exactly five foot lines of 13 fit, the
// fifth ending at 355.
constexpr float kGameOverFootTop = kChartBottom + 4;
constexpr float kFootBottom = 355;  // the last foot line ends above the buttons
constexpr float kButtonHeight = 18;
// The rows span 358 to 376 and 380 to 398, so a foot line that went past kFootBottom would run
// into the first one.
constexpr float kFirstButtonRow = 358, kSecondButtonRow = 380;
constexpr float kButtonSplit = 150;
// The second row holds three: practice, with its longer label, then review and history.
constexpr float kPracticeRight = 118, kReviewRight = 204;
constexpr float kTrendBottom = 224;
constexpr float kGameRowsTop = kTrendBottom + 4;
// The + 1 counts the heading row, which sits above the kHistoryRows games.
constexpr float kHistoryFootTop = kGameRowsTop + kLine * (CoachPanel::kHistoryRows + 1) + 2;
// The game rows' columns: date, score, loss, luck, rating.
constexpr float kDateRight = 108, kScoreRight = 146, kLossRight = 190, kLuckRight = 236;
// A gap of 6 instead of the 2 between the other columns: luck is right-aligned and the rating
// left-aligned, so their texts would otherwise nearly touch.
constexpr float kRatingLeft = 242;
constexpr int kCostliestShown = 5;
// The number of rows showSummary has written before the first costly decision: the final score and
// the totals. Adding or removing a row there means changing this too, as it is how the method
// tells that no decision was listed.
constexpr int kCostliestFirstRow = 2;
const rgb_color kChartColor = {236, 236, 236, 255};
const char kReviewHint[] = "Review: \u2190 \u2192 a decision, \u2191 \u2193 a turn, Esc to close";

// The caller has to add the view to a parent, which then owns it. All these views share the name
// "coach", so they are told apart by the panel's pointers, not by a lookup by name.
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
        // A negative step marks a line that belongs to no decision, such as the final score, so a
        // click on it does nothing.
        if (step < 0 || !Window()) return;
        BMessage open(kReviewDecision);
        open.AddInt32("step", step);
        // PostMessage copies the message, so a local one is enough.
        Window()->PostMessage(&open);
    }
    int step = -1;  // in the game's record
};

// The right and bottom edges of a BRect are part of it, hence the - 1: row(20) covers 20 to 33,
// and row(34) starts right below it.
BRect row(float top, float left = kLeft, float right = kRight) {
    return BRect(left, top, right, top + kLine - 1);
}

// Two buttons share a row with a gap around kButtonSplit: the left one ends at 148, the right one
// starts at 152.
BRect buttonFrame(float top, bool right) {
    return right ? BRect(kButtonSplit + 2, top, kRight, top + kButtonHeight)
                 : BRect(kLeft, top, kButtonSplit - 2, top + kButtonHeight);
}

// Hide calls add up, and each needs its own Show to undo it. Checking IsHidden first keeps
// repeated updates from stacking hides that a single Show could not lift.
void setShown(BView* view, bool shown) {
    if (shown && view->IsHidden()) view->Show();
    if (!shown && !view->IsHidden()) view->Hide();
}

// Text for what a move cost. A cost in the Best class gives no figure, so a tiny loss that
// ErrorClass still counts as Best reads "the best move"; others give the loss, then the class
// name.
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
    // The heading's row is a little taller, for the bold face's descenders.
    BRect heading = row(4, kLeft, kModeLeft - 1);
    heading.bottom += kHeadingExtra;
    turnLine = textView(heading, "Starting");
    BFont bold(be_bold_font);
    turnLine->SetFont(&bold, B_FONT_ALL);
    heading.left = kModeLeft;
    heading.right = kRight;
    modeLine = textView(heading, "", B_ALIGN_RIGHT);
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

    trend = new TrendChart(BRect(kLeft, kTableTop, kRight, kTrendBottom));
    trend->SetViewColor(kChartColor);
    AddChild(trend);
    trend->Hide();
    for (int r = 0; r <= kHistoryRows; ++r) {
        const float top = kGameRowsTop + kLine * r;
        GameRow& g = gameRows[r];
        g.date = textView(row(top, kLeft, kDateRight), "");
        g.score = textView(row(top, kDateRight + 2, kScoreRight), "", B_ALIGN_RIGHT);
        g.loss = textView(row(top, kScoreRight + 2, kLossRight), "", B_ALIGN_RIGHT);
        g.luck = textView(row(top, kLossRight + 2, kLuckRight), "", B_ALIGN_RIGHT);
        g.rating = textView(row(top, kRatingLeft, kRight), "");
        for (BStringView* v : {g.date, g.score, g.loss, g.luck, g.rating}) {
            AddChild(v);
            v->Hide();
        }
        // Read as one line a row, from the date; the columns are for the eye.
        for (BStringView* v : {g.score, g.loss, g.luck, g.rating}) v->SetAccessibleHidden(true);
    }
    gameRows[0].date->SetAccessibleHidden(true);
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
    const BRect second = buttonFrame(kSecondButtonRow, false);
    practiceButton = button(BRect(kLeft, second.top, kPracticeRight, second.bottom), "Practice (P)",
                            kTogglePractice);
    reviewButton = button(BRect(kPracticeRight + 2, second.top, kReviewRight, second.bottom),
                          "Review (R)", kOpenReview);
    historyButton = button(BRect(kReviewRight + 2, second.top, kRight, second.bottom),
                           "History (H)", kToggleHistory);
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
    closeHistoryButton =
        new BButton(buttonFrame(kSecondButtonRow, false), "close", "Close history (Esc)",
                    new BMessage(kToggleHistory), kResizing, B_WILL_DRAW | B_NAVIGABLE);
    for (BButton* b : {previousButton, nextButton, closeButton, closeHistoryButton}) {
        AddChild(b);
        b->SetTarget(Window());
        b->Hide();
    }
    // In a language written right to left the panel reads from the right;
    // its charts keep their drawing.
    if (ui_right_to_left()) ui_mirror_children(this);
    prepareReading();
}

void CoachPanel::prepareReading() {
    // The table's rows read as one line each (ChoiceTable); the chart is an
    // image with a summary; each button names its key.
    chart->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
    // Only the fixed names are set here. The descriptions depend on the data, so showSummary and
    // showHistory refresh them whenever they fill a chart.
    chart->SetAccessibleName("Expected final score chart");
    trend->SetAccessibleRole(B_ACCESSIBLE_ROLE_IMAGE);
    trend->SetAccessibleName("Progress chart: score and decision loss over the games");
    const std::pair<BButton*, const char*> keys[] = {
        {hideButton, "Shortcut: the A key hides or shows the advice"},
        {followButton, "Shortcut: the F key plays the advised move"},
        {practiceButton, "Shortcut: the P key turns practice on or off"},
        {reviewButton, "Shortcut: the R key opens or closes the review of the last game"},
        {historyButton, "Shortcut: the H key shows the progress over every game, or goes back"},
        {closeHistoryButton, "Shortcut: the Escape key or the H key"},
        {previousButton, "Shortcut: the Left key; Up goes a turn back"},
        {nextButton, "Shortcut: the Right key; Down goes a turn on"},
        {closeButton, "Shortcut: the Escape key"},
    };
    for (const auto& [button, text] : keys) button->SetAccessibleDescription(text);
}

// Puts the chart into words. Negative values stand for turns without a known expectation and are
// skipped: 250, -1, 262, 240, 244 reads as from 250 at the start, between 240 and 262, final score
// 244.
std::string CoachPanel::chartSummary(const std::vector<double>& series) {
    // The turns' expectations, then the final score: where it started, its
    // lowest and highest, and where it ended.
    std::vector<double> known;
    for (double value : series)
        if (value >= 0) known.push_back(value);
    // Also protects the lines below: front, back and the iterators from minmax_element may not be
    // read on an empty vector.
    if (known.empty()) return "No turns";
    const auto [low, high] = std::minmax_element(known.begin(), known.end());
    return "Expected final score from " + AdviceText::figure(known.front()) + " at the start, " +
           "between " + AdviceText::figure(*low) + " and " + AdviceText::figure(*high) +
           ", final score " + AdviceText::figure(known.back());
}

// Switches the middle of the panel between the choice table, the summary with its score chart, and
// the history with its trend and rows. They overlap, so callers set at most one flag.
void CoachPanel::showSection(bool table, bool summaryShown, bool history) {
    setShown(choices, table);
    for (BStringView* line : summary) setShown(line, summaryShown);
    setShown(chart, summaryShown);
    setShown(trend, history);
    for (const GameRow& g : gameRows)
        for (BStringView* v : {g.date, g.score, g.loss, g.luck, g.rating}) setShown(v, history);
}

void CoachPanel::showButtons(Section section, bool canReview) {
    for (BButton* b : {hideButton, followButton, practiceButton, reviewButton, historyButton})
        setShown(b, section == Section::Play);
    for (BButton* b : {previousButton, nextButton, closeButton})
        setShown(b, section == Section::Review);
    setShown(closeHistoryButton, section == Section::History);
    // Only matters in the play section, as the button is hidden in the other two; showPlay sets it
    // afresh each time.
    reviewButton->SetEnabled(canReview);
}

// Needs the final texts, so callers run it after setting every line. An empty line is hidden and
// takes no room, which closes the gaps between the used ones.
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
    // How many whole lines still fit, by the same limit as in place: with y at 329 it is (356 -
    // 329) / 13, so 2.
    const int room = std::min(kNoteLines, static_cast<int>((kFootBottom + 1 - y) / kFootLine));
    std::vector<std::string> note = TextWrap::lines(*noteLines[0], shortNote(), kRight - kLeft);
    // With no room at all the note is left uncut, and place then hides each of its lines. With
    // room for 2 and a note of 4 lines, the first line stays and the second becomes the pointer to
    // the whole text; with room for 1, only the pointer shows.
    if (static_cast<int>(note.size()) > room && room > 0) {
        // Longer than the room: the last line says where the whole note is.
        note.resize(room);
        note.back() = "(the whole note is on standard error)";
    }
    // Goes through all the note lines, not just the used ones, so that text from an earlier,
    // longer note is cleared and its lines hidden.
    for (int i = 0; i < kNoteLines; ++i) {
        noteLines[i]->SetText(i < static_cast<int>(note.size()) ? note[i].c_str() : "");
        place(noteLines[i]);
    }
}

// Works word by word, split at spaces, and cuts each word that starts with a slash down to what
// follows its last slash: "Saved /boot/home/games.txt" becomes "Saved games.txt". A word with a
// slash only further in, such as "and/or", is kept.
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
        // Steps over the space; after the last word this goes past the end of note_ and ends the
        // loop.
        at = end + 1;
    }
    return out;
}

// Fills the panel during play and after a game ends. The order counts: the position lines and the
// table note are cleared first, since only one branch below sets the note again; the ledger lines
// and the summary follow; layoutFoot runs last, on the finished texts.
void CoachPanel::showPlay(const BoardState& state, const Advice* advice, CoachMode mode,
                          const std::string& status, const GameLedger& ledger, bool canReview,
                          const pentova::analysis::GameReview* review) {
    const bool hidden = mode == CoachMode::Hidden;
    const bool practice = mode == CoachMode::Practice;
    turnLine->SetText(AdviceText::turn(state).c_str());
    modeLine->SetText(hidden ? "Advice hidden" : practice ? "Practice" : "");
    hideButton->SetLabel(hidden ? "Show advice (A)" : "Hide advice (A)");
    practiceButton->SetLabel(practice ? "Stop practice (P)" : "Practice (P)");
    showButtons(Section::Play, canReview);
    // The best move can be played only while advice is on show, has arrived, and is a move in the
    // game and not New Game.
    followButton->SetEnabled(mode == CoachMode::Advice && advice &&
                             advice->best.kind != Action::Kind::NewGame);
    for (BStringView* line : positionLines) line->SetText("");
    tableNote->SetText("");
    showSection(!state.game_over, state.game_over);

    // The order of these cases decides what wins: practice and hidden mode come before any use of
    // advice, so neither gives the best move away even when advice is at hand. From the third case
    // on, advice is known not to be null.
    if (practice) {
        showFeedback(ledger);
    } else if (hidden) {
        bestLine->SetText("Advice hidden: press A to show it");
        finalLine->SetText("");
        choices->show({}, "");
    } else if (!advice) {
        // Until advice arrives, the caller's status takes the place of the best move.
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
        // No choice is passed, so no row is marked as the player's; practice and review pass the
        // chosen move instead.
        choices->show(RankedChoices::of(*advice, state, std::nullopt, ChoiceTable::kRows),
                      firstRoll ? "Roll first: the holds, best first" : "Choices, best first");
        // Choices the table has no row for: three more than kRows gives 3. Zero or less means they
        // all fit. Before the first roll with the faces visible, the hint about entering a
        // category takes the note instead.
        const int more = RankedChoices::available(*advice) - ChoiceTable::kRows;
        if (firstRoll && state.facesVisible)
            tableNote->SetText("A category can be entered after the first roll");
        else if (more > 0)
            tableNote->SetText(("and " + AdviceText::count(more, "poorer choice")).c_str());
    }
    showLedgerLines(ledger, mode);
    // The review may still be null here; showSummary then says that the game is being judged.
    if (state.game_over) showSummary(state, review, hidden);
    layoutFoot(state.game_over ? kGameOverFootTop : kFootTop);
}

// Practice mode's answer to the last move, in three cases: a move still being judged, no judged
// move yet, and a judged one to compare with the best.
void CoachPanel::showFeedback(const GameLedger& ledger) {
    const GameLedger::Decision* d = ledger.lastJudged();
    // The newest decision has a choice but no verdict yet. lastJudged would then give an earlier
    // move, and its verdict would look like the answer to the one just made, so this is tested
    // before d is used.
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

// Sets the two foot lines about the running game. Both are empty once it is over, since the
// summary then gives the totals.
void CoachPanel::showLedgerLines(const GameLedger& ledger, CoachMode mode) {
    const int decisions = ledger.decisionCount();
    const GameLedger::Decision* d = ledger.lastJudged();
    // Only in advice mode: practice already shows the verdict at the top, and hidden mode must not
    // show it.
    if (mode == CoachMode::Advice && d && !ledger.isOver()) {
        std::string text = "Last decision: " + costAndClass(d->loss);
        // Below 0.05 the better move is not named: a loss of 0.04 gives just the cost and class,
        // one of 0.3 adds "best" and the move.
        if (d->loss >= 0.05) text += "; best " + AdviceText::move(d->best, d->before);
        lastLine->SetText(text.c_str());
    } else {
        lastLine->SetText("");
    }
    if (ledger.isOver()) {
        gameLine->SetText("");
    } else if (mode == CoachMode::Hidden) {
        // Hidden mode gives only the count, as the total loss would tell how good the moves were.
        gameLine->SetText(("This game: " + AdviceText::count(decisions, "decision")).c_str());
    } else {
        gameLine->SetText(("This game: " + AdviceText::loss(ledger.totalLoss()) + " over " +
                           AdviceText::count(decisions, "decision"))
                              .c_str());
    }
}

// Fills the view after a game. Without a review it shows the score and that judging goes on, with
// an empty chart; with advice hidden it keeps the totals, the decisions and their classes back.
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
            // A summary too wide for the line is split into what was done and what was better.
            // Both halves get the same step below, so a click on either opens that decision.
            if (summary[0]->StringWidth(mine[0].c_str()) > summary[0]->Bounds().Width())
                mine = {DecisionText::what(d) + ";", "    " + DecisionText::better(d)};
            // Stops at the first decision that does not fit whole, so none is cut in half and no
            // cheaper one is listed while a costlier one is left out.
            if (rows.size() + mine.size() > room) break;
            for (const std::string& line : mine) rows.push_back({line, d.step});
        }
        if (rows.size() == kCostliestFirstRow) rows.push_back({"Every decision was the best", -1});
    }
    // Unused lines are reset too, or they would keep the text and the click target of an earlier
    // game.
    for (int i = 0; i < kSummaryLines; ++i) {
        auto* line = static_cast<DecisionLine*>(summary[i]);
        const bool used = i < static_cast<int>(rows.size());
        line->SetText(used ? rows[i].first.c_str() : "");
        line->step = used ? rows[i].second : -1;
    }
    // One class for each turn, starting from Best. A turn can hold several decisions, and the
    // highest class value among them wins, so the order of the kinds in ErrorClass decides what
    // the chart marks.
    std::vector<int> classes(kCategoryCount, ErrorClass::Best);
    if (review && !hidden)
        for (const auto& d : review->decisions()) {
            // The number of categories filled before the decision, which is the turn counted from
            // 0: with 3 used, it belongs to the fourth turn. The check below keeps a full card
            // from writing past the end.
            const int turn = d.before.used_count();  // 0..12
            if (turn < kCategoryCount)
                classes[turn] = std::max(classes[turn], static_cast<int>(d.kind));
        }
    chart->setSeries(review ? review->series() : std::vector<double>{}, classes);
    chart->SetAccessibleDescription(chartSummary(chart->series()).c_str());
    // Has to follow the loop that sets the line texts, since it measures by them.
    placeChart();
}

void CoachPanel::placeChart() {
    // Right below the summary's last line, down to the foot.
    int used = 0;
    for (int i = 0; i < kSummaryLines; ++i)
        if (summary[i]->Text()[0] != '\0') used = i + 1;
    // With 3 lines used the top is 52 + 42 + 4 = 98, which leaves the chart a height of 188 down
    // to kChartBottom.
    const float top = kTableTop + used * kLine + 4;
    chart->MoveTo(kLeft, top);
    chart->ResizeTo(kRight - kLeft, kChartBottom - top);
}

// Shows one decision of a finished game: the position before it, the move made, its cost and the
// ranked choices. The stats, scores and note keep their texts and are placed below the position.
void CoachPanel::showReview(const ReviewTour& tour) {
    showButtons(Section::Review, true);
    showSection(true, false);
    lastLine->SetText("");
    gameLine->SetText("");
    previousButton->SetEnabled(tour.at() > 0);
    // On the last of 30 decisions at() is 29, and 30 < 30 turns Next off.
    nextButton->SetEnabled(tour.at() + 1 < tour.size());
    for (BStringView* line : positionLines) line->SetText("");
    // Returns before current() is called, as an empty tour has no step to show.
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
    // Lines beyond kPositionLines are dropped, and unused ones are cleared so that the previous
    // decision's text does not stay.
    for (int i = 0; i < kPositionLines; ++i)
        positionLines[i]->SetText(i < static_cast<int>(lines.size()) ? lines[i].c_str() : "");
    layoutFoot(kFootTop);
}

// Describes a position as a line for the dice, a line for the sums and then the open categories,
// wrapped to the panel's width. The wrapped part comes last, so it is what gets cut when there are
// too many lines.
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
    // The first open category brings the "Open: " prefix and the later ones a comma; with every
    // category used the text stays empty.
    for (int c = 0; c < kCategoryCount; ++c)
        if (!s.used[c]) open += std::string(open.empty() ? "Open: " : ", ") + AdviceText::label(c);
    for (const std::string& l : TextWrap::lines(*positionLines[0], open, kRight - kLeft))
        lines.push_back(l);
    return lines;
}

// Sets the lines about all games and keeps the message for layoutFoot to wrap. It lays nothing out
// itself, so a change in which lines have text takes effect at the next show call.
void CoachPanel::showStats(const TrainerStats& stats, const std::string& message) {
    std::string text = "Games " + std::to_string(stats.games());
    // Without games there is no best or mean to give, so the line stops at "Games 0".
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

// Puts the trend chart into words for a screen reader: the window means at the first and last
// point drawn, with the rating each loss earns. A single game has no change to tell, so it gives
// that game's score and loss.
std::string CoachPanel::trendSummary(const std::vector<pentova::analysis::TrendPoint>& points) {
    using pentova::analysis::GameRating;
    if (points.empty()) return "No games yet";
    auto loss = [](double value) {
        return AdviceText::figure(value) + " (" +
               std::string(GameRating::name(GameRating::of(value))) + ")";
    };
    const auto& first = points.front();
    const auto& last = points.back();
    if (points.size() == 1)
        return "1 game: score " + std::to_string(last.score) + ", decision loss " +
               loss(last.meanLoss);
    return std::to_string(points.size()) + " games, " + std::to_string(first.game) + " to " +
           std::to_string(last.game) + ": the mean score of the last " +
           std::to_string(pentova::analysis::GameHistory::kTrendWindow) + " went from " +
           AdviceText::figure(first.meanScore) + " to " + AdviceText::figure(last.meanScore) +
           ", the mean decision loss from " + loss(first.meanLoss) + " to " + loss(last.meanLoss);
}

// Shows progress over the finished games: the trend chart, the latest means and the newest games
// as rows. It works from the stored history alone, so it needs no review or ledger.
void CoachPanel::showHistory(const TrainerStats& stats) {
    using pentova::analysis::DecisionText;
    using pentova::analysis::GameHistory;
    using pentova::analysis::GameRating;
    using pentova::analysis::PlayedGame;
    showButtons(Section::History, false);
    showSection(false, false, true);
    const std::vector<PlayedGame>& all = stats.history().games();
    // The games drawn and the few before them, for the first ones' means.
    const size_t shown = std::min<size_t>(all.size(), TrendChart::kMaxGames);
    const size_t from = all.size() - shown;
    // Each point is a mean over up to kTrendWindow games, so the first one drawn needs up to
    // kTrendWindow - 1 games before it. Were kMaxGames 100 and the window 10, 150 games would give
    // from = 50 and lead = 9, and the tail would start at index 41.
    const size_t lead = std::min<size_t>(from, GameHistory::kTrendWindow - 1);
    GameHistory tail;
    for (size_t i = from - lead; i < all.size(); ++i) tail.add(all[i]);
    std::vector<pentova::analysis::TrendPoint> points = tail.trend();
    // The lead games have served their purpose in the means; dropping their points leaves one for
    // each game handed to the chart.
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(lead));
    // The tail numbers its games from its own start, so the games skipped before it are added
    // back: in the example above, 10 + 41 makes the first point drawn game 51.
    for (auto& p : points) p.game += static_cast<int>(from - lead);
    trend->setTrend(
        std::vector<PlayedGame>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end()),
        points);
    trend->SetAccessibleDescription(trendSummary(points).c_str());

    turnLine->SetText(
        ("History: " + AdviceText::count(static_cast<int>(all.size()), "game")).c_str());
    modeLine->SetText("");
    if (points.empty()) {
        bestLine->SetText("No games in the history yet");
        finalLine->SetText("Each finished game is kept here");
    } else {
        const auto& last = points.back();
        // A history shorter than the window names its real length, so 3 games read "Last 3".
        const std::string over =
            "Last " + std::to_string(std::min<size_t>(all.size(), GameHistory::kTrendWindow)) +
            ": ";
        bestLine->SetText((over + "mean score " + AdviceText::figure(last.meanScore) + ", luck " +
                           DecisionText::luck(last.meanLuck))
                              .c_str());
        finalLine->SetText(("Decision loss a game " + AdviceText::loss(last.meanLoss) + ": " +
                            std::string(GameRating::name(GameRating::of(last.meanLoss))))
                               .c_str());
    }
    const GameRow& head = gameRows[0];
    const bool any = !all.empty();
    head.date->SetText(any ? "Last games" : "");
    head.score->SetText(any ? "Score" : "");
    head.loss->SetText(any ? "Loss" : "");
    head.luck->SetText(any ? "Luck" : "");
    head.rating->SetText(any ? "Rating" : "");
    for (int r = 1; r <= kHistoryRows; ++r) {
        const GameRow& g = gameRows[r];
        // Row 1 takes the last element. The size is checked before the subtraction, which is
        // unsigned and would wrap around with fewer games than rows.
        const PlayedGame* game =
            static_cast<size_t>(r) <= all.size() ? &all[all.size() - r] : nullptr;  // newest first
        std::string date = game ? game->date : "";
        // Cuts a timestamp shaped like YYYY-MM-DDThh:mm:ss to the day and the minute, with a space
        // for the separator at index 10. Shorter text is shown as it is, which also keeps substr
        // within range.
        if (date.size() >= 16) date = date.substr(0, 10) + " " + date.substr(11, 5);
        const std::string rating = game ? std::string(GameRating::name(game->rating())) : "";
        g.date->SetText(date.c_str());
        // The temporary string lives until the end of the full statement, so its c_str() stays
        // valid for the whole call.
        g.score->SetText(game ? std::to_string(game->score).c_str() : "");
        g.loss->SetText(game ? AdviceText::loss(game->loss).c_str() : "");
        g.luck->SetText(game ? DecisionText::luck(game->luck()).c_str() : "");
        g.rating->SetText(rating.c_str());
        g.date->SetAccessibleName(game ? (date + ": score " + std::to_string(game->score) +
                                          ", decision loss " + AdviceText::loss(game->loss) +
                                          ", luck " + DecisionText::luck(game->luck()) + ", " +
                                          rating)
                                             .c_str()
                                       : "");
    }
    // Texts left from play or review would otherwise be placed below the rows; the stats, the
    // scores and the note remain.
    for (BStringView* line : positionLines) line->SetText("");
    tableNote->SetText("");
    lastLine->SetText("");
    gameLine->SetText("");
    layoutFoot(kHistoryFootTop);
}
