#include "TutorSwitch.h"

#include "DecisionText.h"
#include "GameReview.h"
#include "Translate.h"

using pentova::analysis::DecisionText;
using pentova::analysis::ErrorClass;
using pentova::analysis::GameReview;

void TutorSwitch::step() {
    switch (level_) {
        case ErrorClass::Best:
            level_ = ErrorClass::Mistake;
            break;
        case ErrorClass::Mistake:
            level_ = ErrorClass::Blunder;
            break;
        default:
            level_ = ErrorClass::Best;
            break;
    }
}

std::optional<std::string> TutorSwitch::question(const pentova::analysis::Move& move,
                                                 const pentova::analysis::BoardState& before,
                                                 const pentova::strategy::Advice& advice) const {
    if (level_ == ErrorClass::Best) return std::nullopt;
    const auto judged = GameReview::judge(before, move, advice);
    if (!judged || judged->kind < level_) return std::nullopt;
    return DecisionText::tutorQuestion(judged->cost, judged->kind);
}

std::string TutorSwitch::describe() const {
    switch (level_) {
        case ErrorClass::Mistake:
            return pentova::tr("Tutor (T): asks before a mistake or a blunder");
        case ErrorClass::Blunder:
            return pentova::tr("Tutor (T): asks before a blunder");
        default:
            return pentova::tr("Tutor (T): off");
    }
}

std::string TutorSwitch::shortName() const {
    switch (level_) {
        case ErrorClass::Mistake:
            return pentova::tr("Tutor: mistakes");
        case ErrorClass::Blunder:
            return pentova::tr("Tutor: blunders");
        default:
            return "";
    }
}
