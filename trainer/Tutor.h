#ifndef PENTOVA_TRAINER_TUTOR_H
#define PENTOVA_TRAINER_TUTOR_H

#include <functional>
#include <optional>
#include <string>

#include "TrainerBoard.h"
#include "TutorSwitch.h"

// The tutor at the board's gate: asks before a move its switch names, with
// the advice the coach already has for the position. A position whose
// advice has not come yet is never held up.
class Tutor : public MoveGate {
public:
    // The advice for a state when the coach has it now, else nothing.
    using AdviceFor = std::function<std::optional<Advice>(const BoardState&)>;
    // Asks the question; true to play the move.
    using Ask = std::function<bool(const std::string& question)>;

    explicit Tutor(AdviceFor adviceFor, Ask ask = {});

    bool allows(const Action& move, const BoardState& before) override;
    TutorSwitch& setting() { return switch_; }
    const TutorSwitch& setting() const { return switch_; }

private:
    AdviceFor adviceFor_;
    Ask ask_;
    TutorSwitch switch_;
};

#endif
