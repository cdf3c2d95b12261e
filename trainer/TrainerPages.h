#ifndef PENTOVA_TRAINER_TRAINERPAGES_H
#define PENTOVA_TRAINER_TRAINERPAGES_H

#include <SupportDefs.h>

#include <string>

class ReviewTour;
class TrainerStats;
struct DrillFacts;
struct HistoryFacts;
struct PlayFacts;
struct RecordsFacts;

// What the pages post to the window, for the controller.
constexpr uint32 kToggleAdvice = 0x74616476;    // 'tadv': hide or show the advice
constexpr uint32 kTogglePractice = 0x74707263;  // 'tprc': practice mode on or off
constexpr uint32 kFollowAdvice = 0x74666f6c;    // 'tfol': play the advised move
constexpr uint32 kOpenReview = 0x746f7276;      // 'torv': review the last game, or stop
constexpr uint32 kReviewStep = 0x74727370;      // 'trsp': "by" (int32) decisions on
constexpr uint32 kReviewDecision = 0x74726463;  // 'trdc': review the record's "step" (int32)
constexpr uint32 kReviewError = 0x74726572;     // 'trer': the next error "by" 1, or previous -1
constexpr uint32 kToggleHistory = 0x74686973;   // 'this': the progress over every game, or back
constexpr uint32 kReviewTurn = 0x74727674;      // 'trvt': review from the start of "turn" (int32)
constexpr uint32 kReviewTurnStep = 0x74727473;  // 'trts': "by" (int32) turns on in the review
constexpr uint32 kToggleRecords = 0x746c7374;   // 'tlst': the list of the games kept, or back
constexpr uint32 kToggleLosses =
    0x746c6f73;  // 'tlos': in the history, the loss by category or the trend
constexpr uint32 kRecordStep = 0x74726f77;  // 'trow': "by" (int32) rows on in the list
// 'torc': review the list's "index" (int32), or the row chosen without one.
constexpr uint32 kOpenRecord = 0x746f7263;

// The coach's pages beside the board, as the controller sees them: each
// show puts that page up, alone, with what it is given; the pages only show.
class TrainerPages {
public:
    virtual ~TrainerPages() = default;
    virtual void showLive(const PlayFacts& facts) = 0;
    virtual void showPractice(const PlayFacts& facts) = 0;
    // `judging`: the game is still being judged, the tour is empty.
    virtual void showReview(const ReviewTour& tour, bool judging) = 0;
    virtual void showHistory(const HistoryFacts& facts) = 0;
    virtual void showRecords(const RecordsFacts& facts) = 0;
    virtual void showDrill(const DrillFacts& facts) = 0;
    // The statistics and a note, at the foot of every page.
    virtual void showStatus(const TrainerStats& stats, const std::string& note) = 0;
};

#endif
