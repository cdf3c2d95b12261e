#include "scorerules.h"

#include "dicegamecore.h"

namespace {
constexpr int32_t kThree = 3;
constexpr int32_t kFour = 4;
constexpr int32_t kPair = 2;
}  // namespace

// Weights each count by its face: {0, 2, 0, 0, 3, 0} gives 2 * 2 + 3 * 5 = 19.
int32_t score_rules::sum(const face_counts& c) {
    int32_t s = 0;
    for (int32_t f = 0; f < kFaceCount; ++f) s += (f + 1) * c[f];
    return s;
}

// The predicates walk all six faces without an early exit; the faces are
// random, so a branch on them would mostly be mispredicted.
bool score_rules::is_kind(const face_counts& c, int32_t n) {
    bool found = false;
    for (uint8_t count : c) found |= count >= n;
    return found;
}

bool score_rules::is_straight(const face_counts& c, int32_t n) {
    int32_t run = 0;
    bool found = false;
    for (uint8_t count : c) {
        // A missing face breaks the run: 1 2 3 4 6 reaches 4, drops to 0 at face 5 and ends at 1,
        // so it passes for n = 4 but not for 5.
        run = count > 0 ? run + 1 : 0;
        found |= run >= n;
    }
    return found;
}

bool score_rules::is_full_house(const face_counts& c) {
    bool three = false;
    bool two = false;
    for (uint8_t count : c) {
        // Exact counts, so five of a kind is no full house.
        three |= count == kThree;
        two |= count == kPair;
    }
    return three && two;
}

int32_t score_rules::score(int32_t category, const face_counts& c) {
    // An upper category is also its face's slot: FOURS is 3, so three fours score (3 + 1) * 3 =
    // 12.
    if (category <= SIXES) return (category + 1) * c[category];
    switch (category) {
        case THREEKIND:
            return is_kind(c, kThree) ? sum(c) : 0;
        case FOURKIND:
            return is_kind(c, kFour) ? sum(c) : 0;
        case FULLHOUSE:
            return is_full_house(c) ? kFullHouseScore : 0;
        case SMSTRAIGHT:
            return is_straight(c, kSmallStraightRun) ? kSmallStraightScore : 0;
        case LGSTRAIGHT:
            return is_straight(c, kLargeStraightRun) ? kLargeStraightScore : 0;
        case CHANCE:
            return sum(c);
        case FIVEKIND:
            return is_kind(c, kDiceCount) ? kFiveKindScore : 0;
        default:
            return 0;
    }
}

face_counts score_rules::tally(const std::array<int32_t, kDiceCount>& faces) {
    face_counts t{};
    for (int32_t f : faces) ++t[f - 1];
    return t;
}

bool score_rules::allows(const game_state& s, const game_move& move) {
    if (move.what == game_move::kind::enter)
        return move.category >= 0 && move.category < kCategoryCount && s.can_enter(move.category);
    if (!s.can_roll()) return false;
    for (int32_t d = 0; d < kDiceCount; ++d) {
        const int32_t face = move.faces[d];
        if (face < 1 || face > kFaceCount) return false;
        if (move.held[d] && face != s.faces[d]) return false;  // a held die keeps its face
    }
    return true;
}

bool score_rules::apply(game_state& s, const game_move& move) {
    if (!allows(s, move)) return false;
    if (move.what == game_move::kind::roll) {
        s.held = move.held;
        s.faces = move.faces;
        ++s.rolls;
        s.rolled = true;
        return true;
    }
    const int32_t category = move.category;
    const int32_t points = score(category, tally(s.faces));
    s.used[category] = true;
    s.scores[category] = points;
    if (category <= SIXES) {
        s.upper_sum += points;
        s.bonus = upper_bonus(s.upper_sum);
    } else {
        s.lower_sum += points;
    }
    s.held.fill(false);
    s.rolls = 0;
    s.rolled = false;
    s.game_over = s.used_count() == kCategoryCount;
    return true;
}
