#include "Tutor.h"

#include "TutorQuestion.h"

Tutor::Tutor(AdviceFor adviceFor, Ask ask)
    : adviceFor_(std::move(adviceFor)), ask_(std::move(ask)) {
    if (!ask_)
        ask_ = [](const std::string& question) { return TutorQuestion::ask(question.c_str()); };
}

bool Tutor::allows(const Action& move, const BoardState& before) {
    if (switch_.level() == pentova::analysis::ErrorClass::Best || !adviceFor_) return true;
    const std::optional<Advice> advice = adviceFor_(before);
    if (!advice) return true;
    const std::optional<std::string> question = switch_.question(move, before, *advice);
    return !question || ask_(*question);
}
