#ifndef PENTOVA_TESTS_ANALYSIS_SCRIPTEDPOSITIONS_H
#define PENTOVA_TESTS_ANALYSIS_SCRIPTEDPOSITIONS_H

// Positions reached through the model's own moves, for tests that judge one.
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "Replay.h"

namespace scripted {

// A fresh game's position after `entries` (each a roll of all five showing
// its faces, then the entry) and then `rolls` rolls of all five showing
// `faces`.
inline pentova::analysis::BoardState Rolled(
    const pentova::analysis::Faces& faces, int rolls,
    std::initializer_list<std::pair<int, pentova::analysis::Faces>> entries = {}) {
    using pentova::analysis::Replay;
    pentova::analysis::BoardState at = Replay::start(faces, true);
    for (const auto& [category, shown] : entries) {
        EXPECT_TRUE(Replay::step(at, game_move::roll({}, shown)));
        EXPECT_TRUE(Replay::step(at, game_move::enter(category)));
    }
    for (int r = 0; r < rolls; ++r) EXPECT_TRUE(Replay::step(at, game_move::roll({}, faces)));
    return at;
}

}  // namespace scripted

#endif
