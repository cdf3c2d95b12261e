#ifndef PENTOVA_STRATEGY_DICESPACE_H
#define PENTOVA_STRATEGY_DICESPACE_H

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "scorerules.h"

namespace pentova::strategy {

constexpr int kFaces = kFaceCount;
constexpr int kDice = 5;

// Face counts of a multiset of dice: counts[f] dice show face f + 1.
using FaceCounts = face_counts;

// Every multiset of 0 to 5 dice ("keeps"), ordered by size, so the 252
// five-dice multisets (the distinct sorted rolls) come last. The turn
// solver walks these tables instead of the 7776 ordered outcomes.
class DiceSpace {
public:
    static constexpr int kKeepCount = 462;
    static constexpr int kRollCount = 252;
    static constexpr int kPartialCount = kKeepCount - kRollCount;  // keeps of fewer than five dice

    static const DiceSpace& instance();

    const FaceCounts& counts(int keep) const { return counts_[keep]; }
    int size(int keep) const { return sizes_[keep]; }
    // Keep index of roll r (0..251).
    static constexpr int rollKeep(int roll) { return kPartialCount + roll; }
    // The keep with one more die showing face index f; only for partial keeps.
    int withFace(int keep, int face) const { return grow_[keep][face]; }
    // Every (keep, keep less one die of face f) pair, grouped by face f in
    // ascending order and by keep within a face: a maximum over all
    // sub-multisets is one pass over them, one face at a time.
    struct Step {
        int16_t keep;
        int16_t less;
    };
    std::span<const Step> removalSteps() const { return steps_; }
    // Index of a multiset given by its counts, or -1 if it has more than five dice.
    int indexOf(const FaceCounts& counts) const;
    // Index of the roll (0..251) showing the given five faces (1..6, any order).
    int rollOf(const std::array<int, kDice>& faces) const;
    // Probability of roll r when all five dice are rolled.
    double rollProbability(int roll) const { return probability_[roll]; }
    // Every distinct sub-multiset of a keep, the keep itself included.
    std::vector<int> subsets(int keep) const;

private:
    DiceSpace();
    static int key(const FaceCounts& counts);

    std::array<FaceCounts, kKeepCount> counts_{};
    std::array<uint8_t, kKeepCount> sizes_{};
    std::array<std::array<int16_t, kFaces>, kPartialCount> grow_{};
    std::vector<Step> steps_;
    std::array<double, kRollCount> probability_{};
    std::vector<int16_t> byKey_;
};

}  // namespace pentova::strategy

#endif
