#ifndef PENTOVA_MODEL_GAMEMOVE_H
#define PENTOVA_MODEL_GAMEMOVE_H

#include <array>
#include <cstdint>

#include "gamestate.h"

// One step of a game as the board makes it: a roll with some dice held and
// the faces it showed, or an entry in a category.
struct game_move {
    enum class kind : uint8_t { roll, enter };

    kind what = kind::roll;
    std::array<bool, kDiceCount> held{};      // roll: the dice kept through it
    std::array<int32_t, kDiceCount> faces{};  // roll: every die's face after it
    int32_t category = -1;                    // enter: 0..12

    static game_move roll(const std::array<bool, kDiceCount>& held,
                          const std::array<int32_t, kDiceCount>& faces) {
        return game_move{kind::roll, held, faces, -1};
    }
    static game_move enter(int32_t category) { return game_move{kind::enter, {}, {}, category}; }
    bool operator==(const game_move&) const = default;
};

#endif
