#ifndef PENTOVA_STRATEGY_RULETRAITS_H
#define PENTOVA_STRATEGY_RULETRAITS_H

#include <array>
#include <cstdint>

#include "DiceSpace.h"
#include "Rules.h"
#include "Translate.h"
#include "dicegamecore.h"

namespace pentova::strategy {

// What the engine's one stack needs to know of a set of rules: the value
// type of its table, how many rows a used-category set keeps, how many
// rounds of a turn its lanes solve, and its cache file.
template <Rules R>
struct RuleTraits;

template <>
struct RuleTraits<Rules::Carry> {
    // About 90 million values: floats.
    using Value = float;
    // A row per face multiset the previous turn leaves showing.
    static constexpr int kRows = DiceSpace::kRollCount;
    // Dice may be held before the first roll: all three rolls are choices.
    static constexpr int kRounds = kRollsPerTurn;
    static constexpr bool kHoldBeforeFirstRoll = true;
    // The whole game does not fit in memory: the file keeps the early layers.
    static constexpr int kKeptLayers = 4;
    static constexpr std::array<char, 8> kMagic{'P', 'N', 'T', 'V', 'C', 'A', 'R', 'Y'};
    static constexpr const char* kWhat = pentova::noop("a table of the game's own rules");
    static constexpr const char* kFileName = "carry.bin";
};

template <>
struct RuleTraits<Rules::RollAll> {
    // Few values, checked to many digits: doubles.
    using Value = double;
    // The faces left do not matter: one row.
    static constexpr int kRows = 1;
    // The first roll rolls all five: one weighted sum, then two rounds of choices.
    static constexpr int kRounds = kRollsPerTurn - 1;
    static constexpr bool kHoldBeforeFirstRoll = false;
    static constexpr int kKeptLayers = kCategoryCount;
    static constexpr std::array<char, 8> kMagic{'P', 'N', 'T', 'V', 'S', 'T', 'R', 'T'};
    static constexpr const char* kWhat = pentova::noop("a table of the roll-all rules");
    static constexpr const char* kFileName = "strategy.bin";
};

}  // namespace pentova::strategy

#endif
