#ifndef PENTOVA_STRATEGY_STRATEGYTABLE_H
#define PENTOVA_STRATEGY_STRATEGYTABLE_H

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "BlockSolver.h"
#include "LaneSolver.h"
#include "MappedImage.h"
#include "RowArena.h"
#include "RuleTraits.h"
#include "UpperLanes.h"

namespace pentova::strategy {

// Expected points still to come (bonus included) from every turn-start
// state of a set of rules: used categories, upper sum (capped at 63) and,
// under the game's own rules, the faces the previous turn left showing.
// Values live per used-category set as RuleTraits<R>::kRows rows of one value
// per upper-sum lane (UpperLanes). The whole game need not fit in memory, so
// a build keeps only what later sets still read, besides the kept layers.
template <Rules R>
class StrategyTable {
public:
    using Traits = RuleTraits<R>;
    using Value = typename Traits::Value;
    using Solver = BasicLaneSolver<Value>;
    static constexpr int kRows = Traits::kRows;
    // Layers (used-category counts) 0..kKeptLayers are the cache file's.
    static constexpr int kKeptLayers = Traits::kKeptLayers;

    // The kept layers live in one image laid out as the cache file: its
    // header, a head of kHeadBytes (the fresh-program value, then zeros, so
    // rows start on a cache line), then every kept set's rows in mask order.
    static constexpr size_t kImageHeader = 24;
    static constexpr size_t kHeadBytes = 40;
    static constexpr size_t kRowsAt = kImageHeader + kHeadBytes;

    StrategyTable();
    StrategyTable(const StrategyTable&) = delete;
    StrategyTable& operator=(const StrategyTable&) = delete;

    // Solves the game from the empty card. Keeps layers 0..kKeptLayers, or
    // every set with keepAll. `progress` (fraction 0..1) is called on the
    // calling thread; `stop` ends the build early (then nothing is kept).
    // Returns false when stopped.
    bool compute(int threads, const std::function<void(double)>& progress = {},
                 const std::atomic<bool>* stop = nullptr, bool keepAll = false);
    // Solves `used` and every superset of it that is missing, keeping those
    // at most `keepDepth` categories past `used` (the rest is freed as soon
    // as nothing reads it: less memory for more work later).
    void computeFrom(int used, int threads, int keepDepth = kCategoryCount);
    // Forgets every set beyond the kept layers but those the turn at `used`
    // and the turns after it may read (its supersets) and those a turn just
    // before it read (sets of its size trading one of its categories).
    void dropLateBut(int used);

    bool has(int used) const { return rows_[used] != nullptr; }
    // Whether the state's value is present (its set solved, its sum reachable).
    bool isComputed(int used, int upper) const;
    // Rows of a set: kRows rows of UpperLanes::lanes(used) values.
    const Value* rows(int used) const { return rows_[used]; }
    // `roll`: the faces showing at the turn's start, where they matter.
    Value value(int used, int upper, int roll = 0) const;
    // Expected score of a game in a freshly started program (faces unseen).
    double fresh() const { return fresh_; }

    // Turn solve of one set from its successors' rows, which must be present
    // (for the player; a build solves with BlockSolver, to the same bits):
    // `solver` ends at the rolls' entries of the turn's start (all kRounds
    // rounds done); `stages` (if set) is called after each round's expand.
    void solveTurn(Solver& solver, int used,
                   const std::function<void(const Solver&)>& stages = {}) const;

    // Reachable states (of real lanes) of the kept layers, mask by mask, sum
    // by sum, row by row: the cache file's payload.
    static int64_t keptStateCount();
    std::vector<Value> packed() const;
    // False if the payload has the wrong size.
    bool unpack(std::span<const Value> values, double fresh);

    // The image: the file's bytes once its header is written in front.
    static size_t imageBytes();
    const MappedImage& image() const { return image_; }
    // Takes a file's image (checked) as the kept layers; the rest is dropped.
    void adopt(MappedImage image);

    static int layer(int used);
    // Lane operations of one set's solve.
    static int64_t operations(int used);

private:
    // Solves `sets` (each missing, with every successor present or among
    // them); frees a late set once nothing reads it when `drop` says so. False
    // when stopped.
    bool solveSets(std::vector<int> sets, int threads, const std::function<bool(int)>& drop,
                   const std::function<void(double)>& progress, const std::atomic<bool>* stop);
    using Successors = std::array<BasicLaneSuccessor<Value>, kCategoryCount>;
    int successors(int used, Successors& open) const;
    void solveInto(BlockSolver<Value>& solver, int used);
    // Memory for a set's rows: in the image for a kept set, else the arena's.
    Value* place(int used);
    // The image writable, before any worker places a kept set.
    void ownImage();
    void release(int used);
    void clear();

    MappedImage image_;
    RowArena arena_;
    std::vector<const Value*> rows_;
    double fresh_ = 0.0;
};

using CarryTable = StrategyTable<Rules::Carry>;
using RollAllTable = StrategyTable<Rules::RollAll>;

}  // namespace pentova::strategy

#endif
