#ifndef PENTOVA_TRAINER_PRACTICEPAGE_H
#define PENTOVA_TRAINER_PRACTICEPAGE_H

#include "PlayPage.h"
#include "Translate.h"

// Practice: no advice until the player has moved; then how that move
// compared, among its alternatives.
class PracticePage : public PlayPage {
public:
    using PlayPage::PlayPage;

protected:
    void showAdvice(const PlayFacts& facts) override;
    void showGameLines(const PlayFacts& facts) override;
    bool practice() const override { return true; }
    const char* modeText(const PlayFacts&) const override { return pentova::tr("Practice"); }
};

#endif
