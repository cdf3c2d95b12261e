#ifndef PENTOVA_STRATEGY_BLOCKSOLVER_H
#define PENTOVA_STRATEGY_BLOCKSOLVER_H

#include <array>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

#include "LaneSolver.h"

namespace pentova::strategy {

// A block of lanes as one AVX register (two SSE ones in baseline code).
constexpr int kBlockBytes = 32;
using BlockFloats = float __attribute__((vector_size(kBlockBytes)));
using BlockDoubles = double __attribute__((vector_size(kBlockBytes)));
template <typename T>
using BlockRow = std::conditional_t<std::is_same_v<T, float>, BlockFloats, BlockDoubles>;
// A lane of a shuffle's mask, as wide as a value.
template <typename T>
using PickLane = std::conditional_t<std::is_same_v<T, float>, int32_t, int64_t>;

// The table build's turn solve: the same arithmetic as BasicLaneSolver, lane
// for lane, so the same bits, but a block of kBlock lanes at a time through
// the whole turn, so that a level (462 keeps of one block) stays in L1; the
// last roll keeps each roll's best entry in registers while it reads every
// open category's successor, and best-of pulls from the smaller keeps
// (each keep written once) instead of pushing step by step.
template <typename T>
class BlockSolver {
public:
    using Successor = BasicLaneSuccessor<T>;
    static constexpr int kBlock = kBlockBytes / sizeof(T);

    BlockSolver();

    // The turn of set `used`: terminal, then `rounds` rounds of expand and
    // bestOf. With `average`, `out` gets one value per lane, the rolls'
    // entries weighted by their probability (a first roll of all five);
    // else kRollCount rows of lanes(used) values. Returns the value of
    // holding nothing, lane 0, after the last expand.
    T solve(int used, std::span<const Successor> open, int rounds, bool average, T* out);

private:
    void terminal(std::span<const Successor> open);
    void expand();
    void bestOf();

    // One block of lanes as a vector of the compiler's (AVX2 or baseline).
    using Row = BlockRow<T>;
    // Vectors wider than the default code's alignment: memory of our own.
    struct Free {
        void operator()(Row* p) const { ::operator delete[](p, std::align_val_t{kRowAlign}); }
    };
    using Rows = std::unique_ptr<Row[], Free>;
    static constexpr size_t kRowAlign = 64;
    static Rows rows(size_t n);

    Rows level_;     // one block's keeps
    Rows terminal_;  // the rolls' entries after the last roll, roll by roll, block by block
    int lanes_ = 0;
    int upperFor_ = -1;  // the used upper categories the tables below hold, or -1
    // Per open upper category (by its place in `open`) and count of its face:
    // the successor lane and the points (bonus included) of each lane.
    std::array<std::array<std::array<int16_t, UpperLanes::kMaxLanes>, kDice + 1>, kCategoryCount>
        index_{};
    std::array<std::array<std::array<T, UpperLanes::kMaxLanes>, kDice + 1>, kCategoryCount> add_{};
    // By block: the first successor lane when the block's are side by side,
    // else -1; else where two wide loads start that hold them all, with each
    // lane's place in the pair (pick_), else -1 (lane by lane).
    using ByBlock =
        std::array<std::array<std::array<int16_t, UpperLanes::kMaxLanes / kBlock>, kDice + 1>,
                   kCategoryCount>;
    ByBlock first_{};
    ByBlock pair_{};
    std::array<std::array<std::array<PickLane<T>, UpperLanes::kMaxLanes>, kDice + 1>,
               kCategoryCount>
        pick_{};
};

}  // namespace pentova::strategy

#endif
