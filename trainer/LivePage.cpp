#include "LivePage.h"

#include <StringView.h>

#include "ChoiceTable.h"
#include "DecisionText.h"
#include "ErrorClass.h"
#include "TextWrap.h"
#include "Translate.h"

using pentova::format;
using pentova::tr;
using pentova::trn;
using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;

namespace {
constexpr const char* kAfterGameRule = pentova::noop(
    "The game is over: each roll now shows the game-over alert first, and the faces it leaves "
    "start the next game.");

// Why there is no advice yet.
std::string statusOf(const CoachEngine::Status& s) {
    if (!s.error.empty()) return format(tr("No advice: %s"), s.error.c_str());
    if (!s.ready) {
        if (s.progress < 0) return tr("Preparing the coach...");
        return format(tr("Preparing the coach... %d%%"), static_cast<int>(s.progress * 100));
    }
    return tr("Computing...");
}
}  // namespace

const char* LivePage::modeText(const PlayFacts& f) const {
    return f.hidden ? tr("Advice hidden") : f.tutor.c_str();
}

void LivePage::showAdvice(const PlayFacts& f) {
    const BoardState& state = f.state;
    if (f.hidden) {
        head_.best->SetText(tr("Advice hidden: press A to show it"));
        head_.final->SetText("");
        choices_->show({}, "");
    } else if (!f.advice) {
        head_.best->SetText(statusOf(f.engine).c_str());
        head_.final->SetText("");
        choices_->show({}, "");
    } else if (state.game_over && f.advice->best.kind == Action::Kind::Roll) {
        // Rolls after the last entry set the faces the next game starts with.
        head_.best->SetText(
            format(tr("Before New Game: %s"), DecisionText::advice(f.advice->best, state).c_str())
                .c_str());
        head_.final->SetText(format(tr("Next game's expected final score %s points"),
                                    DecisionText::figure(f.advice->best.expected).c_str())
                                 .c_str());
        const std::vector<std::string> rule =
            TextWrap::lines(*ruleLines_[0], tr(kAfterGameRule), panel::kRight - panel::kLeft);
        for (size_t i = 0; i < ruleLines_.size(); ++i)
            ruleLines_[i]->SetText(i < rule.size() ? rule[i].c_str() : "");
    } else if (state.game_over) {
        head_.best->SetText(tr("Best: New Game"));
        head_.final->SetText("");
    } else {
        head_.best->SetText(
            format(tr("Best: %s"), DecisionText::advice(f.advice->best, state).c_str()).c_str());
        head_.final->SetText(format(tr("Expected final score %s points"),
                                    DecisionText::figure(f.advice->best.expected).c_str())
                                 .c_str());
        const bool firstRoll = state.rolls == 0;
        choices_->show(f.choices, firstRoll ? tr("Roll first: the holds, best first")
                                            : tr("Choices, best first"));
        if (firstRoll && state.facesVisible)
            tableNote_->SetText(tr("A category can be entered after the first roll"));
        else if (f.more > 0)
            tableNote_->SetText(
                format(trn("and %d poorer choice", "and %d poorer choices", f.more), f.more)
                    .c_str());
    }
}

void LivePage::showGameLines(const PlayFacts& f) {
    const auto* d = f.last ? &*f.last : nullptr;
    if (!f.hidden && d && !f.state.game_over) {
        // Short enough for the longest class and hold on one line at scale 2.
        std::string text = format(tr("Last: %s"), DecisionText::costAndClass(d->cost).c_str());
        if (d->kind != ErrorClass::Best)
            // TRANSLATORS: after "Last: −1.4, mistake".
            text = format(tr("%1$s; best %2$s"), text.c_str(),
                          DecisionText::advice(d->best, d->before).c_str());
        lastLine_->SetText(text.c_str());
    } else {
        lastLine_->SetText("");
    }
    if (f.state.game_over) {
        gameLine_->SetText("");
    } else if (f.hidden) {
        gameLine_->SetText(
            format(trn("This game: %d decision", "This game: %d decisions", f.decisions),
                   f.decisions)
                .c_str());
    } else {
        // TRANSLATORS: the decisions' total cost so far: "This game: −3.2 over 7 decisions".
        gameLine_->SetText(format(trn("This game: %2$s over %1$d decision",
                                      "This game: %2$s over %1$d decisions", f.decisions),
                                  f.decisions, DecisionText::cost(f.loss).c_str())
                               .c_str());
    }
}
