#ifndef PENTOVA_TRAINER_DRILLPAGE_H
#define PENTOVA_TRAINER_DRILLPAGE_H

#include <View.h>

#include <array>
#include <string>

#include "PanelFoot.h"
#include "PanelParts.h"

// What the drill page shows: the question or the answer to it, why, the
// tally, and a line about the drill's file when it could not be used.
struct DrillFacts {
    std::string heading;  // "Drill: 3 of 5 right"
    std::string prompt;   // what to do, or the verdict
    std::string best;     // the best move, once answered
    std::string why;      // the reason, once answered
    std::string keys;     // the keys that work now
};

// The drill of one's own mistakes: a position on the board, answered there.
class DrillPage : public BView {
public:
    explicit DrillPage(BRect frame);
    void AttachedToWindow() override;

    void show(const DrillFacts& facts);
    PanelFoot& foot() { return foot_; }

private:
    static constexpr int kWhyLines = 16;
    panel::Head head_;
    std::array<BStringView*, kWhyLines> why_{};
    BStringView* keys_ = nullptr;
    PanelFoot foot_;
};

#endif
