#ifndef PENTOVA_STRATEGY_RULES_H
#define PENTOVA_STRATEGY_RULES_H

namespace pentova::strategy {

enum class Rules {
    // The game's own rule: dice held before a turn's first roll keep the faces
    // left by the previous turn (or game), so those faces are worth holding.
    Carry,
    // The common variant in which every turn starts by rolling all five dice.
    RollAll,
};

}  // namespace pentova::strategy

#endif
