#ifndef PENTOVA_STRATEGY_UPPERLANES_H
#define PENTOVA_STRATEGY_UPPERLANES_H

#include <array>
#include <cstdint>

#include "ScoreTable.h"
#include "scorerules.h"

namespace pentova::strategy {

// Used-category sets, as bit masks.
constexpr int kMaskCount = 1 << kCategoryCount;
constexpr int kFullMask = kMaskCount - 1;
constexpr int kUpperMasks = 1 << kUpperCategories;
constexpr int kUpperCap = kUpperBonusThreshold;  // upper sums at or past the bonus are one state
constexpr int kUpperSums = kUpperCap + 1;

// The upper sums a set of used upper categories can produce, as the lanes of
// a vector: all the card states of one used-category set are solved side by
// side, one lane per reachable sum. Lanes come in whole vectors; padding
// lanes repeat the last sum so they compute harmless finite values.
class UpperLanes {
public:
    static constexpr int kVector = 8;  // floats per AVX register
    static constexpr int kMaxLanes = kUpperSums + kVector - 1 - (kUpperSums - 1) % kVector;

    static const UpperLanes& instance();

    // Lanes (padded) and real sums of a used-category mask's upper part.
    int lanes(int used) const { return lanes_[used & kMask]; }
    int sums(int used) const { return sums_[used & kMask]; }
    // The upper sum of lane i.
    int sumOf(int used, int lane) const { return sumOf_[used & kMask][lane]; }
    // The lane of an upper sum (capped), or -1 if the used categories cannot make it.
    int laneOf(int used, int sum) const {
        return laneOf_[used & kMask][score_rules::capped_upper(sum)];
    }
    // Upper sums (capped, as bits 0..63) that the used upper categories can produce.
    uint64_t reachable(int used) const { return reachable_[used & kMask]; }
    // Reachable (used set, capped upper sum) pairs of the whole game.
    static int64_t cardStates();

private:
    static constexpr int kMask = kUpperMasks - 1;
    UpperLanes();

    std::array<int, kUpperMasks> lanes_{};
    std::array<int, kUpperMasks> sums_{};
    std::array<uint64_t, kUpperMasks> reachable_{};
    std::array<std::array<int8_t, kMaxLanes>, kUpperMasks> sumOf_{};
    std::array<std::array<int8_t, kUpperSums>, kUpperMasks> laneOf_{};
};

}  // namespace pentova::strategy

#endif
