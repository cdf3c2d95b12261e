#ifndef PENTOVA_TRAINER_REVIEWPAGE_H
#define PENTOVA_TRAINER_REVIEWPAGE_H

#include <View.h>

#include <array>
#include <string>
#include <vector>

#include "AdviceSource.h"
#include "PanelFoot.h"
#include "PanelParts.h"

class BButton;
class ChoiceTable;
class ReviewTour;

// The review of a judged game, a decision at a time: the player's move and
// the best, every alternative, and the position it was made in.
class ReviewPage : public BView {
public:
    explicit ReviewPage(BRect frame);
    void AttachedToWindow() override;

    void show(const ReviewTour& tour, bool judging);
    PanelFoot& foot() { return foot_; }
    // A reader's request: the step shown, again.
    void sayAgain();

private:
    // The reviewed position in lines: the dice, the sums, the open categories.
    std::vector<std::string> positionText(const BoardState& state) const;

    static constexpr int kPositionLines = 4;
    panel::Head head_;
    ChoiceTable* choices_ = nullptr;
    BStringView* hint_ = nullptr;
    std::array<BStringView*, kPositionLines> positionLines_{};
    PanelFoot foot_;
    BButton* previousButton_ = nullptr;
    BButton* nextButton_ = nullptr;
    BButton* previousErrorButton_ = nullptr;
    BButton* nextErrorButton_ = nullptr;
    std::string spoken_;  // the step a reader heard last
};

#endif
