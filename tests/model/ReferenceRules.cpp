/*
 * Computes a category's score from five faces alone, without any state. score counts matching
 * faces for the upper categories and otherwise picks a rule based on longest_group, longest_run,
 * full_house or the plain sum.
 */
#include "ReferenceRules.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr int kTriple = 3;
constexpr int kQuad = 4;
constexpr int kAllDice = 5;
constexpr int kSmallRun = 4;
constexpr int kLargeRun = 5;
constexpr int32_t kFullHouse = 25;
constexpr int32_t kSmallStraight = 30;
constexpr int32_t kLargeStraight = 40;
constexpr int32_t kFiveKind = 50;

int sum(const Faces& f) { return std::accumulate(f.begin(), f.end(), 0); }

}  // namespace

// Works on its own copy, since sorting brings equal faces together. For {2, 2, 3, 3, 3} the length
// goes 1, 2, then restarts at 1 and reaches 3.
int ReferenceRules::longest_group(Faces f) {
    std::sort(f.begin(), f.end());
    int best = 1;
    int length = 1;
    for (size_t i = 1; i < f.size(); ++i) {
        length = f[i] == f[i - 1] ? length + 1 : 1;
        best = std::max(best, length);
    }
    return best;
}

int ReferenceRules::longest_run(Faces f) {
    std::sort(f.begin(), f.end());
    // Duplicates would break a chain: {1, 1, 2, 3, 4} shrinks to 1, 2, 3, 4 and gives 4. Elements
    // from `end` on are unspecified, so the loop stops there.
    const auto end = std::unique(f.begin(), f.end());
    int best = 1;
    int length = 1;
    for (auto it = f.begin() + 1; it < end; ++it) {
        length = *it == *(it - 1) + 1 ? length + 1 : 1;
        best = std::max(best, length);
    }
    return best;
}

bool ReferenceRules::full_house(Faces f) {
    std::sort(f.begin(), f.end());
    // The last comparison demands two different faces, so five equal dice are no full house. {2,
    // 2, 3, 3, 3} matches the low pair instead.
    const bool low_triple = f[0] == f[2] && f[3] == f[4] && f[2] != f[3];
    const bool low_pair = f[0] == f[1] && f[2] == f[4] && f[1] != f[2];
    return low_triple || low_pair;
}

int32_t ReferenceRules::score(int32_t category, const Faces& f) {
    // Upper categories are numbered from 0, so category + 1 is the face to count.
    if (category <= SIXES) {
        const int face = category + 1;
        return face * static_cast<int32_t>(std::count(f.begin(), f.end(), face));
    }
    switch (category) {
        case THREEKIND:
            return longest_group(f) >= kTriple ? sum(f) : 0;
        case FOURKIND:
            return longest_group(f) >= kQuad ? sum(f) : 0;
        case FULLHOUSE:
            return full_house(f) ? kFullHouse : 0;
        case SMSTRAIGHT:
            return longest_run(f) >= kSmallRun ? kSmallStraight : 0;
        case LGSTRAIGHT:
            return longest_run(f) >= kLargeRun ? kLargeStraight : 0;
        case CHANCE:
            return sum(f);
        case FIVEKIND:
            return longest_group(f) >= kAllDice ? kFiveKind : 0;
        default:
            // No real score is negative, so an unknown category cannot pass for a hand worth 0.
            return -1;
    }
}
