#include "PracticePage.h"

#include <StringView.h>

#include "ChoiceTable.h"
#include "DecisionText.h"

using pentova::analysis::DecisionText;

void PracticePage::showAdvice(const PlayFacts& f) {
    const auto* d = f.last ? &*f.last : nullptr;
    if (f.judging || !d) {
        head_.best->SetText(f.judging ? "Judging your move..."
                                      : "Practice: make your move, then see how it compares");
        head_.final->SetText("");
        choices_->show({}, "");
        return;
    }
    head_.best->SetText(("You " + DecisionText::done(d->chosen, d->before) + ": " +
                         DecisionText::costAndClass(d->cost))
                            .c_str());
    head_.final->SetText(("Best: " + DecisionText::advice(d->best, d->before)).c_str());
    choices_->show(f.choices, "Your choices at " + DecisionText::when(d->chosen, d->before));
}

void PracticePage::showGameLines(const PlayFacts& f) {
    lastLine_->SetText("");
    gameLine_->SetText(f.state.game_over ? ""
                                         : ("This game: " + DecisionText::cost(f.loss) + " over " +
                                            DecisionText::count(f.decisions, "decision"))
                                               .c_str());
}
