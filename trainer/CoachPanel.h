#ifndef PENTOVA_TRAINER_COACHPANEL_H
#define PENTOVA_TRAINER_COACHPANEL_H

#include <View.h>

#include <array>
#include <string>
#include <vector>

#include "AdviceSource.h"

class BBox;
class BButton;
class BStringView;
class GameLedger;
namespace pentova::analysis {
class GameReview;
}
class ScoreChart;
class TrainerStats;

constexpr uint32 kToggleAdvice = 0x74616476;  // 'tadv': the panel's hide/show button

// The coach beside the board: the turn, the best move with the dice to hold,
// every open category's points and expected final score, what the player's
// decisions cost, the end-of-game summary and the statistics. It only
// shows what it is given.
class CoachPanel : public BView {
public:
    static constexpr float kWidth = 300;

    explicit CoachPanel(BRect frame);
    void AttachedToWindow() override;

    // advice null: not ready yet; `status` says why ("Computing…").
    void showAdvice(const BoardState& state, const Advice* advice, bool hidden,
                    const std::string& status);
    void showLedger(const GameLedger& ledger);
    // A finished game judged: what was done, what it cost, luck and rating.
    void showSummary(const pentova::analysis::GameReview& review);
    void showStats(const TrainerStats& stats, const std::string& message);

    BStringView* turnLine = nullptr;
    BStringView* bestLine = nullptr;
    BStringView* finalLine = nullptr;
    BStringView* header = nullptr;
    BStringView* nowHeader = nullptr;
    BStringView* finalHeader = nullptr;
    std::array<BStringView*, kCategoryCount> names{};
    std::array<BStringView*, kCategoryCount> nowCells{};
    std::array<BStringView*, kCategoryCount> finalCells{};
    BBox* bestRow = nullptr;  // frames the category to enter, when that is the best move
    std::array<BBox*, kDiceCount> dieBoxes{};
    std::array<BStringView*, kDiceCount> dieFaces{};
    std::array<BStringView*, kDiceCount> dieMarks{};
    BStringView* lastLine = nullptr;
    BStringView* gameLine = nullptr;
    BStringView* statsLine = nullptr;
    BStringView* scoresLine = nullptr;
    BStringView* noteLine = nullptr;
    BButton* hideButton = nullptr;
    // At the game's end, in place of the categories.
    static constexpr int kSummaryLines = 7;
    std::array<BStringView*, kSummaryLines> summary{};
    ScoreChart* chart = nullptr;

    // What a screen reader hears of the chart: its first, lowest, highest and last values.
    static std::string chartSummary(const std::vector<double>& series);

private:
    void prepareReading();
    void readRows(const BoardState& state, const Advice* advice, bool hidden);
    void showCategories(bool shown);
    void showDice(const BoardState& state, const Advice* advice, bool hidden);
};

#endif
