/*
 * Builds, once, the index tables over dice multisets that the turn solver walks. collect lists the
 * count vectors by size, and byKey_ maps a vector's key back to its index. The constructor derives
 * grow_ and steps_ through indexOf, so byKey_ has to be filled before them.
 */
#include "DiceSpace.h"

#include <algorithm>

namespace pentova::strategy {

namespace {

constexpr int kKeyBase = kDice + 1;  // a count is 0..5

void collect(FaceCounts& counts, int face, int remaining, std::vector<FaceCounts>& out) {
    // The last face takes the dice left over, so the counts in a vector add up to exactly the size
    // asked for.
    if (face == kFaces - 1) {
        counts[face] = static_cast<uint8_t>(remaining);
        out.push_back(counts);
        return;
    }
    for (int n = remaining; n >= 0; --n) {
        counts[face] = static_cast<uint8_t>(n);
        collect(counts, face + 1, remaining - n, out);
    }
}

}  // namespace

const DiceSpace& DiceSpace::instance() {
    static const DiceSpace space;
    return space;
}

int DiceSpace::key(const FaceCounts& counts) {
    int k = 0;
    // A base-6 number with the first face as lowest digit: two ones and a three give 2 + 1 * 36 =
    // 38.
    for (int f = kFaces - 1; f >= 0; --f) k = k * kKeyBase + counts[f];
    return k;
}

DiceSpace::DiceSpace() {
    std::vector<FaceCounts> all;
    // Sizes 0 to 4 give 1 + 6 + 21 + 56 + 126 = 210 keeps, so the rolls start at index 210.
    for (int n = 0; n <= kDice; ++n) {
        FaceCounts c{};
        collect(c, 0, n, all);
    }
    int keyCount = 1;
    for (int f = 0; f < kFaces; ++f) keyCount *= kKeyBase;
    byKey_.assign(keyCount, -1);
    for (int i = 0; i < kKeepCount; ++i) {
        counts_[i] = all[i];
        int n = 0;
        for (uint8_t c : all[i]) n += c;
        sizes_[i] = static_cast<uint8_t>(n);
        byKey_[key(all[i])] = static_cast<int16_t>(i);
    }
    for (int i = 0; i < kPartialCount; ++i) {
        for (int f = 0; f < kFaces; ++f) {
            FaceCounts c = counts_[i];
            ++c[f];
            grow_[i][f] = static_cast<int16_t>(indexOf(c));
        }
    }
    for (int f = 0; f < kFaces; ++f) {
        for (int i = 0; i < kKeepCount; ++i) {
            FaceCounts c = counts_[i];
            if (c[f] == 0) continue;
            --c[f];
            steps_.push_back({static_cast<int16_t>(i), static_cast<int16_t>(indexOf(c))});
        }
    }
    // Multinomial: 5! / prod(count!) orderings of 6^5 outcomes.
    constexpr std::array<int, kDice + 1> factorial{1, 1, 2, 6, 24, 120};
    int outcomes = 1;
    for (int d = 0; d < kDice; ++d) outcomes *= kFaces;
    for (int r = 0; r < kRollCount; ++r) {
        int orderings = factorial[kDice];
        // For 1 1 1 2 2 this is 120 / 6 / 2 = 10 orderings, a probability of 10 / 7776.
        for (uint8_t c : counts_[rollKeep(r)]) orderings /= factorial[c];
        probability_[r] = static_cast<double>(orderings) / outcomes;
    }
}

int DiceSpace::indexOf(const FaceCounts& counts) const {
    int n = 0;
    for (uint8_t c : counts) n += c;
    // A count of six would overflow its base-6 digit and match another multiset's key.
    if (n > kDice) return -1;
    return byKey_[key(counts)];
}

int DiceSpace::rollOf(const std::array<int, kDice>& faces) const {
    FaceCounts c{};
    for (int f : faces) ++c[f - 1];
    return indexOf(c) - kPartialCount;
}

std::vector<int> DiceSpace::subsets(int keep) const {
    std::vector<int> out;
    const FaceCounts& top = counts_[keep];
    FaceCounts c{};
    // Odometer over every count vector below the keep's own.
    while (true) {
        out.push_back(indexOf(c));
        int f = 0;
        while (f < kFaces && c[f] == top[f]) c[f++] = 0;
        if (f == kFaces) break;
        ++c[f];
    }
    // Index order is size order, so the empty keep comes first and the keep itself last.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace pentova::strategy
