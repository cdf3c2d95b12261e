#ifndef PENTOVA_TRAINER_PLAYPAGE_H
#define PENTOVA_TRAINER_PLAYPAGE_H

#include <View.h>

#include <array>
#include <string>
#include <vector>

#include "PageFacts.h"
#include "PanelFoot.h"
#include "PanelParts.h"

class BButton;
class ChoiceTable;
class ScoreChart;

// A page of the game being played: the heading, two lines, the table of
// choices (at the game's end the summary and its chart in its place), the
// lines below and the play buttons. The live page and the practice page
// fill it their own way.
class PlayPage : public BView {
public:
    explicit PlayPage(BRect frame);
    void AttachedToWindow() override;

    void show(const PlayFacts& facts);
    PanelFoot& foot() { return foot_; }
    // A reader's request: the last decision's cost and the advice, again.
    void sayAgain();

    // What a screen reader hears of the chart: its first, lowest, highest and last values.
    static std::string chartSummary(const std::vector<double>& series);

protected:
    // The lines above the table and the table; the foot's own lines.
    virtual void showAdvice(const PlayFacts& facts) = 0;
    virtual void showGameLines(const PlayFacts& facts) = 0;
    virtual bool practice() const = 0;
    virtual const char* modeText(const PlayFacts& facts) const = 0;

    panel::Head head_;
    ChoiceTable* choices_ = nullptr;
    BStringView* tableNote_ = nullptr;
    // A rule in force now, wrapped below the table's note.
    static constexpr int kRuleLines = 2;
    std::array<BStringView*, kRuleLines> ruleLines_{};
    BStringView* lastLine_ = nullptr;
    BStringView* gameLine_ = nullptr;

private:
    void showSummary(const PlayFacts& facts);
    bool fits(const std::string& line) const;
    // Where the costliest did not all fit from row `first` on, lists every
    // blunder instead, a line each, the last line naming any left over.
    void listEveryBlunder(const std::vector<pentova::analysis::ReviewedDecision>& costliest,
                          size_t first, std::vector<std::pair<std::string, int>>& rows) const;
    // Tells a screen reader each new line of advice and each decision's cost.
    void speak(const PlayFacts& facts);
    void placeChart();

    // Why the best is best, in the table's place while asked for (W).
    static constexpr int kWhyLines = 14;
    std::array<BStringView*, kWhyLines> why_{};
    void showWhy(const std::string& why);

    static constexpr int kSummaryLines = 7;
    std::array<BStringView*, kSummaryLines> summary_{};
    ScoreChart* chart_ = nullptr;
    PanelFoot foot_;
    BButton* hideButton_ = nullptr;
    BButton* followButton_ = nullptr;
    BButton* practiceButton_ = nullptr;
    BButton* reviewButton_ = nullptr;
    BButton* historyButton_ = nullptr;
    std::string spokenAdvice_;
    std::string spokenDecision_;
};

#endif
