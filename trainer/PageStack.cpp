#include "PageStack.h"

#include <InterfaceDefs.h>

#include "DecisionText.h"
#include "DrillPage.h"
#include "HistoryPage.h"
#include "LivePage.h"
#include "PracticePage.h"
#include "RecordsPage.h"
#include "ReviewPage.h"
#include "TrainerStats.h"
#include "Translate.h"

using pentova::format;
using pentova::tr;
using pentova::analysis::DecisionText;

static_assert(PageStack::kWidth == panel::kWidth);

PageStack::PageStack(BRect frame)
    : BView(frame, "coach", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW) {
    const BRect whole = Bounds();
    live_ = new LivePage(whole);
    practice_ = new PracticePage(whole);
    review_ = new ReviewPage(whole);
    history_ = new HistoryPage(whole);
    records_ = new RecordsPage(whole);
    drill_ = new DrillPage(whole);
    for (BView* page : {static_cast<BView*>(live_), static_cast<BView*>(practice_),
                        static_cast<BView*>(review_), static_cast<BView*>(history_),
                        static_cast<BView*>(records_), static_cast<BView*>(drill_)}) {
        AddChild(page);
        if (page != live_) page->Hide();
    }
}

void PageStack::AllAttached() {
    BView::AllAttached();
    if (ui_right_to_left()) ui_mirror_children(this);
}

void PageStack::raise(BView* page) {
    for (BView* p : {static_cast<BView*>(live_), static_cast<BView*>(practice_),
                     static_cast<BView*>(review_), static_cast<BView*>(history_),
                     static_cast<BView*>(records_), static_cast<BView*>(drill_)})
        panel::setShown(p, p == page);
}

void PageStack::sayAgain() {
    if (!live_->IsHidden()) live_->sayAgain();
    if (!practice_->IsHidden()) practice_->sayAgain();
    if (!review_->IsHidden()) review_->sayAgain();
}

void PageStack::showLive(const PlayFacts& facts) {
    live_->show(facts);
    raise(live_);
}

void PageStack::showPractice(const PlayFacts& facts) {
    practice_->show(facts);
    raise(practice_);
}

void PageStack::showReview(const ReviewTour& tour, bool judging) {
    review_->show(tour, judging);
    raise(review_);
}

void PageStack::showHistory(const HistoryFacts& facts) {
    history_->show(facts);
    raise(history_);
}

void PageStack::showRecords(const RecordsFacts& facts) {
    records_->show(facts);
    raise(records_);
}

void PageStack::showDrill(const DrillFacts& facts) {
    drill_->show(facts);
    raise(drill_);
}

void PageStack::showStatus(const TrainerStats& stats, const std::string& note) {
    std::string text = format(tr("Games %d"), static_cast<int>(stats.games()));
    if (stats.games() > 0) {
        // TRANSLATORS: the statistics: games, best and mean score, mean cost of a decision:
        // "Games 12, best 281, mean 236.4, −0.8 a decision".
        text = format(tr("Games %1$d, best %2$d, mean %3$s, %4$s a decision"),
                      static_cast<int>(stats.games()), static_cast<int>(stats.best()),
                      DecisionText::figure(stats.meanScore()).c_str(),
                      DecisionText::cost(stats.meanDecisionLoss()).c_str());
    }
    std::string last = stats.lastScores().empty() ? "" : tr("Last scores:");
    for (auto it = stats.lastScores().rbegin(); it != stats.lastScores().rend(); ++it)
        last += " " + std::to_string(*it);  // newest first
    live_->foot().setStatus(text, last, note);
    practice_->foot().setStatus(text, last, note);
    review_->foot().setStatus(text, last, note);
    history_->foot().setStatus(text, last, note);
    records_->foot().setStatus(text, last, note);
    drill_->foot().setStatus(text, last, note);
}
