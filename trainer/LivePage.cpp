#include "LivePage.h"

#include <StringView.h>

#include "ChoiceTable.h"
#include "DecisionText.h"
#include "ErrorClass.h"
#include "TextWrap.h"

using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;

namespace {
const char kAfterGameRule[] =
    "The game is over: each roll now shows the game-over alert first, and the faces it leaves "
    "start the next game.";

// Why there is no advice yet.
std::string statusOf(const CoachEngine::Status& s) {
    if (!s.error.empty()) return "No advice: " + s.error;
    if (!s.ready) {
        if (s.progress < 0) return "Preparing the coach...";
        return "Preparing the coach... " + std::to_string(static_cast<int>(s.progress * 100)) + "%";
    }
    return "Computing...";
}
}  // namespace

const char* LivePage::modeText(const PlayFacts& f) const {
    return f.hidden ? "Advice hidden" : f.tutor.c_str();
}

void LivePage::showAdvice(const PlayFacts& f) {
    const BoardState& state = f.state;
    if (f.hidden) {
        head_.best->SetText("Advice hidden: press A to show it");
        head_.final->SetText("");
        choices_->show({}, "");
    } else if (!f.advice) {
        head_.best->SetText(statusOf(f.engine).c_str());
        head_.final->SetText("");
        choices_->show({}, "");
    } else if (state.game_over && f.advice->best.kind == Action::Kind::Roll) {
        // Rolls after the last entry set the faces the next game starts with.
        head_.best->SetText(
            ("Before New Game: " + DecisionText::advice(f.advice->best, state)).c_str());
        head_.final->SetText(("Next game's expected final score " +
                              DecisionText::figure(f.advice->best.expected) + " points")
                                 .c_str());
        const std::vector<std::string> rule =
            TextWrap::lines(*ruleLines_[0], kAfterGameRule, panel::kRight - panel::kLeft);
        for (size_t i = 0; i < ruleLines_.size(); ++i)
            ruleLines_[i]->SetText(i < rule.size() ? rule[i].c_str() : "");
    } else if (state.game_over) {
        head_.best->SetText("Best: New Game");
        head_.final->SetText("");
    } else {
        head_.best->SetText(("Best: " + DecisionText::advice(f.advice->best, state)).c_str());
        head_.final->SetText(
            ("Expected final score " + DecisionText::figure(f.advice->best.expected) + " points")
                .c_str());
        const bool firstRoll = state.rolls == 0;
        choices_->show(f.choices,
                       firstRoll ? "Roll first: the holds, best first" : "Choices, best first");
        if (firstRoll && state.facesVisible)
            tableNote_->SetText("A category can be entered after the first roll");
        else if (f.more > 0)
            tableNote_->SetText(("and " + DecisionText::count(f.more, "poorer choice")).c_str());
    }
}

void LivePage::showGameLines(const PlayFacts& f) {
    const auto* d = f.last ? &*f.last : nullptr;
    if (!f.hidden && d && !f.state.game_over) {
        // Short enough for the longest class and hold on one line at scale 2.
        std::string text = "Last: " + DecisionText::costAndClass(d->cost);
        if (d->kind != ErrorClass::Best)
            text += "; best " + DecisionText::advice(d->best, d->before);
        lastLine_->SetText(text.c_str());
    } else {
        lastLine_->SetText("");
    }
    if (f.state.game_over) {
        gameLine_->SetText("");
    } else if (f.hidden) {
        gameLine_->SetText(("This game: " + DecisionText::count(f.decisions, "decision")).c_str());
    } else {
        gameLine_->SetText(("This game: " + DecisionText::cost(f.loss) + " over " +
                            DecisionText::count(f.decisions, "decision"))
                               .c_str());
    }
}
