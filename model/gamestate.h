#ifndef PENTOVA_MODEL_GAMESTATE_H
#define PENTOVA_MODEL_GAMESTATE_H

#include <array>
#include <cstdint>

// Score card categories, in card order.
// clang-format off
enum Category : int32_t {
    ONES, TWOS, THREES, FOURS, FIVES, SIXES,
    THREEKIND, FOURKIND, FULLHOUSE, SMSTRAIGHT, LGSTRAIGHT, CHANCE, FIVEKIND,
};
// clang-format on

constexpr int32_t kDiceCount = 5;
constexpr int32_t kFaceCount = 6;  // faces of a die, 1..6
constexpr int32_t kCategoryCount = 13;
constexpr int32_t kUpperCategories = SIXES + 1;  // ONES..SIXES, the bonus's categories
constexpr int32_t kRollsPerTurn = 3;

// One game as a plain value: what dicegame::state() publishes, and what
// the strategy engine, the trainer and the coach read and move on.
struct game_state {
    std::array<int32_t, kDiceCount> faces{1, 1, 1, 1, 1};  // 1..6, by die
    std::array<bool, kDiceCount> held{};
    // Rolls made since the last entry, new game or newroll, 0..3. After a
    // game's last entry it counts the rolls made since, which set the next
    // game's faces.
    int32_t rolls = 0;
    // The dice were rolled since the last entry or new game; entering needs
    // it. Only newroll makes it differ from rolls > 0.
    bool rolled = false;
    std::array<bool, kCategoryCount> used{};
    std::array<int32_t, kCategoryCount> scores{};  // 0 for the open categories
    int32_t upper_sum = 0;                         // ONES..SIXES
    int32_t bonus = 0;  // what the upper sum earns, whether or not the card latched it yet
    int32_t lower_sum = 0;
    bool game_over = false;

    int32_t total() const { return upper_sum + bonus + lower_sum; }
    int32_t used_count() const;
    // 1..13; 14 once the game is over.
    int32_t turn() const { return used_count() + 1; }
    // Exactly what the model accepts: a roll draws faces up to three times a
    // turn, also after the game's last entry; an entry needs a roll this turn.
    bool can_roll() const { return rolls < kRollsPerTurn; }
    bool can_enter(int32_t category) const { return rolled && !used[category]; }
    bool operator==(const game_state&) const = default;
};

inline int32_t game_state::used_count() const {
    int32_t n = 0;
    for (bool u : used) n += u;
    return n;
}

#endif
