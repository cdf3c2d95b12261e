#ifndef PENTOVA_TRAINER_COACHPANEL_H
#define PENTOVA_TRAINER_COACHPANEL_H

#include <View.h>

#include <array>
#include <string>
#include <vector>

#include "AdviceSource.h"

class BButton;
class BStringView;
class ChoiceTable;
class GameStory;
class ReviewTour;
class ScoreChart;
class TrainerStats;
class TrendChart;
namespace pentova::analysis {
class GameReview;
struct TrendPoint;
}  // namespace pentova::analysis

constexpr uint32 kToggleAdvice = 0x74616476;    // 'tadv': hide or show the advice
constexpr uint32 kTogglePractice = 0x74707263;  // 'tprc': practice mode on or off
constexpr uint32 kFollowAdvice = 0x74666f6c;    // 'tfol': play the advised move
constexpr uint32 kOpenReview = 0x746f7276;      // 'torv': review the last game, or stop
constexpr uint32 kReviewStep = 0x74727370;      // 'trsp': "by" (int32) decisions on
constexpr uint32 kReviewDecision = 0x74726463;  // 'trdc': review the record's "step" (int32)
constexpr uint32 kToggleHistory = 0x74686973;   // 'this': the progress over every game, or back

// How the advice shows while a game is played.
enum class CoachMode {
    Advice,    // every state's best move and alternatives
    Hidden,    // none at all
    Practice,  // none until the player has moved; then how that move compares
};

// The coach beside the board: the turn, the best move, the ranked
// alternatives, what the player's decisions cost, the end-of-game summary and
// chart, the review of a game and the statistics. It only shows what it is given.
class CoachPanel : public BView {
public:
    static constexpr float kWidth = 300;

    explicit CoachPanel(BRect frame);
    void AttachedToWindow() override;

    // advice null: not ready yet; `status` says why ("Computing…"). The
    // story gives the last decision's cost; at the game's end `review`, once
    // the game is judged, the summary.
    void showPlay(const BoardState& state, const Advice* advice, CoachMode mode,
                  const std::string& status, const GameStory& story, bool canReview,
                  const pentova::analysis::GameReview* review);
    void showReview(const ReviewTour& tour);
    void showStats(const TrainerStats& stats, const std::string& message);
    // The progress: the trend chart and the last games, in place of the table.
    void showHistory(const TrainerStats& stats);

    BStringView* turnLine = nullptr;
    BStringView* modeLine = nullptr;
    BStringView* bestLine = nullptr;
    BStringView* finalLine = nullptr;
    ChoiceTable* choices = nullptr;
    // Below the table, one after another where they fit: a note on the
    // table, the last decision, this game, the statistics, a wrapped note.
    BStringView* tableNote = nullptr;
    BStringView* lastLine = nullptr;
    BStringView* gameLine = nullptr;
    BStringView* statsLine = nullptr;
    BStringView* scoresLine = nullptr;
    static constexpr int kNoteLines = 5;
    std::array<BStringView*, kNoteLines> noteLines{};
    static constexpr int kPositionLines = 4;  // the reviewed position
    std::array<BStringView*, kPositionLines> positionLines{};
    // At the game's end, in place of the table; the costliest decisions open
    // the review there.
    static constexpr int kSummaryLines = 7;
    std::array<BStringView*, kSummaryLines> summary{};
    ScoreChart* chart = nullptr;
    // The progress view: the trend over the last games, then a row a game,
    // newest first, under a header row.
    TrendChart* trend = nullptr;
    static constexpr int kHistoryRows = 5;
    struct GameRow {
        BStringView* date = nullptr;  // read as the whole row
        BStringView* score = nullptr;
        BStringView* loss = nullptr;
        BStringView* luck = nullptr;
        BStringView* rating = nullptr;
    };
    std::array<GameRow, kHistoryRows + 1> gameRows{};

    BButton* hideButton = nullptr;
    BButton* followButton = nullptr;
    BButton* practiceButton = nullptr;
    BButton* reviewButton = nullptr;
    BButton* previousButton = nullptr;
    BButton* nextButton = nullptr;
    BButton* closeButton = nullptr;
    BButton* historyButton = nullptr;
    BButton* closeHistoryButton = nullptr;

    // What a screen reader hears of the chart: its first, lowest, highest and last values.
    static std::string chartSummary(const std::vector<double>& series);
    // What a screen reader hears of the trend: how the means moved from the
    // first game drawn to the last.
    static std::string trendSummary(const std::vector<pentova::analysis::TrendPoint>& trend);

private:
    void prepareReading();
    void showSummary(const BoardState& state, const pentova::analysis::GameReview* review,
                     bool hidden);
    void showFeedback(const GameStory& story);
    void showGameLines(const GameStory& story, CoachMode mode);
    enum class Section { Play, Review, History };
    void showSection(bool table, bool summary, bool history = false);
    void placeChart();
    void showButtons(Section section, bool canReview);
    void layoutFoot(float top);
    std::string shortNote() const;
    // The reviewed position in lines: the dice, the sums, the open categories.
    std::vector<std::string> positionText(const BoardState& state) const;

    std::string note_;
    std::vector<BStringView*> foot_;
};

#endif
