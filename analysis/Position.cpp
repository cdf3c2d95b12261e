/*
 * Computes the turn, the points and the score of an entry from a position, and derives the
 * position after a roll or an entry. rolled and entered change a copy, so the original stays
 * usable.
 */
#include "Position.h"

#include <bit>

#include "scorerules.h"

namespace pentova::analysis {

// Two used categories make it turn 3.
int Position::turn() const { return std::popcount(static_cast<unsigned>(used)) + 1; }

int Position::upper() const {
    int sum = 0;
    for (int c = ONES; c <= SIXES; ++c)
        if (!isOpen(c)) sum += scores[c];
    return sum;
}

int Position::points() const {
    int sum = 0;
    for (int c = 0; c < kCategoryCount; ++c)
        if (!isOpen(c)) sum += scores[c];
    // The bonus is computed on demand and not stored in scores.
    return sum + (upper() >= kUpperBonusThreshold ? kUpperBonus : 0);
}

int Position::scoreOf(int category) const {
    face_counts counts{};
    // Faces must be 1 to 6, as each indexes its count.
    for (int f : faces) ++counts[f - 1];
    return score_rules::score(category, counts);
}

Position Position::rolled(int held, const std::array<int, kDiceCount>& after) const {
    Position next = *this;
    next.heldMask = held;
    next.faces = after;
    next.rolls = rolls + 1;
    next.facesVisible = true;
    return next;
}

Position Position::entered(int category) const {
    Position next = *this;
    // The faces stay as they were; only rolls and holds are reset.
    next.scores[category] = scoreOf(category);
    next.used |= 1 << category;
    next.heldMask = 0;  // an entry clears the holds
    next.rolls = 0;
    return next;
}

}  // namespace pentova::analysis
