#ifndef PENTOVA_TRAINER_LIVEPAGE_H
#define PENTOVA_TRAINER_LIVEPAGE_H

#include "PlayPage.h"

// Live play: each state's best move and its ranked alternatives, or, with
// the advice hidden, none; what the last decision and the game cost.
class LivePage : public PlayPage {
public:
    using PlayPage::PlayPage;

protected:
    void showAdvice(const PlayFacts& facts) override;
    void showGameLines(const PlayFacts& facts) override;
    bool practice() const override { return false; }
    const char* modeText(const PlayFacts& facts) const override;
};

#endif
