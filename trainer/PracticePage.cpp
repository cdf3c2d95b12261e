#include "PracticePage.h"

#include <StringView.h>

#include "ChoiceTable.h"
#include "DecisionText.h"
#include "Translate.h"

using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::analysis::DecisionText;

void PracticePage::showAdvice(const PlayFacts& f) {
    const auto* d = f.last ? &*f.last : nullptr;
    if (f.judging || !d) {
        head_.best->SetText(f.judging ? tr("Judging your move...")
                                      : tr("Practice: make your move, then see how it compares"));
        head_.final->SetText("");
        choices_->show({}, "");
        return;
    }
    // TRANSLATORS: "You held 4 3 2, rolled 2 dice: −1.4, mistake".
    head_.best->SetText(format(tr("You %1$s: %2$s"),
                               DecisionText::done(d->chosen, d->before).c_str(),
                               DecisionText::costAndClass(d->cost).c_str())
                            .c_str());
    head_.final->SetText(
        format(tr("Best: %s"), DecisionText::advice(d->best, d->before).c_str()).c_str());
    choices_->show(f.choices, format(tr("Your choices at %s"),
                                     DecisionText::when(d->chosen, d->before).c_str()));
}

void PracticePage::showGameLines(const PlayFacts& f) {
    lastLine_->SetText("");
    gameLine_->SetText(f.state.game_over
                           ? ""
                           : format(trn("This game: %2$s over %1$d decision",
                                        "This game: %2$s over %1$d decisions", f.decisions),
                                    f.decisions, DecisionText::cost(f.loss).c_str())
                                 .c_str());
}
