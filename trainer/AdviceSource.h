#ifndef PENTOVA_TRAINER_ADVICESOURCE_H
#define PENTOVA_TRAINER_ADVICESOURCE_H

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "Advisor.h"
#include "Result.h"

// The game as the player sees it: the model's state and whether the faces show.
using BoardState = pentova::strategy::BoardState;

constexpr int kHoldMasks = 1 << kDiceCount;

// Bit d set: die d is held.
inline int maskOf(const std::array<bool, kDiceCount>& held) {
    int mask = 0;
    for (int d = 0; d < kDiceCount; ++d)
        if (held[d]) mask |= 1 << d;
    return mask;
}

// A move, and everything the panel shows for one state: the engine's own.
using Action = pentova::strategy::Action;
using Advice = pentova::strategy::Advice;

// The exact engine as the trainer uses it; it runs on the engine's thread
// only, so implementations need no locks.
class AdviceSource {
public:
    virtual ~AdviceSource() = default;
    // Builds or loads what advice needs. `progress` gets 0..1, or a negative
    // value while the share done is unknown. Fails with a one-line reason.
    virtual pentova::Result<> prepare(const std::function<void(double)>& progress) = 0;
    // From any thread: a prepare() under way returns soon, unfinished.
    virtual void cancel() {}
    // Nothing for a state the board cannot show.
    virtual std::optional<Advice> advise(const BoardState& state) = 0;
};

#endif
