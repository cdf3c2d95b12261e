#ifndef PENTOVA_MODEL_SCORERULES_H
#define PENTOVA_MODEL_SCORERULES_H

#include <array>
#include <cstdint>

#include "gamemove.h"
#include "gamestate.h"

constexpr int32_t kUpperBonus = 35;
constexpr int32_t kUpperBonusThreshold = 63;
constexpr int32_t kFullHouseScore = 25;
constexpr int32_t kSmallStraightScore = 30;
constexpr int32_t kLargeStraightScore = 40;
constexpr int32_t kFiveKindScore = 50;
constexpr int32_t kSmallStraightRun = 4;
constexpr int32_t kLargeStraightRun = 5;
constexpr int32_t kMaxGrandTotal = 375;

// How many dice show each face: counts[f] dice show face f + 1.
using face_counts = std::array<uint8_t, kFaceCount>;

// The score card's rules on a tally of five faces: the one place they are
// written, for the game and for the strategy engine.
class score_rules {
public:
    static int32_t score(int32_t category, const face_counts& counts);
    static bool is_kind(const face_counts& counts, int32_t n);
    static bool is_straight(const face_counts& counts, int32_t n);
    static bool is_full_house(const face_counts& counts);
    static int32_t sum(const face_counts& counts);

    // The upper bonus an upper sum earns: the one place its threshold is compared.
    static constexpr int32_t upper_bonus(int32_t upper_sum) {
        return upper_sum >= kUpperBonusThreshold ? kUpperBonus : 0;
    }
    // Upper sums at or past the threshold are all one for what is to come.
    static constexpr int32_t capped_upper(int32_t upper_sum) {
        return upper_bonus(upper_sum) > 0 ? kUpperBonusThreshold : upper_sum;
    }
    // The bonus that entering `points` in an upper category adds to `upper_sum`.
    static constexpr int32_t bonus_gained(int32_t upper_sum, int32_t points) {
        return upper_bonus(upper_sum + points) - upper_bonus(upper_sum);
    }
    static face_counts tally(const std::array<int32_t, kDiceCount>& faces);
    // What the faces showing score in `category`.
    static int32_t points(const game_state& state, int32_t category) {
        return score(category, tally(state.faces));
    }

    // Whether the game accepts `move` in `state`: the one writing of the turn
    // rule outside the model, which the model's own operations agree with.
    static bool allows(const game_state& state, const game_move& move);
    // Moves `state` on by `move` as the model does (a roll sets the holds and
    // the faces; an entry scores, frees the dice and starts the next turn);
    // false, and nothing changed, when the move is not allowed.
    static bool apply(game_state& state, const game_move& move);
};

#endif
