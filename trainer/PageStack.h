#ifndef PENTOVA_TRAINER_PAGESTACK_H
#define PENTOVA_TRAINER_PAGESTACK_H

#include <View.h>

#include "TrainerPages.h"

class DrillPage;
class HistoryPage;
class LivePage;
class PracticePage;
class RecordsPage;
class ReviewPage;

// The coach beside the board: its pages, one shown at a time, each in the
// whole of the panel. It only shows what it is given.
class PageStack : public BView, public TrainerPages {
public:
    static constexpr float kWidth = 300;

    explicit PageStack(BRect frame);

    void showLive(const PlayFacts& facts) override;
    void showPractice(const PlayFacts& facts) override;
    void showReview(const ReviewTour& tour, bool judging) override;
    void showHistory(const HistoryFacts& facts) override;
    void showRecords(const RecordsFacts& facts) override;
    void showDrill(const DrillFacts& facts) override;
    void showStatus(const TrainerStats& stats, const std::string& note) override;
    // A reader's request (the S key): the page shown says its last news again.
    void sayAgain();

    // In a language written right to left the pages read from the right;
    // their charts keep their drawing.
    void AllAttached() override;

private:
    void raise(BView* page);

    LivePage* live_;
    PracticePage* practice_;
    ReviewPage* review_;
    HistoryPage* history_;
    RecordsPage* records_;
    DrillPage* drill_;
};

#endif
