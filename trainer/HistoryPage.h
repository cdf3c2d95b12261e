#ifndef PENTOVA_TRAINER_HISTORYPAGE_H
#define PENTOVA_TRAINER_HISTORYPAGE_H

#include <View.h>

#include <array>
#include <string>
#include <vector>

#include "PageFacts.h"
#include "PanelFoot.h"
#include "PanelParts.h"

class BButton;
class LossView;
class TrendChart;

// The progress over every game kept: the trend over the last games, or in
// its place where the kept games lost their points, then a row a game,
// newest first, under a header row.
class HistoryPage : public BView {
public:
    explicit HistoryPage(BRect frame);
    void AttachedToWindow() override;

    void show(const HistoryFacts& facts);
    PanelFoot& foot() { return foot_; }

    // What a screen reader hears of the trend: how the means moved from the
    // first game drawn to the last.
    static std::string trendSummary(const std::vector<pentova::analysis::TrendPoint>& trend);

private:
    struct GameRow {
        BStringView* date = nullptr;  // read as the whole row
        BStringView* score = nullptr;
        BStringView* loss = nullptr;
        BStringView* luck = nullptr;
        BStringView* rating = nullptr;
    };
    void showRow(const GameRow& row, const pentova::analysis::PlayedGame* game);

    panel::Head head_;
    TrendChart* trend_ = nullptr;
    LossView* losses_ = nullptr;
    BButton* lossesButton_ = nullptr;
    std::array<GameRow, HistoryFacts::kRows + 1> gameRows_{};
    PanelFoot foot_;
};

#endif
